/*
 * Tests IniFile against files written byte for byte, checking both the values read and the exact
 * bytes written back. Reading matches sections and keys in any case and handles odd line ends,
 * blanks, mixed encodings and garbage. It falls back to the given default whenever a value is
 * missing or malformed. Every write saves the file at once, changing or adding only the lines it
 * needs and keeping every other line. Writes that cannot reach the disk or would not read back
 * raise FileError and leave the file unchanged. cleanup restores the default locale, which the
 * date test changes.
 */
#include "core/error.h"
#include "filebytes.h"
#include "ini/inifile.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

// An ini file holding one value, to read it back through the typed readers.
QString fileWithValue(const TempFolder &folder, const QByteArray &value)
{
    // Each call writes a fresh file with one section holding one key, so each test row reads only
    // its own value.
    const QString path = folder.file("values.ini");
    writeBytes(path, "[Section]\nKey=" + value + "\n");
    return path;
}

}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void missingFileGivesDefaults();
    void readsWhateverTheLineEndsAndBlanks();
    void readInteger_data();
    void readInteger();
    void readBool_data();
    void readBool();
    void dateTimeValues();
    void writesKeysLiterallyInTheirOrder();
    void writeKeepsEveryOtherLine();
    void duplicateSections();
    void textIsUtf8OrWindows1252();
    void survivesBinaryGarbage();
    void writeFailure_data();
    void writeFailure();
    void failedWriteChangesNothing();
    void refusesEntriesThatWouldNotReadBack_data();
    void refusesEntriesThatWouldNotReadBack();
};

void TestIniFile::cleanup()
{
    // dateTimeValues changes the process-wide default locale, so this runs after every test to put
    // it back.
    QLocale::setDefault(QLocale::system());
}

void TestIniFile::missingFileGivesDefaults()
{
    TempFolder folder;
    // An IniFile for a missing file is no error. The file is first created by a write.
    const IniFile ini(folder.file("missing.ini"));

    QCOMPARE(ini.readString("DATA", "Backup Location", "default"), QStringLiteral("default"));
    QCOMPARE(ini.readInteger("TIMER", "Refresh Rate", 5), 5);
    QCOMPARE(ini.readBool("TIMER", "Auto Stop", true), true);
    QCOMPARE(ini.readDateTime("TIMER", "Cutoff Time", 0.75), 0.75);
    QVERIFY(!QFile::exists(folder.file("missing.ini")));
}

void TestIniFile::readsWhateverTheLineEndsAndBlanks()
{
    TempFolder folder;
    // The file has a byte order mark, CRLF, lone CR and LF line ends, blanks around a key and
    // value, two spellings of one key, and a last line with no line end.
    writeBytes(folder.file("mixed.ini"),
               "\xEF\xBB\xBF[Data]\r\n"
               "  Backup Location  =  /backups/  \r\n"
               "Key=first\rKEY=second\n"
               "[Other]\n"
               "Key=other");
    const IniFile ini(folder.file("mixed.ini"));

    // Sections and keys match in any case, and blanks are trimmed from both key and value. Of Key
    // and KEY in one section, the first wins. The last line is read even though no line end
    // follows it.
    QCOMPARE(ini.readString("DATA", "backup location", ""), QStringLiteral("/backups/"));
    QCOMPARE(ini.readString("data", "key", ""), QStringLiteral("first"));
    QCOMPARE(ini.readString("OTHER", "Key", ""), QStringLiteral("other"));
    QCOMPARE(ini.readString("Data", "Other", "none"), QStringLiteral("none"));
}

