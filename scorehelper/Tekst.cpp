/*
 * Converts score text between raw bytes, UTF-16 and UTF-8. Both roads to UTF-16 take one character
 * at a time from the same strict decoder and differ in how they treat its failures: for the score
 * file, one invalid sequence sends the whole text through the Windows-1252 table and a cut-off
 * tail is dropped, while the other conversion puts U+FFFD for each byte it cannot use. The
 * functions share only constants, so they can be called in any order.
 */
#include "Tekst.h"

#include <algorithm>

namespace scorehelper
{

namespace
{

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F. The five bytes it
// leaves undefined keep their Latin-1 meaning, as Windows itself reads them.
constexpr char16_t windows1252Hoog[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isVervolgByte(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

void voegToe(std::u16string& tekst, char32_t teken)
{
    if (teken >= 0x10000) {
        // The 20 bits left are split over two units: U+1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        teken -= 0x10000;
        tekst += static_cast<char16_t>(0xD800 + (teken >> 10));
        tekst += static_cast<char16_t>(0xDC00 + (teken & 0x3FF));
    } else {
        tekst += static_cast<char16_t>(teken);
    }
}

std::u16string uitWindows1252(std::string_view bytes)
{
    std::u16string tekst;
    tekst.reserve(bytes.size());
    for (const char c : bytes) {
        // A plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // miss the table.
        const auto b = static_cast<unsigned char>(c);
        tekst += (b >= 0x80 && b < 0xA0) ? windows1252Hoog[b - 0x80] : static_cast<char16_t>(b);
    }
    return tekst;
}

} // namespace

// The caller must pass at least one byte, and may use teken only when the result is positive: on 0
// or -1 it can hold a half-built value.
int leesUtf8Teken(std::string_view bytes, char32_t& teken)
{
    const auto eerste = static_cast<unsigned char>(bytes[0]);
    if (eerste < 0x80) {
        teken = eerste;
        return 1;
    }
    int lengte = 0;
    char32_t kleinste = 0;
    // 0x80 to 0xBF can only continue a sequence, and 0xC0 and 0xC1 could only begin an overlong
    // form of ASCII.
    if (eerste < 0xC2)
        return -1;
    if (eerste < 0xE0) {
        lengte = 2;
        kleinste = 0x80;
        teken = eerste & 0x1F;
    } else if (eerste < 0xF0) {
        lengte = 3;
        kleinste = 0x800;
        teken = eerste & 0x0F;
    } else if (eerste < 0xF5) {
        lengte = 4;
        kleinste = 0x10000;
        teken = eerste & 0x07;
    } else {
        return -1;
    }
    // Bytes that are there must continue the sequence; only then is a short
    // sequence merely cut off.
    const auto aanwezig = static_cast<int>(std::min<std::size_t>(bytes.size(), lengte));
    for (int i = 1; i < aanwezig; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!isVervolgByte(b))
            return -1;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        teken = (teken << 6) | (b & 0x3F);
    }
    if (aanwezig < lengte)
        return 0;
    // kleinste catches overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes
    // must reach.
    if (teken < kleinste || (teken >= 0xD800 && teken <= 0xDFFF) || teken > 0x10FFFF)
        return -1;
    return lengte;
}

std::u16string scoreBestandTekst(std::string_view bytes)
{
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    std::u16string tekst;
    tekst.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t teken = 0;
        const int lengte = leesUtf8Teken(bytes.substr(pos), teken);
        // Starts over from the first byte, dropping what was decoded so far, so the text never
        // mixes two encodings.
        if (lengte < 0)
            return uitWindows1252(bytes);
        // 0 means the sequence runs past the last byte, so nothing after it is lost. The cut at
        // grootsteScoreBestand can split a character this way.
        if (lengte == 0)
            break;
        // The decoder drops a second byte order mark at the start as well.
        if (!(pos == 0 && teken == 0xFEFF))
            voegToe(tekst, teken);
        pos += static_cast<std::size_t>(lengte);
    }
    return tekst;
}

std::u16string naarUtf16(std::string_view bytes)
{
    std::u16string tekst;
    tekst.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t teken = 0;
        const int lengte = leesUtf8Teken(bytes, teken);
        if (lengte <= 0) {
            voegToe(tekst, 0xFFFD);
            // One byte at a time, so the loop always moves on and a valid character after a bad
            // byte is still found; a lone E2 82 gives two U+FFFD.
            bytes.remove_prefix(1);
        } else {
            voegToe(tekst, teken);
            bytes.remove_prefix(static_cast<std::size_t>(lengte));
        }
    }
    return tekst;
}

std::string naarUtf8(std::u16string_view tekst)
{
    std::string bytes;
    bytes.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        char32_t teken = tekst[i];
        if (teken >= 0xD800 && teken <= 0xDBFF && i + 1 < tekst.size() && tekst[i + 1] >= 0xDC00 &&
            tekst[i + 1] <= 0xDFFF) {
            // Undoes the split in voegToe: 0xD83D and 0xDE00 give 0x1F600 again. The extra step of
            // i keeps the low half from being read as a lone surrogate.
            teken = 0x10000 + ((teken - 0xD800) << 10) + (tekst[i + 1] - 0xDC00);
            ++i;
        } else if (teken >= 0xD800 && teken <= 0xDFFF) {
            teken = 0xFFFD;
        }
        if (teken < 0x80) {
            bytes += static_cast<char>(teken);
        } else if (teken < 0x800) {
            bytes += static_cast<char>(0xC0 | (teken >> 6));
            bytes += static_cast<char>(0x80 | (teken & 0x3F));
        } else if (teken < 0x10000) {
            bytes += static_cast<char>(0xE0 | (teken >> 12));
            bytes += static_cast<char>(0x80 | ((teken >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (teken & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (teken >> 18));
            bytes += static_cast<char>(0x80 | ((teken >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((teken >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (teken & 0x3F));
        }
    }
    return bytes;
}

bool isWitruimte(char16_t c)
{
    // Holds CR and LF too, through the range 0x09 to 0x0D. The zero-width space U+200B falls just
    // outside the range and is not trimmed.
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

} // namespace scorehelper
