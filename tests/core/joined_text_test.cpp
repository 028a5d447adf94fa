#include "text/joined_text.h"

#include "fan_text.h"

#include "grammar/code_grammar.h"
#include "description/description.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <random>
#include <string>
#include <vector>

namespace qlv {
namespace {

TEST(TJoinedTextBuffer, HandsOutTextUpToTheLastSpace)
{
    TJoinedTextBuffer buffer;
    const auto take = [&buffer] {
        std::string piece(buffer.Readable());
        buffer.Consume();
        return piece;
    };
    buffer.Append("A+ B");
    EXPECT_EQ(take(), "A+ ");
    buffer.Append("+\r");
    EXPECT_EQ(take(), "B+ ");
    buffer.Append("\n"); // the LF of a CR LF cut between two reads is no second line break
    EXPECT_EQ(take(), "");
    buffer.Append("Mat");
    EXPECT_EQ(take(), "");
    buffer.Append("++");
    EXPECT_EQ(take(), "");
    buffer.Finish();
    EXPECT_EQ(take(), "Mat++ ");
    buffer.Finish();
    EXPECT_EQ(take(), "");
}

TEST(TJoinedTextBuffer, ALineBreakAtTheEndStartsNoLine)
{
    for (const char *input : {"A\n", "A\r", "A\r\n", "\n", ""}) {
        TJoinedTextBuffer buffer;
        buffer.Append(input);
        buffer.Finish();
        EXPECT_EQ(buffer.Readable(), JoinLines(input)) << testing::PrintToString(input);
    }
}

TEST(TJoinedTextBuffer, PiecesOfAnySizeJoinAndDescribeAsTheWhole)
{
    std::mt19937 random(424242);
    const std::string_view parts[] = {"A++/->+$", "!", " ", "\r", "\n", "\r\n", "RLCT>S*", "x",
                                      "Mat?",     "a25", "!Я", "\xD0", "QLV", "+", "l12ab", "D"};
    for (int round = 0; round < 200; ++round) {
        std::string input;
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int k = 0; k < count; ++k)
            input += parts[std::uniform_int_distribution<std::size_t>(0, std::size(parts) - 1)(random)];
        SCOPED_TRACE(testing::PrintToString(input));

        TCodeDescriber whole(EnglishCategories, EnglishOptionLists, TLanguage::English);
        std::string wholeOut;
        whole.Describe(JoinLines(input), wholeOut);

        TJoinedTextBuffer buffer;
        TCodeDescriber pieces(EnglishCategories, EnglishOptionLists, TLanguage::English);
        std::string joined;
        std::string piecesOut;
        const auto takePiece = [&] {
            const std::string_view piece = buffer.Readable();
            EXPECT_TRUE(piece.empty() || piece.back() == ' ');
            joined += piece;
            pieces.Describe(piece, piecesOut);
            buffer.Consume();
        };
        testsupport::FeedInPieces(input, buffer, random, 7, takePiece);
        EXPECT_EQ(joined, JoinLines(input));
        EXPECT_EQ(piecesOut, wholeOut);
    }
}

// The line and column of every character of a joined text, read the slow way: one character after
// another, a line break (as the joiner turns it into a space) ending a line.
std::vector<TTextPosition> PositionsOf(std::string_view input)
{
    std::vector<TTextPosition> positions;
    TTextPosition at;
    for (std::size_t pos = 0; pos < input.size();) {
        std::size_t length = Utf8CharacterLength(input, pos);
        const std::string_view c = input.substr(pos, length == 0 ? 1 : length);
        const bool crlf = c == "\r" && input.substr(pos, 2) == "\r\n";
        const bool lineBreak = c == "\n" || c == "\r" || c == "\u2028" || c == "\u2029";
        if (lineBreak) {
            positions.push_back(at); // the space that stands for the line break
            at = {at.Line + 1, 1};
        } else {
            positions.push_back(at);
            for (std::size_t k = 1; k < c.size(); ++k)
                positions.push_back({0, 0}); // inside a character: no position asked for
            ++at.Column;
        }
        pos += crlf ? 2 : c.size();
    }
    if (at.Column > 1)
        positions.push_back(at); // the space after the last line
    return positions;
}

TEST(JoinedText, LinesEndAtEveryLineBreakAndSeparator)
{
    const struct {
        const char *input;
        const char *joined;
    } cases[] = {
        {"", ""},
        {"A", "A "},
        {"A\nB\r\nC\rD", "A B C D "},
        {"A\xE2\x80\xA8" "B\xE2\x80\xA9", "A B "},
        {"A\xE2\x80\xA7" "B\xE2\x80", "A\xE2\x80\xA7" "B\xE2\x80 "}, // U+2027 is no line break
        {"\n\r\n\r", "   "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoinLines(c.input), c.joined) << testing::PrintToString(c.input);
}

TEST(JoinedText, PositionsCountCharactersOnLogicalLines)
{
    const std::string_view input = "Ж日\t😀A\r\nx\rB\xE2\x80\xA8\xD0 C\xE2\x80\xA9\n  D";
    const std::vector<TTextPosition> expected = PositionsOf(input);
    TJoinedTextBuffer buffer;
    buffer.Append(input);
    buffer.Finish();
    ASSERT_EQ(buffer.Readable().size(), expected.size());
    for (std::size_t offset = 0; offset < expected.size(); ++offset) {
        if (expected[offset].Line > 0) {
            EXPECT_EQ(buffer.PositionOf(offset), expected[offset]) << offset;
        }
    }
    // Asked out of order too.
    EXPECT_EQ(buffer.PositionOf(expected.size() - 1), expected.back());
    EXPECT_EQ(buffer.PositionOf(0), (TTextPosition{1, 1}));
    // "A" after Ж, 日, a tab and an emoji is in column 5; "D" on line 6 after two spaces in 3.
    EXPECT_EQ(buffer.PositionOf(JoinLines(input).find('A')), (TTextPosition{1, 5}));
    EXPECT_EQ(buffer.PositionOf(JoinLines(input).find('D')), (TTextPosition{6, 3}));
}

TEST(JoinedText, PiecesOfAnySizeKeepLinesAndPositions)
{
    std::mt19937 random(20261224);
    const std::string_view parts[] = {"A+", " ", "\r", "\n", "\r\n", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                      "\xE2\x80", "Ж", "😀", "\t", "x", "\xD0", "QLV"};
    for (int round = 0; round < 300; ++round) {
        std::string input;
        const int count = std::uniform_int_distribution<int>(0, 40)(random);
        for (int k = 0; k < count; ++k)
            input += parts[std::uniform_int_distribution<std::size_t>(0, std::size(parts) - 1)(random)];
        SCOPED_TRACE(testing::PrintToString(input));
        const std::vector<TTextPosition> expected = PositionsOf(input);

        TJoinedTextBuffer buffer;
        std::string joined;
        const auto take = [&] {
            const std::string_view piece = buffer.Readable();
            for (std::size_t k = 0; k < piece.size(); ++k) {
                const std::uint64_t offset = buffer.ReadableOffset() + k;
                ASSERT_LT(offset, expected.size());
                if (expected[offset].Line > 0) {
                    EXPECT_EQ(buffer.PositionOf(offset), expected[offset]) << offset;
                }
            }
            joined += piece;
            buffer.Consume();
        };
        testsupport::FeedInPieces(input, buffer, random, 5, take);
        EXPECT_EQ(joined, JoinLines(input));
    }
}

} // namespace
} // namespace qlv
