// Comparing two codes: the verdict of each category, the closeness figure with its rounding, the
// symmetry of it all, the answers in words, and reading the two sides as they come.

#include "answers/code_comparison.h"

#include "answers/code_composition.h"
#include "catalogue/program_texts.h"
#include "answer_sets.h"
#include "fan_text.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

namespace qlv {
namespace {

TCodeComparison Compare(std::string_view first, std::string_view second,
                        std::vector<TCompareNote> *notes = nullptr)
{
    return CompareCodes(first, second, TLanguage::English, [notes](const TCompareNote &note) {
        if (notes)
            notes->push_back(note);
    });
}

int IndexOf(std::string_view key)
{
    return *FindCategory(EnglishCategories, key);
}

TVerdict Swapped(TVerdict verdict)
{
    if (verdict == TVerdict::OnlyFirst)
        return TVerdict::OnlySecond;
    if (verdict == TVerdict::OnlySecond)
        return TVerdict::OnlyFirst;
    return verdict;
}

struct TExpected {
    TVerdict Verdict;
    std::optional<TFraction> Closeness;
};

struct TPair {
    const char *First;
    const char *Second;
    std::map<std::string, TExpected> Verdicts; // by key; every other category: neither
    int Same;
    int BothAnswered;
    std::optional<int> Percent;
};

void PrintTo(const TPair &pair, std::ostream *os)
{
    *os << '"' << pair.First << "\" against \"" << pair.Second << '"';
}

constexpr TFraction One{1, 1};

class TComparisonPairs : public ::testing::TestWithParam<TPair> {};

// Each pair in both orders: the other order swaps "only the first" and "only the second" and
// keeps everything else.
TEST_P(TComparisonPairs, VerdictsAndFigureInBothOrders)
{
    const TPair &pair = GetParam();
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "sides swapped" : "as given");
        const TCodeComparison c =
            swapped ? Compare(pair.Second, pair.First) : Compare(pair.First, pair.Second);
        for (int category = 0; category < CategoryCount; ++category) {
            const std::string key(EnglishCategories[std::size_t(category)].Key);
            const auto expected = pair.Verdicts.find(key);
            const TCategoryComparison &got = c.Categories[std::size_t(category)];
            if (expected == pair.Verdicts.end()) {
                EXPECT_EQ(got.Verdict, TVerdict::Neither) << key;
                continue;
            }
            const TVerdict verdict = swapped ? Swapped(expected->second.Verdict)
                                             : expected->second.Verdict;
            EXPECT_EQ(VerdictName(got.Verdict), VerdictName(verdict)) << key;
            EXPECT_EQ(got.Closeness, expected->second.Closeness) << key;
        }
        EXPECT_EQ(c.Same, pair.Same);
        EXPECT_EQ(c.BothAnswered, pair.BothAnswered);
        EXPECT_EQ(c.Percent, pair.Percent);
    }
}

