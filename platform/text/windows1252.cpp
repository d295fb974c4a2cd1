#include "windows1252.h"

#include <QList>

#include <optional>

namespace Windows1252 {

namespace {
// 0x80..0x9F; 0 where the code page has no character (kept as the same code point).
constexpr char16_t upperControls[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
}  // namespace

QString decode(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const char16_t mapped = (b >= 0x80 && b <= 0x9F) ? upperControls[b - 0x80] : 0;
        text.append(QChar(mapped ? mapped : char16_t(b)));
    }
    return text;
}

namespace {
// The byte of a character in the code page; none when the code page lacks it.
std::optional<char> byteOf(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (upperControls[i] == u || (upperControls[i] == 0 && u == char32_t(0x80 + i)))
            return char(0x80 + i);
    return std::nullopt;
}
}  // namespace

QByteArray encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text)
        bytes.append(byteOf(ch.unicode()).value_or('?'));
    return bytes;
}

QString unencodable(const QString &text)
{
    QString found;
    for (const char32_t u : text.toUcs4()) {
        const QString character = QString::fromUcs4(&u, 1);
        if (!byteOf(u) && !found.contains(character))
            found += character;
    }
    return found;
}

}  // namespace Windows1252
