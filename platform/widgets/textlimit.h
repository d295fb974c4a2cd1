#pragma once

#include <QValidator>

// Keeps a line of text within a number of characters, as a column of that size holds
// them: a character outside the Basic Multilingual Plane (an emoji) counts once, and is
// never cut in half. What is typed or pasted beyond the limit is dropped at the cursor,
// as a box with a maximum length drops it.
class TextLengthLimit : public QValidator {
    Q_OBJECT

public:
    explicit TextLengthLimit(QObject *parent = nullptr);

    // No limit while it is 0.
    void setMaximum(int characters);
    int maximum() const { return m_maximum; }

    State validate(QString &input, int &pos) const override;

    // The characters of text, counted as a column counts them.
    static qsizetype characterCount(const QString &text);

private:
    int m_maximum = 0;
};
