#include "grammar/code_grammar.h"
#include "description/description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qlv {
namespace {

// One line per item, compact enough for a table: "[key]category", then what was read:
// "!" not participating, "opt=code:slot,..." ("-" for an unknown code), "fut=code:slot",
// "mark=#|?|*", "lv=levels", "age=digits", "future=levels", "paid".
std::string Summary(const TCodeItem &item)
{
    std::string s = "[" + std::string(item.Key) + "]";
    if (!item.Category)
        return s + "?";
    s += std::to_string(*item.Category);
    // "~" after a code that goes on in the next part.
    const auto option = [&item](const TOptionRead &o) {
        const bool goesOn =
            (!item.Options.empty() && &o == &item.Options.back() && item.OptionGoesOn())
            || (item.FutureOption && &o == &*item.FutureOption && item.FutureOptionGoesOn());
        return std::string(o.Code) + ":" + (o.Slot ? std::to_string(*o.Slot) : "-")
               + (goesOn ? "~" : "");
    };
    const auto levels = [](const std::vector<int> &list) {
        std::string l;
        for (int level : list)
            l += (l.empty() ? "" : ",") + std::to_string(level);
        return l;
    };
    if (item.Continued)
        s = "\u2026" + s.substr(s.find(']') + 1);
    if (item.NotParticipating)
        s += " !";
    if (!item.Options.empty()) {
        s += " opt=";
        for (std::size_t k = 0; k < item.Options.size(); ++k)
            s += (k ? "," : "") + option(item.Options[k]);
    }
    if (item.FutureOption)
        s += " fut=" + option(*item.FutureOption);
    switch (item.Mark) {
    case TMark::Private: s += " mark=#"; break;
    case TMark::Undecided: s += " mark=?"; break;
    case TMark::Unpaid: s += " mark=*"; break;
    case TMark::None: break;
    }
    if (!item.Levels.empty())
        s += " lv=" + levels(item.Levels);
    if (!item.Age.empty())
        s += " age=" + std::string(item.Age);
    if (item.Future || !item.FutureLevels.empty())
        s += " future=" + levels(item.FutureLevels);
    if (item.Paid)
        s += " paid";
    if (item.To != TItemStage::End)
        s += "\u2026";
    return s;
}

// Reads input as the decoder does (lines joined) and summarises every item, " | " between them.
std::string ReadAll(std::string_view input, TLanguage language = TLanguage::English)
{
    const TCodeReader reader(CategoriesOf(language), OptionListsOf(language));
    const std::string joined = JoinLines(input);
    TCodeScanner scanner(reader, joined);
    TCodeItem item;
    std::string all;
    while (scanner.Next(item)) {
        // Every view of an item points into the text it was read from.
        EXPECT_GE(item.Text.data(), joined.data());
        EXPECT_LE(item.Text.data() + item.Text.size(), joined.data() + joined.size());
        all += (all.empty() ? "" : " | ") + Summary(item);
    }
    return all;
}

struct TReadCase {
    const char *input;
    const char *expected;
};

void PrintTo(const TReadCase &c, std::ostream *os)
{
    *os << '"' << c.input << '"';
}

class TReadItems : public testing::TestWithParam<TReadCase> {};

TEST_P(TReadItems, ReadsTheItems)
{
    EXPECT_EQ(ReadAll(GetParam().input), GetParam().expected);
}

const TReadCase SkipCases[] = {
    {"", ""},
    {"   ", ""},
    {"++ -- 123 /> $?#* ", ""},
    {"Привет, мир", ""},
};
INSTANTIATE_TEST_SUITE_P(NothingToRead, TReadItems, testing::ValuesIn(SkipCases));

const TReadCase LevelCases[] = {
    {"A ", "[A]1 lv=4"},
    {"A/", "[A]1 lv=4,4"},
    {"A+/", "[A]1 lv=3,4"},
    {"A/-", "[A]1 lv=4,5"},
    {"A++++/+++/++/+//-/--", "[A]1 lv=0,1,2,3,4,5,6"},
    {"A+++++", "[A]1 lv=0"},
    {"A---", "[A]1 lv=6"},
    {"A+-", "[A]1 lv=3"},
    {"A+B-", "[A]1 lv=3 | [B]2 lv=5"},
    {"AB ", "[A]1 | [B]2 lv=4"},
    {"Dec", "[D]3 | [e]16 | [c]15 lv=4"},
    {"A+ Привет B", "[A]1 lv=3 | [B]2 lv=4"},
    {"QLV+", "[QLV]0 lv=3"},
    {"a+ A+ s- S-", "[a]14 lv=3 | [A]1 lv=3 | [s]21 lv=5 | [S]11 lv=5"},
    {"B->++$", "[B]2 lv=5 future=2 paid"},
    {"A++/->+$", "[A]1 lv=2,5 future=3 paid"},
    {"F++>", "[F]7 lv=2 future=4"},
    {"F>/$", "[F]7 lv=4 future=4,4 paid"},
    {"F++>x", "[F]7 lv=2 future= | [x]?"},
    {"L$$", "[L]6 lv=4 paid"},
};
INSTANTIATE_TEST_SUITE_P(Levels, TReadItems, testing::ValuesIn(LevelCases));

const TReadCase KeyCases[] = {
    {"R+", "[R]?"},
    {"Q", "[Q]?"},
    {"x", "[x]?"},
    {"QL", "[Q]? | [L]6 lv=4"},
    {"RL", "[RL]13 lv=4"},
    {"QLVRL", "[QLV]0 | [RL]13 lv=4"},
    {"!D", "[D]3 !"},
    {"!D++", "[D]3 !"},
    {"! A", "[ ]? | [A]1 lv=4"},
    {"!!", "[!]?"},
    {"!Я+", "[Я]?"},
    {"!\xE2\x82\xAC", "[\xE2\x82\xAC]?"},
    {"DX+", "[D]3 | [X]?"},
};
INSTANTIATE_TEST_SUITE_P(Keys, TReadItems, testing::ValuesIn(KeyCases));

const TReadCase OptionCases[] = {
    {"Mat ", "[M]8 opt=a:0,t:1 lv=4"},
    {"Mat++", "[M]8 opt=a:0,t:1 lv=2"},
    {"Mz+", "[M]8 opt=z:- lv=3"},
    {"l12ab ", "[l]19 opt=1:13,2:14,a:0,b:22 lv=4"},
    {"Ti ", "[T]12 opt=i:5 lv=4"},
    {"cW", "[c]15 opt=W:- lv=4"}, // codes are case-sensitive, and any letter is read as one
    {"RLBM*", "[RL]13 opt=BM:1 mark=*"},
    {"RLBMCT ", "[RL]13 opt=BMCT:- lv=4"},
    {"RLXY", "[RL]13 opt=XY:- lv=4"},
    {"RLS1+", "[RL]13 opt=S1:- lv=3"},
    {"A*", "[A]1 mark=*"},
    {"U#+", "[U]4 mark=#"},
    {"U?++", "[U]4 mark=?"},
    {"clx#", "[c]15 opt=l:3,x:7 mark=#"},
    {"sm#", "[s]21 opt=m:0 mark=#"},
    // Outside RL a ">" after the options is the future mark, as everywhere.
    {"p>c", "[p]20 lv=4 future= | [c]15 lv=4"},
};
INSTANTIATE_TEST_SUITE_P(Options, TReadItems, testing::ValuesIn(OptionCases));

// What the writer writes and the bare reading rules would misread.
const TReadCase WriterFormCases[] = {
    {"a25", "[a]14 age=25"},
    {"a25$", "[a]14 age=25 paid"},
    {"a007>+", "[a]14 age=007 future=3"},
    {"a+25", "[a]14 lv=3"},
    {"a#25", "[a]14 mark=#"},
    {"a-3", "[a]14 lv=5"},
    {"A25", "[A]1"},
    {"RLCT>S*", "[RL]13 opt=CT:4 fut=S:17 mark=*"},
    {"RLCT>S*$", "[RL]13 opt=CT:4 fut=S:17 mark=* paid"},
    {"A*$+", "[A]1 mark=* paid"},
    {"RL*+$", "[RL]13 mark=*"},
    {"U#$", "[U]4 mark=#"},
    {"RL>BM", "[RL]13 fut=BM:1 lv=4"},
    {"RL>S#", "[RL]13 fut=S:17 mark=#"},
    {"RL>XY", "[RL]13 fut=XY:- lv=4"},
    {"RL>+", "[RL]13 lv=4 future=3"},
    {"RLCT>S$", "[RL]13 opt=CT:4 fut=S:17 lv=4 paid"},
    {"!RLCT", "[RL]13 ! opt=CT:4"},
    {"!RLCT>S", "[RL]13 ! opt=CT:4 fut=S:17"},
    {"!RLBM T", "[RL]13 ! opt=BM:1 | [T]12 lv=4"},
    {"!la1", "[l]19 ! opt=a:0,1:13"},
    {"!clx+", "[c]15 ! opt=l:3,x:7"},
    {"!a25", "[a]14 !"},
};
INSTANTIATE_TEST_SUITE_P(WriterForms, TReadItems, testing::ValuesIn(WriterFormCases));

// A line break separates items whichever form it takes; it is never part of an item.
const TReadCase LineCases[] = {
    {"A\nB", "[A]1 lv=4 | [B]2 lv=4"},
    {"A\r\nB", "[A]1 lv=4 | [B]2 lv=4"},
    {"A\rB", "[A]1 lv=4 | [B]2 lv=4"},
    {"Mat\r\n++", "[M]8 opt=a:0,t:1 lv=4"},
    {"RL\r>S", "[RL]13 lv=4 | [S]11 lv=4"},
    {"!\nD", "[ ]? | [D]3 lv=4"},
};
INSTANTIATE_TEST_SUITE_P(Lines, TReadItems, testing::ValuesIn(LineCases));

TEST(TReadItems, KeysAndCodesReadTheSameInRussian)
{
    const char *input = "QLV+++ A++/+ B? !D U# Gts+ RLCT>S* a25 clx++ iwt++ lmn pdc sm# x";
    EXPECT_EQ(ReadAll(input, TLanguage::Russian), ReadAll(input, TLanguage::English));
}

TEST(ReadKey, TakesTheLongKeysWholeAndOtherwiseOneCharacter)
{
    struct TCase {
        std::string_view text;
        std::size_t pos;
        std::string_view key;
        std::size_t next;
    };
    const TCase cases[] = {
        {"QLV+", 0, "QLV", 3},
        {"QL ", 0, "Q", 1},
        {"RL", 0, "RL", 2},
        {"R+", 0, "R", 1},
        {"!RLa", 1, "RL", 3},
        {"! ", 1, " ", 2},
        {"!Я ", 1, "Я", 3},
        {"!\xF0\x9F\x98\x80 ", 1, "\xF0\x9F\x98\x80", 5},
        {"!\xD0 ", 1, "\xD0", 2},        // cut-off sequence: one byte
        {"!\xC0\xAF ", 1, "\xC0", 2},    // overlong form
        {"!\xED\xA0\x80 ", 1, "\xED", 2}, // surrogate
        {"!\x80\x80", 1, "\x80", 2},     // stray continuation byte
        {"!", 1, "", 1},                 // past the end
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const TKeyRead read = ReadKey(c.text, c.pos);
        EXPECT_EQ(read.Key, c.key);
        EXPECT_EQ(read.Next, c.next);
    }
}

TEST(ReadKey, QuotesAStrayByteAsReplacementCharacter)
{
    EXPECT_EQ(QuotableKey("\xD0"), "\xEF\xBF\xBD");
    EXPECT_EQ(QuotableKey("\xFF"), "\xEF\xBF\xBD");
    EXPECT_EQ(QuotableKey("Я"), "Я");
    EXPECT_EQ(QuotableKey(" "), " ");
}

TEST(ReadLevel, TakesTheFirstSymbolThatFits)
{
    struct TCase {
        std::string_view text;
        std::size_t pos;
        std::optional<int> level;
        std::size_t next;
    };
    const TCase cases[] = {
        {"++++", 0, 0, 4}, {"+++++", 0, 0, 4}, {"+++ ", 0, 1, 3}, {"++ ", 0, 2, 2},
        {"+ ", 0, 3, 1},   {"+-", 0, 3, 1},    {"- ", 0, 5, 1},   {"--", 0, 6, 2},
        {"---", 0, 6, 2},  {" ", 0, 4, 0},     {"/", 0, 4, 0},    {">", 0, 4, 0},
        {"$", 0, 4, 0},    {"A+", 1, 3, 2},    {"x", 0, {}, 0},   {"#", 0, {}, 0},
        {"*", 0, {}, 0},   {"1", 0, {}, 0},    {"A", 1, {}, 1},   {"", 0, {}, 0},
        {"+++", 0, 1, 3},  {"++", 0, 2, 2},    {"+", 0, 3, 1},    {"-", 0, 5, 1},
        {"-+", 0, 5, 1},   {"++--", 0, 2, 2},  {"A++++", 1, 0, 5},
    };
    // At the end of the text, and with more text after the symbol.
    for (const TCase &c : cases) {
        for (std::string_view after : {"", "x", "xyzw"}) {
            const std::string text = std::string(c.text) + std::string(after);
            SCOPED_TRACE(text + " at " + std::to_string(c.pos));
            const TLevelRead read = ReadLevel(text, c.pos);
            EXPECT_EQ(read.Level, c.level);
            EXPECT_EQ(read.Next, c.next);
        }
    }
}

TEST(TCodeScanner, StopsAtTheEndOfATextThatDoesNotEndInASpace)
{
    // Not a joined text: nothing past the end is read, and nothing is read out of bounds.
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    const std::string_view texts[] = {"A", "A+", "A++/", "!", "QL", "RLC", "RL>", "a12", "Mat"};
    for (std::string_view text : texts) {
        SCOPED_TRACE(std::string(text));
        TCodeScanner scanner(reader, text);
        TCodeItem item;
        int count = 0;
        while (scanner.Next(item)) {
            ASSERT_LT(++count, 10);
            EXPECT_LE(item.Text.data() + item.Text.size(), text.data() + text.size());
        }
        EXPECT_GE(count, 1);
    }
}

// A scan with a part limit hands out long items in parts ("…" where a part goes on or comes after
// one), in every stage that can go on without end, and never cuts an occupation code.
TEST(TCodeScanner, LongItemsComeInParts)
{
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    struct TCase {
        std::size_t limit;
        std::string_view text;
        std::string_view parts; // " | " between them
    };
    const TCase cases[] = {
        {2, "Gtajpg ", "[G]5 opt=t:0,a:1… | …5 opt=j:2,p:3… | …5 opt=g:4 lv=4"},
        {2, "Gtaj+ ", "[G]5 opt=t:0,a:1… | …5 opt=j:2 lv=3"},
        {2, "Gta+ ", "[G]5 opt=t:0,a:1 lv=3"},
        {2, "!Gzzz ", "[G]5 ! opt=z:-,z:-… | …5 ! opt=z:-"},
        {2, "A+/+/+>-/-$ ", "[A]1 lv=3,3… | …1 lv=3 future=5,5 paid"},
        {1, "A+/ ", "[A]1 lv=3… | …1 lv=4"},
        {1, "RL*>++/+$ ", "[RL]13 mark=* future=2… | …13 future=3 paid"},
        {3, "a123456> ", "[a]14 age=123… | …14 age=456 future=4"},
        {3, "a123 ", "[a]14 age=123"},
        {3, "RLCTCTCT>BMBMBM* ",
         "[RL]13 opt=CTC:-~… | …13 opt=TCT:- fut=BMB:-~… | …13 fut=MBM:- mark=*"},
        // Only a run longer than the longest code is cut, so a code is never cut.
        {1, "RLCT>BM ", "[RL]13 opt=CT:4 fut=BM:1 lv=4"},
        {1, "RLCTCA ", "[RL]13 opt=CTC:-~… | …13 opt=A:- lv=4"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in parts of " + std::to_string(c.limit));
        TCodeScanner scanner(reader, c.text, 0, TItemParts{c.limit});
        TCodeItem item;
        std::string parts;
        std::size_t end = 0;
        while (scanner.Next(item)) {
            // The parts follow one another without a gap.
            if (item.Continued) {
                EXPECT_EQ(item.Offset, end);
            }
            end = item.Offset + item.Text.size();
            parts += (parts.empty() ? "" : " | ") + Summary(item);
        }
        EXPECT_EQ(parts, c.parts);
        EXPECT_FALSE(scanner.Parts().InItem());
    }
}

TEST(TCodeScanner, ReusedItemIsClearedBetweenItems)
{
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    const std::string_view text = "RLCT>S*$ Mat++>+$ !D x a25 ";
    TCodeScanner scanner(reader, text);
    TCodeItem item;
    std::vector<std::string> summaries;
    while (scanner.Next(item))
        summaries.push_back(Summary(item));
    const std::vector<std::string> expected = {
        "[RL]13 opt=CT:4 fut=S:17 mark=* paid",
        "[M]8 opt=a:0,t:1 lv=2 future=3 paid",
        "[D]3 !",
        "[x]?",
        "[a]14 age=25",
    };
    EXPECT_EQ(summaries, expected);
}

} // namespace
} // namespace qlv
