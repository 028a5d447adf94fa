#include "description/description.h"

#include "example_code.h"
#include "fan_text.h"

#include "catalogue/program_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qlv {
namespace {

constexpr int A = 1, B = 2, D = 3, U = 4, F = 7, M = 8, T = 12, RL = 13, Age = 14, l = 19;

// The decoder's fixed texts, written out here rather than taken from the code under test.
struct TFixedTexts {
    std::string unknownSection, unknownOption, notParticipating, privateText, undecided, future,
        paid, exactAge;
};

const TFixedTexts English{
    "Unknown section name: ",
    "Unknown option name: ",
    "I don't want to participate in this category.",
    "I want to keep the information personal",
    "I haven't decided whether or not I fit into this category",
    "But it will be different in the nearest future...",
    "I make money off of it",
    "Exact age: ",
};

const TFixedTexts Russian{
    "Неизвестное имя секции: ",
    "Неизвестное имя опции: ",
    "В этом вопросе я не участвую, мне это безразлично",
    "Я хочу сохранить информацию об этом в секрете",
    "Не знаю, еще не решил(а)",
    "А в будущем это будет по-другому...",
    "На этом я делаю деньги",
    "Точный возраст: ",
};

const std::string Separator(56, '_');

// Splits the output into its lines; every line must end with a line feed.
std::vector<std::string> Lines(const std::string &out)
{
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < out.size()) {
        const std::size_t end = out.find('\n', begin);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line has no line feed: " << out.substr(begin);
            break;
        }
        lines.push_back(out.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

// The expected lines are spelled with the catalogue's texts of one language.
class TExpect {
public:
    explicit TExpect(TLanguage language)
        : m_categories(CategoriesOf(language))
        , m_lists(OptionListsOf(language))
        , fixed(language == TLanguage::English ? English : Russian)
    {
    }

    std::string Question(int category) const { return std::string(m_categories[category].Question); }
    std::string Answer(int category, int level) const
    {
        return "\t" + std::string(m_categories[category].Answers[level]);
    }
    std::string Option(int category, int slot) const
    {
        return std::string(m_lists[*OptionListOf(category)][slot].Text);
    }
    std::string Unpaid() const { return std::string(m_categories[RL].Answers[0]); }
    std::string UnknownSection(const std::string &key) const
    {
        return fixed.unknownSection + "\"" + key + "\"";
    }
    std::string UnknownOption(const std::string &code) const
    {
        return fixed.unknownOption + "\"" + code + "\"";
    }

private:
    const TCategories &m_categories;
    const TOptionLists &m_lists;

public:
    const TFixedTexts &fixed;
};

std::vector<std::string> Describe(std::string_view input, TLanguage language = TLanguage::English)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    std::string out;
    describer.Describe(JoinLines(input), out);
    return Lines(out);
}

std::vector<std::string> WorkedExample(TLanguage language)
{
    const TExpect e(language);
    return {
        e.Question(A),
        "",
        e.Answer(A, 2),
        e.Answer(A, 5),
        "",
        e.fixed.future,
        "",
        e.Answer(A, 3),
        "",
        e.fixed.paid,
        Separator,
        "",
        e.Question(D),
        "",
        "\t" + e.fixed.notParticipating,
        Separator,
        "",
        e.Question(M),
        "",
        e.Option(M, 0), // a
        e.Option(M, 1), // t
        "",
        e.fixed.undecided,
        e.UnknownSection("x"),
        Separator,
        "",
        e.Question(RL),
        "",
        e.Option(RL, 1), // BM
        "",
        e.Unpaid(),
    };
}

class TDescriptionInBothLanguages : public testing::TestWithParam<TLanguage> {};

TEST_P(TDescriptionInBothLanguages, WorkedExampleLineForLine)
{
    const std::vector<std::string> lines = Describe("A++/->+$ !D Mat? x RLBM*", GetParam());
    const std::vector<std::string> expected = WorkedExample(GetParam());
    ASSERT_EQ(lines.size(), 31u);
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
}

TEST_P(TDescriptionInBothLanguages, WriterFormsAndMarks)
{
    const TExpect e(GetParam());
    const std::string na = "\t" + e.fixed.notParticipating;
    EXPECT_EQ(Describe("a25$", GetParam()),
              (std::vector<std::string>{e.Question(Age), "", "\t" + e.fixed.exactAge + "25", "",
                                        e.fixed.paid}));
    EXPECT_EQ(Describe("RLCT>S*", GetParam()),
              (std::vector<std::string>{e.Question(RL), "", e.Option(RL, 4), "", e.fixed.future, "",
                                        e.Option(RL, 17), "", e.Unpaid()}));
    EXPECT_EQ(Describe("RLCT*$", GetParam()),
              (std::vector<std::string>{e.Question(RL), "", e.Option(RL, 4), "", e.Unpaid(), "",
                                        e.fixed.paid}));
    EXPECT_EQ(Describe("!RLCT>XY", GetParam()), (std::vector<std::string>{e.Question(RL), "", na}));
    EXPECT_EQ(Describe("U# B?", GetParam()),
              (std::vector<std::string>{e.Question(U), "", e.fixed.privateText, Separator, "",
                                        e.Question(B), "", e.fixed.undecided}));
    EXPECT_EQ(Describe("x", GetParam()), (std::vector<std::string>{e.UnknownSection("x")}));
    EXPECT_EQ(Describe("RLXY", GetParam()),
              (std::vector<std::string>{e.Question(RL), "", e.UnknownOption("Y"), "", "\t"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, TDescriptionInBothLanguages,
                         testing::Values(TLanguage::English, TLanguage::Russian),
                         [](const auto &info) {
                             return info.param == TLanguage::English ? "English" : "Russian";
                         });

struct TShapeCase {
    const char *name;
    const char *input;
    std::vector<std::string> (*expected)(const TExpect &);
};

void PrintTo(const TShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class TDescriptionShape : public testing::TestWithParam<TShapeCase> {};

TEST_P(TDescriptionShape, WritesTheLines)
{
    const TExpect e(TLanguage::English);
    EXPECT_EQ(Describe(GetParam().input), GetParam().expected(e));
}

const TShapeCase ShapeCases[] = {
    {"EmptyInput", "", [](const TExpect &) { return std::vector<std::string>{}; }},
    {"NoItem", "+-/ 12 $#\n", [](const TExpect &) { return std::vector<std::string>{}; }},
    {"RealLifeAlone", "RL",
     [](const TExpect &e) { return std::vector<std::string>{e.Question(RL), "", "", "\t"}; }},
    {"LikesAlone", "l",
     [](const TExpect &e) { return std::vector<std::string>{e.Question(l), "", "", "\t"}; }},
    {"UnpaidMarkAfterAnyKey", "A*",
     [](const TExpect &e) { return std::vector<std::string>{e.Question(A), "", e.Unpaid()}; }},
    {"LetterIsNoLevel", "DX+",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(D), "", e.UnknownSection("X")};
     }},
    {"UnknownOccupationQuotesLastCharacter", "RLBMCT ",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(RL), "", e.UnknownOption("T"), "", "\t"};
     }},
    {"UnknownFirstItemThenSeparator", "x A",
     [](const TExpect &e) {
         return std::vector<std::string>{e.UnknownSection("x"), Separator, "", e.Question(A), "",
                                         e.Answer(A, 4)};
     }},
    {"UnknownItemsHaveNoSeparator", "A x y",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(A), "", e.Answer(A, 4), e.UnknownSection("x"),
                                         e.UnknownSection("y")};
     }},
    {"SameKeyTwice", "A+ A-",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(A), "", e.Answer(A, 3), Separator, "",
                                         e.Question(A), "", e.Answer(A, 5)};
     }},
    {"LinesDecodeAsIfSpaces", "A+\r\nB\rD-\n",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(A), "", e.Answer(A, 3), Separator, "",
                                         e.Question(B), "", e.Answer(B, 4), Separator, "",
                                         e.Question(D), "", e.Answer(D, 5)};
     }},
    {"FutureLevelFour", "F++>",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(F), "", e.Answer(F, 2), "", e.fixed.future, "",
                                         e.Answer(F, 4)};
     }},
    {"FutureMarkWithoutLevel", "F>x",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(F), "", e.Answer(F, 4), "", e.fixed.future, "",
                                         e.UnknownSection("x")};
     }},
    {"SharedCodeReadsFirstSlot", "Ti ",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(T), "", e.Option(T, 5), "", e.Answer(T, 4)};
     }},
    {"FutureOccupationWithoutPresentOne", "RL>XY",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(RL), "", "", e.fixed.future, "",
                                         e.UnknownOption("Y"), "", "\t"};
     }},
    {"OptionsUnderNotParticipatingAreDropped", "!la1 !Mzz",
     [](const TExpect &e) {
         return std::vector<std::string>{e.Question(l), "", "\t" + e.fixed.notParticipating,
                                         Separator, "", e.Question(M), "",
                                         "\t" + e.fixed.notParticipating};
     }},
    {"NoAgeOutsideTheAgeCategory", "A25",
     [](const TExpect &e) { return std::vector<std::string>{e.Question(A), ""}; }},
    {"NotParticipatingBeforeASpace", "! ",
     [](const TExpect &e) { return std::vector<std::string>{e.UnknownSection(" ")}; }},
    {"WholeCharacterAfterMark", "!Я+",
     [](const TExpect &e) { return std::vector<std::string>{e.UnknownSection("Я")}; }},
    {"StrayByteQuotedAsReplacement", "!\xD0!\xFF",
     [](const TExpect &e) {
         return std::vector<std::string>{e.UnknownSection("\xEF\xBF\xBD"),
                                         e.UnknownSection("\xEF\xBF\xBD")};
     }},
    // A terminal must not act on a quoted key, nor may a window lose it.
    {"ControlAndInvisibleKeysShownVisibly", "!\x1B !\t !\x7F !\xE2\x80\xAE !\xCC\x81 !\xC2\x9B",
     [](const TExpect &e) {
         return std::vector<std::string>{e.UnknownSection("\xE2\x90\x9B"),
                                         e.UnknownSection("\xE2\x90\x89"),
                                         e.UnknownSection("\xE2\x90\xA1"),
                                         e.UnknownSection("U+202E"), e.UnknownSection("U+0301"),
                                         e.UnknownSection("U+009B")};
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, TDescriptionShape, testing::ValuesIn(ShapeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TCodeDescriber, DescribingLineByLineEqualsDescribingTheWhole)
{
    const std::vector<std::string> lines = {"x", "A++/->+$ !", "D Mat?", "", "!", "RLBM*", "a25 !Я"};
    std::string input;
    for (const std::string &line : lines)
        input += line + "\r\n";

    TCodeDescriber whole(EnglishCategories, EnglishOptionLists, TLanguage::English);
    std::string wholeOut;
    whole.Describe(JoinLines(input), wholeOut);

    TCodeDescriber pieces(EnglishCategories, EnglishOptionLists, TLanguage::English);
    EXPECT_FALSE(pieces.HasWrittenLine());
    std::string piecesOut;
    pieces.Describe("x ", piecesOut);
    EXPECT_TRUE(pieces.HasWrittenLine()); // a message line counts
    for (std::size_t k = 1; k < lines.size(); ++k)
        pieces.Describe(lines[k] + " ", piecesOut);
    EXPECT_EQ(piecesOut, wholeOut);
}

// Describing appends: whatever the output held before stays, and a long description (megabytes,
// past any step an output may grow by) is the same whatever came before it, and the same under the
// window's limit and with its map.
TEST(TCodeDescriber, LongDescriptionIsTheSameWhateverTheOutputHeld)
{
    const std::string joined = JoinLines(testsupport::FanText(256 * 1024, 7));
    const std::string before[] = {"", "x\n", std::string(40000, 'y')};
    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        TCodeDescriber first(CategoriesOf(language), OptionListsOf(language), language);
        std::string alone;
        first.Describe(joined, alone);
        ASSERT_GT(alone.size(), 4u * 1024 * 1024);
        for (const std::string &held : before) {
            SCOPED_TRACE(held.size());
            TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
            std::string out = held;
            describer.Describe(joined, out);
            EXPECT_TRUE(out.starts_with(held));
            EXPECT_TRUE(out.substr(held.size()) == alone) << "the descriptions differ";
        }
        TCodeDescriber window(CategoriesOf(language), OptionListsOf(language), language);
        TDescriptionMap map;
        window.SetLimit(WindowDescriptionLimit);
        window.SetMap(&map);
        std::string out;
        window.Describe(joined, out);
        EXPECT_FALSE(window.HasStopped());
        EXPECT_TRUE(out == alone) << "the window's description differs";
    }
}

// A describer of a catalogue other than the program's two halves reads its keys and writes its
// texts, not those of the half of its language.
TEST(TCodeDescriber, AnotherCatalogueIsReadAndWrittenWithItsOwnTexts)
{
    TCategories categories = EnglishCategories;
    categories[A].Key = "Y";
    categories[A].Question = "Which question of its own?";
    TCodeDescriber describer(categories, EnglishOptionLists, TLanguage::English);
    std::string out;
    describer.Describe(JoinLines("Y++ A"), out);
    const TExpect e(TLanguage::English);
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"Which question of its own?", "", e.Answer(A, 2),
                                                    e.UnknownSection("A")}));
}

