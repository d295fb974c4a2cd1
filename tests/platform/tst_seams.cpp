/*
 * Tests the seams between the program and the desktop: Prompter for message boxes, ModalRunner for
 * modal dialogs and Opener for opening files. Each seam has a current implementation chosen with
 * setCurrent. The scripted fakes play queued answers or handlers and record what was shown. The
 * real message-box prompter is driven by clickWhenShown, a timer that acts on the box once it is
 * the active modal widget. cleanup passes nullptr to the prompter's and runner's setCurrent after
 * each test, because the fakes are locals of the test functions.
 */
#include "seams/modalrunner.h"
#include "seams/opener.h"
#include "seams/prompter.h"
#include "recordingopener.h"
#include "scriptedmodalrunner.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;
using Kind = Prompter::Kind;

// These declarations let Answer and Buttons serve as QTest data columns.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Buttons)

namespace {

// A small dialog like the program's own: a name edit and OK / Cancel.
class NameDialog : public QDialog {
public:
    // OK and Cancel are wired to accept and reject, so clicking either one ends the dialog with
    // Accepted or Rejected.
    explicit NameDialog(const QString &objectName)
    {
        setObjectName(objectName);
        edit = new QLineEdit;
        buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(buttons);
    }

    // Counts real shows, so a test can tell whether the runner actually put the dialog on screen.
    void showEvent(QShowEvent *event) override
    {
        ++shows;
        QDialog::showEvent(event);
    }

    void clickOk() { buttons->button(QDialogButtonBox::Ok)->click(); }

    QLineEdit *edit;
    QDialogButtonBox *buttons;
    int shows = 0;
};

// Answers the next message box the real prompter shows by clicking button, once it is up.
struct MessageBoxSeen {
    // Holds what the real message box displayed, so it can be checked after ask returns.
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

void clickWhenShown(QMessageBox::StandardButton button, MessageBoxSeen &seen)
{
    // The zero-delay timer fires once ask has entered the box's modal loop. If no message box is
    // up yet, it schedules itself again. seen is captured by reference, so it must outlive the
    // box. Escape is sent as a key press and Close closes the window; any other value clicks that
    // standard button on the box.
    QTimer::singleShot(0, [button, &seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            clickWhenShown(button, seen);
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon()};
        if (button == QMessageBox::Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (button == QMessageBox::Close)
            box->close();  // the window's close box
        else
            box->button(button)->click();
    });
}

}  // namespace

class TestSeams : public QObject {
    Q_OBJECT

private slots:
    void scriptedPrompterAnswers_data()
    {
        // left is the number of queued answers still pending after one ask, and answered says
        // whether the question was left out of unanswered().
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<QList<Answer>>("queued");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("left");

        QTest::newRow("yes/no takes Yes") << Buttons::YesNo << QList<Answer>{Answer::Yes} << Answer::Yes << true << 0;
        QTest::newRow("yes/no takes No") << Buttons::YesNo << QList<Answer>{Answer::No, Answer::Yes} << Answer::No
                                         << true << 1;
        // With no script, a yes/no question gets No and a yes/no/cancel question gets Cancel, and
        // the text is listed as unanswered.
        QTest::newRow("yes/no unscripted is No") << Buttons::YesNo << QList<Answer>{} << Answer::No << false << 0;
        QTest::newRow("yes/no/cancel takes Cancel")
            << Buttons::YesNoCancel << QList<Answer>{Answer::Cancel} << Answer::Cancel << true << 0;
        QTest::newRow("yes/no/cancel unscripted is Cancel")
            << Buttons::YesNoCancel << QList<Answer>{} << Answer::Cancel << false << 0;
        QTest::newRow("yes/no whose Escape cancels, unscripted is Cancel")
            << Buttons::YesNoEscapeCancels << QList<Answer>{} << Answer::Cancel << false << 0;
        QTest::newRow("yes/no closed without an answer")
            << Buttons::YesNo << QList<Answer>{Answer::Cancel, Answer::Yes} << Answer::Cancel << true << 1;
        // An Ok answer does not fit a yes/no question: the result is No, the question counts as
        // unanswered, and one of the two queued answers remains.
        QTest::newRow("Ok does not fit a question")
            << Buttons::YesNo << QList<Answer>{Answer::Ok, Answer::Yes} << Answer::No << false << 1;
        // An OK-only box answers Ok without taking the queued Yes.
        QTest::newRow("OK box leaves the queue alone")
            << Buttons::Ok << QList<Answer>{Answer::Yes} << Answer::Ok << true << 1;
    }

