/*
 * Checks how lookup list files are read and written: line splitting on CR, LF and CRLF, 8-bit
 * letters, a byte-exact round trip through ReadListFile and WriteListFile, the default lists
 * LoadLookupList writes when a list file is missing, and the error raised when a list cannot be
 * written. Each test works in a TempFolder or StoreFixture of its own, so no test sees the files
 * of another.
 */
#include "core/error.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "lookuplists.h"
#include "storefixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

class LookupListsTest : public QObject {
    Q_OBJECT
private slots:
    void listFileReading_data();
    void listFileReading();
    void listFileBytesRoundTrip();
    void missingListGetsExactlyTheDefaults();
    void unwritableListIsAnError();
};

void LookupListsTest::listFileReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    // Each row pairs the file bytes with the entries expected: an empty line between two others
    // stays an empty entry, a last line without a line end still counts, and an empty file gives
    // no entry while a lone CRLF gives one empty entry.
    QTest::newRow("CRLF") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
    QTest::newRow("LF and CR") << QByteArray("A\nB\rC") << QStringList{"A", "B", "C"};
    QTest::newRow("empty line between") << QByteArray("word\r\n\r\nother\r\n") << QStringList{"word", "", "other"};
    QTest::newRow("no line end at the end") << QByteArray("A\r\nlast") << QStringList{"A", "last"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
    // The expected strings show byte 0x80 read as the euro sign and byte 0xE9 as e-acute.
    QTest::newRow("8-bit letters") << QByteArray("\x80 5\r\ncaf\xe9\r\n") << QStringList{"\u20ac 5", "caf\u00e9"};
}

void LookupListsTest::listFileReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    TempFolder folder;
    writeBytes(folder.file("list.txt"), bytes);
    QCOMPARE(ReadListFile(folder.file("list.txt")), entries);
}

void LookupListsTest::listFileBytesRoundTrip()
{
    TempFolder folder;
    const QByteArray bytes("\x80 euro\r\n\r\nTRANSPORT - TAXI\r\n");
    writeBytes(folder.file("list.txt"), bytes);
    // Writing back what was read must give the same bytes, so every entry, the last one included,
    // is ended with CRLF and the 8-bit letters go back to the bytes they came from.
    WriteListFile(folder.file("copy.txt"), ReadListFile(folder.file("list.txt")));
    QCOMPARE(readBytes(folder.file("copy.txt")), bytes);
    // Reading refuses a missing file, while LoadLookupList below creates one with the defaults.
    QVERIFY_THROWS_EXCEPTION(Refusal, ReadListFile(folder.file("missing.txt")));
}

void LookupListsTest::missingListGetsExactlyTheDefaults()
{
    StoreFixture fixture(QString(), false);
    struct Case {
        const TLookupList &list;
        QByteArray bytes;
    };
    const Case cases[] = {
        {ProjectStatusList(), "PENDING\r\nIN PROGRESS\r\nCANCELLED\r\nSUSPENDED\r\nNOT YET STARTED\r\n"},
        {PaymentTypeList(), "CHEQUE\r\nCASH\r\nCOMPANY CHEQUE\r\nCREDIT CARD\r\nCOMPANY ACCOUNT\r\nDIRECT DEBIT\r\n"},
        {CreditCategoryList(), "REFUND\r\nSALARY\r\nCONSULTING FEE\r\n"},
        {DebitCategoryList(), "TRANSPORT - TAXI\r\nTRANSPORT - TRAIN\r\nTRANSPORT - AIR\r\nTRANSPORT - SEA\r\n"
                              "TRANSPORT - RAIL\r\nSOFTWARE\r\nHARDWARE\r\nBOOKS\r\n"},
        {TripTypeList(), "SALES CALL\r\nSUPPORT\r\nCONFERENCE\r\nSEMINAR\r\n"},
    };
    for (const Case &c : cases) {
        const QString path = fixture.programFolder() + QString::fromLatin1(c.list.FileName);
        QVERIFY(!QFileInfo::exists(path));
        // Every default entry, the last one too, ends with CRLF, so the count of line ends is the
        // count of entries: the three credit categories give three.
        QCOMPARE(LoadLookupList(c.list).size(), c.bytes.count('\n'));
        QCOMPARE(readBytes(path), c.bytes);
    }
    // An existing list, even an empty one, is read as it stands.
    writeBytes(fixture.programFolder() + "triptype.txt", QByteArray());
    QCOMPARE(LoadLookupList(TripTypeList()), QStringList());
    QCOMPARE(readBytes(fixture.programFolder() + "triptype.txt"), QByteArray());
}

void LookupListsTest::unwritableListIsAnError()
{
    TempFolder folder;
    try {
        WriteListFile(folder.file("no such folder/list.txt"), {QStringLiteral("A")});
        QFAIL("writing into a missing folder succeeded");
    } catch (const FileError &e) {
        QVERIFY(e.message().startsWith(QStringLiteral("Cannot create file ")));
    }
}

QTEST_MAIN(LookupListsTest)
#include "tst_lookuplists.moc"
