#pragma once

#include <QProgressDialog>

// The "Processing..." window of an export, with Cancel. It shows up only when the export
// takes longer than a moment, and keeps the program responsive while the rows are written.
class ExportProgressWindow {
public:
    ExportProgressWindow(QWidget *parent, qint64 rowCount);

    // Told after each row; false once the user has cancelled.
    bool rowWritten(qint64 rowsWritten);

private:
    QProgressDialog m_dialog;
};
