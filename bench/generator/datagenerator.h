#pragma once

#include <QString>

// Fills the data module's tables with made-up rows for benchmarks: clients, projects in
// three levels under each client, and timesheet rows spread over the projects.
struct DataVolume {
    int clients = 1000;
    int projects = 20000;   // in all, about a third on each of the three levels
    int timesheets = 0;
};

void GenerateData(const DataVolume &volume);