// Worked out by hand. Levels count from 0 ("++++") to 6 ("--"); a bare key is level 4.
INSTANTIATE_TEST_SUITE_P(
    ByHand, TComparisonPairs,
    ::testing::Values(
        // The two worked examples: (1 + 5/6 + 1/2) / 3 = 7/9, 77.8 %; levels 1, options 1/2.
        TPair{"QLV+++ A++ B+", "QLV+++ A+ B--",
              {{"QLV", {TVerdict::Same, One}},
               {"A", {TVerdict::Close, TFraction{5, 6}}},
               {"B", {TVerdict::Apart, TFraction{1, 2}}}},
              1, 3, 78},
        TPair{"Gtj+", "Gt+", {{"G", {TVerdict::Close, TFraction{3, 4}}}}, 0, 1, 75},
        // Nothing to compare: no text, only one side, or only categories under a modifier.
        TPair{"", "", {}, 0, 0, std::nullopt},
        TPair{"QLV+++ A++", "",
              {{"QLV", {TVerdict::OnlyFirst, {}}}, {"A", {TVerdict::OnlyFirst, {}}}}, 0, 0,
              std::nullopt},
        TPair{"B? !D U#", "B+ D U+",
              {{"B", {TVerdict::NotComparable, {}}},
               {"D", {TVerdict::NotComparable, {}}},
               {"U", {TVerdict::NotComparable, {}}}},
              0, 3, std::nullopt},
        // The same modifier on both sides is the same answer; not comparable counts as answered
        // but stays out of the figure.
        TPair{"QLV+++ B? !D U#", "QLV+++ B? !D U# A+",
              {{"QLV", {TVerdict::Same, One}},
               {"B", {TVerdict::Same, One}},
               {"D", {TVerdict::Same, One}},
               {"U", {TVerdict::Same, One}},
               {"A", {TVerdict::OnlySecond, {}}}},
              4, 4, 100},
        TPair{"QLV++ B? A++", "QLV+ B+ A++",
              {{"QLV", {TVerdict::Close, TFraction{5, 6}}},
               {"B", {TVerdict::NotComparable, {}}},
               {"A", {TVerdict::Same, One}}},
              1, 3, 92},
        // Options kept under "!" make two "!" answers differ.
        TPair{"!RLCT", "!RL", {{"RL", {TVerdict::NotComparable, {}}}}, 0, 1, std::nullopt},
        // A bare key is the neutral answer, not nothing; with no key at all there is nothing.
        TPair{"A+ B", "QLV A", {{"A", {TVerdict::Close, TFraction{5, 6}}},
                                {"B", {TVerdict::OnlyFirst, {}}},
                                {"QLV", {TVerdict::OnlySecond, {}}}},
              0, 1, 83},
        // The mean of several levels: 2.5 against 3.
        TPair{"A++/+", "A+", {{"A", {TVerdict::Close, TFraction{11, 12}}}}, 0, 1, 92},
        // The extremes of the levels, and a level against the same level and more.
        TPair{"A++++", "A--", {{"A", {TVerdict::Apart, TFraction{0, 1}}}}, 0, 1, 0},
        TPair{"A++ F+", "A++/++++ F+/+",
              {{"A", {TVerdict::Close, TFraction{5, 6}}}, {"F", {TVerdict::Same, One}}}, 1, 2, 92},
        // The exact age: five years apart, twenty or more apart, and an age against levels.
        TPair{"a25", "a30", {{"a", {TVerdict::Close, TFraction{3, 4}}}}, 0, 1, 75},
        TPair{"a25", "a45", {{"a", {TVerdict::Apart, TFraction{0, 1}}}}, 0, 1, 0},
        TPair{"a25", "a90", {{"a", {TVerdict::Apart, TFraction{0, 1}}}}, 0, 1, 0},
        TPair{"a25", "a++", {{"a", {TVerdict::Apart, TFraction{0, 1}}}}, 0, 1, 0},
        // The paid mark and the future part are the same or not, and count 0 on one side only.
        TPair{"A++$", "A++", {{"A", {TVerdict::Apart, TFraction{1, 2}}}}, 0, 1, 50},
        TPair{"A++>+$", "A++>-$", {{"A", {TVerdict::Apart, TFraction{2, 3}}}}, 0, 1, 67},
        TPair{"A++>+", "A++", {{"A", {TVerdict::Apart, TFraction{1, 2}}}}, 0, 1, 50},
        // Options: none shared, some shared, and options on one side only ("l" has no levels).
        TPair{"Mat+", "Msd+", {{"M", {TVerdict::Apart, TFraction{1, 2}}}}, 0, 1, 50},
        TPair{"lacijmnprstwxz123456789bdefghklquvy", "la",
              {{"l", {TVerdict::Apart, TFraction{1, 34}}}}, 0, 1, 3},
        TPair{"lacijmnprstwxz123456789bdefghklquvy", "lacijmnprstwxz1234",
              {{"l", {TVerdict::Apart, TFraction{1, 2}}}}, 0, 1, 50},
        TPair{"lmn", "lm", {{"l", {TVerdict::Apart, TFraction{1, 2}}}}, 0, 1, 50},
        // RL: the occupation, the unpaid answer "*" and the future occupation.
        TPair{"RLCT*", "RLCT", {{"RL", {TVerdict::Apart, TFraction{1, 2}}}}, 0, 1, 50},
        TPair{"RLCT>S*", "RLCT>S*", {{"RL", {TVerdict::Same, One}}}, 1, 1, 100},
        TPair{"RLCT>S*", "RLCT*", {{"RL", {TVerdict::Apart, TFraction{2, 3}}}}, 0, 1, 67},
        TPair{"RLCT>S*$", "RLCT>S*", {{"RL", {TVerdict::Close, TFraction{3, 4}}}}, 0, 1, 75},
        // Options written twice or in another order are the same answer.
        TPair{"QLV Mta+", "QLV Maat+",
              {{"M", {TVerdict::Same, One}}, {"QLV", {TVerdict::Same, One}}}, 2, 2, 100},
        // A half rounds up, from the exact fraction: 7 of 8, 87.5 %; 1 of 8, 12.5 %.
        TPair{"QLV+ A+ B+ D+ U+ L+ F+ a25", "QLV+ A+ B+ D+ U+ L+ F+ a++",
              {{"QLV", {TVerdict::Same, One}},
               {"A", {TVerdict::Same, One}},
               {"B", {TVerdict::Same, One}},
               {"D", {TVerdict::Same, One}},
               {"U", {TVerdict::Same, One}},
               {"L", {TVerdict::Same, One}},
               {"F", {TVerdict::Same, One}},
               {"a", {TVerdict::Apart, TFraction{0, 1}}}},
              7, 8, 88},
        TPair{"QLV+ A++++ B++++ D++++ U++++ L++++ F++++ a25",
              "QLV+ A-- B-- D-- U-- L-- F-- a++",
              {{"QLV", {TVerdict::Same, One}},
               {"A", {TVerdict::Apart, TFraction{0, 1}}},
               {"B", {TVerdict::Apart, TFraction{0, 1}}},
               {"D", {TVerdict::Apart, TFraction{0, 1}}},
               {"U", {TVerdict::Apart, TFraction{0, 1}}},
               {"L", {TVerdict::Apart, TFraction{0, 1}}},
               {"F", {TVerdict::Apart, TFraction{0, 1}}},
               {"a", {TVerdict::Apart, TFraction{0, 1}}}},
              1, 8, 13},
        // What could not be read is no answer: the notes' parts are left out on either side.
        TPair{"QLV+++ A++ Mzt+ B+", "Hi! QLV+++ A++ Mt+ B+ QLV++",
              {{"QLV", {TVerdict::Same, One}},
               {"A", {TVerdict::Same, One}},
               {"B", {TVerdict::Same, One}},
               {"M", {TVerdict::Same, One}}},
              4, 4, 100}));