TEST(TCodeDescriber, ProblemsAreExactlyTheMessageLinesOfTheDescription)
{
    const char *inputs[] = {
        "x Mz RLXY !Mz RL>QQ A !Я",
        "A++/->+$ !D Mat? x RLBM*",
        "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# RLCT>S* a25",
        "",
    };
    for (const char *input : inputs) {
        SCOPED_TRACE(input);
        TCodeDescriber describer(EnglishCategories, EnglishOptionLists, TLanguage::English);
        std::string problems;
        describer.DescribeProblems(JoinLines(input), problems);
        EXPECT_FALSE(describer.HasWrittenLine());

        std::vector<std::string> messages;
        for (const std::string &line : Describe(input)) {
            if (line.starts_with(English.unknownSection) || line.starts_with(English.unknownOption))
                messages.push_back(line);
        }
        EXPECT_EQ(Lines(problems), messages);
        EXPECT_EQ(describer.ProblemCount(), messages.size());
    }

    TCodeDescriber describer(EnglishCategories, EnglishOptionLists, TLanguage::English);
    std::string problems;
    describer.DescribeProblems(JoinLines("x Mz RLXY !Mz RL>QQ A"), problems);
    const TExpect e(TLanguage::English);
    EXPECT_EQ(Lines(problems),
              (std::vector<std::string>{e.UnknownSection("x"), e.UnknownOption("z"),
                                        e.UnknownOption("Y"), e.UnknownOption("Q")}));
}

