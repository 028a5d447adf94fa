// Whatever the wizard can put into the answer records, the reader gets back from the composed code.

#include "answer_sets.h"
#include "example_code.h"
#include "fan_text.h"

#include "grammar/code_grammar.h"
#include "description/description.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <string>
#include <vector>

namespace qlv {
namespace {

constexpr int T = 12, RL = 13;

// What reading the composed item must give back for a record.
struct TExpected {
    bool notParticipating = false;
    std::vector<int> options;
    std::optional<int> futureOption;
    TMark mark = TMark::None;
    std::vector<int> levels;
    std::string age;
    bool future = false;
    std::vector<int> futureLevels;
    bool paid = false;
};

std::vector<int> Chosen(const auto &flags)
{
    std::vector<int> chosen;
    for (int k = 0; k < static_cast<int>(flags.size()); ++k) {
        if (flags[k])
            chosen.push_back(k);
    }
    return chosen;
}

TExpected ExpectedReading(int category, const TAnswerRecord &r)
{
    TExpected e;
    e.notParticipating = r.Modifier == mdNotParticipating;
    if (const auto list = OptionListOf(category)) {
        const int count = OptionCount(EnglishOptionLists[*list]);
        for (int slot = 0; slot < count; ++slot) {
            // Slots 5 and 17 of the transformation characters share a code: it reads as slot 5.
            if (r.Options[slot])
                e.options.push_back(category == T && slot == 17 ? 5 : slot);
        }
        for (int slot = 0; slot < count; ++slot) {
            if (r.FutureOptions[slot]) {
                e.futureOption = slot;
                break;
            }
        }
    }
    switch (r.Modifier) {
    case mdPrivate: e.mark = TMark::Private; return e;
    case mdUndecided: e.mark = TMark::Undecided; return e;
    case mdNotParticipating: return e;
    case mdNone: break;
    }

    if (category == RL && r.Levels[0]) {
        e.mark = TMark::Unpaid; // "RLCT*$": nothing but the paid mark is read after it
        e.paid = r.Paid;
        return e;
    }
    const std::vector<int> levels = category == RL ? std::vector<int>{} : Chosen(r.Levels);
    if (!levels.empty())
        e.levels = levels;
    else if (r.Age > 0)
        e.age = std::to_string(r.Age);
    else
        e.levels = {NeutralLevel}; // a bare key reads as level 4
    if (r.FutureOn && !Chosen(r.FutureLevels).empty()) {
        e.future = true;
        e.futureLevels = Chosen(r.FutureLevels);
    }
    e.paid = r.Paid;
    return e;
}

std::vector<int> Slots(const std::vector<TOptionRead> &options)
{
    std::vector<int> slots;
    for (const TOptionRead &option : options)
        slots.push_back(option.Slot ? *option.Slot : -1);
    return slots;
}

class TRoundTrip : public testing::TestWithParam<TLanguage> {};

TEST_P(TRoundTrip, ReadingTheComposedCodeGivesBackEveryRecord)
{
    const TLanguage language = GetParam();
    const TCodeReader reader(CategoriesOf(language), OptionListsOf(language));
    testsupport::TAnswerSetMaker maker(1606);
    TCodeItem item;
    for (int round = 0; round < 3000; ++round) {
        const TAnswerRecords records = maker.Make();
        const std::string code =
            ComposeCode(records, CategoriesOf(language), OptionListsOf(language), LevelSymbols);
        SCOPED_TRACE(code);
        const std::string joined = JoinLines(code);

        TCodeScanner scanner(reader, joined);
        int category = 0;
        while (scanner.Next(item)) {
            ASSERT_LT(category, CategoryCount) << "more items than categories";
            SCOPED_TRACE("item " + std::string(item.Text));
            ASSERT_EQ(item.Category, category);
            const TExpected e = ExpectedReading(category, records[category]);
            EXPECT_EQ(item.NotParticipating, e.notParticipating);
            EXPECT_EQ(Slots(item.Options), e.options);
            EXPECT_EQ(item.FutureOption ? item.FutureOption->Slot : std::nullopt, e.futureOption);
            EXPECT_EQ(item.Mark, e.mark);
            EXPECT_EQ(item.Levels, e.levels);
            EXPECT_EQ(item.Age, e.age);
            EXPECT_EQ(item.Future, e.future);
            EXPECT_EQ(item.FutureLevels, e.futureLevels);
            EXPECT_EQ(item.Paid, e.paid);
            ++category;
        }
        ASSERT_EQ(category, CategoryCount);

        // The program's own codes never hold an unknown key or option code.
        TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
        std::string problems;
        describer.DescribeProblems(joined, problems);
        EXPECT_EQ(problems, "");
        if (HasFailure())
            return;
    }
}

// The whole example string, which its records compose (code_composition_test), reads back into them.
TEST_P(TRoundTrip, TheWholeStringReadsBackIntoItsRecords)
{
    const TLanguage language = GetParam();
    std::vector<std::string> notes;
    const TAnswerRecords read = AnswersFromCode(
        testsupport::WholeString, language,
        [&notes](const TAnswerNote &note) { notes.push_back(note.Message); });
    EXPECT_EQ(read, testsupport::Canonical(testsupport::WholeStringRecords()));
    EXPECT_TRUE(notes.empty()) << notes.front();
}

// The canonical form of a set drops only what composition does not write: the code stays the same,
// and a canonical set is its own canonical form. The one exception is the transformation list's
// second "i": it becomes the first, which stands earlier in the item ("Tspi" gives "Tsip").
TEST_P(TRoundTrip, TheCanonicalFormComposesTheSameCode)
{
    const TLanguage language = GetParam();
    const auto compose = [language](const TAnswerRecords &records) {
        return ComposeCode(records, CategoriesOf(language), OptionListsOf(language), LevelSymbols);
    };
    for (const bool withCodes : {false, true}) {
        testsupport::TAnswerSetMaker maker(77, withCodes);
        for (int round = 0; round < 2000; ++round) {
            const TAnswerRecords records = maker.Make();
            const TAnswerRecords canonical = testsupport::Canonical(records);
            if (!records[T].Options[17])
                ASSERT_EQ(compose(canonical), compose(records));
            else
                ASSERT_TRUE(canonical[T].Options[5]);
            ASSERT_EQ(testsupport::Canonical(canonical), canonical) << compose(records);
        }
    }
}

// The generator reaches the corners of what the wizard holds, not only the easy middle.
TEST(AnswerSets, ReachWhatTheWizardCanHold)
{
    testsupport::TAnswerSetMaker maker(3);
    std::map<std::string, int> seen;
    const auto any = [](const auto &flags) {
        return std::find(flags.begin(), flags.end(), true) != flags.end();
    };
    for (int round = 0; round < 1000; ++round) {
        const TAnswerRecords records = maker.Make();
        for (int category = 0; category < CategoryCount; ++category) {
            const TAnswerRecord &r = records[std::size_t(category)];
            seen["unanswered"] += r == TAnswerRecord{};
            seen["several levels"] += std::count(r.Levels.begin(), r.Levels.end(), true) > 1;
            seen["future levels written"] += r.FutureOn && any(r.FutureLevels);
            seen["future levels kept while off"] += !r.FutureOn && any(r.FutureLevels);
            seen["paid"] += r.Paid;
            seen["age"] += r.Age > 0;
            seen["undecided"] += r.Modifier == mdUndecided;
            seen["not participating"] += r.Modifier == mdNotParticipating;
            seen["private with options"] += r.Modifier == mdPrivate && any(r.Options);
            seen["RL options kept under undecided"] +=
                category == RL && r.Modifier == mdUndecided && any(r.Options);
            seen["RL future occupation"] += category == RL && any(r.FutureOptions);
            seen["RL answer"] += category == RL && r.Levels[0];
            seen["sex"] += category == SexCategory && any(r.Options);
            if (category == RL || category == SexCategory) {
                EXPECT_LE(std::count(r.Options.begin(), r.Options.end(), true), 1) << "single choice";
            }
            EXPECT_GE(r.Age, 0);
            if (category != RL) {
                EXPECT_FALSE(any(r.FutureOptions));
            }
        }
    }
    for (const auto &[what, count] : seen)
        EXPECT_GE(count, 10) << what;
    EXPECT_EQ(seen.size(), 13u);
}

// The fan-like texts that benchmarks and fuzzers read hold what the generator promises: every kind
// of line break, Cyrillic prose, codes of all 22 categories, and things a reader reports.
TEST(FanText, HoldsCodesAmongEveryKindOfMess)
{
    const std::string text = testsupport::FanText(64 * 1024, 5);
    EXPECT_EQ(text.size(), 64u * 1024);
    EXPECT_EQ(testsupport::FanText(64 * 1024, 5), text) << "the seed decides every byte";
    EXPECT_NE(testsupport::FanText(64 * 1024, 6), text);
    EXPECT_NE(text.find("\r\n"), std::string::npos);
    EXPECT_NE(text.find_first_of('\r'), std::string::npos);
    const auto lone = [&](char c, char other) {
        for (std::size_t pos = text.find(c); pos != std::string::npos; pos = text.find(c, pos + 1)) {
            if ((c == '\r' && (pos + 1 == text.size() || text[pos + 1] != other))
                || (c == '\n' && (pos == 0 || text[pos - 1] != other)))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(lone('\r', '\n')) << "a CR alone";
    EXPECT_TRUE(lone('\n', '\r')) << "an LF alone";
    EXPECT_NE(text.find("\xD0"), std::string::npos) << "Cyrillic";

    const std::string joined = JoinLines(text);
    const TCodeReader reader(EnglishCategories, EnglishOptionLists);
    TCodeScanner scanner(reader, joined);
    TCodeItem item;
    std::array<int, CategoryCount> seen{};
    int unknown = 0;
    while (scanner.Next(item)) {
        if (item.Category)
            ++seen[std::size_t(*item.Category)];
        else
            ++unknown;
    }
    for (int category = 0; category < CategoryCount; ++category)
        EXPECT_GT(seen[std::size_t(category)], 50) << EnglishCategories[category].Key;
    EXPECT_GT(unknown, 50);
}

INSTANTIATE_TEST_SUITE_P(Languages, TRoundTrip,
                         testing::Values(TLanguage::English, TLanguage::Russian),
                         [](const auto &info) {
                             return info.param == TLanguage::English ? "English" : "Russian";
                         });

} // namespace
} // namespace qlv
