#pragma once

#include "appfixture.h"
#include "export/exportformat.h"
#include "pages/basiclistusercontrol.h"

#include <memory>

// A list page made as the main window makes it, on the program folder of an AppFixture,
// shown at a usable size, with what its tests do to it.
class ListPageFixture : public AppFixture {
public:
    ~ListPageFixture();

    template <class Page>
    Page &open(const QString &tableName)
    {
        auto *page = TUserControl::Create<Page>(tableName);
        m_page.reset(page);
        page->resize(800, 600);
        page->show();
        return *page;
    }
    TListUserControl &page() const { return *m_page; }

    // The field's text in every row of the list, in the list's order.
    QStringList listed(const QString &field) const;
    // The named parameters of the list's query, each value as text.
    QList<QPair<QString, QString>> boundParams() const;
    // Clicks the header of a grid column (0 is the first data column).
    void clickHeader(int column);
    // Makes the grid's row current, as a click on it does.
    void selectRow(int row);
    // The texts of a grid row as the grid shows them, joined by '|'.
    QString shownRow(int row) const;
    // Double-clicks the current row; the values of fields in the record its editor (the
    // dialog named editor) loaded, read before the editor is closed with Cancel.
    QStringList openInEditor(const QString &editor, const QStringList &fields);
    // Runs View Notes; what the viewer showed: client, project and notes.
    QStringList viewNotes();
    // Runs Print; the texts of the pages the preview showed.
    QStringList print();
    // Runs Export into a CSV file of the program folder; the file's text.
    QString exportAsCsv();
    // Runs Export into a file of the format in the program folder; the file's bytes.
    QByteArray exportAs(ExportFormat format);

private:
    std::unique_ptr<TListUserControl> m_page;
};
