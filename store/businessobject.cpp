/*
 * Record objects. Each subclass's CreateAttributes names its table columns as attributes and, for
 * projects and clients, its key column. The base class then fills those attributes from the
 * current row of a given data set, or by a keyed lookup through the shared data module. Timesheets
 * also append themselves as a new row through that module.
 */
#include "businessobject.h"

#include "DataModule.h"
#include "engine/dataset.h"

void TBusinessObject::LoadFromDataSet(const DataSet &dataSet)
{
    // Each attribute is read by its own name from the current row, so the data set must already
    // stand on the wanted row. The key is taken from that row too, so a later Load() fetches the
    // same row again.
    for (const auto &attribute : FAttributes)
        attribute->Value = dataSet.fieldValue(attribute->Name);
    FKeyValue = dataSet.fieldValue(FKeyField).toText();
}

bool TBusinessObject::Load()
{
    // dmData must already exist (TdmData::Create). When no row has FKeyValue, this returns false
    // and every attribute is set to null. A found row fills only the attributes whose names equal
    // its column names exactly.
    return dmData->LoadByKey(FTableName, FKeyField, FKeyValue, FAttributes);
}

void TProject::CreateAttributes()
{
    // Names must match the column names letter for letter, case included. LoadByKey and
    // SaveNewRecord compare them exactly, and neither reads nor writes an attribute that matches
    // no column.
    FKeyField = QStringLiteral("PR_PK");
    PR_PK = AddAttribute<TStringAttribute>(QStringLiteral("PR_PK"));
    PR_Code = AddAttribute<TStringAttribute>(QStringLiteral("PR_Code"));
    PR_Name = AddAttribute<TStringAttribute>(QStringLiteral("PR_Name"));
    PR_StartDate = AddAttribute<TDateTimeAttribute>(QStringLiteral("PR_StartDate"));
    PR_EndDate = AddAttribute<TDateTimeAttribute>(QStringLiteral("PR_EndDate"));
    PR_Rate = AddAttribute<TCurrencyAttribute>(QStringLiteral("PR_Rate"));
    PR_TotalCost = AddAttribute<TCurrencyAttribute>(QStringLiteral("PR_TotalCost"));
    PR_Status = AddAttribute<TStringAttribute>(QStringLiteral("PR_Status"));
    PR_Category = AddAttribute<TStringAttribute>(QStringLiteral("PR_Category"));
    PR_LevelNo = AddAttribute<TIntegerAttribute>(QStringLiteral("PR_LevelNo"));
    PR_CL = AddAttribute<TStringAttribute>(QStringLiteral("PR_CL"));
    PR_PR = AddAttribute<TStringAttribute>(QStringLiteral("PR_PR"));
    PR_Notes = AddAttribute<TStringAttribute>(QStringLiteral("PR_Notes"));
    // CL_Name is a client column. A data set joined with CLIENT, as ProjectData is, fills it
    // through LoadFromDataSet. LoadByKey on a table without that column leaves its value as it was
    // when the row is found.
    CL_Name = AddAttribute<TStringAttribute>(QStringLiteral("CL_Name"));
}

void TClient::CreateAttributes()
{
    FKeyField = QStringLiteral("CL_PK");
    CL_PK = AddAttribute<TStringAttribute>(QStringLiteral("CL_PK"));
    CL_Name = AddAttribute<TStringAttribute>(QStringLiteral("CL_Name"));
    CL_Code = AddAttribute<TStringAttribute>(QStringLiteral("CL_Code"));
    CL_Contact = AddAttribute<TStringAttribute>(QStringLiteral("CL_Contact"));
    CL_Email = AddAttribute<TStringAttribute>(QStringLiteral("CL_Email"));
    CL_Phone = AddAttribute<TStringAttribute>(QStringLiteral("CL_Phone"));
    CL_Mobile = AddAttribute<TStringAttribute>(QStringLiteral("CL_Mobile"));
    CL_Fax = AddAttribute<TStringAttribute>(QStringLiteral("CL_Fax"));
    CL_DefaultRate = AddAttribute<TCurrencyAttribute>(QStringLiteral("CL_DefaultRate"));
    CL_Notes = AddAttribute<TStringAttribute>(QStringLiteral("CL_Notes"));
    CL_AddressLine1 = AddAttribute<TStringAttribute>(QStringLiteral("CL_AddressLine1"));
    CL_AddressLine2 = AddAttribute<TStringAttribute>(QStringLiteral("CL_AddressLIne2"));
    CL_Suburb = AddAttribute<TStringAttribute>(QStringLiteral("CL_Suburb"));
    CL_PostCode = AddAttribute<TStringAttribute>(QStringLiteral("CL_PostCode"));
    CL_State = AddAttribute<TStringAttribute>(QStringLiteral("CL_State"));
}

void TTimesheet::CreateAttributes()
{
    TS_PK = AddAttribute<TStringAttribute>(QStringLiteral("TS_PK"));
    TS_StartDate = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_StartDate"));
    TS_StartTime = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_StartTime"));
    TS_EndDate = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_EndDate"));
    TS_EndTime = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_EndTime"));
    TS_TotalDuration = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_TotalDuration"));
    TS_TotalPause = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_TotalPause"));
    TS_TotalInterrupt = AddAttribute<TDateTimeAttribute>(QStringLiteral("TS_TotalInterrupt"));
    TS_Rate = AddAttribute<TCurrencyAttribute>(QStringLiteral("TS_Rate"));
    TS_TotalAmount = AddAttribute<TCurrencyAttribute>(QStringLiteral("TS_TotalAmount"));
    TS_Billable = AddAttribute<TBooleanAttribute>(QStringLiteral("TS_Billable"));
    TS_Notes = AddAttribute<TStringAttribute>(QStringLiteral("TS_Notes"));
    TS_CL = AddAttribute<TStringAttribute>(QStringLiteral("TS_CL"));
    TS_PR = AddAttribute<TStringAttribute>(QStringLiteral("TS_PR"));
    TS_IN = AddAttribute<TStringAttribute>(QStringLiteral("TS_IN"));
}

void TTimesheet::SaveNew()
{
    // Each column of the table takes the value of the attribute with its exact name. A column with
    // no such attribute keeps what appending the row gave it.
    dmData->SaveNewRecord(FTableName, FAttributes);
}
