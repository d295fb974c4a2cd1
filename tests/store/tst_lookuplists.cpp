#include "common.h"
#include "core/error.h"
#include "filebytes.h"
#include "globaloptions.h"
#include "storefixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
TDateTime at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return DateTimeValue::encode({y, mo, d, h, mi, s, ms});
}

}  // namespace

class CommonTest : public QObject {
    Q_OBJECT
private slots:
    void truncToMinute_data();
    void truncToMinute();
    void timeToMinute();
    void amountFromRate_data();
    void amountFromRate();
    void amountOutOfRange();
    void listFileReading_data();
    void listFileReading();
    void listFileBytesRoundTrip();
    void missingListGetsExactlyTheDefaults();
    void unwritableListIsAnError();
};

void CommonTest::truncToMinute_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("seconds cut, not rounded") << at(2026, 3, 3, 14, 37, 59, 999) << at(2026, 3, 3, 14, 37);
    QTest::newRow("whole minute unchanged") << at(2026, 3, 3, 14, 37) << at(2026, 3, 3, 14, 37);
    QTest::newRow("last minute of the day") << at(2026, 3, 3, 23, 59, 59, 999) << at(2026, 3, 3, 23, 59);
    QTest::newRow("a hair below a minute is that minute") << at(2026, 3, 3, 9, 0) - 1e-11 << at(2026, 3, 3, 9, 0);
    QTest::newRow("midnight") << at(2026, 3, 4, 0, 0) << at(2026, 3, 4, 0, 0);
}

void CommonTest::truncToMinute()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(TruncToMinute(value), expected);
}

void CommonTest::timeToMinute()
{
    const TDateTime t = TimeToMinute(at(2026, 3, 3, 14, 37, 45));
    QCOMPARE(t, DateTimeValue::encodeTime(14, 37));
    QVERIFY(qAbs(t - 0.609027777) < 1e-8);
    QCOMPARE(TimeToMinute(at(2026, 3, 3, 23, 59, 59, 999)), DateTimeValue::encodeTime(23, 59));
}

void CommonTest::amountFromRate_data()
{
    QTest::addColumn<qint64>("rate");
    QTest::addColumn<double>("duration");
    QTest::addColumn<qint64>("amount");
    QTest::newRow("60/h for 1h30") << qint64(600000) << 0.0625 << qint64(900000);
    QTest::newRow("45/h for 20 min") << qint64(450000) << 1.0 / 72 << qint64(150000);
    QTest::newRow("60/h for 2h10") << qint64(600000) << 130.0 / 1440 << qint64(1300000);
    QTest::newRow("1.5 ten-thousandths to the even 2") << qint64(1) << 0.0625 << qint64(2);
    QTest::newRow("4.5 ten-thousandths to the even 4") << qint64(1) << 4.5 / 24 << qint64(4);
    QTest::newRow("zero rate") << qint64(0) << 0.5 << qint64(0);
    QTest::newRow("zero duration") << qint64(600000) << 0.0 << qint64(0);
    QTest::newRow("negative duration") << qint64(600000) << -0.0625 << qint64(-900000);
}

void CommonTest::amountFromRate()
{
    QFETCH(qint64, rate);
    QFETCH(double, duration);
    QFETCH(qint64, amount);
    QCOMPARE(AmountFromRate(Currency::fromScaled(rate), duration).scaled(), amount);
}

void CommonTest::amountOutOfRange()
{
    QVERIFY_THROWS_EXCEPTION(ConversionError, AmountFromRate(Currency::fromScaled(INT64_MAX / 2), 10.0));
}

void CommonTest::listFileReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("CRLF") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
    QTest::newRow("LF and CR") << QByteArray("A\nB\rC") << QStringList{"A", "B", "C"};
    QTest::newRow("empty line between") << QByteArray("word\r\n\r\nother\r\n") << QStringList{"word", "", "other"};
    QTest::newRow("no line end at the end") << QByteArray("A\r\nlast") << QStringList{"A", "last"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("8-bit letters") << QByteArray("\x80 5\r\ncaf\xe9\r\n") << QStringList{"\u20ac 5", "caf\u00e9"};
}

void CommonTest::listFileReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    TempFolder folder;
    writeBytes(folder.file("list.txt"), bytes);
    QCOMPARE(ReadListFile(folder.file("list.txt")), entries);
}

void CommonTest::listFileBytesRoundTrip()
{
    TempFolder folder;
    const QByteArray bytes("\x80 euro\r\n\r\nTRANSPORT - TAXI\r\n");
    writeBytes(folder.file("list.txt"), bytes);
    WriteListFile(folder.file("copy.txt"), ReadListFile(folder.file("list.txt")));
    QCOMPARE(readBytes(folder.file("copy.txt")), bytes);
    QVERIFY_THROWS_EXCEPTION(FileError, ReadListFile(folder.file("missing.txt")));
}

void CommonTest::missingListGetsExactlyTheDefaults()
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
        QCOMPARE(LoadLookupList(c.list).size(), c.bytes.count('\n'));
        QCOMPARE(readBytes(path), c.bytes);
    }
    // An existing list, even an empty one, is read as it stands.
    writeBytes(fixture.programFolder() + "triptype.txt", QByteArray());
    QCOMPARE(LoadLookupList(TripTypeList()), QStringList());
    QCOMPARE(readBytes(fixture.programFolder() + "triptype.txt"), QByteArray());
}

void CommonTest::unwritableListIsAnError()
{
    TempFolder folder;
    try {
        WriteListFile(folder.file("no such folder/list.txt"), {QStringLiteral("A")});
        QFAIL("writing into a missing folder succeeded");
    } catch (const FileError &e) {
        QVERIFY(e.message().startsWith(QStringLiteral("Cannot create file ")));
    }
}

QTEST_MAIN(CommonTest)
#include "tst_common.moc"