TEST(TCodeDescriber, OutputIsValidUtf8WhateverTheInput)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, 3);
    const std::string_view pieces[] = {"!", "RL", "a", "Я", " "};
    for (int round = 0; round < 300; ++round) {
        std::string input;
        for (int k = 0; k < 40; ++k) {
            if (pick(random) == 0)
                input += pieces[byte(random) % 5];
            else
                input += static_cast<char>(byte(random));
        }
        for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
            std::string out;
            describer.Describe(JoinLines(input), out);
            for (std::size_t pos = 0; pos < out.size();) {
                const std::size_t length = Utf8CharacterLength(out, pos);
                ASSERT_NE(length, 0u) << "invalid byte at " << pos << " for input #" << round;
                pos += length;
            }
        }
    }
}

TEST(JoinLines, EveryLogicalLineIsFollowedByOneSpace)
{
    struct TCase {
        std::string_view input;
        std::string_view joined;
    };
    const TCase cases[] = {
        {"", ""},
        {"A", "A "},
        {"A\n", "A "},
        {"A\r\n", "A "},
        {"A\r", "A "},
        {"\n", " "},
        {"A\n\n", "A  "},
        {"A\r\r\n", "A  "},
        {"A\n\r", "A  "},
        {"A\r\nB\rC\nD", "A B C D "},
        {"a b\tc", "a b\tc "},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
        EXPECT_EQ(JoinLines(c.input), c.joined);
    }
}

} // namespace
} // namespace qlv

