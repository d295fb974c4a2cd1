#pragma once

#include "engine/tabledef.h"

#include <QString>
#include <QStringList>

// The five tables of the tracker, in the order they are created.
const QStringList &DataTableFileNames();

// The definition of the table whose main file is fileName ("client.dat", ...), compared
// exactly; an empty definition for any other name.
TableDef DataTableDefinition(const QString &fileName);

// Creates the table whose main file is fileName in folder, unless it exists already.
// Any name other than the five table files does nothing.
void CreateDataTable(const QString &Folder, const QString &FileName);
