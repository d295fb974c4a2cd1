#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// Readers of the export formats, written apart from the writers: each reads a file as the
// program that opens it would, so a test compares what a reader finds with what was meant.

// Comma- or tab-separated text as a spreadsheet reads it: a field in quotes may hold the
// delimiter, doubled quotes and line breaks; a record ends at CR LF outside quotes.
QList<QStringList> parseDelimited(const QString &text, QChar delimiter);

// A DIF file read strictly: every line ends in CR LF (a lone CR or LF is an error), every
// value is a type line and one value line, a string is one line in quotes with its inner
// quotes doubled, each row holds as many values as the header's VECTORS says and the rows
// are as many as its TUPLES says (when not 0). The cells as a spreadsheet shows them:
// strings unquoted, numbers as written; the column titles are the first row. Sets *error
// and returns nothing when the file breaks a rule.
QList<QStringList> parseDif(const QByteArray &bytes, QString *error);

// A SYLK sheet's cells by row and column, with the number format of each formatted cell.
struct SylkSheet {
    QMap<QPair<int, int>, QString> values;
    QMap<QPair<int, int>, QString> formats;

    QString value(int row, int column) const { return values.value({row, column}); }
    QString format(int row, int column) const { return formats.value({row, column}); }
};
SylkSheet parseSylk(const QByteArray &bytes);

// The cells of the one table of an HTML page, as a browser shows their text.
QList<QStringList> htmlTable(const QByteArray &html);

// The cells of an RTF table, row by row, as written between a cell's font settings and its
// \cell (escapes kept).
QList<QStringList> rtfTable(const QByteArray &rtf);
