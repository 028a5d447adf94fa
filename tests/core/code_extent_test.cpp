// Where the code stands in a text that is read into answers, and which item a character of it
// belongs to: what Edit in wizard opens and what its finish puts back.

#include "answers/code_extent.h"

#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qlv {

void PrintTo(const TCodeExtent &extent, std::ostream *os)
{
    *os << extent.First.Line << ':' << extent.First.Column << '-' << extent.Last.Line << ':'
        << extent.Last.Column;
}

namespace {

constexpr int QLV = QlvCategory, A = 1, B = 2, D = 3, M = 8, RL = RealLifeCategory;

TCodeExtent Extent(std::uint64_t firstLine, std::uint64_t firstColumn, std::uint64_t lastLine,
                   std::uint64_t lastColumn)
{
    return {{firstLine, firstColumn}, {lastLine, lastColumn}};
}

TEST(CodeExtent, FromTheFirstQlvItemToTheLastItemBeforeAnother)
{
    const struct {
        const char *input;
        std::optional<TCodeExtent> extent;
    } cases[] = {
        {"QLV+++ A++/+ B? !D", Extent(1, 1, 1, 18)},
        {"My code: QLV+++ A++", Extent(1, 10, 1, 19)},
        {"  QLV+++ A++   ", Extent(1, 3, 1, 12)},
        // "!" starts the item it stands before.
        {"x !QLV A+", Extent(1, 3, 1, 9)},
        // A second QLV item ends the code, after the last item before it.
        {"QLV+ A+ ,,\nQLV++ B++", Extent(1, 1, 1, 7)},
        {"QLV+ A+ !QLV", Extent(1, 1, 1, 7)},
        // Over several lines, columns in characters.
        {"Привет\nQLV+++ A++\nB? 😀 D-", Extent(2, 1, 3, 7)},
        // A code without a QLV item: two marked words; the words without a letter around it are
        // not part of it.
        {"12 A++ B+ :)", Extent(1, 4, 1, 9)},
        // One marked word among prose is no code.
        {"A++\n\n  x", std::nullopt},
        // The words around the code are not part of it.
        {"QLV+++ A++ B+ thanks, Paul", Extent(1, 1, 1, 13)},
        // What the reader skips after the last item is not part of it.
        {"QLV+++ A++ ++ 25", Extent(1, 1, 1, 10)},
        // No item at all.
        {"", std::nullopt},
        {"12345 ++ -- :)\n\n", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindCodeExtent(c.input), c.extent) << c.input;
}

TEST(CodeExtent, TheItemOfACharacterWhenItIsPartOfTheCode)
{
    const char *const text = "My code: QLV+++ A++/+ B?\n  !D RLCT>S* Mzt+\nQLV++ A-";
    const struct {
        TTextPosition position;
        std::optional<int> category;
    } cases[] = {
        {{1, 10}, QLV}, {{1, 15}, QLV},          // first and last character of "QLV+++"
        {{1, 17}, A},   {{1, 21}, A},            // "A++/+"
        {{1, 16}, std::nullopt},                 // the space between them
        {{1, 24}, B},
        {{1, 25}, std::nullopt},                 // the line's end
        {{1, 99}, std::nullopt},                 // past it
        {{2, 3}, D},                             // "!" of "!D"
        {{2, 6}, RL},   {{2, 12}, RL},           // "RLCT>S*"
        {{2, 13}, std::nullopt},                 // the space after it
        {{2, 14}, M},   {{2, 17}, M},            // "Mzt+", with an unknown option
        {{1, 1}, std::nullopt},  {{1, 4}, std::nullopt}, // "My code:" stands before the code
        {{3, 1}, std::nullopt},  {{3, 7}, std::nullopt}, // the second code
        {{9, 1}, std::nullopt},                  // past the text
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CategoryOfItemAt(text, c.position), c.category)
            << c.position.Line << ':' << c.position.Column;
    }
    // A code without a QLV item; the words after it are not part of it.
    EXPECT_EQ(CategoryOfItemAt("A++ B+ thanks", {1, 1}), std::optional<int>(A));
    EXPECT_EQ(CategoryOfItemAt("A++ B+ thanks", {1, 5}), std::optional<int>(B));
    EXPECT_EQ(CategoryOfItemAt("A++ B+ thanks", {1, 8}), std::nullopt); // "t"
    EXPECT_EQ(CategoryOfItemAt("hello A++", {1, 7}), std::nullopt);      // no code
    EXPECT_EQ(CategoryOfItemAt("", {1, 1}), std::nullopt);
}

} // namespace
} // namespace qlv
