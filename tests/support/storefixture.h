#pragma once

#include "core/variant.h"
#include "tempfolder.h"

#include <QList>
#include <QPair>

// A program folder of its own for one test, with the settings object and the data module
// made as the program makes them at start-up (the data folder holds the five tables).
// The globals are cleared again when the fixture goes.
class StoreFixture {
public:
    explicit StoreFixture(const QString &subfolder = QString(), bool createDataModule = true);
    ~StoreFixture();
    StoreFixture(const StoreFixture &) = delete;
    StoreFixture &operator=(const StoreFixture &) = delete;

    QString programFolder() const { return m_folder.path(); }
    QString dataFolder() const;
    QString programPath() const { return m_folder.file(QStringLiteral("quorvel")); }

    using Row = QList<QPair<QString, Variant>>;
    // Appends a row through the engine's table object.
    void insert(const QString &table, const Row &values);
    int count(const QString &table) const;

private:
    TempFolder m_folder;
};
