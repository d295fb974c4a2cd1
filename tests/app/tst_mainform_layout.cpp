#include "controls/MRXLabel.h"
#include "controls/projecttreeview.h"
#include "core/datetime.h"
#include "mainformfixture.h"
#include "mainwindow/pagebuttonbar.h"
#include "mainwindow/toolpanel.h"
#include "pages/basicusercontrol.h"
#include "text/moneytext.h"
#include "timer/timerusercontrol.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QHash>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>

namespace {

double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The contrast of a button's caption as painted: its strongest pixel against the colour
// most of the caption's strip has.
double captionContrast(QToolButton *button)
{
    const QImage image = button->grab().toImage();
    const int captionTop = button->height() - button->fontMetrics().height() - 4;
    QHash<QRgb, int> counts;
    for (int y = captionTop; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = counts.constBegin().key();
    for (auto count = counts.constBegin(); count != counts.constEnd(); ++count)
        if (count.value() > counts.value(background))
            background = count.key();
    double strongest = 1;
    for (auto count = counts.constBegin(); count != counts.constEnd(); ++count)
        strongest = std::max(strongest, contrast(count.key(), background));
    return strongest;
}

void leave(QWidget &widget)
{
    QEvent left(QEvent::Leave);
    QApplication::sendEvent(&widget, &left);
}

void settle()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

// What of the page on show no scrolling brings into view: a control outside the page, a
// page beyond its sheet's scroll range, a sheet that runs past the window's edge, or a
// caption or value narrower than its text.
QStringList outOfReach(TMainForm &form)
{
    auto *sheet = qobject_cast<QScrollArea *>(form.PageControl->currentWidget());
    const QWidget *page = sheet->widget();
    const QWidget *viewport = sheet->viewport();
    QStringList out;
    if (!form.rect().contains(QRect(viewport->mapTo(&form, QPoint(0, 0)), viewport->size())))
        out << QStringLiteral("the sheet runs past the window");
    if (page->width() - viewport->width() > sheet->horizontalScrollBar()->maximum()
        || page->height() - viewport->height() > sheet->verticalScrollBar()->maximum())
        out << QStringLiteral("the page runs past its scroll range");
    for (QWidget *control : page->findChildren<QWidget *>()) {
        const bool reachable = control->focusPolicy() & Qt::TabFocus || qobject_cast<QAbstractButton *>(control)
                               || control->objectName() == QLatin1String("ListGrid");
        const QRect at(control->mapTo(page, QPoint(0, 0)), control->size());
        if (reachable && control->isVisible() && !page->rect().contains(at))
            out << QStringLiteral("%1 %2").arg(QString::fromLatin1(control->metaObject()->className()), control->objectName());
        auto *label = qobject_cast<QLabel *>(control);
        if (label && label->isVisible() && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored
            && label->width() < label->minimumSizeHint().width())
            out << QStringLiteral("\"%1\" cut short").arg(label->text());
    }
    return out;
}

// A finished period with the widest texts its values can have: two-digit hours of the
// morning and the evening, a period of weeks, an amount in the millions.
void showWidestPeriod(TTimerControl &timer)
{
    timer.StartDateLabel->SetValue(DateTimeValue::encode({2026, 12, 28, 10, 58, 0}));
    timer.EndDateLabel->SetValue(DateTimeValue::encode({2026, 12, 28, 22, 58, 0}));
    for (TMRXDateTimeLabel *total : {timer.TotalDurationLabel, timer.TotalPauseLabel, timer.TotalInterruptLabel})
        total->SetValue(1234 / 24.0);
    timer.TotalAmountLabel->setText(MoneyText::currency(Currency::fromValue(123456789.0L)));
}

// Whether the page on show fits across its sheet, its grid's scroll bar in view.
bool fitsAcross(TMainForm &form)
{
    auto *sheet = qobject_cast<QScrollArea *>(form.PageControl->currentWidget());
    return sheet->widget()->width() <= sheet->viewport()->width();
}

}  // namespace

class TestMainFormLayout : public QObject {
    Q_OBJECT

private slots:
    void pageButtonCaptionsAreReadable();
    void everyPageFitsTheWindow_data();
    void everyPageFitsTheWindow();
    void treePanelLocksOpenOrRollsIn();
};

void TestMainFormLayout::pageButtonCaptionsAreReadable()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    for (QToolButton *button : form.mxOutlookBar2->buttons()) {
        const double ratio = captionContrast(button);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(button->text()).arg(ratio, 0, 'f', 1)));
    }
}