void TestIniFile::readInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    // Decimal and 0x/0X hexadecimal within int range are accepted. Anything else yields the
    // default 99: overflow, hexadecimal above 0x7FFFFFFF, a bare prefix, a sign after the prefix,
    // trailing text, fractions and empty text.
    QTest::newRow("decimal") << QByteArray("10") << 10;
    QTest::newRow("negative") << QByteArray("-7") << -7;
    QTest::newRow("leading zeros") << QByteArray("007") << 7;
    QTest::newRow("hexadecimal") << QByteArray("0x0A") << 10;
    QTest::newRow("hexadecimal, capital X") << QByteArray("0X1f") << 31;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL);
    QTest::newRow("too large") << QByteArray("2147483648") << 99;
    QTest::newRow("hexadecimal too large") << QByteArray("0x80000000") << 99;
    QTest::newRow("prefix alone") << QByteArray("0x") << 99;
    QTest::newRow("signed hexadecimal") << QByteArray("0x-1") << 99;
    QTest::newRow("letters") << QByteArray("ten") << 99;
    QTest::newRow("trailing letters") << QByteArray("12abc") << 99;
    QTest::newRow("fraction") << QByteArray("1.5") << 99;
    QTest::newRow("two numbers") << QByteArray("1 2") << 99;
    QTest::newRow("empty") << QByteArray("") << 99;
}

void TestIniFile::readInteger()
{
    QFETCH(QByteArray, text);
    TempFolder folder;
    const IniFile ini(fileWithValue(folder, text));

    QTEST(ini.readInteger("Section", "Key", 99), "value");
}

void TestIniFile::readBool_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("value");

    // Any integer that readInteger accepts is true unless it is 0. Text that is no integer, even
    // true, or empty text yields the default.
    QTest::newRow("1") << QByteArray("1") << false << true;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("2") << QByteArray("2") << false << true;
    QTest::newRow("-1") << QByteArray("-1") << false << true;
    QTest::newRow("hexadecimal 0") << QByteArray("0x0") << true << false;
    QTest::newRow("word, default true") << QByteArray("yes") << true << true;
    QTest::newRow("word, default false") << QByteArray("true") << false << false;
    QTest::newRow("empty") << QByteArray("") << true << true;
}

void TestIniFile::readBool()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, defaultValue);
    TempFolder folder;
    const IniFile ini(fileWithValue(folder, text));

    QTEST(ini.readBool("Section", "Key", defaultValue), "value");
}

void TestIniFile::dateTimeValues()
{
    // Dates are written as text in the default locale, so a fixed locale makes the bytes
    // predictable.
    QLocale::setDefault(QLocale("en_AU"));
    TempFolder folder;
    IniFile ini(folder.file("dates.ini"));
    ini.writeDateTime("TIMER", "Cutoff Time", 0.75);
    ini.writeString("TIMER", "Empty", "");
    ini.writeString("TIMER", "Garbage", "half past five");

    // 0.75 is three quarters of day zero, so the text holds day zero's date and 6 PM. Empty or
    // unparseable text reads back as the default.
    QCOMPARE(readBytes(folder.file("dates.ini")),
             QByteArray("[TIMER]\nCutoff Time=30/12/1899 6:00:00 PM\nEmpty=\nGarbage=half past five\n"));
    const IniFile reread(folder.file("dates.ini"));
    QCOMPARE(reread.readDateTime("TIMER", "Cutoff Time", 0), 0.75);
    QCOMPARE(reread.readDateTime("TIMER", "Empty", 0.5), 0.5);
    QCOMPARE(reread.readDateTime("TIMER", "Garbage", 0.5), 0.5);
}

void TestIniFile::writesKeysLiterallyInTheirOrder()
{
    TempFolder folder;
    const QString path = folder.file("fresh.ini");
    IniFile ini(path);

    ini.writeString("DATA", "Zeta Key", "z");
    QCOMPARE(readBytes(path), QByteArray("[DATA]\nZeta Key=z\n"));  // saved at once

    // Replacing a key in any case keeps its first spelling and its line. A new key goes after the
    // last key of its section. A new section follows a blank line. Booleans are written as 1 and
    // 0.
    ini.writeString("DATA", "Alpha Key", "a");
    ini.writeInteger("TIMER", "Refresh Rate", -5);
    ini.writeBool("TIMER", "Confirm Exit", true);
    ini.writeBool("TIMER", "Auto Stop", false);
    ini.writeString("data", "ZETA KEY", "replaced");
    ini.writeString("Data", "New Key", "appended");

    QCOMPARE(readBytes(path), QByteArray("[DATA]\n"
                                         "Zeta Key=replaced\n"
                                         "Alpha Key=a\n"
                                         "New Key=appended\n"
                                         "\n"
                                         "[TIMER]\n"
                                         "Refresh Rate=-5\n"
                                         "Confirm Exit=1\n"
                                         "Auto Stop=0\n"));
}

