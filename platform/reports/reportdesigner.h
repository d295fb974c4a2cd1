#pragma once

#include <QDialog>

class QPlainTextEdit;
class Report;

// The report designer: the text of a report's template in an editor. Preview shows the
// edited text over the report's data sets and variables without saving it; Save checks
// the text, writes it to the template's file and makes the report use it; Cancel leaves
// file and report as they were. A template that does not parse, or a file that cannot be
// written, is reported and the dialog stays open.
class ReportDesignerDialog : public QDialog {
    Q_OBJECT
public:
    // Reads the template's file; throws the Refusal of unreadableFile.
    explicit ReportDesignerDialog(Report &report, QWidget *parent = nullptr);

private:
    void preview();
    void save();

    Report &m_report;
    QPlainTextEdit *m_editor;
};

// Opens the designer on the template the report has loaded, modally through the
// ModalRunner; true when the user saved. Throws the Refusal of unreadableFile when the file cannot be read.
bool designReport(Report &report, QWidget *parent = nullptr);
