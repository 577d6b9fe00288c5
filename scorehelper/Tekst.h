#pragma once

#include <string>
#include <string_view>

namespace scorehelper
{

// Text as the game itself reads and writes it, without Qt: the score file's
// bytes become UTF-16 exactly as the game's decoder makes them, so both
// programs see the same names in the same file.

// The file's bytes as text: a leading byte order mark is dropped; UTF-8, or
// Windows-1252 for older files that are not valid UTF-8. A sequence cut off
// at the very end (a file read only in part) is left out, not an error.
std::u16string scoreBestandTekst(std::string_view bytes);

// UTF-8 to UTF-16, nothing dropped; invalid bytes become U+FFFD.
std::u16string naarUtf16(std::string_view bytes);

// UTF-16 to UTF-8. The text never holds a lone surrogate here; one would be
// written as U+FFFD.
std::string naarUtf8(std::u16string_view tekst);

// White space as the game trims it around a field: the ASCII blanks, the next
// line control and Unicode's space and line/paragraph separators.
bool isWitruimte(char16_t c);

// The control characters (C0, DEL and C1): a line end among them would split
// a record.
constexpr bool isBesturingsteken(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Characters the game never keeps in a name: control characters and the
// Unicode line and paragraph separators become spaces there.
constexpr bool isOnbruikbaarInNaam(char32_t c)
{
    return isBesturingsteken(c) || c == 0x2028 || c == 0x2029;
}

// Decodes one UTF-8 character at the front of bytes, strictly (no overlong
// forms, no surrogates, nothing past U+10FFFF). Returns its length in bytes,
// 0 for a sequence cut off at the end of bytes, -1 for invalid bytes.
int leesUtf8Teken(std::string_view bytes, char32_t& teken);

} // namespace scorehelper