namespace qlv {
namespace {

// The map links each item to its lines and each message to what it is about.
TEST(DescriptionMap, ItemsAndMessagesKnowTheirCharactersAndLines)
{
    const std::string joined = JoinLines("A++ x\nMz RLBMCT !Q");
    TCodeDescriber describer(EnglishCategories, EnglishOptionLists, TLanguage::English);
    TDescriptionMap map;
    describer.SetMap(&map);
    std::string out;
    describer.Describe(joined, out);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        lines.push_back(std::string_view(out).substr(start, end - start));
        start = end + 1;
    }

    const auto text = [&](std::uint64_t offset, std::uint64_t length) {
        return joined.substr(offset, length);
    };
    ASSERT_EQ(map.Items.size(), 5u);
    EXPECT_EQ(text(map.Items[0].Offset, map.Items[0].Length), "A++");
    EXPECT_EQ(text(map.Items[1].Offset, map.Items[1].Length), "x");
    EXPECT_EQ(text(map.Items[2].Offset, map.Items[2].Length), "Mz");
    EXPECT_EQ(text(map.Items[3].Offset, map.Items[3].Length), "RLBMCT");
    EXPECT_EQ(text(map.Items[4].Offset, map.Items[4].Length), "!Q");
    // Every line but the separators and the empty lines after them belongs to exactly one item.
    std::vector<int> owner(lines.size(), -1);
    for (std::size_t k = 0; k < map.Items.size(); ++k) {
        for (std::size_t line = map.Items[k].FirstLine;
             line < map.Items[k].FirstLine + map.Items[k].LineCount; ++line) {
            ASSERT_LT(line, lines.size());
            EXPECT_EQ(owner[line], -1) << line;
            owner[line] = static_cast<int>(k);
        }
    }
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (owner[line] < 0) {
            EXPECT_TRUE(lines[line] == SeparatorLine || lines[line].empty()) << line;
        }
    }
    EXPECT_EQ(lines[map.Items[0].FirstLine], EnglishCategories[1].Question);
    EXPECT_EQ(lines[map.Items[2].FirstLine], EnglishCategories[8].Question);

