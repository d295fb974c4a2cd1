#pragma once

#include <QDateTime>
#include <QDialog>

class QPushButton;

// Shows an error that reached the error guard: its message and the type of the exception,
// with "Save report..." (writes a plain-text report to a file the user picks through
// FileChooser) and "Close". The moment of the error is read from the clock when the
// dialog is made.
class CrashDialog : public QDialog {
    Q_OBJECT

public:
    CrashDialog(const QString &message, const QString &errorType, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    QString errorType() const { return m_errorType; }

    // The report: program name and version, time, error type and message.
    QString reportText() const;
    // Writes the report to path; false when the file could not be written.
    bool saveReport(const QString &path) const;

    QPushButton *saveReportButton() const { return m_saveReportButton; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    // The "Save report..." button: asks for a file and writes the report there.
    void askAndSaveReport();

    QString m_message;
    QString m_errorType;
    QDateTime m_time;
    QPushButton *m_saveReportButton;
    QPushButton *m_closeButton;
};
