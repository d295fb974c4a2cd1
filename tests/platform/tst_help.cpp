/*
 * Tests the help system: how a widget's help context is found through its parents, how F1 turns
 * the focused widget's context into a page request, where the help folder lies, and how HelpWindow
 * shows pages. HelpBench builds a small widget tree with contexts at two levels and a dialog
 * without one. Requests are caught either by a RecordingHelpViewer made current with
 * HelpViewer::setCurrent, or by a real HelpWindow found among the top-level widgets. The help
 * folder is process-wide state, and each test that changes it sets it back to the default at its
 * end.
 */
#include "gui/help.h"
#include "gui/helpwindow.h"
#include "tempfolder.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A main window with help context 5 holding a tree and a page (50) with an edit in a
// panel, and a dialog of that window without a context of its own.
struct HelpBench {
    // All widgets are owned by window, so destroying the bench destroys them all, the dialog
    // included.
    HelpBench()
    {
        window.setObjectName(QStringLiteral("window"));
        setHelpContext(&window, 5);
        auto *tree = new QTreeWidget(&window);
        tree->setObjectName(QStringLiteral("tree"));
        auto *page = new QWidget(&window);
        page->setObjectName(QStringLiteral("page"));
        setHelpContext(page, 50);
        auto *panel = new QWidget(page);
        panel->setObjectName(QStringLiteral("panel"));
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(QStringLiteral("edit"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(page);

        dialog = new QDialog(&window);
        dialog->setObjectName(QStringLiteral("dialog"));
        auto *button = new QPushButton(dialog);
        button->setObjectName(QStringLiteral("button"));
    }

    QWidget *find(const QString &name)
    {
        // findChild searches only descendants, so the window itself is matched by name first.
        return name == window.objectName() ? &window : window.findChild<QWidget *>(name);
    }

    QWidget window;
    QDialog *dialog;
};

void writePage(const QString &path, const QString &title)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The title goes into both <title> and the body. HelpWindow takes its window title from the
    // former.
    file.write(QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>").arg(title).toUtf8());
}

HelpWindow *shownHelpWindow()
{
    HelpWindow *shown = nullptr;
    // Returns the only visible HelpWindow, or null if there are none or several. Comparing against
    // it therefore also checks that exactly one window is shown.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<HelpWindow *>(widget); window && window->isVisible()) {
            if (shown)
                return nullptr;  // more than one
            shown = window;
        }
    }
    return shown;
}

}  // namespace

class TestHelp : public QObject {
    Q_OBJECT

private slots:
    // F1 handling is installed once on the application, before any test sends keys.
    void initTestCase() { installHelpKey(*qobject_cast<QApplication *>(QCoreApplication::instance())); }

    void contextOfWidgetOrNearestParent_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("context");

