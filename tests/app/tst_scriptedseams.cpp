#include "core/error.h"
#include "gui/errorguard.h"
#include "scriptedseams.h"
#include "scriptedmodalrunner.h"

#include <QDialog>
#include <QTest>

// The check every window test ends with: what it reports as shown without being expected.
class TestScriptedSeams : public QObject {
    Q_OBJECT

private slots:
    void unexpectedDialogsFailTheTest_data();
    void unexpectedDialogsFailTheTest();
};

namespace {
enum class Step { CrashUnscripted, CrashForAnyDialog, CrashScripted, ErrorBox, ErrorBoxRead, Question, DialogUnscripted };

ScriptedModalRunner::Handler closing()
{
    return [](QDialog &dialog) {
        dialog.reject();
        return 0;
    };
}

void play(ScriptedSeams &seams, Step step)
{
    const auto fail = [] { guarded([] { throw Error(QStringLiteral("Opening the page failed.")); }); };
    switch (step) {
    case Step::CrashUnscripted:
        fail();
        break;
    case Step::CrashForAnyDialog:
        seams.dialogs.queue(closing());
        fail();
        break;
    case Step::CrashScripted:
        seams.dialogs.queue(QStringLiteral("CrashDialog"), closing());
        fail();
        break;
    case Step::ErrorBox:
        Prompter::error(QStringLiteral("Save operation not allowed as errors exist."));
        break;
    case Step::ErrorBoxRead:
        Prompter::error(QStringLiteral("Save operation not allowed as errors exist."));
        QCOMPARE(seams.prompter.texts().size(), 1);
        break;
    case Step::Question:
        Prompter::confirm(QStringLiteral("Do you wish to quit the program?"));
        break;
    case Step::DialogUnscripted: {
        QDialog dialog;
        dialog.setObjectName(QStringLiteral("EditClient"));
        ModalRunner::exec(dialog);
        break;
    }
    }
}
}  // namespace

Q_DECLARE_METATYPE(Step)

void TestScriptedSeams::unexpectedDialogsFailTheTest_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("unexpected");

    QTest::newRow("crash dialog nobody scripted")
        << Step::CrashUnscripted << QStringList{"dialog CrashDialog (Opening the page failed.)"};
    QTest::newRow("crash dialog taken by a handler for any dialog")
        << Step::CrashForAnyDialog
        << QStringList{"dialog CrashDialog (Opening the page failed.) taken by a handler for any dialog"};
    QTest::newRow("crash dialog scripted by name") << Step::CrashScripted << QStringList();
    QTest::newRow("error box the test never read")
        << Step::ErrorBox << QStringList{"error box: Save operation not allowed as errors exist."};
    QTest::newRow("error box the test read") << Step::ErrorBoxRead << QStringList();
    QTest::newRow("question without an answer")
        << Step::Question << QStringList{"unanswered question: Do you wish to quit the program?"};
    QTest::newRow("dialog nobody scripted") << Step::DialogUnscripted << QStringList{"dialog EditClient"};
}

void TestScriptedSeams::unexpectedDialogsFailTheTest()
{
    QFETCH(Step, step);
    QFETCH(QStringList, unexpected);
    {
        ScriptedSeams seams;
        play(seams, step);
        QCOMPARE(seams.unexpectedDialogs(), unexpected);
        // The seams' own check, as they go, fails the test exactly then.
        if (!unexpected.isEmpty())
            QEXPECT_FAIL("", "an unexpected dialog fails the test", Continue);
    }
}

QTEST_MAIN(TestScriptedSeams)
#include "tst_scriptedseams.moc"
