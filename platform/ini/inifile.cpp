/*
 * Keeps the settings file in memory as a list of lines, each line holding its original bytes and
 * its decoded text. Lookups scan that list: sectionLine() finds the header, sectionEnd() the next
 * header, and keyLine() and endOfEntries() search between the two. A write edits a copy of the
 * list, save() writes the copy to disk, and m_lines takes the copy only after that has succeeded.
 * A failed write therefore throws FileError and leaves both the file and the object unchanged.
 */
#include "inifile.h"

#include "core/error.h"
#include "text/datetimetext.h"
#include "text/windows1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

// The name of a section header "[name]"; blanks around it and text after "]" do not count.
std::optional<QString> sectionName(const QString &text)
{
    const QString line = text.trimmed();
    // The first ']' closes the name: "  [ Main ] x" gives "Main", and "[a]b]" gives "a".
    const qsizetype close = line.indexOf(u']');
    if (!line.startsWith(u'[') || close < 0)
        return std::nullopt;
    return line.mid(1, close - 1).trimmed();
}

// The key of a line "key=value"; empty for a line of any other kind.
QString keyOf(const QString &text)
{
    const qsizetype equals = text.indexOf(u'=');
    // "Key = v" gives "Key". A line without '=' gives an empty key, which keyLine() never matches.
    return equals < 0 ? QString() : text.left(equals).trimmed();
}

QString valueOf(const QString &text)
{
    // The value starts after the first '=': "a = b=c" gives "b=c".
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

std::optional<int> integerOf(const QString &text)
{
    bool ok = false;
    int value = 0;
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        const QStringView digits = QStringView(text).mid(2);
        // The digit check turns away signs and blanks that toInt might otherwise accept: "0x-1"
        // and "0X" alone both give the default.
        if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), isHexDigit))
            value = digits.toInt(&ok, 16);
    } else {
        // "-3" is accepted here. A value beyond int's range, such as "99999999999" or
        // "0xFFFFFFFF", fails, so the reader's default applies.
        value = text.toInt(&ok, 10);
    }
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Whether the entry can be written so that it reads back as the same section, key and value.
bool fitsTheFormat(const QString &section, const QString &key, const QString &value)
{
    const auto breaksTheLine = [](const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); };
    // A line break would split the entry, a ']' would close the header early, an '=' would move
    // where the key ends, and a blank key or one starting with '[' would not read back as a key.
    // The value may hold '=', since only the first one splits.
    return !breaksTheLine(section) && !breaksTheLine(key) && !breaksTheLine(value) && !section.contains(u']')
           && !key.contains(u'=') && !isBlank(key) && !key.trimmed().startsWith(u'[');
}

}  // namespace

IniFile::Line IniFile::Line::fromBytes(const QByteArray &bytes)
{
    // Each line is decoded on its own, so one line that is not UTF-8 does not affect the others.
    QStringDecoder utf8(QStringDecoder::Utf8);  // passes over a byte-order mark
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = Windows1252::decode(bytes);
    return {bytes, text};
}

IniFile::Line IniFile::Line::fromText(const QString &text)
{
    return {text.toUtf8(), text};
}

IniFile::Lines IniFile::linesOf(const QByteArray &bytes)
{
    Lines lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.append(Line::fromBytes(bytes.mid(start, end - start)));
        // A CR directly followed by LF counts as one break. "a\r\nb\rc\n" gives "a", "b" and "c",
        // with no empty line after the final break.
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    // A missing file leaves m_readable true and the list empty, so the first write creates the
    // file.
    if (!file.exists())
        return;
    m_readable = file.open(QIODevice::ReadOnly);
    if (m_readable)
        m_lines = linesOf(file.readAll());
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<qsizetype> header = sectionLine(section);
    const std::optional<qsizetype> line = header ? keyLine(*header, key) : std::nullopt;
    return line ? valueOf(m_lines[*line].text) : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // A missing key reads as an empty text, which integerOf() rejects, so the default applies.
    return integerOf(readString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default goes through as 1 or 0. "2" reads as true, and "abc" gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

TDateTime IniFile::readDateTime(const QString &section, const QString &key, TDateTime defaultValue) const
{
    bool ok = false;
    const TDateTime value = DateTimeText::parseDateTime(readString(section, key, QString()), &ok);
    return ok ? value : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!fitsTheFormat(section, key, value))
        failToWrite();
    // Edits a copy, so m_lines stays as it was if save() throws.
    Lines lines = m_lines;
    const std::optional<qsizetype> header = sectionLine(section);
    if (!header) {
        // A blank line separates the new section only when the file does not already end with one.
        // An empty file starts directly with the header.
        if (!lines.isEmpty() && !isBlank(lines.last().text))
            lines.append(Line());
        lines.append(Line::fromText(u'[' + section + u']'));
        lines.append(Line::fromText(key + u'=' + value));
    } else if (const std::optional<qsizetype> at = keyLine(*header, key)) {
        const QString &text = lines[*at].text;
        // Keeps everything up to and including '=': "Name = old" written with "new" becomes "Name
        // =new".
        lines[*at] = Line::fromText(text.left(text.indexOf(u'=') + 1) + value);
    } else {
        lines.insert(endOfEntries(*header), Line::fromText(key + u'=' + value));
    }
    // Saving comes before m_lines is replaced; the reverse order would keep an unsaved change in
    // memory after a failure.
    save(lines);
    m_lines = std::move(lines);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeDateTime(const QString &section, const QString &key, TDateTime value)
{
    writeString(section, key, DateTimeText::formatDateTime(value));
}

// The first section of that name: a later one of the same name is kept but never used.
std::optional<qsizetype> IniFile::sectionLine(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = sectionName(m_lines[i].text);
        if (name && sameName(*name, section))
            return i;
    }
    return std::nullopt;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // Stops at the next header or at the end of the file.
    while (i < m_lines.size() && !sectionName(m_lines[i].text))
        ++i;
    return i;
}

std::optional<qsizetype> IniFile::keyLine(qsizetype header, const QString &key) const
{
    const qsizetype end = sectionEnd(header);
    // When a key appears twice in a section, only the first one is read and written.
    for (qsizetype i = header + 1; i < end; ++i) {
        const QString name = keyOf(m_lines[i].text);
        if (!name.isEmpty() && sameName(name, key))
            return i;
    }
    return std::nullopt;
}

// Where a new key of the section goes: after its last line that is not blank, so the blank
// lines that set the next section apart stay where they are.
qsizetype IniFile::endOfEntries(qsizetype header) const
{
    qsizetype last = header;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (!isBlank(m_lines[i].text))
            last = i;
    // With "[S]", "a=1", "", "[T]" this returns 2, so the new key goes before the blank line. An
    // empty section returns the line right after its header.
    return last + 1;
}

void IniFile::save(const Lines &lines) const
{
    // Writing an existing file that could not be read would replace its contents with only this
    // object's lines.
    if (!m_readable)
        failToWrite();
    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.bytes + '\n';
    QSaveFile file(m_fileName);
    // A short write counts as a failure, and in that case the temporary file never replaces the
    // target.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        failToWrite();
}

void IniFile::failToWrite() const
{
    throw FileError(QStringLiteral("Unable to write to %1").arg(QDir::toNativeSeparators(m_fileName)));
}
