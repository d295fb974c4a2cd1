#pragma once

#include "engine/database.h"

#include <QStringList>

// A folder of tables that a conversion opens at its first use, attaching only the tables
// it names. One whose every table must be there refuses to open without them, so a wrong
// folder is found before anything is written to it, or made in it.
class TableFolder {
public:
    enum class Tables { MayLack, MustHoldAll };

    TableFolder(Database &database, QStringList tables, Tables required)
        : m_database(database), m_tables(std::move(tables)), m_required(required)
    {
    }

    Database &open();

private:
    void requireAll() const;

    Database &m_database;
    QStringList m_tables;
    Tables m_required;
};
