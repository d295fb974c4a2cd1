#include "listpagefixture.h"

#include "globaloptions.h"
#include "gui/crashdialog.h"
#include "widgets/datagrid.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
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
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

void ListPageFixture::selectRow(int row)
{
    m_page->ListGrid->setCurrentIndex(m_page->dsBrowse.index(row, 0));
}

void ListPageFixture::installTemplate(const QString &fileName)
{
    QDir().mkpath(GlobalOptions->FReportsFolder);
    QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_SOURCE_DIR") + QStringLiteral("/app/reports/") + fileName,
                        GlobalOptions->FReportsFolder + fileName));
}

void ListPageFixture::expectError(QString *message)
{
    dialogs.queue(QStringLiteral("CrashDialog"), [message](QDialog &dialog) {
        *message = static_cast<CrashDialog &>(dialog).message();
        dialog.reject();
        return 0;
    });
}
