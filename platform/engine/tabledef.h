#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The column types a table may use.
enum class FieldType { String, Integer, Boolean, Currency, Date, Time, DateTime, Memo, Float };

QString fieldTypeName(FieldType type);
bool fieldTypeFromName(const QString &name, FieldType *type);

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;          // characters, for String; 0 otherwise
    bool required = false;
    int number = 0;        // 1-based position in the table
};

// What a table file records about itself besides its rows.
struct TableDef {
    QString name;                     // the table's name ("Client")
    QList<FieldDef> fields;           // in column order
    QString keyField;                 // the primary, unique index column
    int locale = 0;                   // language identifier
    QString description;
    QMap<QString, QString> settings;  // further values recorded with the table

    // The field of that name, compared without regard to case; nullptr when none.
    const FieldDef *field(const QString &fieldName) const;
    int indexOf(const QString &fieldName) const;
};
