#pragma once

#include "exportformat.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

// "Exporting Data...": the user picks a format and whether the export is only viewed
// (opened in the program that shows its kind of file) or saved to a file. Excel and
// viewing are preselected; for the clipboard the choice of file or view does not apply.
class ExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit ExportDialog(QWidget *parent = nullptr);

    ExportFormat format() const;
    void setFormat(ExportFormat format);
    bool toFile() const;

    QListWidget *formatList;
    QRadioButton *fileButton;
    QRadioButton *viewButton;
    QPushButton *exportButton;
    QPushButton *cancelButton;

private:
    void updateTargetButtons();
};
