/*
 * Builds the shared frame of every page: a content layout that takes all spare height, with a
 * status bar below it. The constructor gives the widget a name that no live widget already has.
 * That name comes from the clock's current time, with a numeric suffix when two pages are made in
 * the same second. When AutoHint is set, event sends status-tip events into the page's own bar.
 */
#include "basicusercontrol.h"

#include "seams/clock.h"

#include <QApplication>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool nameInUse(const QString &name)
{
    // Every widget of the application is checked, page or not, so any widget's object name counts
    // as taken.
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(),
                       [&name](const QWidget *widget) { return widget->objectName() == name; });
}

// "TallibarUserControl" and the date and time to the second; a second page made within the
// same second gets "_2", "_3", ... so that names stay unique.
QString uniquePageName()
{
    const QString base = QStringLiteral("TallibarUserControl")
                         + Clock::current().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString name = base;
    // Example: if base is taken, base_2 is tried next, then base_3, and the first name no widget
    // holds is kept.
    for (int sequence = 2; nameInUse(name); ++sequence)
        name = base + QStringLiteral("_%1").arg(sequence);
    return name;
}

}  // namespace

TUserControl::TUserControl(const QString &TableName, QWidget *parent) : QWidget(parent), FTableName(TableName)
{
    setObjectName(uniquePageName());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FContentLayout = new QVBoxLayout;
    // Stretch 1 gives the content all spare height, so the status bar keeps its own height at the
    // bottom.
    layout->addLayout(FContentLayout, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);
}

void TUserControl::SetStatusText(const QString &Text)
{
    StatusBar1->showMessage(Text);
}

bool TUserControl::event(QEvent *event)
{
    // With AutoHint off, or for any other event, the ordinary QWidget handling runs.
    if (AutoHint && event->type() == QEvent::StatusTip) {
        SetStatusText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QWidget::event(event);
}