    void scriptedPrompterAnswers()
    {
        QFETCH(Buttons, buttons);
        QFETCH(QList<Answer>, queued);
        QFETCH(Answer, answer);
        QFETCH(bool, answered);
        QFETCH(int, left);

        ScriptedPrompter prompter;
        Prompter::setCurrent(&prompter);
        for (Answer queuedAnswer : queued)
            prompter.queue(queuedAnswer);
        QCOMPARE(Prompter::ask(Kind::Confirmation, QStringLiteral("Really?"), buttons), answer);
        // Each ask is recorded in shown() with the answer it returned, whether it was scripted or
        // not.
        QCOMPARE(prompter.unanswered().isEmpty(), answered);
        QCOMPARE(prompter.pendingAnswers(), left);
        QCOMPARE(prompter.shown().size(), 1);
        QCOMPARE(prompter.shown()[0].answer, answer);
    }

    // Warning, error and information boxes are Ok-only and take nothing from the queue, so the
    // single Yes goes to the first confirm. The second confirm finds the queue empty, returns
    // false and records its text as unanswered.
    void scriptedPrompterRecordsEveryBox()
    {
        ScriptedPrompter prompter;
        Prompter::setCurrent(&prompter);
        prompter.queue(Answer::Yes);
        Prompter::warning(QStringLiteral("Project Timer currently active, cannot select."));
        QVERIFY(Prompter::confirm(QStringLiteral("Do you wish to quit the program?")));
        QVERIFY(!Prompter::confirm(QStringLiteral("Do you wish to proceed?")));
        Prompter::error(QStringLiteral("Broken."));
        Prompter::information(QStringLiteral("Done."));

        QCOMPARE(prompter.texts(), (QStringList{"Project Timer currently active, cannot select.",
                                                "Do you wish to quit the program?", "Do you wish to proceed?",
                                                "Broken.", "Done."}));
        QList<Kind> kinds;
        for (const ScriptedPrompter::Shown &shown : prompter.shown())
            kinds.append(shown.kind);
        QCOMPARE(kinds, (QList<Kind>{Kind::Warning, Kind::Confirmation, Kind::Confirmation, Kind::Error,
                                     Kind::Information}));
        QCOMPARE(prompter.shown()[0].buttons, Buttons::Ok);
        QCOMPARE(prompter.shown()[1].buttons, Buttons::YesNo);
        QCOMPARE(prompter.unanswered(), QStringList{"Do you wish to proceed?"});
    }

    void messageBoxPrompter_data()
    {
        QTest::addColumn<Buttons>("buttons");
        // click holds an int so that QMessageBox::StandardButton needs no metatype. Escape and
        // Close are cues for clickWhenShown rather than buttons on the box.
        QTest::addColumn<int>("click");
        QTest::addColumn<Answer>("answer");

        QTest::newRow("OK") << Buttons::Ok << int(QMessageBox::Ok) << Answer::Ok;
        QTest::newRow("Yes") << Buttons::YesNo << int(QMessageBox::Yes) << Answer::Yes;
        QTest::newRow("No") << Buttons::YesNoCancel << int(QMessageBox::No) << Answer::No;
        QTest::newRow("Cancel") << Buttons::YesNoCancel << int(QMessageBox::Cancel) << Answer::Cancel;
        QTest::newRow("Escape on yes/no") << Buttons::YesNo << int(QMessageBox::Escape) << Answer::No;
        QTest::newRow("Escape on yes/no/cancel") << Buttons::YesNoCancel << int(QMessageBox::Escape) << Answer::Cancel;
        QTest::newRow("Escape where it gives no answer")
            << Buttons::YesNoEscapeCancels << int(QMessageBox::Escape) << Answer::Cancel;
        QTest::newRow("No where Escape gives no answer")
            << Buttons::YesNoEscapeCancels << int(QMessageBox::No) << Answer::No;
        // Closing the window gives Ok on an OK box but Cancel on a yes/no box. Escape on a yes/no
        // box gives No instead.
        QTest::newRow("close box on OK") << Buttons::Ok << int(QMessageBox::Close) << Answer::Ok;
        QTest::newRow("close box on yes/no") << Buttons::YesNo << int(QMessageBox::Close) << Answer::Cancel;
    }

    void messageBoxPrompter()
    {
        QFETCH(Buttons, buttons);
        QFETCH(int, click);
        QFETCH(Answer, answer);

        // No fake is installed here, so the real message box is shown, and its title must be the
        // application display name.
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tallibar Time Tracker"));
        MessageBoxSeen seen;
        clickWhenShown(QMessageBox::StandardButton(click), seen);
        const Answer given = Prompter::ask(Kind::Warning, QStringLiteral("First line\r\n<b>second</b> line"), buttons);
        QCOMPARE(given, answer);
        QCOMPARE(seen.title, QStringLiteral("Tallibar Time Tracker"));
        // The CRLF in the text arrives as a plain "\n" while the markup is passed on unchanged,
        // and Kind::Warning picks the warning icon.
        QCOMPARE(seen.text, QStringLiteral("First line\n<b>second</b> line"));
        QCOMPARE(seen.icon, QMessageBox::Warning);
    }

