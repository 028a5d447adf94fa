#pragma once
// UTF-8 as every part of the program reads it: strict (no overlong form, no surrogate, nothing past
// U+10FFFF, no sequence cut short), and a byte that starts no well-formed character counted as one
// character of its own, which is quoted as U+FFFD.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qlv {

// U+FFFD, quoted in place of a byte that does not start a well-formed UTF-8 character.
inline constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

struct TUtf8Character {
    char32_t CodePoint = 0;  // U+FFFD for a byte that starts no well-formed character
    std::size_t Length = 0;  // in bytes, 1 to 4; 1 for a byte that starts none
    bool WellFormed = false;
};

// The character that starts at pos, which must lie inside text.
TUtf8Character DecodeUtf8(std::string_view text, std::size_t pos);

// Length of the well-formed UTF-8 character that starts at pos (1 to 4), or 0 when the byte there
// starts none or pos is past the end.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos);

// The position after the character at pos, which must lie inside text.
inline std::size_t NextCharacter(std::string_view text, std::size_t pos)
{
    if (static_cast<unsigned char>(text[pos]) < 0x80)
        return pos + 1;
    return pos + DecodeUtf8(text, pos).Length;
}

// The number of characters in text.
std::uint64_t CountCharacters(std::string_view text);

// Whether text is well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view text);

// The length in bytes of the character that the lead byte lead starts when it is well formed: 2 to
// 4 for the lead bytes of longer characters, 1 for any other byte.
inline constexpr std::size_t Utf8SequenceLength(char lead)
{
    const unsigned char byte = static_cast<unsigned char>(lead);
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    return 1;
}

// Whether c can only go on a character begun before it.
inline constexpr bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace qlv
