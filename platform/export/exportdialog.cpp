/*
 * Builds the export dialog from ExportFormats::all(). Each list item stores its format's enum
 * value, so format() reads the choice back without depending on row order. A change of row enables
 * or disables the file and view buttons. The Export button or a double-click on a format accepts
 * the dialog, and Export is also the default button.
 */
#include "exportdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ExportDialog::ExportDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Exporting Data..."));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    formatList = new QListWidget(this);
    formatList->setObjectName(QStringLiteral("FormatList"));
    formatList->setAccessibleName(QStringLiteral("Export Formats"));
    for (const ExportFormatInfo &info : ExportFormats::all()) {
        auto *item = new QListWidgetItem(info.name, formatList);
        item->setData(Qt::UserRole, int(info.format));
    }
    // Every format in sight, without a scroll bar or empty rows.
    formatList->setFixedHeight(formatList->sizeHintForRow(0) * formatList->count() + 2 * formatList->frameWidth());
    auto *formatLabel = new QLabel(QStringLiteral("E&xport Formats:"), this);
    formatLabel->setBuddy(formatList);

    fileButton = new QRadioButton(QStringLiteral("Export to File"), this);
    viewButton = new QRadioButton(QStringLiteral("&View only"), this);
    viewButton->setChecked(true);

    exportButton = new QPushButton(QStringLiteral("&Export"), this);
    exportButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(exportButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before setFormat below, so the initial selection already sets the buttons' enabled
    // state.
    connect(formatList, &QListWidget::currentRowChanged, this, &ExportDialog::updateTargetButtons);
    connect(formatList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *targetRow = new QHBoxLayout;
    targetRow->addWidget(fileButton);
    targetRow->addWidget(viewButton);
    targetRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(exportButton);
    buttonRow->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(formatLabel);
    layout->addWidget(formatList);
    layout->addLayout(targetRow);
    layout->addLayout(buttonRow);

    setFormat(ExportFormat::Excel);
    formatList->setFocus();
}

ExportFormat ExportDialog::format() const
{
    const QListWidgetItem *item = formatList->currentItem();
    // With no current item the choice falls back to Excel.
    return item ? ExportFormat(item->data(Qt::UserRole).toInt()) : ExportFormat::Excel;
}

void ExportDialog::setFormat(ExportFormat format)
{
    // Each format appears once in the list, so at most one row matches; a format not found leaves
    // the selection unchanged.
    for (int row = 0; row < formatList->count(); ++row)
        if (ExportFormat(formatList->item(row)->data(Qt::UserRole).toInt()) == format)
            formatList->setCurrentRow(row);
}

bool ExportDialog::toFile() const
{
    return fileButton->isChecked();
}

void ExportDialog::updateTargetButtons()
{
    const bool isFile = ExportFormats::info(format()).isFile();
    fileButton->setEnabled(isFile);
    // Both are disabled for the clipboard, but the checked button keeps its state; execute ignores
    // it for formats that are not files.
    viewButton->setEnabled(isFile);
}