TEST(CompareCodes, TheFigureReadsAsTheSummarySaysInBothLanguages)
{
    const TCodeComparison examples = Compare("QLV+++ A++ B+", "QLV+++ A+ B--");
    EXPECT_EQ(ComparisonSummary(examples, TLanguage::English),
              "1 of 3 categories the same; closeness 78 %");
    EXPECT_EQ(ComparisonSummary(examples, TLanguage::Russian),
              "Одинаковых категорий: 1 из 3; близость 78 %");
    const TCodeComparison nothing = Compare("B?", "B+");
    EXPECT_EQ(ComparisonSummary(nothing, TLanguage::English),
              "0 of 1 categories the same; closeness \u2014");
    EXPECT_EQ(PercentText(std::nullopt), "\u2014");
    EXPECT_EQ(PercentText(100), "100 %");
}

TEST(CompareCodes, EachVerdictHasASymbolAWordAndAName)
{
    const struct {
        TVerdict Verdict;
        const char *Symbol;
        const char *Name;
    } verdicts[] = {
        {TVerdict::Neither, "", "neither"},
        {TVerdict::Same, "=", "same"},
        {TVerdict::Close, "~", "close"},
        {TVerdict::Apart, "<>", "apart"},
        {TVerdict::OnlyFirst, "<", "only_first"},
        {TVerdict::OnlySecond, ">", "only_second"},
        {TVerdict::NotComparable, "?", "not_comparable"},
    };
    std::set<std::string_view> words[2];
    for (const auto &v : verdicts) {
        EXPECT_EQ(VerdictSymbol(v.Verdict), v.Symbol);
        EXPECT_EQ(VerdictName(v.Verdict), v.Name);
        for (const TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            const std::string_view word = VerdictWord(v.Verdict, language);
            EXPECT_EQ(word.empty(), v.Verdict == TVerdict::Neither) << v.Name;
            words[int(language)].insert(word);
        }
    }
    EXPECT_EQ(words[0].size(), std::size(verdicts)) << "a word of its own for each";
    EXPECT_EQ(words[1].size(), std::size(verdicts)) << "a word of its own for each";
    EXPECT_EQ(VerdictWord(TVerdict::OnlyFirst, TLanguage::English), "only the first");
}

