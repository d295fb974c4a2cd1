/*
 * Drives a list page as a user would and reads back what it showed: the list's rows and query
 * parameters, the grid's cells, and what its editor, View Notes, Print and Export produced. Before
 * triggering an action that opens a modal dialog, a method queues a handler with the scripted
 * dialog runner. The handler reads what the dialog holds and closes it, and the method returns
 * what the handler collected once the trigger returns.
 */
#include "listpagefixture.h"

#include "controls/MRXLabel.h"
#include "dialogs/viewnotes.h"
#include "export/exportdialog.h"
#include "seams/filechooser.h"
#include "widgets/datagrid.h"
#include "scriptedchoosers.h"

#include <QDialog>
#include <QFile>
#include <QAction>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

ListPageFixture::~ListPageFixture() = default;

QStringList ListPageFixture::listed(const QString &field) const
{
    QStringList texts;
    const ListData &rows = m_page->qBrowse;
    const int index = rows.indexOf(field);
    for (int row = 0; row < rows.recordCount(); ++row)
        texts << rows.rowValues(row).at(index).toText();
    return texts;
}

QList<QPair<QString, QString>> ListPageFixture::boundParams() const
{
    QList<QPair<QString, QString>> bound;
    for (const auto &param : m_page->qBrowse.query().params.values())
        bound.append({param.first, param.second.toText()});
    return bound;
}

void ListPageFixture::clickHeader(int column)
{
    QHeaderView *header = m_page->ListGrid->horizontalHeader();
    // The click lands 5 pixels into the section, halfway down the header; sectionViewportPosition
    // accounts for horizontal scrolling.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

void ListPageFixture::selectRow(int row)
{
    // Sets the current index directly on the grid, without mouse events, using the index from
    // dsBrowse that the grid shows.
    m_page->ListGrid->setCurrentIndex(m_page->dsBrowse.index(row, 0));
}

QString ListPageFixture::shownRow(int row) const
{
    QStringList cells;
    for (int column = 0; column < m_page->dsBrowse.columnCount(); ++column)
        cells << m_page->dsBrowse.index(row, column).data().toString();
    return cells.join(QLatin1Char('|'));
}

QStringList ListPageFixture::openInEditor(const QString &editor, const QStringList &fields)
{
    QStringList loaded;
    // The handler runs while the editor is modal, before ListGridDblClick returns, so capturing
    // loaded by reference holds for its whole use.
    dialogs.queue(editor, [&loaded, fields](QDialog &dialog) {
        const MemoryData &record = static_cast<TEditForm &>(dialog).TempData;
        for (const QString &field : fields)
            loaded << record.fieldValue(field).toText();
        // Rejecting closes the editor as Cancel does, so the loaded record is not saved.
        dialog.reject();
        return 0;
    });
    m_page->ListGridDblClick();
    return loaded;
}

QStringList ListPageFixture::viewNotes()
{
    QStringList shown;
    dialogs.queue(QStringLiteral("ViewNotesForm"), [&shown](QDialog &dialog) {
        auto &viewer = static_cast<TViewNotesForm &>(dialog);
        shown = QStringList{viewer.CL_Name->text(), viewer.PR_Name->text(), viewer.NotesView->toPlainText()};
        return 0;
    });
    m_page->ViewNotesAction->trigger();
    return shown;
}

QStringList ListPageFixture::print()
{
    QStringList printed;
    // The pages are read from the page's reporter while the preview is up; the preview dialog
    // itself is not inspected.
    dialogs.queue(QStringLiteral("ReportPreview"), [this, &printed](QDialog &) {
        for (const PreparedPage &sheet : m_page->Reporter.preparedReport().pages)
            printed << sheet.texts();
        return 0;
    });
    m_page->PrintAction->trigger();
    return printed;
}

QString ListPageFixture::exportAsCsv()
{
    return QString::fromUtf8(exportAs(ExportFormat::Csv));
}

QByteArray ListPageFixture::exportAs(ExportFormat format)
{
    ScriptedFileChooser chooser;
    FileChooser::setCurrent(&chooser);
    // The guard unsets the chooser even when the export throws, so no later code sees this local
    // chooser.
    const auto restore = qScopeGuard([] { FileChooser::setCurrent(nullptr); });
    const QString path = programFolder() + QStringLiteral("/export.") + ExportFormats::info(format).suffix();
    // The scripted chooser hands out this path when the dialog's file button asks for a file.
    chooser.queue(path);
    dialogs.queue([format](QDialog &shown) {
        auto &dialog = static_cast<ExportDialog &>(shown);
        dialog.setFormat(format);
        dialog.fileButton->click();
        // The export runs inside the handler, after the file button has taken the queued path.
        dialog.exportButton->click();
        return int(QDialog::Rejected);
    });
    m_page->ExportAction->trigger();
    QFile file(path);
    // Gives an empty array when no file was written, so a failed export shows as empty output.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
