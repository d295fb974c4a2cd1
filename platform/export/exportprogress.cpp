#include "exportprogress.h"

#include <QApplication>

namespace {

// Rows between two updates of the window: often enough to answer Cancel at once,
// seldom enough to cost nothing beside the writing.
constexpr qint64 RowsPerUpdate = 500;
constexpr int ShowAfterMsecs = 500;

}  // namespace

ExportProgressWindow::ExportProgressWindow(QWidget *parent, qint64 rowCount)
    : m_dialog(QStringLiteral("Processing..."), QStringLiteral("&Cancel"), 0,
               int(qBound(qint64(0), rowCount, qint64(std::numeric_limits<int>::max()))), parent)
{
    m_dialog.setObjectName(QStringLiteral("ExportProgress"));
    m_dialog.setWindowTitle(QStringLiteral("Exporting Data..."));
    m_dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    m_dialog.setMinimumDuration(ShowAfterMsecs);
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
    m_dialog.setValue(0);
}

bool ExportProgressWindow::rowWritten(qint64 rowsWritten)
{
    if (rowsWritten % RowsPerUpdate == 0) {
        if (m_dialog.maximum() > 0)
            m_dialog.setValue(int(qMin<qint64>(rowsWritten, m_dialog.maximum())));
        else
            QApplication::processEvents();  // a count unknown: the bar only moves to and fro
    }
    return !m_dialog.wasCanceled();
}