// Every code the wizard can write, against itself and against another: the same in every
// category it answers, and the same figure whichever side it stands on.
TEST(CompareCodes, ACodeAgainstItselfIsTheSameAndSwappingSidesOnlySwapsTheColumns)
{
    testsupport::TAnswerSetMaker maker(2929, true);
    for (int round = 0; round < 300; ++round) {
        const std::string first =
            ComposeCode(maker.Make(), EnglishCategories, EnglishOptionLists, LevelSymbols);
        const std::string second =
            ComposeCode(maker.Make(), EnglishCategories, EnglishOptionLists, LevelSymbols);
        const TCodeComparison itself = Compare(first, first);
        for (const TCategoryComparison &c : itself.Categories) {
            ASSERT_TRUE(c.Verdict == TVerdict::Same || c.Verdict == TVerdict::Neither) << first;
            ASSERT_EQ(c.Closeness, c.Verdict == TVerdict::Same ? std::optional(One) : std::nullopt);
        }
        ASSERT_EQ(itself.Same, itself.BothAnswered);
        ASSERT_EQ(itself.Percent, itself.Same > 0 ? std::optional(100) : std::nullopt) << first;

        const TCodeComparison there = Compare(first, second);
        const TCodeComparison back = Compare(second, first);
        for (int category = 0; category < CategoryCount; ++category) {
            const TCategoryComparison &a = there.Categories[std::size_t(category)];
            const TCategoryComparison &b = back.Categories[std::size_t(category)];
            ASSERT_EQ(a.Verdict, Swapped(b.Verdict)) << first << "\n" << second;
            ASSERT_EQ(a.Closeness, b.Closeness) << first << "\n" << second;
            if (a.Closeness) {
                ASSERT_GE(a.Closeness->Numerator, 0);
                ASSERT_LE(a.Closeness->Numerator, a.Closeness->Denominator);
            }
        }
        ASSERT_EQ(there.Same, back.Same);
        ASSERT_EQ(there.BothAnswered, back.BothAnswered);
        ASSERT_EQ(there.Percent, back.Percent);
        if (there.Percent) {
            ASSERT_GE(*there.Percent, 0);
            ASSERT_LE(*there.Percent, 100);
        }
    }
}

TEST(AnswerInWords, TheTextsOfLevelsOptionsAndMarksInOrder)
{
    const auto words = [](std::string_view code, std::string_view key, TLanguage language) {
        const TAnswerRecords records = AnswersFromCode(code, language, {});
        const int category = IndexOf(key);
        return AnswerInWords(category, records[std::size_t(category)], language);
    };
    const auto &en = EnglishCategories;
    const auto &ru = RussianCategories;
    const int a = IndexOf("A");
    const int rl = RealLifeCategory;
    const auto occupation = [](TLanguage language, std::string_view code) {
        for (const TOption &option : OptionListsOf(language)[OccupationsList]) {
            if (option.Code == code)
                return std::string(option.Text);
        }
        return std::string("no such code");
    };
    const std::string dot = " \u00B7 ";
    const struct {
        const char *Code;
        const char *Key;
        TLanguage Language;
        std::string Words;
    } cases[] = {
        {"A++", "A", TLanguage::English, std::string(en[a].Answers[2])},
        {"A++/+$", "A", TLanguage::English,
         std::string(en[a].Answers[2]) + dot + std::string(en[a].Answers[3]) + dot
             + "I make money off of it"},
        {"A", "A", TLanguage::English, std::string(en[a].Answers[NeutralLevel])},
        {"A++>-", "A", TLanguage::Russian,
         std::string(ru[a].Answers[2]) + dot + "А в будущем это будет по-другому..." + dot
             + std::string(ru[a].Answers[5])},
        {"RLCT>S*", "RL", TLanguage::English,
         occupation(TLanguage::English, "CT") + dot + std::string(en[rl].Answers[0]) + dot
             + "But it will be different in the nearest future..." + dot
             + occupation(TLanguage::English, "S")},
        {"a25", "a", TLanguage::English, "Exact age: 25"},
        {"a25", "a", TLanguage::Russian, "Точный возраст: 25"},
        {"B?", "B", TLanguage::English,
         "I haven't decided whether or not I fit into this category"},
        {"U#", "U", TLanguage::English, "I want to keep the information personal"},
        {"!RLCT", "RL", TLanguage::English,
         occupation(TLanguage::English, "CT") + dot
             + "I don't want to participate in this category."},
        {"QLV", "A", TLanguage::English, ""},
        {"l", "l", TLanguage::English, ""},
    };
    testsupport::TCp1251Converter converter;
    ASSERT_TRUE(converter.IsOpen());
    for (const auto &c : cases) {
        const std::string got = words(c.Code, c.Key, c.Language);
        EXPECT_EQ(got, c.Words) << c.Code;
        EXPECT_TRUE(converter.Converts(got)) << c.Code << ": no Windows-1251 form";
    }
    // The symbols and the summary are Windows-1251 too, the dash where there is no figure included.
    const std::string noFigure = ComparisonSummary(Compare("B?", "B+"), TLanguage::Russian);
    for (const std::string_view text : {VerdictSymbol(TVerdict::Apart), std::string_view(noFigure)})
        EXPECT_TRUE(converter.Converts(text)) << text;
}