    ASSERT_EQ(map.Messages.size(), 4u);
    const struct {
        const char *part;
        const char *line;
    } expected[] = {{"x", "Unknown section name: \"x\""},
                    {"z", "Unknown option name: \"z\""},
                    {"BMCT", "Unknown option name: \"T\""},
                    {"Q", "Unknown section name: \"Q\""}};
    for (std::size_t k = 0; k < map.Messages.size(); ++k) {
        EXPECT_EQ(text(map.Messages[k].Offset, map.Messages[k].Length), expected[k].part);
        EXPECT_EQ(lines[map.Messages[k].Line], expected[k].line);
    }
}

std::string Times(std::string_view part, int count)
{
    std::string text;
    for (int k = 0; k < count; ++k)
        text += part;
    return text;
}

struct TMapCase {
    const char *name;
    std::string input;
    TLanguage language = TLanguage::English;
    std::size_t partLimit = TItemParts{}.Limit;
    TDescriptionLimit limit{};
};

void PrintTo(const TMapCase &c, std::ostream *os)
{
    *os << c.name;
}

class TDescriptionMapCases : public testing::TestWithParam<TMapCase> {};

// Wherever the messages stand (thousands in one item, in each stage an item is read in parts in,
// after items of thousands of lines, past a limit), every message line is in the map once, at its
// line, with the characters it quotes, and every item has the lines that follow its head.
TEST_P(TDescriptionMapCases, EveryMessageAndItemHasItsLines)
{
    const TMapCase &c = GetParam();
    const std::string joined = JoinLines(c.input);
    TCodeDescriber describer(CategoriesOf(c.language), OptionListsOf(c.language), c.language);
    describer.SetPartLimit(c.partLimit);
    if (c.limit.Lines != TDescriptionLimit{}.Lines || c.limit.Bytes != TDescriptionLimit{}.Bytes)
        describer.SetLimit(c.limit);
    TDescriptionMap map;
    describer.SetMap(&map);
    std::string out;
    describer.Describe(joined, out);
    const std::vector<std::string> lines = Lines(out);
    const TExpect e(c.language);

    std::size_t messageLines = 0;
    for (const std::string &line : lines) {
        if (line.starts_with(e.fixed.unknownSection) || line.starts_with(e.fixed.unknownOption))
            ++messageLines;
    }
    ASSERT_GT(messageLines, 0u);
    ASSERT_EQ(map.Messages.size(), messageLines);
    for (std::size_t k = 0; k < map.Messages.size(); ++k) {
        const TDescriptionMap::TMessage &message = map.Messages[k];
        SCOPED_TRACE("message " + std::to_string(k));
        ASSERT_LT(message.Line, lines.size());
        const std::string part(joined.substr(message.Offset, message.Length));
        const std::string &line = lines[message.Line];
        if (line.starts_with(e.fixed.unknownSection))
            EXPECT_EQ(line, e.UnknownSection(part));
        else
            EXPECT_EQ(line, e.UnknownOption(part.substr(part.size() - 1)));
    }

    std::vector<bool> owned(lines.size(), false);
    for (const TDescriptionMap::TItem &item : map.Items) {
        ASSERT_LE(item.FirstLine + item.LineCount, lines.size());
        // Its first line is its question, or the message about its unknown key.
        const std::string_view itemText = std::string_view(joined).substr(item.Offset, item.Length);
        const std::string_view key = ReadKey(itemText, itemText.starts_with('!') ? 1 : 0).Key;
        const auto category = FindCategory(CategoriesOf(c.language), key);
        EXPECT_EQ(lines[item.FirstLine], category ? e.Question(*category)
                                                  : e.UnknownSection(std::string(QuotableKey(key))));
        for (std::size_t line = item.FirstLine; line < item.FirstLine + item.LineCount; ++line) {
            EXPECT_FALSE(owned[line]) << "line " << line << " in two items";
            owned[line] = true;
        }
    }
    const std::size_t notice = describer.HasStopped() ? 3 : 0;
    for (std::size_t line = 0; line + notice < lines.size(); ++line) {
        if (!owned[line]) {
            EXPECT_TRUE(lines[line] == Separator || lines[line].empty()) << line << ": " << lines[line];
        }
    }
    if (describer.HasStopped()) {
        EXPECT_EQ(lines.back(), Texts::LimitNotice.In(c.language));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TDescriptionMapCases,
    testing::Values(
        TMapCase{"ManyUnknownOptionsInOneItem", "QLV+++ M" + Times("z", 5000)},
        TMapCase{"ManyUnknownOptionsInRussian", "QLV+++ M" + Times("z", 5000), TLanguage::Russian},
        TMapCase{"ManyUnknownOptionsInParts", "QLV+++ M" + Times("z", 5000), TLanguage::English, 7},
        TMapCase{"UnknownAmongKnownOptions", Times("Mzatzqz+ Gqtz++ cxyz ", 300)},
        TMapCase{"UnknownKeysInARow", Times("xyzwKJ!Q", 400) + " A+"},
        TMapCase{"OccupationsInParts",
                 "RL" + Times("CT", 50) + ">" + Times("XY", 40) + "* RLBMCT RLCT>S", TLanguage::English,
                 3},
        TMapCase{"AfterItemsOfManyLines",
                 "A" + Times("+/", 2000) + " a" + Times("1", 3000) + " Mz RLQ x", TLanguage::English,
                 100},
        TMapCase{"UnderALimitThatStopsInsideTheItem", "QLV+++ M" + Times("z", 5000),
                 TLanguage::English, 100, {1000, TDescriptionLimit{}.Bytes}},
        TMapCase{"TheWholeStringAndItsNeighbours",
                 "x " + std::string(testsupport::WholeString) + " Mz RLBMCT !Q\nA++ Я"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qlv

namespace qlv {
namespace {

// Texts with long runs without a space, read the way qlvcode-cli reads a stream: whatever ends
// after a space at once, and the part of the rest that more text cannot change whenever more than
// `settleAt` bytes are held, with items read in parts of `partLimit` options, levels or digits.
// The description must be the one of the whole text read whole, wherever the pieces, the settling
// and the parts fall.
TEST(DescribeSettled, StreamedTextWithoutSpacesIsDescribedAsTheWhole)
{
    std::mt19937 random(8080);
    for (int round = 0; round < 300; ++round) {
        const std::string input = testsupport::RunsWithoutSpaces(random, 120);
        SCOPED_TRACE(testing::PrintToString(input));
        for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            TCodeDescriber whole(CategoriesOf(language), OptionListsOf(language), language);
            std::string wholeOut;
            whole.Describe(JoinLines(input), wholeOut);
            const std::size_t partLimit = std::uniform_int_distribution<std::size_t>(1, 6)(random);

            TCodeDescriber streamed(CategoriesOf(language), OptionListsOf(language), language);
            streamed.SetPartLimit(partLimit);
            std::string out;
            TJoinedTextBuffer buffer;
            const std::size_t settleAt = std::uniform_int_distribution<std::size_t>(0, 12)(random);
            TSettlingFeed feed(settleAt);
            testsupport::FeedInPieces(input, buffer, random, 9, [&] {
                feed.Take(
                    buffer,
                    [&](const TJoinedTextBuffer &joined) { streamed.Describe(joined.Readable(), out); },
                    [&](const TJoinedTextBuffer &joined) {
                        return streamed.DescribeSettled(joined.Held(), out);
                    });
            });
            ASSERT_EQ(out, wholeOut)
                << "settling after " << settleAt << " bytes, parts of " << partLimit;
        }
    }
}

// Items too long to be held whole are described in parts, every stage of an item cut every few
// characters: the lines are those of the whole items, described at once or as a stream.
TEST(DescribeSettled, ItemsDescribedInPartsGiveTheLinesOfWholeItems)
{
    std::mt19937 random(9090);
    for (const std::string &input : testsupport::LongItems()) {
        SCOPED_TRACE(input);
        for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            TCodeDescriber whole(CategoriesOf(language), OptionListsOf(language), language);
            std::string wholeOut;
            whole.Describe(JoinLines(input), wholeOut);
            for (std::size_t partLimit = 1; partLimit <= 5; ++partLimit) {
                TCodeDescriber atOnce(CategoriesOf(language), OptionListsOf(language), language);
                atOnce.SetPartLimit(partLimit);
                std::string out;
                atOnce.Describe(JoinLines(input), out);
                ASSERT_EQ(out, wholeOut) << "parts of " << partLimit;

                TCodeDescriber streamed(CategoriesOf(language), OptionListsOf(language), language);
                streamed.SetPartLimit(partLimit);
                out.clear();
                TJoinedTextBuffer buffer;
                TSettlingFeed feed(partLimit);
                testsupport::FeedInPieces(input, buffer, random, 9, [&] {
                    feed.Take(
                        buffer,
                        [&](const TJoinedTextBuffer &joined) {
                            streamed.Describe(joined.Readable(), out);
                        },
                        [&](const TJoinedTextBuffer &joined) {
                            return streamed.DescribeSettled(joined.Held(), out);
                        });
                });
                ASSERT_EQ(out, wholeOut) << "streamed in parts of " << partLimit;
            }
        }
    }
}

} // namespace
} // namespace qlv
