#include "text/utf8.h"

namespace qlv {

TUtf8Character DecodeUtf8(std::string_view text, std::size_t pos)
{
    constexpr TUtf8Character Stray{0xFFFD, 1, false};
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[pos + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    // The range of the second byte leaves out overlong forms, surrogates and code points past
    // U+10FFFF; the bytes after it are any continuation bytes.
    std::size_t length = 0;
    char32_t codePoint = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return Stray;
    }
    if (text.size() - pos < length || byte(1) < low || byte(1) > high)
        return Stray;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuationByte(static_cast<char>(byte(k))))
            return Stray;
        codePoint = codePoint << 6 | (byte(k) & 0x3F);
    }
    return {codePoint, length, true};
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const TUtf8Character character = DecodeUtf8(text, pos);
    return character.WellFormed ? character.Length : 0;
}

std::uint64_t CountCharacters(std::string_view text)
{
    std::uint64_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = NextCharacter(text, pos))
        ++count;
    return count;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const TUtf8Character character = DecodeUtf8(text, pos);
        if (!character.WellFormed)
            return false;
        pos += character.Length;
    }
    return true;
}

} // namespace qlv
