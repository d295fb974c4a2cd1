/*
 * Reads, writes and seeds the lookup-list text files that offer choices for some table columns.
 * Each list is a static TLookupList naming its file, caption, default writer and target column.
 * listPath places the file in GlobalOptions' program folder, so GlobalOptions must be set before
 * any list is loaded or written. LoadLookupList writes the defaults when the file is missing, then
 * reads it through ReadListFile, which decodes Windows-1252 and splits lines with SplitListText.
 */
#include "lookuplists.h"

#include "core/error.h"
#include "createtables.h"
#include "globaloptions.h"
#include "text/windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QStringList SplitListText(QString text)
{
    // CR LF is turned into LF before lone CRs are, else each CR LF would become two line ends and
    // add an empty entry; "A\r\nB\r\n" becomes "A\nB", giving A and B.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text gives no entry, whereas a text of only one line end is chopped to nothing and
    // then split into one empty entry.
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QStringList ReadListFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw unreadableFile(path);
    const QString text = Windows1252::decode(file.readAll());
    // readAll reports no failure itself, so the device's error is checked after reading.
    if (file.error() != QFileDevice::NoError)
        throw Refusal(QStringLiteral("Cannot read file %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return SplitListText(text);
}

void WriteListFile(const QString &path, const QStringList &entries)
{
    QByteArray bytes;
    for (const QString &entry : entries)
        bytes += Windows1252::encode(entry) + "\r\n";
    // QSaveFile leaves any old file untouched unless every byte is written and the commit
    // succeeds; an empty list writes an empty file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

namespace {
QString listPath(const TLookupList &list)
{
    // FAppFolder ends with a separator, so the bare file name is appended directly.
    return GlobalOptions->FAppFolder + QString::fromLatin1(list.FileName);
}

void writeDefaults(const TLookupList &list, std::initializer_list<const char *> entries)
{
    QStringList lines;
    for (const char *entry : entries)
        lines << QString::fromLatin1(entry);
    WriteListFile(listPath(list), lines);
}
}  // namespace

const TLookupList &ProjectStatusList()
{
    static const TLookupList list{"projectstatus.txt", "Project Status List", WriteDefaultProjectStatusList,
                                    "project.dat", "PR_Status"};
    return list;
}

const TLookupList &PaymentTypeList()
{
    static const TLookupList list{"paymenttype.txt", "Payment Types", WriteDefaultPaymentTypeList, "account.dat",
                                    "GL_PaymentType"};
    return list;
}

const TLookupList &CreditCategoryList()
{
    static const TLookupList list{"crcategories.txt", "Credit Categories", WriteDefaultCreditCategoryList,
                                    "account.dat", "GL_Category"};
    return list;
}

const TLookupList &DebitCategoryList()
{
    static const TLookupList list{"drcategories.txt", "Debit Categories", WriteDefaultDebitCategoryList,
                                    "account.dat", "GL_Category"};
    return list;
}

const TLookupList &TripTypeList()
{
    static const TLookupList list{"triptype.txt", "Trip Types", WriteDefaultTripTypeList, "vehicle.dat",
                                    "VE_TripType"};
    return list;
}

const TLookupList *LookupListOfFile(const QString &fileName)
{
    // The first of the five lists whose file name matches wins; "TripType.TXT" finds TripTypeList.
    for (const TLookupList *list :
         {&ProjectStatusList(), &PaymentTypeList(), &CreditCategoryList(), &DebitCategoryList(), &TripTypeList()})
        if (fileName.compare(QLatin1String(list->FileName), Qt::CaseInsensitive) == 0)
            return list;
    return nullptr;
}

int LookupListEntryLength(const TLookupList &list)
{
    const TableDef table = DataTableDefinition(QString::fromLatin1(list.TableFile));
    const FieldDef *column = table.field(QString::fromLatin1(list.Column));
    // Credit and debit categories share GL_Category, so both allow 50 characters, while project
    // statuses allow 20; when field() finds no column the result is 0.
    return column ? column->size : 0;
}

void WriteDefaultProjectStatusList()
{
    writeDefaults(ProjectStatusList(), {"PENDING", "IN PROGRESS", "CANCELLED", "SUSPENDED", "NOT YET STARTED"});
}

void WriteDefaultPaymentTypeList()
{
    writeDefaults(PaymentTypeList(),
                  {"CHEQUE", "CASH", "COMPANY CHEQUE", "CREDIT CARD", "COMPANY ACCOUNT", "DIRECT DEBIT"});
}

void WriteDefaultCreditCategoryList()
{
    writeDefaults(CreditCategoryList(), {"REFUND", "SALARY", "CONSULTING FEE"});
}

void WriteDefaultDebitCategoryList()
{
    writeDefaults(DebitCategoryList(), {"TRANSPORT - TAXI", "TRANSPORT - TRAIN", "TRANSPORT - AIR", "TRANSPORT - SEA",
                                        "TRANSPORT - RAIL", "SOFTWARE", "HARDWARE", "BOOKS"});
}

void WriteDefaultTripTypeList()
{
    writeDefaults(TripTypeList(), {"SALES CALL", "SUPPORT", "CONFERENCE", "SEMINAR"});
}

QStringList LoadLookupList(const TLookupList &list)
{
    const QString path = listPath(list);
    // Only a missing file is seeded: an existing empty file yields no entries, and a failing
    // default writer throws its FileError before any read.
    if (!QFileInfo::exists(path))
        list.WriteDefault();
    return ReadListFile(path);
}
