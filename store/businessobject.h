#pragma once

#include "attributes.h"

#include <QMetaType>
#include <memory>

class DataSet;

// One row of a table held in memory as an ordered list of named values. Objects are
// shared: whoever takes one from a tree node may keep using it after the tree is refilled.
class TBusinessObject {
public:
    // Creates an object of class T for the table and builds its attributes. (A constructor
    // cannot call the descendant's CreateAttributes, so creation takes these two steps.)
    template <class T>
    static std::shared_ptr<T> Create(const QString &tableName)
    {
        std::shared_ptr<T> object(new T(tableName));
        object->CreateAttributes();
        return object;
    }
    virtual ~TBusinessObject() = default;
    TBusinessObject(const TBusinessObject &) = delete;
    TBusinessObject &operator=(const TBusinessObject &) = delete;

    QString FKeyValue;
    QString FKeyField;
    QString FTableName;
    TAttributeList FAttributes;

    // Every attribute from the data set's current record (field names matched without
    // case), then FKeyValue from the key field. A missing field throws.
    void LoadFromDataSet(const DataSet &dataSet);
    // Reads the row whose key is FKeyValue; false, with every value null, when there is none.
    bool Load();

protected:
    explicit TBusinessObject(const QString &tableName) : FTableName(tableName) {}
    virtual void CreateAttributes() {}

    template <class A>
    A *AddAttribute(const QString &name)
    {
        auto attribute = std::make_unique<A>();
        attribute->Name = name;
        A *member = attribute.get();
        FAttributes.Add(std::move(attribute));
        return member;
    }
};

class TProject : public TBusinessObject {
public:
    TStringAttribute *PR_PK = nullptr;
    TStringAttribute *PR_Code = nullptr;
    TStringAttribute *PR_Name = nullptr;
    TDateTimeAttribute *PR_StartDate = nullptr;
    TDateTimeAttribute *PR_EndDate = nullptr;
    TCurrencyAttribute *PR_Rate = nullptr;
    TCurrencyAttribute *PR_TotalCost = nullptr;
    TStringAttribute *PR_Status = nullptr;
    TStringAttribute *PR_Category = nullptr;
    TIntegerAttribute *PR_LevelNo = nullptr;
    TStringAttribute *PR_CL = nullptr;
    TStringAttribute *PR_PR = nullptr;
    TStringAttribute *PR_Notes = nullptr;
    // The project's client name: filled only from a data set that joins the client row.
    TStringAttribute *CL_Name = nullptr;

protected:
    friend class TBusinessObject;
    using TBusinessObject::TBusinessObject;
    void CreateAttributes() override;
};

class TClient : public TBusinessObject {
public:
    TStringAttribute *CL_PK = nullptr;
    TStringAttribute *CL_Name = nullptr;
    TStringAttribute *CL_Code = nullptr;
    TStringAttribute *CL_Contact = nullptr;
    TStringAttribute *CL_Email = nullptr;
    TStringAttribute *CL_Phone = nullptr;
    TStringAttribute *CL_Mobile = nullptr;
    TStringAttribute *CL_Fax = nullptr;
    TCurrencyAttribute *CL_DefaultRate = nullptr;
    TStringAttribute *CL_Notes = nullptr;
    TStringAttribute *CL_AddressLine1 = nullptr;
    TStringAttribute *CL_AddressLine2 = nullptr;  // its column is "CL_AddressLIne2"
    TStringAttribute *CL_Suburb = nullptr;
    TStringAttribute *CL_PostCode = nullptr;
    TStringAttribute *CL_State = nullptr;

protected:
    friend class TBusinessObject;
    using TBusinessObject::TBusinessObject;
    void CreateAttributes() override;
};

class TTimesheet : public TBusinessObject {
public:
    TStringAttribute *TS_PK = nullptr;
    TDateTimeAttribute *TS_StartDate = nullptr;
    TDateTimeAttribute *TS_StartTime = nullptr;
    TDateTimeAttribute *TS_EndDate = nullptr;
    TDateTimeAttribute *TS_EndTime = nullptr;
    TDateTimeAttribute *TS_TotalDuration = nullptr;
    TDateTimeAttribute *TS_TotalPause = nullptr;
    TDateTimeAttribute *TS_TotalInterrupt = nullptr;
    TCurrencyAttribute *TS_Rate = nullptr;
    TCurrencyAttribute *TS_TotalAmount = nullptr;
    TBooleanAttribute *TS_Billable = nullptr;
    TStringAttribute *TS_Notes = nullptr;
    TStringAttribute *TS_CL = nullptr;
    TStringAttribute *TS_PR = nullptr;
    TStringAttribute *TS_IN = nullptr;

    // Appends the current values as a new row of the table.
    void SaveNew();

protected:
    friend class TBusinessObject;
    using TBusinessObject::TBusinessObject;
    void CreateAttributes() override;
};

using TBusinessObjectPtr = std::shared_ptr<TBusinessObject>;
Q_DECLARE_METATYPE(TBusinessObjectPtr)
