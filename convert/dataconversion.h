#pragma once

#include "conversionstep.h"
#include "sourcelookups.h"
#include "tablefolder.h"

class SourceRow;

// Moves the previous version's clients, projects, timesheets, expenses and trips into the
// tracker's tables: one step per table, each appending a row per source row. The source
// folder is only read; the destination is opened when a step first has rows to write.
class DataConversion {
public:
    DataConversion(Database &source, Database &destination, ConversionSink sink);

    void ConvertClients();
    void ConvertProjects();
    void ConvertTimesheets();
    void ConvertExpenses();
    void ConvertVehicles();

    QString GetClientCode(const QString &projectId) { return m_lookups.GetClientCode(projectId); }
    QString GetCode(qint32 codeValue, const QString &codeType) { return m_lookups.GetCode(codeValue, codeType); }

private:
    void run(const ConversionStep &step);
    struct Place {
        int level;
        QString outOfTree;  // why the tracker's tree cannot show the project; empty when it can
    };
    // Where a project whose TYPEID is neither "P" nor "S" stands: level 1 at the top of its
    // client, else one more than its parent's.
    Place placeInHierarchy(SourceLookups::Project project, const QString &projectId);

    using Value = std::function<Variant()>;
    Value clientCode(const SourceRow &row, const QString &projectIdColumn);
    Value projectLevel(const SourceRow &row);

    TableFolder m_source;
    TableFolder m_destination;
    ConversionSink m_sink;
    SourceLookups m_lookups;
};
