#pragma once

#include <QString>
#include <QStringList>

// Lookup lists: 8-bit text files in the program folder, one entry per line, every line
// ended by CR LF. Each writer replaces its file with the default entries.
void WriteDefaultProjectStatusList();
void WriteDefaultPaymentTypeList();
void WriteDefaultCreditCategoryList();
void WriteDefaultDebitCategoryList();
void WriteDefaultTripTypeList();

// One lookup-list file: its bare name, the title the list editor shows, its defaults, and
// the table file and column a chosen entry is stored in.
struct TLookupList {
    const char *FileName;
    const char *Caption;
    void (*WriteDefault)();
    const char *TableFile;
    const char *Column;
};
const TLookupList &ProjectStatusList();
const TLookupList &PaymentTypeList();
const TLookupList &CreditCategoryList();
const TLookupList &DebitCategoryList();
const TLookupList &TripTypeList();
// The list whose file has that bare name (compared without regard to case); nullptr for none.
const TLookupList *LookupListOfFile(const QString &fileName);
// How many characters the column of the list's entries holds: a longer entry is cut there.
int LookupListEntryLength(const TLookupList &list);

// The entries of a list's text: split at CR LF, CR or LF; a line end at the very end adds
// no entry, an empty line between others is an empty entry.
QStringList SplitListText(QString text);
// Reads a list file into its entries (see SplitListText). Throws the Refusal of unreadableFile.
QStringList ReadListFile(const QString &path);
// Writes entries, every one followed by CR LF. Throws FileError "Cannot create file %s".
void WriteListFile(const QString &path, const QStringList &entries);
// The entries of a list in the program folder, writing its defaults first when the file is missing.
QStringList LoadLookupList(const TLookupList &list);
