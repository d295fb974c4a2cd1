#pragma once

#include <QStringList>

class QPlainTextEdit;

// The conversion log box and its rule: a line that arrives while the box holds more than
// 1000 lines empties it first, so it never holds more than 1001. Lines are gathered and
// written to the box when flushed, so a run that logs a line per row does not lay the box
// out again for each line; the box ends with exactly the lines it would have had.
class ConversionLog {
public:
    static constexpr int MaxLines = 1000;

    explicit ConversionLog(QPlainTextEdit *box) : m_box(box) {}

    void write(const QString &line);
    void flush();

private:
    int boxLines() const;

    QPlainTextEdit *m_box;
    QStringList m_pending;
    bool m_emptyFirst = false;
    int m_lines = 0;  // in the box once flushed
};