void TestIniFile::writeKeepsEveryOtherLine()
{
    TempFolder folder;
    const QString path = folder.file("kept.ini");
    // A comment, a key before any section, a line of no kind, non-UTF-8 bytes and CRLF endings
    // must all survive a write.
    const QList<QByteArray> lines{
        "; written by hand",
        "stray=line before any section",
        "[DATA]",
        "Data Location = /old/",
        "a line of no kind",
        "Caf\xe9=Windows-1252 bytes",
        "",
        "[MainForm]",
        "Top=10",
    };
    writeBytes(path, lines.join("\r\n"));

    IniFile ini(path);
    ini.writeString("DATA", "Data Location", "/new/");
    ini.writeString("DATA", "Backup Location", "/backups/");

    QList<QByteArray> expected = lines;
    // The replaced line keeps its text up to the equals sign, blank included, and only the value
    // changes. The new key goes after the section's last entry, before the blank line.
    expected[3] = "Data Location =/new/";
    expected.insert(6, "Backup Location=/backups/");
    // Every line is written back ending in LF, the CRLF lines included.
    QCOMPARE(readBytes(path), expected.join('\n') + '\n');
}

void TestIniFile::duplicateSections()
{
    TempFolder folder;
    const QString path = folder.file("twice.ini");
    // The second header differs only in case, so it names the same section.
    const QByteArray second = "[timer]\nRefresh Rate=2\nAuto Stop=0\n";
    writeBytes(path, "[TIMER]\nRefresh Rate=1\n" + second);

    IniFile ini(path);
    QCOMPARE(ini.readInteger("TIMER", "Refresh Rate", 0), 1);
    QCOMPARE(ini.readBool("TIMER", "Auto Stop", true), true);  // only the first section counts

    // Writes go to the first section too: Auto Stop is added there rather than changed in the
    // second copy, which stays byte for byte.
    ini.writeBool("TIMER", "Auto Stop", false);
    ini.writeInteger("TIMER", "Refresh Rate", 3);
    QCOMPARE(readBytes(path), "[TIMER]\nRefresh Rate=3\nAuto Stop=0\n" + second);
}

void TestIniFile::textIsUtf8OrWindows1252()
{
    TempFolder folder;
    const QString path = folder.file("text.ini");
    // \x65 is a plain e, written as an escape so it does not join the \xe9 escape. The line is not
    // valid UTF-8, and it reads back as Windows-1252.
    writeBytes(path, "[DATA]\nOld=C:\\Donn\xe9\x65s\\\n");

    IniFile ini(path);
    ini.writeString("DATA", "New", QStringLiteral("/home/zoë/Données €/"));

    QCOMPARE(ini.readString("DATA", "Old", ""), QStringLiteral("C:\\Données\\"));
    QCOMPARE(IniFile(path).readString("DATA", "New", ""), QStringLiteral("/home/zoë/Données €/"));
    // New text is written as UTF-8 while the old line keeps its bytes, so one file may mix both
    // encodings.
    QCOMPARE(readBytes(path), QByteArray("[DATA]\nOld=C:\\Donn\xe9\x65s\\\nNew=/home/zo\xc3\xab/Donn\xc3\xa9\x65s \xe2\x82\xac/\n"));
}

