#include "core/error.h"
#include "gui/crashdialog.h"
#include "gui/errorguard.h"
#include "seams/clock.h"
#include "seams/filechooser.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "tempfolder.h"
#include "fakeclock.h"
#include "scriptedchoosers.h"
#include "scriptedmodalrunner.h"
#include "scriptedprompter.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

enum class Thrown { DatabaseError, RuntimeError, Integer };

void throwOne(Thrown thrown)
{
    switch (thrown) {
    case Thrown::DatabaseError:
        throw DatabaseError(QStringLiteral("Table \"client\" does not exist."));
    case Thrown::RuntimeError:
        throw std::runtime_error("vector too long");
    case Thrown::Integer:
        throw 42;
    }
}

// Runs the event loop until done() holds (or gives up); never sleeps.
template <typename Done>
bool processUntil(Done done)
{
    for (int round = 0; round < 100 && !done(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return done();
}

struct CrashSeen {
    QString message;
    QString type;
};

// Closes every crash dialog the guard shows, noting what it showed.
class CrashScript {
public:
    CrashScript() { ModalRunner::setCurrent(&runner); }

    void expectCrash()
    {
        runner.queue(QStringLiteral("CrashDialog"), [this](QDialog &dialog) {
            auto &crash = static_cast<CrashDialog &>(dialog);
            seen.append({crash.message(), crash.errorType()});
            crash.closeButton()->click();
            return 0;
        });
    }

    ScriptedModalRunner runner;
    QList<CrashSeen> seen;
};

}  // namespace

Q_DECLARE_METATYPE(Thrown)

class TestErrorGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tallibar Time Tracker"));
        QCoreApplication::setApplicationVersion(QStringLiteral("4.3.1.90"));
    }

    void exceptionInSlotReachesCrashDialog_data()
    {
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("type");

        QTest::newRow("our error") << Thrown::DatabaseError << "Table \"client\" does not exist." << "DatabaseError";
        QTest::newRow("library exception") << Thrown::RuntimeError << "vector too long" << "std::runtime_error";
        QTest::newRow("anything else") << Thrown::Integer << "An unknown error occurred." << "int";
    }

    void exceptionInSlotReachesCrashDialog()
    {
        QFETCH(Thrown, thrown);
        QFETCH(QString, message);
        QFETCH(QString, type);

        CrashScript script;
        script.expectCrash();
        QTimer tick;
        tick.setSingleShot(true);
        bool threw = false;
        connect(&tick, &QTimer::timeout, this, [&threw, thrown] {
            threw = true;
            throwOne(thrown);
        });
        tick.start(0);
        QVERIFY(processUntil([&] { return threw; }));

        QCOMPARE(script.seen.size(), 1);
        QCOMPARE(script.seen[0].message, message);
        QCOMPARE(script.seen[0].type, type);
        QVERIFY(script.runner.unexpected().isEmpty());

        // The program carries on: the next event is handled as usual.
        bool handled = false;
        QMetaObject::invokeMethod(this, [&handled] { handled = true; }, Qt::QueuedConnection);
        QVERIFY(processUntil([&] { return handled; }));
        QCOMPARE(script.runner.names().size(), 1);
    }

    void guardedCommand()
    {
        CrashScript script;
        script.expectCrash();
        QVERIFY(guarded([] {}));
        QVERIFY(script.runner.names().isEmpty());

        bool after = false;
        QVERIFY(!guarded([&after] {
            throw FileError(QStringLiteral("Unable to write to quorvel.ini"));
            after = true;
        }));
        QVERIFY(!after);
        QCOMPARE(script.seen.size(), 1);
        QCOMPARE(script.seen[0].message, QStringLiteral("Unable to write to quorvel.ini"));
        QCOMPARE(script.seen[0].type, QStringLiteral("FileError"));
    }

    // A check of the program's own that turns something down is no crash: a plain error
    // box says what happened, whether the refusal left a slot or a guarded command.
    void refusalIsAPlainErrorBox_data()
    {
        QTest::addColumn<bool>("inSlot");
        QTest::newRow("in a slot") << true;
        QTest::newRow("in a guarded command") << false;
    }

    void refusalIsAPlainErrorBox()
    {
        QFETCH(bool, inSlot);
        CrashScript script;
        ScriptedPrompter prompter;
        Prompter::setCurrent(&prompter);
        const auto refuse = [] { throw Refusal(QStringLiteral("The backup folder is a file. Choose a folder.")); };
        if (inSlot) {
            bool threw = false;
            QMetaObject::invokeMethod(this, [&threw, refuse] { threw = true; refuse(); }, Qt::QueuedConnection);
            QVERIFY(processUntil([&] { return threw; }));
        } else {
            QVERIFY(!guarded(refuse));
        }
        QCOMPARE(prompter.texts(), QStringList{"The backup folder is a file. Choose a folder."});
        QCOMPARE(prompter.shown()[0].kind, Prompter::Kind::Error);
        QVERIFY(script.runner.names().isEmpty());
    }

    void unreadableFileSaysWhy_data()
    {
        QTest::addColumn<QString>("name");  // in a temporary folder; "place" is a folder there
        QTest::addColumn<QString>("why");
        QTest::newRow("a folder in its place") << "place" << "a folder of that name is in its place. Move or rename that folder.";
        QTest::newRow("not there") << "gone.txt" << "it does not exist.";
        QTest::newRow("its folder not there") << "gone/list.txt" << "its folder %1 does not exist.";
    }

    void unreadableFileSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        TempFolder folder(QStringLiteral("my lists"));
        QVERIFY(QDir().mkpath(folder.file(QStringLiteral("place"))));
        const QString path = folder.file(name);
        QVERIFY(!QFile(path).open(QIODevice::ReadOnly));
        QCOMPARE(unreadableFile(path).message(),
                 QStringLiteral("Cannot open file %1: %2")
                     .arg(QDir::toNativeSeparators(path), why.arg(QDir::toNativeSeparators(folder.file("gone")))));
    }

    void errorWhileReportingIsOnlyLogged()
    {
        ScriptedModalRunner runner;
        ModalRunner::setCurrent(&runner);
        runner.queue(QStringLiteral("CrashDialog"), [](QDialog &dialog) {
            // Something inside the crash dialog fails as well.
            guarded([] { throw Error(QStringLiteral("second")); });
            dialog.reject();
            return 0;
        });
        QTest::ignoreMessage(QtCriticalMsg, "Error: second");
        QVERIFY(!guarded([] { throw Error(QStringLiteral("first")); }));
        QCOMPARE(runner.names(), QStringList{"CrashDialog"});

        // Once the dialog is gone the next error gets its own dialog again.
        runner.queue([](QDialog &dialog) {
            dialog.reject();
            return 0;
        });
        guarded([] { throw Error(QStringLiteral("third")); });
        QCOMPARE(runner.names().size(), 2);
    }

    void saveReport()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 41, 7)));
        Clock::setCurrent(&clock);
        TempFolder folder(QStringLiteral("crash reports"));
        ScriptedFileChooser chooser;
        FileChooser::setCurrent(&chooser);
        chooser.queue(folder.file(QStringLiteral("report.txt")));

        CrashDialog dialog(QStringLiteral("Table \"client\" does not exist."), QStringLiteral("DatabaseError"));
        clock.advance(60000);  // the report keeps the moment of the error
        dialog.saveReportButton()->click();

        QFile report(folder.file(QStringLiteral("report.txt")));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(report.readAll()),
                 QStringLiteral("Tallibar Time Tracker 4.3.1.90\n"
                                "Time: 2026-03-02 09:41:07\n"
                                "Error type: DatabaseError\n"
                                "Message:\n"
                                "Table \"client\" does not exist.\n"));
        QCOMPARE(chooser.captions(), QStringList{"Save report"});
    }

    // Enter closes the dialog without asking for a file, and a message with a path is shown
    // on one line, the path whole.
    void enterClosesAndAPathFits()
    {
        ScriptedFileChooser chooser;
        FileChooser::setCurrent(&chooser);
        const QString path = QStringLiteral("/home/someone/Documents/Tallibar/Data/timesheet.dat");
        CrashDialog dialog(QStringLiteral("Cannot open file ") + path, QStringLiteral("FileError"));
        ScriptedModalRunner runner;
        QWidget *focused = nullptr;
        runner.queue([&focused](QDialog &shown) {
            QApplication::setActiveWindow(&shown);  // as the window system does
            focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : &shown, Qt::Key_Return);
            return -1;
        });
        QCOMPARE(runner.run(dialog), int(QDialog::Rejected));
        QCOMPARE(focused, static_cast<QWidget *>(dialog.closeButton()));
        QVERIFY(chooser.captions().isEmpty());

        dialog.show();
        const auto labels = dialog.findChildren<QLabel *>();
        const auto message = std::find_if(labels.begin(), labels.end(),
                                          [](const QLabel *label) { return label->text().startsWith("Cannot open"); });
        QVERIFY(message != labels.end());
        QVERIFY((*message)->width() >= (*message)->fontMetrics().horizontalAdvance((*message)->text()));
        QCOMPARE(dialog.accessibleDescription(), QStringLiteral("Cannot open file ") + path);
    }

    void saveReportCancelledOrFailing()
    {
        ScriptedFileChooser chooser;
        FileChooser::setCurrent(&chooser);
        ScriptedPrompter prompter;
        Prompter::setCurrent(&prompter);
        TempFolder folder;
        const QString unwritable = folder.file(QStringLiteral("missing folder/report.txt"));
        chooser.queue(QString());  // cancelled
        chooser.queue(unwritable);

        CrashDialog dialog(QStringLiteral("Broken."), QStringLiteral("Error"));
        dialog.saveReportButton()->click();
        QVERIFY(prompter.shown().isEmpty());

        dialog.saveReportButton()->click();
        QCOMPARE(prompter.texts(), QStringList{"Unable to write to " + QDir::toNativeSeparators(unwritable)});
        QCOMPARE(prompter.shown()[0].kind, Prompter::Kind::Error);
        QVERIFY(!QFile::exists(unwritable));
    }
};

int main(int argc, char *argv[])
{
    GuardedApplication application(argc, argv);
    TestErrorGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorguard.moc"
