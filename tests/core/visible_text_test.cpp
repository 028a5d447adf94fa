// How a quoted character is shown: controls as pictures or names, everything else as it is.

#include "text/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace qlv {
namespace {

TEST(AppendVisible, ShowsEachCharacter)
{
    struct TCase {
        const char *input;
        const char *shown;
    };
    const TCase cases[] = {
        // Printable characters stay, in any script; so do spaces of category Zs.
        {"A", "A"},
        {"~", "~"},
        {" ", " "},
        {"\xD0\xAF", "\xD0\xAF"},                 // Я
        {"\xC2\xA0", "\xC2\xA0"},                 // no-break space (Zs)
        {"\xE2\x90\x9B", "\xE2\x90\x9B"},         // the picture of ESC itself
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // an emoji, four bytes
        // C0 controls and DEL: their control pictures.
        {"\x01", "\xE2\x90\x81"},
        {"\t", "\xE2\x90\x89"},
        {"\n", "\xE2\x90\x8A"},
        {"\x1B", "\xE2\x90\x9B"},
        {"\x1F", "\xE2\x90\x9F"},
        {"\x7F", "\xE2\x90\xA1"},
        // C1 controls (Cc).
        {"\xC2\x80", "U+0080"},
        {"\xC2\x9B", "U+009B"},
        {"\xC2\x9F", "U+009F"},
        // Format characters (Cf): soft hyphen, zero width space, bidi controls, BOM, a tag.
        {"\xC2\xAD", "U+00AD"},
        {"\xE2\x80\x8B", "U+200B"},
        {"\xE2\x80\x8E", "U+200E"},
        {"\xE2\x80\xAE", "U+202E"},
        {"\xE2\x81\xA6", "U+2066"},
        {"\xEF\xBB\xBF", "U+FEFF"},
        {"\xF3\xA0\x80\x81", "U+E0001"},
        // Line and paragraph separators (Zl, Zp).
        {"\xE2\x80\xA8", "U+2028"},
        {"\xE2\x80\xA9", "U+2029"},
        // Combining marks (Mn, Me), and a variation selector beyond the BMP.
        {"\xCC\x81", "U+0301"},
        {"\xD2\x88", "U+0488"},
        {"\xF3\xA0\x84\x80", "U+E0100"},
        // Default ignorable but not a control: Hangul filler, an unassigned tag code point.
        {"\xE3\x85\xA4", "U+3164"},
        {"\xF3\xA0\xBF\xBF", "U+E0FFF"},
        // Bytes that start no character.
        {"\xFF", "\xEF\xBF\xBD"},
        {"\xD0", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate's encoding
        // A text: each character on its own.
        {"a\x1B[31mb\xE2\x80\xAE", "a\xE2\x90\x9B[31mbU+202E"},
        {"", ""},
    };
    for (const TCase &c : cases) {
        std::string out = "<";
        AppendVisible(out, c.input);
        EXPECT_EQ(out, std::string("<") + c.shown) << "input: " << testing::PrintToString(c.input);
    }
}

TEST(IsInvisibleCodePoint, HoldsAtTheEdgesOfItsRanges)
{
    struct TCase {
        char32_t codePoint;
        bool invisible;
    };
    const TCase cases[] = {
        {0x0000, true},   {0x001F, true},   {0x0020, false},  {0x007E, false},
        {0x007F, true},   {0x009F, true},   {0x00A0, false},  {0x00AC, false},
        {0x00AD, true},   {0x00AE, false},  {0x02FF, false},  {0x0300, true},
        {0x036F, true},   {0x0370, false},  {0x200A, false},  {0x200B, true},
        {0x200F, true},   {0x2010, false},  {0x2027, false},  {0x2028, true},
        {0x202E, true},   {0x202F, false},  {0x2060, true},   {0x2400, false},
        {0xFE0F, true},   {0xFEFF, true},   {0xFFFD, false},  {0x1F600, false},
        {0xE0000, true},  {0xE0FFF, true},  {0xF0000, false}, {0x10FFFF, false},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(IsInvisibleCodePoint(c.codePoint), c.invisible)
            << std::hex << static_cast<unsigned>(c.codePoint);
}

} // namespace
} // namespace qlv