    // Handlers are played in queue order. A handler's return value counts only when the dialog is
    // still running after it returns. The first dialog is visible inside its handler and ends
    // through OK, so it returns Accepted despite the handler's Rejected. The second ends with
    // done(7). The third does not end, so the runner takes 3, stores it as the dialog's result and
    // hides the dialog.
    void modalRunnerPlaysHandlers()
    {
        ScriptedModalRunner runner;
        ModalRunner::setCurrent(&runner);
        QString typed;
        bool visibleInside = false;
        runner.queue([&typed, &visibleInside](QDialog &dialog) {
            auto &names = static_cast<NameDialog &>(dialog);
            visibleInside = dialog.isVisible();
            names.edit->setText(QStringLiteral("Acme"));
            names.clickOk();
            typed = names.edit->text();
            return int(QDialog::Rejected);  // ignored: the dialog ended by itself
        });
        runner.queue([](QDialog &dialog) {
            dialog.done(7);
            return 0;
        });
        runner.queue([](QDialog &) { return 3; });

        NameDialog first(QStringLiteral("First"));
        QCOMPARE(ModalRunner::exec(first), int(QDialog::Accepted));
        QCOMPARE(typed, QStringLiteral("Acme"));
        QVERIFY(visibleInside);
        QCOMPARE(first.shows, 1);
        QVERIFY(first.isHidden());

        NameDialog second(QStringLiteral("Second"));
        QCOMPARE(ModalRunner::exec(second), 7);

        NameDialog third(QStringLiteral("Third"));
        QCOMPARE(ModalRunner::exec(third), 3);  // did not end: the handler's value
        QCOMPARE(third.result(), 3);
        QVERIFY(third.isHidden());

        QCOMPARE(runner.names(), (QStringList{"First", "Second", "Third"}));
        QVERIFY(runner.unexpected().isEmpty());
        QCOMPARE(runner.pendingHandlers(), 0);
    }

    // A dialog takes the first queued handler whose name matches it, or that has no name. The
    // object name is used, or the class name when there is none. QInputDialog skips Picker and
    // takes its class handler, and Report skips Picker and takes the unnamed handler. The Picker
    // opened inside that handler then finds its own named handler, so it is accepted and Report
    // ends with 10.
    void modalRunnerMatchesByName()
    {
        ScriptedModalRunner runner;
        ModalRunner::setCurrent(&runner);
        QStringList order;
        runner.queue(QStringLiteral("Picker"), [&order](QDialog &dialog) {
            order.append(QStringLiteral("picker handler"));
            dialog.accept();
            return 0;
        });
        runner.queue(QStringLiteral("QInputDialog"), [&order](QDialog &dialog) {
            order.append(QStringLiteral("class handler"));
            dialog.reject();
            return 0;
        });
        runner.queue([&order](QDialog &dialog) {
            order.append(QStringLiteral("any handler"));
            // A dialog opened from inside another one runs through the runner too.
            NameDialog picker(QStringLiteral("Picker"));
            const int picked = ModalRunner::exec(picker);
            dialog.done(picked == QDialog::Accepted ? 10 : 11);
            return 0;
        });

        QInputDialog input;
        QCOMPARE(ModalRunner::exec(input), int(QDialog::Rejected));
        NameDialog report(QStringLiteral("Report"));
        QCOMPARE(ModalRunner::exec(report), 10);
        QCOMPARE(order, (QStringList{"class handler", "any handler", "picker handler"}));
        QCOMPARE(runner.names(), (QStringList{"QInputDialog", "Picker", "Report"}));
    }

    // No queued handler fits "Surprise", so exec returns Rejected without showing the dialog,
    // records its name as unexpected and leaves the Expected handler queued.
    void modalRunnerRejectsUnexpectedDialogs()
    {
        ScriptedModalRunner runner;
        ModalRunner::setCurrent(&runner);
        runner.queue(QStringLiteral("Expected"), [](QDialog &dialog) {
            dialog.accept();
            return 0;
        });
        NameDialog surprise(QStringLiteral("Surprise"));
        QCOMPARE(ModalRunner::exec(surprise), int(QDialog::Rejected));
        QCOMPARE(surprise.shows, 0);
        QCOMPARE(runner.unexpected(), QStringList{"Surprise"});
        QCOMPARE(runner.pendingHandlers(), 1);
    }

    void fakesUninstallThemselves()
    {
        {
            // RecordingOpener records file URLs instead of opening them. Leaving the block
            // destroys it, and the current opener reverts to the standard one.
            RecordingOpener opener;
            Opener::setCurrent(&opener);
            QVERIFY(Opener::openFile(QStringLiteral("/tmp/export file.html")));
            QCOMPARE(opener.opened(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/export file.html"))});
        }
        QCOMPARE(&Opener::current(), &Opener::standard());
    }

    // Runs after every test function, so a later test does not reach a fake that has already been
    // destroyed.
    void cleanup()
    {
        Prompter::setCurrent(nullptr);
        ModalRunner::setCurrent(nullptr);
    }
};

QTEST_MAIN(TestSeams)
#include "tst_seams.moc"