void TestMainFormLayout::everyPageFitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("locale");
    QTest::newRow("design size") << QSize(660, 567) << "en_AU";
    QTest::newRow("smallest size") << QSize(640, 480) << "en_AU";
    QTest::newRow("smallest size, German") << QSize(640, 480) << "de_DE";
    QTest::newRow("design size, German") << QSize(660, 567) << "de_DE";
    QTest::newRow("smallest size, US English") << QSize(640, 480) << "en_US";
    QTest::newRow("smallest size, US Spanish") << QSize(640, 480) << "es_US";
}

// Every control of every page is in reach at the window's sizes, and the tree panel keeps
// its width while the pages come and go.
void TestMainFormLayout::everyPageFitsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const auto englishAgain = qScopeGuard([] { QLocale::setDefault(QLocale(QStringLiteral("en_AU"))); });
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    form.resize(size);
    settle();
    showWidestPeriod(*form.FTimerControl);  // values that come after the page was laid out
    const int treeWidth = form.ProjectTreeToolPanel->width();
    QVERIFY(treeWidth >= 150);
    for (QAction *page : {form.TimerPage, form.ClientPage, form.ProjectPage, form.TimesheetPage, form.AccountPage,
                          form.VehiclePage}) {
        page->trigger();
        settle();
        QCOMPARE(form.size(), size);
        const QStringList out = outOfReach(form);
        QVERIFY2(out.isEmpty(), qPrintable(page->text() + QStringLiteral(": ") + out.join(QStringLiteral("; "))));
        // No page needs scrolling across: the list pages put their search columns, the timer
        // its two columns of values, one below the other.
        QVERIFY2(fitsAcross(form), qPrintable(page->text()));
        QCOMPARE(form.ProjectTreeToolPanel->width(), treeWidth);
    }
    while (form.PageControl->count() > 1) {
        form.PageControl->setCurrentIndex(1);
        form.CaptionPanelButtonClick();
    }
    settle();
    QCOMPARE(form.ProjectTreeToolPanel->width(), treeWidth);
}

// Locked, the panel stays open; unlocked, it rolls in once the mouse and the focus have
// left it, and rolls out as wide as it was from its tab, by mouse or keyboard.
void TestMainFormLayout::treePanelLocksOpenOrRollsIn()
{
    MainFormFixture fixture;
    TMainForm &form = fixture.start();
    QApplication::setActiveWindow(&form);
    ToolPanel &panel = *form.ProjectTreeToolPanel;
    settle();
    const int openWidth = panel.width();
    QToolButton *lock = panel.lockButton();
    QCOMPARE(lock->toolTip(), QStringLiteral("Unlock panel"));
    QVERIFY(lock->focusPolicy() & Qt::TabFocus);

    form.FTimerControl->Notes->setFocus();
    QTest::mouseMove(form.FTimerControl->Notes);
    settle();
    QVERIFY(!panel.isRolledIn());  // locked

    lock->click();
    QCOMPARE(lock->toolTip(), QStringLiteral("Lock panel"));
    QCOMPARE(lock->accessibleName(), QStringLiteral("Lock panel"));
    leave(panel);
    settle();
    QVERIFY(panel.isRolledIn());
    QVERIFY(!form.ProjectTree->isVisible());
    QVERIFY(panel.width() < openWidth / 3);
    QCOMPARE(panel.rolledInTab()->accessibleName(), QStringLiteral("Project Tree"));

    // From the keyboard: the tab takes the focus, Space rolls the panel out into the tree.
    panel.rolledInTab()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(panel.rolledInTab(), Qt::Key_Space);
    settle();
    QVERIFY(!panel.isRolledIn());
    QVERIFY(form.ProjectTree->hasFocus());
    QCOMPARE(panel.width(), openWidth);
    // The focus in the panel keeps it open; leaving with it rolls it in.
    leave(panel);
    QVERIFY(!panel.isRolledIn());
    form.FTimerControl->Notes->setFocus();
    settle();
    QVERIFY(panel.isRolledIn());

    // Locking rolls it out and keeps it so.
    panel.rolledInTab()->click();
    lock->click();
    leave(panel);
    settle();
    QVERIFY(!panel.isRolledIn());
    QCOMPARE(lock->toolTip(), QStringLiteral("Unlock panel"));
}

QTEST_MAIN(TestMainFormLayout)
#include "tst_mainform_layout.moc"
