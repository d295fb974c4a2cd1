#pragma once

#include <QValidator>

// Keeps a line of text within a number of characters, counted as a column of that size
// counts them (Characters): an emoji or an accented letter is one character and is never
// cut in half. What is typed or pasted beyond the limit is dropped at the cursor, as a
// box with a maximum length drops it.
class TextLengthLimit : public QValidator {
    Q_OBJECT

public:
    explicit TextLengthLimit(QObject *parent = nullptr);

    // No limit while it is 0.
    void setMaximum(int characters);
    int maximum() const { return m_maximum; }

    State validate(QString &input, int &pos) const override;

private:
    int m_maximum = 0;
};