void TestIniFile::survivesBinaryGarbage()
{
    TempFolder folder;
    const QString path = folder.file("garbage.ini");
    QByteArray garbage(64 * 1024, '\0');
    // A fixed seed makes the garbage the same on every run.
    QRandomGenerator random(1102);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    garbage.replace('\r', 'r');  // lines written back end in LF: keep the bytes comparable
    // The leading unclosed [TIMER is no section header. The real [TIMER] at the end has a value of
    // NUL and 0xFF bytes, which is no integer, so the read falls back to 5.
    garbage = QByteArrayLiteral("\0\0[TIMER\n") + garbage + QByteArrayLiteral("\n[TIMER]\nRefresh Rate=\0\xff\n");
    writeBytes(path, garbage);

    IniFile ini(path);
    QCOMPARE(ini.readInteger("TIMER", "Refresh Rate", 5), 5);
    // The new section is appended after a blank line, and the garbage stays byte for byte.
    ini.writeInteger("Settings", "Refresh Rate", 7);

    QCOMPARE(IniFile(path).readInteger("Settings", "Refresh Rate", 5), 7);
    QCOMPARE(readBytes(path), garbage + "\n[Settings]\nRefresh Rate=7\n");
}

void TestIniFile::writeFailure_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("folder is missing") << "missing/settings.ini";
    QTest::newRow("folder is a file") << "blocker/settings.ini";
    QTest::newRow("file is a folder") << "folder.ini";
}

void TestIniFile::writeFailure()
{
    QFETCH(QString, name);
    TempFolder folder;
    // One folder holds all three obstacles: a file named blocker where a folder is needed, and a
    // folder where the file should go.
    writeBytes(folder.file("blocker"), "not a folder");
    folder.folder("folder.ini");
    const QString path = folder.file(name);
    IniFile ini(path);

    try {
        ini.writeString("DATA", "Backup Location", "/backups/");
        QFAIL("no error");
    } catch (const FileError &error) {
        // The message names the full path that could not be written.
        QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + path);
    }
    // The failed write neither removed nor replaced the file or folder in its way.
    QVERIFY(QFileInfo(folder.file("blocker")).isFile());
    QVERIFY(QFileInfo(folder.file("folder.ini")).isDir());
}

void TestIniFile::failedWriteChangesNothing()
{
    TempFolder folder;
    // folder() returns a path that ends in a separator, so the file name is appended directly.
    const QString path = folder.folder("sub") + "settings.ini";
    IniFile ini(path);
    ini.writeInteger("TIMER", "Refresh Rate", 7);
    // Removing the folder after one good write makes the next write fail.
    QVERIFY(QDir(folder.file("sub")).removeRecursively());

    QVERIFY_THROWS_EXCEPTION(FileError, ini.writeInteger("TIMER", "Refresh Rate", 8));
    // The value in memory stays 7, matching the file's last saved state.
    QCOMPARE(ini.readInteger("TIMER", "Refresh Rate", 0), 7);
}

void TestIniFile::refusesEntriesThatWouldNotReadBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Each entry would read back differently. A line break would start a new line or section, and
    // = or a bracket would move the split. A key in brackets would read as a section, and a blank
    // key trims to nothing.
    QTest::newRow("line break in the value") << "DATA" << "Data Location" << "/data/\n[TIMER]";
    QTest::newRow("carriage return in the key") << "DATA" << "Data\rLocation" << "/data/";
    QTest::newRow("equals sign in the key") << "DATA" << "Data=Location" << "/data/";
    QTest::newRow("bracket in the section") << "DA]TA" << "Data Location" << "/data/";
    QTest::newRow("key like a section") << "DATA" << "[TIMER]" << "/data/";
    QTest::newRow("empty key") << "DATA" << " " << "/data/";
}

void TestIniFile::refusesEntriesThatWouldNotReadBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    TempFolder folder;
    const QString path = folder.file("settings.ini");
    writeBytes(path, "[DATA]\nData Location=/old/\n");
    IniFile ini(path);

    QVERIFY_THROWS_EXCEPTION(FileError, ini.writeString(section, key, value));
    // The entry is refused before anything is written, so the file is unchanged.
    QCOMPARE(readBytes(path), QByteArray("[DATA]\nData Location=/old/\n"));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
