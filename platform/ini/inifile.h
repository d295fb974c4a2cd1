#pragma once

#include "core/datetime.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A settings file of sections headed by "[name]" and lines "key=value"; section and key
// names match without regard to case. Reading never fails: a missing file, section or key,
// or a value of the wrong form yields the default given, and lines of any other kind are
// passed over. Each write saves the whole file at once and atomically: lines it does not
// change keep their bytes, keys keep their spelling and order, a new key goes to the end of
// its section and a new section to the end of the file. Text is UTF-8 (a line that is not
// is read as Windows-1252); lines are read at CRLF, LF or CR and written with LF.
class IniFile {
public:
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal, or hexadecimal after "0x" or "0X".
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer; any but 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // The locale's date-time text (DateTimeText); an empty text yields the default too.
    TDateTime readDateTime(const QString &section, const QString &key, TDateTime defaultValue) const;

    // Each throws FileError "Unable to write to <file>" when the file cannot be written,
    // and leaves the file as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);  // "1" or "0"
    void writeDateTime(const QString &section, const QString &key, TDateTime value);

private:
    // A line as read, its bytes kept to be written back unchanged, and as text.
    struct Line {
        QByteArray bytes;
        QString text;
        static Line fromBytes(const QByteArray &bytes);
        static Line fromText(const QString &text);
    };
    using Lines = QList<Line>;

    static Lines linesOf(const QByteArray &bytes);
    std::optional<qsizetype> sectionLine(const QString &section) const;
    qsizetype sectionEnd(qsizetype header) const;
    std::optional<qsizetype> keyLine(qsizetype header, const QString &key) const;
    qsizetype endOfEntries(qsizetype header) const;
    void save(const Lines &lines) const;
    [[noreturn]] void failToWrite() const;

    QString m_fileName;
    Lines m_lines;
    // False when the file exists but could not be read: writing it would lose what it holds.
    bool m_readable = true;
};
