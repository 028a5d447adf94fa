// A describer under a limit writes whole items, as many as fit with the notice, then the notice and
// nothing more.

#include "catalogue/program_texts.h"
#include "description/description.h"

#include "example_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qlv {
namespace {

// Every shape an item's description can take: the whole string's levels, several levels, marks,
// not participating, paid, future levels, options, a future occupation and exact age, then unknown
// keys and option codes (a whole UTF-8 character and a space quoted), the unpaid mark with the paid
// mark, and items that follow one another without a space.
const std::string EveryShape = std::string(testsupport::WholeString)
                               + " x RLXY>ZQ Gq++ !RLBM A* A+B- ! !Я l A/// RL>BM$ a7>+$ RLCT*$";

std::size_t CountLines(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The unlimited description, and where each item's lines end in it, as its map tells.
struct TItemBoundaries {
    std::string text;
    std::vector<std::size_t> ends; // ends[k]: bytes of the first k + 1 items
};

TItemBoundaries DescribeWhole(std::string_view joined, TLanguage language)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    TDescriptionMap map;
    describer.SetMap(&map);
    TItemBoundaries result;
    describer.Describe(joined, result.text);
    std::vector<std::size_t> lineEnds;
    for (std::size_t pos = 0; pos < result.text.size(); ++pos) {
        if (result.text[pos] == '\n')
            lineEnds.push_back(pos + 1);
    }
    for (const TDescriptionMap::TItem &item : map.Items)
        result.ends.push_back(lineEnds.at(item.FirstLine + item.LineCount - 1));
    return result;
}

std::string DescribeLimited(std::string_view joined, TLanguage language, TDescriptionLimit limit,
                            bool *stopped = nullptr)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    describer.SetLimit(limit);
    std::string out;
    describer.Describe(joined, out);
    if (stopped)
        *stopped = describer.HasStopped();
    return out;
}

std::string Notice(TLanguage language, bool afterALine)
{
    const std::string notice = std::string(Texts::LimitNotice.In(language)) + "\n";
    return afterALine ? std::string(SeparatorLine) + "\n\n" + notice : notice;
}

class TLimitedDescription : public testing::TestWithParam<TLanguage> {};

// For every count of items k: a limit with exactly enough room for k items and the notice gives
// those k items and the notice; one line or one byte less gives one item fewer. This holds only if
// the describer measures every shape of item exactly as it writes it.
TEST_P(TLimitedDescription, HoldsTheItemsThatFitWithTheNoticeExactly)
{
    const TLanguage language = GetParam();
    const std::string joined = JoinLines(EveryShape);
    const TItemBoundaries whole = DescribeWhole(joined, language);
    ASSERT_GE(whole.ends.size(), 30u);
    const std::size_t noticeLines = 3;
    const std::size_t noticeBytes = Notice(language, true).size();

    const auto prefix = [&](std::size_t items) {
        return whole.text.substr(0, items == 0 ? 0 : whole.ends[items - 1]);
    };
    const auto expected = [&](std::size_t items) {
        if (items == whole.ends.size())
            return whole.text;
        return prefix(items) + Notice(language, items > 0);
    };

    for (std::size_t items = 1; items <= whole.ends.size(); ++items) {
        SCOPED_TRACE("items: " + std::to_string(items));
        const std::string fitting = prefix(items);
        const std::size_t lines = CountLines(fitting) + noticeLines;
        const std::size_t bytes = fitting.size() + noticeBytes;

        EXPECT_EQ(DescribeLimited(joined, language, {lines, TDescriptionLimit{}.Bytes}),
                  expected(items));
        EXPECT_EQ(DescribeLimited(joined, language, {TDescriptionLimit{}.Lines, bytes}),
                  expected(items));
        EXPECT_EQ(DescribeLimited(joined, language, {lines - 1, TDescriptionLimit{}.Bytes}),
                  expected(items - 1));
        EXPECT_EQ(DescribeLimited(joined, language, {TDescriptionLimit{}.Lines, bytes - 1}),
                  expected(items - 1));
    }
}

TEST_P(TLimitedDescription, NoticeStandsAloneWhenNoItemFits)
{
    const TLanguage language = GetParam();
    bool stopped = false;
    EXPECT_EQ(DescribeLimited(JoinLines(EveryShape), language, {1, 1}, &stopped),
              Notice(language, false));
    EXPECT_TRUE(stopped);
}

TEST_P(TLimitedDescription, WithoutALimitEverythingIsWritten)
{
    const TLanguage language = GetParam();
    const std::string joined = JoinLines(EveryShape);
    bool stopped = true;
    const std::string out = DescribeLimited(joined, language, {}, &stopped);
    TCodeDescriber unlimited(CategoriesOf(language), OptionListsOf(language), language);
    std::string expected;
    unlimited.Describe(joined, expected);
    EXPECT_EQ(out, expected);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(out.find(Texts::LimitNotice.In(language)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, TLimitedDescription,
                         testing::Values(TLanguage::English, TLanguage::Russian),
                         [](const auto &info) {
                             return info.param == TLanguage::English ? "English" : "Russian";
                         });

// The limit counts across pieces, and a describer that has stopped writes nothing more: a text
// described line by line ends exactly as when it is described in one call.
TEST(TLimitedDescription, CountsAcrossPiecesAndStaysStopped)
{
    std::vector<std::string> lines;
    std::string input;
    for (int k = 0; k < 200; ++k) {
        lines.push_back("A++/- x Mat? !D RLBM*");
        input += lines.back() + "\n";
    }
    const TDescriptionLimit limit{500, 1 << 20};

    bool stopped = false;
    const std::string whole = DescribeLimited(JoinLines(input), TLanguage::English, limit, &stopped);
    ASSERT_TRUE(stopped);
    EXPECT_LE(CountLines(whole), limit.Lines);
    EXPECT_TRUE(whole.ends_with(Notice(TLanguage::English, true)));

    TCodeDescriber describer(EnglishCategories, EnglishOptionLists, TLanguage::English);
    describer.SetLimit(limit);
    std::string pieces;
    for (const std::string &line : lines)
        describer.Describe(line + " ", pieces);
    EXPECT_EQ(pieces, whole);

    describer.Describe("A++ ", pieces);
    EXPECT_EQ(describer.DescribeSettled("A++ B", pieces), 5u);
    EXPECT_EQ(pieces, whole);
}

// The window's limit leaves a paste of 100 KiB of codes whole, and stops a megabyte of the densest
// text within itself.
TEST(WindowDescriptionLimit, KeepsAPasteOfCodesWholeAndStopsTheDensestText)
{
    std::string codes;
    while (codes.size() < 100 * 1024)
        codes += std::string(testsupport::WholeString) + "\n";
    bool stopped = true;
    DescribeLimited(JoinLines(codes), TLanguage::Russian, WindowDescriptionLimit, &stopped);
    EXPECT_FALSE(stopped);

    // One-letter keys and nothing else: every byte an item of four lines.
    const std::string dense(1u << 20, 'A');
    const std::string out =
        DescribeLimited(JoinLines(dense), TLanguage::Russian, WindowDescriptionLimit, &stopped);
    EXPECT_TRUE(stopped);
    EXPECT_LE(CountLines(out), WindowDescriptionLimit.Lines);
    EXPECT_LE(out.size(), WindowDescriptionLimit.Bytes);
}

} // namespace
} // namespace qlv