        // A widget uses its own context or its nearest parent's, but the search stops at a window.
        // The dialog's button gets 0 although the dialog's parent has context 5.
        QTest::newRow("own context") << "page" << 50;
        QTest::newRow("through two parents") << "edit" << 50;
        QTest::newRow("one parent") << "panel" << 50;
        QTest::newRow("the window's") << "tree" << 5;
        QTest::newRow("window itself") << "window" << 5;
        QTest::newRow("dialog does not borrow its parent's") << "button" << 0;
    }

    void contextOfWidgetOrNearestParent()
    {
        QFETCH(QString, widget);
        QFETCH(int, context);
        HelpBench bench;
        QCOMPARE(helpContextOf(bench.find(widget)), context);
    }

    void contextOfNothing()
    {
        QWidget orphan;
        // A widget with neither a context nor parents gives 0, the value for no topic, and so does
        // a null pointer.
        QCOMPARE(helpContextOf(&orphan), 0);
        QCOMPARE(helpContextOf(nullptr), 0);
    }

    void f1OpensTopicOfFocusedWidget_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("pages");

        // Topic n is requested as page n.html. Context 0, Shift+F1 and any other key request
        // nothing.
        QTest::newRow("page's edit") << "edit" << int(Qt::Key_F1) << int(Qt::NoModifier) << QStringList{"50.html"};
        QTest::newRow("window's tree") << "tree" << int(Qt::Key_F1) << int(Qt::NoModifier) << QStringList{"5.html"};
        QTest::newRow("dialog without context") << "button" << int(Qt::Key_F1) << int(Qt::NoModifier) << QStringList{};
        QTest::newRow("shift+F1") << "tree" << int(Qt::Key_F1) << int(Qt::ShiftModifier) << QStringList{};
        QTest::newRow("other key") << "edit" << int(Qt::Key_F2) << int(Qt::NoModifier) << QStringList{};
    }

    void f1OpensTopicOfFocusedWidget()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, pages);

        RecordingHelpViewer viewer;
        HelpViewer::setCurrent(&viewer);
        HelpBench bench;
        QWidget *widget = bench.find(focused);
        QWidget *window = widget->window();
        window->show();
        // The window must be active for setFocus to take effect and for the focused widget to get
        // the key.
        QApplication::setActiveWindow(window);
        widget->setFocus();
        QCOMPARE(QApplication::focusWidget(), widget);
        // No receiver given: the key goes where the keyboard focus is.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer.pages(), pages);
    }

    void contents()
    {
        RecordingHelpViewer viewer;
        HelpViewer::setCurrent(&viewer);
        showHelpContents();
        showHelpTopic(0);
        // Between them, the two calls record a single request, for contents.html.
        QCOMPARE(viewer.pages(), QStringList{"contents.html"});
    }

    void helpFolderDefaultsToProgramFolder()
    {
        // The default is help/ beside the executable. A folder that is set gains a trailing slash,
        // and an empty one restores the default.
        QCOMPARE(helpFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/help/"));
        setHelpFolder(QStringLiteral("/tmp/topics"));
        QCOMPARE(helpFolder(), QStringLiteral("/tmp/topics/"));
        setHelpFolder(QString());
        QCOMPARE(helpFolder(), QCoreApplication::applicationDirPath() + QStringLiteral("/help/"));
    }

    void helpWindowShowsTopicsInOneWindow()
    {
        TempFolder folder(QStringLiteral("help topics"));
        writePage(folder.file(QStringLiteral("22.html")), QStringLiteral("Options"));
        writePage(folder.file(QStringLiteral("contents.html")), QStringLiteral("Contents"));
        setHelpFolder(folder.path());

        showHelpTopic(22);
        HelpWindow *window = shownHelpWindow();
        QVERIFY(window);
        // The page is loaded from the help folder as a local file URL, and its <title> becomes the
        // window title.
        QCOMPARE(window->source(), QUrl::fromLocalFile(folder.file(QStringLiteral("22.html"))));
        QCOMPARE(window->windowTitle(), QStringLiteral("Options"));

        // After the window is closed, the next request reuses the same HelpWindow object rather
        // than making a second one.
        window->close();
        showHelpContents();
        QCOMPARE(shownHelpWindow(), window);
        QCOMPARE(window->source(), QUrl::fromLocalFile(folder.file(QStringLiteral("contents.html"))));
        QCOMPARE(window->windowTitle(), QStringLiteral("Contents"));
        // The folder setting outlives this test, so it is restored here.
        setHelpFolder(QString());
    }

    // Help asked for from a modal window belongs to it, so it is usable beside it rather
    // than blocked behind it, and stays open on its own once the modal window closes.
    void helpFromAModalWindowIsUsable()
    {
        TempFolder folder(QStringLiteral("help topics"));
        writePage(folder.file(QStringLiteral("14.html")), QStringLiteral("Pause"));
        setHelpFolder(folder.path());
        QWidget main;
        main.show();
        QDialog pause(&main);
        pause.setWindowModality(Qt::ApplicationModal);
        pause.show();

        showHelpTopic(14);
        // The help window is created as a child of the modal dialog, yet it is a top-level window
        // of its own, and the dialog stays the active modal widget.
        HelpWindow *window = pause.findChild<HelpWindow *>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(QApplication::activeModalWidget(), &pause);

        // Closing the dialog leaves the help window parentless and still visible, rather than
        // deleting it along with the dialog.
        pause.done(QDialog::Accepted);
        QCOMPARE(window->parentWidget(), nullptr);
        QVERIFY(window->isVisible());
        QCOMPARE(shownHelpWindow(), window);
        window->close();
        setHelpFolder(QString());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
