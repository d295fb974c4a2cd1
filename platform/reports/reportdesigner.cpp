/*
 * A dialog that edits a report template's text in a fixed-width editor, where the user can preview
 * the text or save it. Preview and Save each work on a copy of the report, so a template that
 * fails to parse leaves the caller's report untouched. Their errors are shown through the
 * Prompter, and the dialog stays open. designReport runs the dialog modally and tells whether Save
 * completed.
 */
#include "reportdesigner.h"

#include "core/error.h"
#include "report.h"
#include "seams/modalrunner.h"
#include "seams/prompter.h"
#include "templateloader.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

void writeText(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old template file in place.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace

ReportDesignerDialog::ReportDesignerDialog(Report &report, QWidget *parent)
    : QDialog(parent), m_report(report), m_editor(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(tr("Report Designer - %1").arg(QFileInfo(report.fileName()).fileName()));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setPlainText(TemplateLoader::readText(report.fileName()));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *previewButton = buttons->addButton(tr("&Preview"), QDialogButtonBox::ActionRole);
    QPushButton *saveButton = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(previewButton, &QPushButton::clicked, this, &ReportDesignerDialog::preview);
    connect(saveButton, &QPushButton::clicked, this, &ReportDesignerDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_editor);
    layout->addWidget(buttons);
    resize(720, 560);
}

void ReportDesignerDialog::preview()
{
    try {
        // Working on a copy means the edited text never reaches the caller's report unless it is
        // saved.
        Report trial = m_report;
        trial.loadFromText(m_editor->toPlainText(), m_report.fileName());
        trial.showPreview(this);
    } catch (const Error &error) {
        Prompter::error(error.message());
    }
}

void ReportDesignerDialog::save()
{
    try {
        const QString text = m_editor->toPlainText();
        Report saved = m_report;
        // Parsing comes before writing, so text that does not parse is never written to the file.
        saved.loadFromText(text, m_report.fileName());
        writeText(m_report.fileName(), text);
        // The caller's report changes only after the file has been written.
        m_report = saved;
        accept();
    } catch (const Error &error) {
        Prompter::error(error.message());
    }
}

bool designReport(Report &report, QWidget *parent)
{
    ReportDesignerDialog dialog(report, parent);
    return ModalRunner::exec(dialog) == QDialog::Accepted;
}
