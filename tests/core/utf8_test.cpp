#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qlv {
namespace {

struct TDecodeCase {
    const char *name;
    std::string_view text; // the character read is the one at 0
    char32_t codePoint;
    std::size_t length;
    bool wellFormed;
};

const TDecodeCase DecodeCases[] = {
    {"Ascii", "A", U'A', 1, true},
    {"Nul", std::string_view("\0x", 2), 0, 1, true},
    {"TwoBytes", "\xD0\xAF", U'\u042F', 2, true},
    {"SmallestTwoBytes", "\xC2\x80", 0x80, 2, true},
    {"ThreeBytes", "\xE2\x80\xA8", 0x2028, 3, true},
    {"SmallestThreeBytes", "\xE0\xA0\x80", 0x800, 3, true},
    {"LastBeforeSurrogates", "\xED\x9F\xBF", 0xD7FF, 3, true},
    {"FirstAfterSurrogates", "\xEE\x80\x80", 0xE000, 3, true},
    {"FourBytes", "\xF0\x9F\x98\x80", 0x1F600, 4, true},
    {"Largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
    {"FollowedByMore", "\xD0\xAFz", U'\u042F', 2, true},
    // Each of these is one stray byte, read as U+FFFD.
    {"ContinuationByte", "\x80", 0xFFFD, 1, false},
    {"OverlongTwoBytes", "\xC0\xAF", 0xFFFD, 1, false},
    {"OverlongC1", "\xC1\xBF", 0xFFFD, 1, false},
    {"OverlongThreeBytes", "\xE0\x9F\xBF", 0xFFFD, 1, false},
    {"OverlongFourBytes", "\xF0\x8F\xBF\xBF", 0xFFFD, 1, false},
    {"Surrogate", "\xED\xA0\x80", 0xFFFD, 1, false},
    {"PastU10FFFF", "\xF4\x90\x80\x80", 0xFFFD, 1, false},
    {"LeadF5", "\xF5\x80\x80\x80", 0xFFFD, 1, false},
    {"LeadFF", "\xFF", 0xFFFD, 1, false},
    {"CutShortAtTheEnd", "\xE2\x80", 0xFFFD, 1, false},
    {"CutShortByAnAsciiByte", "\xE2\x80z", 0xFFFD, 1, false},
    {"SecondByteNoContinuation", "\xD0z", 0xFFFD, 1, false},
    {"Windows1251", "\xCF\xF0\xE8", 0xFFFD, 1, false},
};

class TDecodeUtf8 : public testing::TestWithParam<TDecodeCase> {};

TEST_P(TDecodeUtf8, ReadsOneCharacterOrOneStrayByte)
{
    const TDecodeCase &c = GetParam();
    const TUtf8Character character = DecodeUtf8(c.text, 0);
    EXPECT_EQ(character.CodePoint, c.codePoint);
    EXPECT_EQ(character.Length, c.length);
    EXPECT_EQ(character.WellFormed, c.wellFormed);
    EXPECT_EQ(Utf8CharacterLength(c.text, 0), c.wellFormed ? c.length : 0);
    EXPECT_EQ(NextCharacter(c.text, 0), c.length);
    // Read where it stands inside a longer text, the same.
    const std::string inside = "ab" + std::string(c.text);
    EXPECT_EQ(DecodeUtf8(inside, 2).CodePoint, c.codePoint);
    EXPECT_EQ(DecodeUtf8(inside, 2).Length, c.length);
}

INSTANTIATE_TEST_SUITE_P(Characters, TDecodeUtf8, testing::ValuesIn(DecodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Utf8CharacterLength, IsZeroPastTheEnd)
{
    EXPECT_EQ(Utf8CharacterLength("A", 1), 0u);
    EXPECT_EQ(Utf8CharacterLength("", 0), 0u);
}

TEST(Utf8Text, CountsCharactersAndTellsWellFormedText)
{
    struct TCase {
        std::string_view text;
        std::uint64_t characters;
        bool valid;
    };
    const TCase cases[] = {
        {"", 0, true},
        {"QLV+++ A++", 10, true},
        {"Ёж \xF0\x9F\x98\x80!", 5, true},
        {"\xE2\x80\xA8\xE2\x80\xA9", 2, true},
        {"a\xFFz", 3, false},         // a stray byte is one character
        {"\xE2\x80", 2, false},       // cut short: each byte a character
        {"\xED\xA0\x80", 3, false},   // a surrogate: three stray bytes
        {"\xC0\xAF", 2, false},       // overlong
        {"\xCF\xF0\xE8", 3, false},   // Windows-1251, not UTF-8
        {"ok\xF0\x9F\x98", 5, false}, // the last character cut short
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(CountCharacters(c.text), c.characters);
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    }
}

} // namespace
} // namespace qlv
