#pragma once

#include "engine/listdata.h"

#include <QString>

class QCoreApplication;

// Fills the data module's tables with made-up rows for benchmarks: clients, projects in
// three levels under each client, and timesheet rows spread over the projects.
struct DataVolume {
    int clients = 1000;
    int projects = 20000;   // in all, about a third on each of the three levels
    int timesheets = 0;
};

void GenerateData(const DataVolume &volume);

// Makes the settings object for a program in programFolder and the data module on its
// data folder (the tables are created when missing), as the program does at start-up.
void OpenDataModule(QCoreApplication &application, const QString &programFolder);

// Opens the data module on programFolder and fills it with volume in a child process, unless
// its timesheets are there already; the parent's memory figures then leave the generating
// out. False when the child failed.
bool EnsureDataInChild(int argc, char *argv[], const QString &programFolder, const DataVolume &volume);

// The timesheet list as its page reads it (its fields and joins), in an order.
ListQuery TimesheetListQuery(const QString &orderBy);
