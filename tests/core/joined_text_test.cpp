#include "catalogue/joined_text.h"
#include "decoder/description.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qlv {
namespace {

TEST(JoinedTextBuffer, HandsOutTextUpToTheLastSpace)
{
    JoinedTextBuffer buffer;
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

TEST(JoinedTextBuffer, ALineBreakAtTheEndStartsNoLine)
{
    for (const char *input : {"A\n", "A\r", "A\r\n", "\n", ""}) {
        JoinedTextBuffer buffer;
        buffer.Append(input);
        buffer.Finish();
        EXPECT_EQ(buffer.Readable(), JoinLines(input)) << testing::PrintToString(input);
    }
}

TEST(JoinedTextBuffer, PiecesOfAnySizeJoinAndDescribeAsTheWhole)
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

        CodeDescriber whole(EnglishCategories, EnglishOptionLists, Language::English);
        std::string wholeOut;
        whole.Describe(JoinLines(input), wholeOut);

        JoinedTextBuffer buffer;
        CodeDescriber pieces(EnglishCategories, EnglishOptionLists, Language::English);
        std::string joined;
        std::string piecesOut;
        const auto takePiece = [&] {
            const std::string_view piece = buffer.Readable();
            EXPECT_TRUE(piece.empty() || piece.back() == ' ');
            joined += piece;
            pieces.Describe(piece, piecesOut);
            buffer.Consume();
        };
        for (std::size_t pos = 0; pos < input.size();) {
            const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 7)(random);
            buffer.Append(std::string_view(input).substr(pos, size));
            takePiece();
            pos += size;
        }
        buffer.Finish();
        takePiece();
        EXPECT_EQ(joined, JoinLines(input));
        EXPECT_EQ(piecesOut, wholeOut);
    }
}

} // namespace
} // namespace qlv
