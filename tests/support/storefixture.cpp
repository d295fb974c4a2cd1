/*
 * Sets up the program's global settings object and data module in a temporary program folder for
 * one test, tears them down afterwards, and offers direct row inserts and counts on the main
 * database.
 */
#include "storefixture.h"

#include "DataModule.h"
#include "globaloptions.h"

StoreFixture::StoreFixture(const QString &subfolder, bool createDataModule) : m_folder(subfolder)
{
    GlobalOptions = new TGlobalOptions(programPath());
    if (createDataModule)
        TdmData::Create(nullptr);
}

StoreFixture::~StoreFixture()
{
    // Both globals are set to null so that the next fixture starts from none.
    delete dmData;
    dmData = nullptr;
    delete GlobalOptions;
    GlobalOptions = nullptr;
}

QString StoreFixture::dataFolder() const
{
    return GlobalOptions->GetDataFolder();
}

void StoreFixture::insert(const QString &table, const Row &values)
{
    Table t(dmData->MainDB.name());
    t.setTableName(table);
    t.open();
    t.append();
    for (const auto &value : values)
        t.setValue(value.first, value.second);
    t.post();
}

int StoreFixture::count(const QString &table) const
{
    return int(dmData->MainDB.select(QStringLiteral("SELECT COUNT(*) FROM ") + table).rows.first().first().toInteger());
}
