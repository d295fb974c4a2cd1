#include "controls/projecttreeview.h"
#include "mainformfixture.h"
#include "mainwindow/pagebuttonbar.h"
#include "mainwindow/titledpanel.h"
#include "pages/basiclistusercontrol.h"
#include "tabchain.h"
#include "widgets/datagrid.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// The title of the menu that is open, empty when none is.
QString openMenu()
{
    const auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu ? menu->title() : QString();
}

void closeMenus()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

}  // namespace

class TestMainFormKeyboard : public QObject {
    Q_OBJECT

private slots:
    void pagesOpenAndCloseByKeyboard();
    void listPageAccessKeysWinOverTheMenus();
    void everyTabStopOfAPageIsNamed();
};

// Tab reaches the page buttons and the caption bar's close button, the arrow keys go from
// button to button, and Space presses them.
void TestMainFormKeyboard::pagesOpenAndCloseByKeyboard()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QApplication::setActiveWindow(&form);
    const QList<QToolButton *> &buttons = form.mxOutlookBar2->buttons();

    form.ProjectTree->setFocus();
    for (int tabs = 0; tabs < 10 && !buttons.contains(QApplication::focusWidget()); ++tabs)
        press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), buttons.first());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), buttons.at(3));
    press(Qt::Key_Space);
    QCOMPARE(form.CaptionPanel->caption(), QStringLiteral("Timesheets"));

    QToolButton *close = form.CaptionPanel->closeButton();
    QVERIFY(tabChain(&form).contains(close));
    QCOMPARE(spokenNames({close}), QStringList{"Close"});
    close->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(form.PageControl->count(), 1);
    QCOMPARE(form.CaptionPanel->caption(), QStringLiteral("Timer"));
    QVERIFY(!tabChain(&form).contains(close));  // the Timer page cannot be closed
    QVERIFY(fixture.dialogs.shown().isEmpty());
}

// On a list page Alt+F presses Find every time, wherever the focus is, though the menu bar
// has "&File": the page's letters win while it shows. The other menus keep their letters,
// and F10 reaches every menu.
void TestMainFormKeyboard::listPageAccessKeysWinOverTheMenus()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QApplication::setActiveWindow(&form);
    form.ClientPage->trigger();
    auto *page = qobject_cast<TListUserControl *>(form.Page(1));
    QSignalSpy finds(page->FindAction, &QAction::triggered);

    for (QWidget *focus : {static_cast<QWidget *>(form.ProjectTree), static_cast<QWidget *>(page->ListGrid)}) {
        focus->setFocus();
        press(Qt::Key_F, Qt::AltModifier);
        press(Qt::Key_F, Qt::AltModifier);
    }
    QCOMPARE(finds.size(), 4);
    QCOMPARE(openMenu(), QString());

    press(Qt::Key_H, Qt::AltModifier);
    QCOMPARE(openMenu(), QStringLiteral("&Help"));
    closeMenus();
    // F10 opens the first menu, and the arrow keys go on from there to one whose letter the page took.
    page->ListGrid->setFocus();
    press(Qt::Key_F10);
    QCOMPARE(openMenu(), QStringLiteral("&File"));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Right);
    QCOMPARE(openMenu(), QStringLiteral("&Reports"));
    closeMenus();

    // Back on the Timer page, which has no Find, Alt+F opens the File menu again.
    form.TimerPage->trigger();
    form.ProjectTree->setFocus();
    press(Qt::Key_F, Qt::AltModifier);
    QCOMPARE(openMenu(), QStringLiteral("&File"));
    closeMenus();
    QCOMPARE(finds.size(), 4);
    QVERIFY2(fixture.leftOvers().isEmpty(), qPrintable(fixture.leftOvers().join('\n')));
}

// Each Tab stop of the window, with each page showing, is a control that says what it is:
// no stop is an unnamed frame around a page.
void TestMainFormKeyboard::everyTabStopOfAPageIsNamed()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QApplication::setActiveWindow(&form);
    for (QAction *page : {form.TimerPage, form.ClientPage, form.ProjectPage, form.TimesheetPage, form.AccountPage,
                          form.VehiclePage}) {
        page->trigger();
        form.ProjectTree->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> stops = tabChain(&form);
        const QStringList names = spokenNames(stops);
        for (qsizetype i = 0; i < stops.size(); ++i)
            QVERIFY2(!names.at(i).isEmpty(), qPrintable(page->text() + QStringLiteral(": ") +
                                                        QString::fromLatin1(stops.at(i)->metaObject()->className())));
    }
    QVERIFY(fixture.dialogs.shown().isEmpty());
}

QTEST_MAIN(TestMainFormKeyboard)
#include "tst_mainform_keyboard.moc"