// The notes of each side name it and stand where they are in that side's own text; a note that
// reading the side alone gives comes the same way here.
TEST(CompareCodes, NotesNameTheirSideAndTheirPlaceInIt)
{
    std::vector<TCompareNote> notes;
    Compare("Hi, my code:\nQLV+++ Mzt+ B+", "QLV+ D+ Bz U+\nA+ A-", &notes);
    std::vector<std::string> shown;
    for (const TCompareNote &note : notes) {
        std::string line;
        AppendCompareNote(line, note, note.Note.Position, TLanguage::English);
        shown.push_back(line);
    }
    const std::vector<std::string> expected{
        "1:1: First code: Text before the code was left out: \"Hi, my code:\"",
        "2:9: First code: Unknown option name: \"z\"",
        "1:10: Second code: Unknown section name: \"z\"",
        "2:4: Second code: Category given again: \"A\"",
    };
    EXPECT_EQ(shown, expected);

    std::vector<TCompareNote> russianNotes;
    CompareCodes("", "A+ A-", TLanguage::Russian,
                 [&](const TCompareNote &note) { russianNotes.push_back(note); });
    ASSERT_EQ(russianNotes.size(), 1u);
    std::string russian;
    AppendCompareNote(russian, russianNotes[0], {5, 6}, TLanguage::Russian);
    EXPECT_EQ(russian, "5:6: Второй код: Категория указана повторно: \"A\"");
}

// Read as they come, in pieces of any size, the sides give the records, notes and comparison of
// reading each whole; the line count of the first is what qlvcode-cli counts on from.
TEST(CodeComparer, PiecesOfAnySizeReadAsTheWholeTexts)
{
    testsupport::TFanTextMaker maker(777);
    for (int round = 0; round < 100; ++round) {
        std::string first, second;
        maker.AppendPost(first);
        maker.AppendPost(second);
        std::vector<TCompareNote> wholeNotes;
        TAnswerRecords wholeFirst{}, wholeSecond{};
        const TCodeComparison whole =
            CompareCodes(first, second, TLanguage::Russian,
                         [&](const TCompareNote &n) { wholeNotes.push_back(n); }, &wholeFirst,
                         &wholeSecond);
        ASSERT_EQ(wholeFirst, AnswersFromCode(first, TLanguage::Russian, {}));
        ASSERT_EQ(wholeSecond, AnswersFromCode(second, TLanguage::Russian, {}));

        std::vector<TCompareNote> pieceNotes;
        TCodeComparer comparer(TLanguage::Russian,
                               [&](const TCompareNote &n) { pieceNotes.push_back(n); });
        const std::size_t size = 1 + std::size_t(round % 7);
        for (std::size_t pos = 0; pos < first.size(); pos += size)
            comparer.Append(std::string_view(first).substr(pos, size));
        comparer.EndFirst();
        for (std::size_t pos = 0; pos < second.size(); pos += size)
            comparer.Append(std::string_view(second).substr(pos, size));
        const TCodeComparison pieces = comparer.Finish();

        ASSERT_EQ(comparer.Records(TCompareSide::First), wholeFirst);
        ASSERT_EQ(comparer.Records(TCompareSide::Second), wholeSecond);
        ASSERT_EQ(pieces.Percent, whole.Percent);
        ASSERT_EQ(pieceNotes.size(), wholeNotes.size());
        for (std::size_t k = 0; k < wholeNotes.size(); ++k) {
            ASSERT_EQ(pieceNotes[k].Side, wholeNotes[k].Side);
            ASSERT_EQ(pieceNotes[k].Note.Position, wholeNotes[k].Note.Position);
            ASSERT_EQ(pieceNotes[k].Note.Message, wholeNotes[k].Note.Message);
        }
    }
}

TEST(CodeComparer, CountsTheLinesOfTheFirstSide)
{
    const struct {
        const char *Text;
        std::uint64_t Lines;
    } cases[] = {
        {"", 0}, {"A+", 1}, {"A+\n", 1}, {"\n", 1}, {"A+\r\nB+", 2}, {"A+\n\n", 2},
        {"A+\u2028B+\rD+", 3},
    };
    for (const auto &c : cases) {
        TCodeComparer comparer(TLanguage::English, {});
        comparer.Append(c.Text);
        comparer.EndFirst();
        EXPECT_EQ(comparer.FirstLineCount(), c.Lines) << c.Text;
        comparer.Finish();
    }
}

} // namespace
} // namespace qlv
