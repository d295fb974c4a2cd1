#pragma once

#include "preparedreport.h"
#include "reporttemplate.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class DataSet;

// What a report is prepared over besides its template.
struct ReportInputs {
    // Answers a variable's value; false leaves the name to the built-ins.
    using VariableHandler = std::function<bool(const QString &name, QString *value)>;

    QString title;
    QList<QPair<QString, DataSet *>> dataSets;  // by the names the template uses
    VariableHandler variables;
};

// Lays a template out into pages. The master band prints once per record of its data set;
// for each, the detail data set is moved to its first record (a detail query follows its
// master then) and the detail bands print over its records. The data sets are left on the
// records they were on. Throws Error naming the template's line for an unknown data set or
// field, and whatever a data set throws.
PreparedReport prepareReport(const ReportTemplate &reportTemplate, const ReportInputs &inputs);
