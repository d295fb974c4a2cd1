/*
 * Shows the program's message boxes with QMessageBox, translating the seam's kinds, button sets
 * and answers to and from Qt's. showMessage() builds a MessageBox subclass that records when it
 * was closed without an answer. It runs the box modally and maps the pressed button back through
 * answerOf(). When no known button was pressed, it falls back on dismissedAnswer().
 */
#include "prompter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>


namespace {

QMessageBox::Icon iconOf(Prompter::Kind kind)
{
    switch (kind) {
    case Prompter::Kind::Warning:
        return QMessageBox::Warning;
    case Prompter::Kind::Error:
        return QMessageBox::Critical;
    case Prompter::Kind::Information:
        return QMessageBox::Information;
    case Prompter::Kind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enum; the box then shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::YesNo:
    // Both Yes/No kinds show the same buttons; they differ only in how MessageBox treats Escape.
    case Prompter::Buttons::YesNoEscapeCancels:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Prompter::Answer answerOf(int button, Prompter::Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return Prompter::Answer::Ok;
    case QMessageBox::Yes:
        return Prompter::Answer::Yes;
    case QMessageBox::No:
        return Prompter::Answer::No;
    default:
        // Any other result, Cancel included, becomes the button set's dismissed answer: No for
        // YesNo, Cancel otherwise.
        return Prompter::dismissedAnswer(buttons);
    }
}

// A message box that tells whether it was closed by its window's close box, or by Escape
// where Escape gives no answer.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedWithoutAnswer = false;
    bool escapeCloses = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        closedWithoutAnswer = true;
        QMessageBox::closeEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Only YesNoEscapeCancels boxes take over Escape; the others leave it to QMessageBox's own
        // handling.
        if (escapeCloses && event->matches(QKeySequence::Cancel)) {
            closedWithoutAnswer = true;
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

class MessageBoxPrompter : public Prompter {
public:
    Answer showMessage(Kind kind, const QString &text, Buttons buttons) override
    {
        // Texts break their lines with CR LF; a label shows a lone CR as a stray glyph.
        QString shownText = text;
        shownText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        MessageBox box(iconOf(kind), QGuiApplication::applicationDisplayName(), shownText, buttonsOf(buttons),
                       QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.escapeCloses = buttons == Buttons::YesNoEscapeCancels;
        if (buttons != Buttons::Ok)
            box.setDefaultButton(QMessageBox::Yes);
        const int button = box.exec();
        // A question closed by its close box, or by Escape where that cancels, answers Cancel
        // whatever exec() returned; a plain Ok box still answers Ok.
        if (box.closedWithoutAnswer && buttons != Buttons::Ok)
            return Answer::Cancel;
        return answerOf(button, buttons);
    }
};

}  // namespace

Prompter::Answer Prompter::dismissedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        // A Yes/No question without Cancel treats dismissal as No.
        return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::YesNoEscapeCancels:
        return Answer::Cancel;
    }
    return Answer::Cancel;
}

Prompter &Prompter::standard()
{
    static MessageBoxPrompter messageBox;
    return messageBox;
}
