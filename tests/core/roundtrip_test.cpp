// Whatever the wizard can put into the answer records, the reader gets back from the composed code.

#include "answer_sets.h"

#include "catalogue/code_grammar.h"
#include "decoder/description.h"
#include "encoder/code_composition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qlv {
namespace {

constexpr int T = 12, RL = 13;

// What reading the composed item must give back for a record.
struct Expected {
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

Expected ExpectedReading(int category, const TAnswerRecord &r)
{
    Expected e;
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

class RoundTrip : public testing::TestWithParam<Language> {};

TEST_P(RoundTrip, ReadingTheComposedCodeGivesBackEveryRecord)
{
    const Language language = GetParam();
    const CodeReader reader(CategoriesOf(language), OptionListsOf(language));
    testsupport::TAnswerSetMaker maker(1606);
    TCodeItem item;
    for (int round = 0; round < 3000; ++round) {
        const TAnswerRecords records = maker.Make();
        const std::string code =
            ComposeCode(records, CategoriesOf(language), OptionListsOf(language), LevelSymbols);
        SCOPED_TRACE(code);
        const std::string joined = JoinLines(code);

        CodeScanner scanner(reader, joined);
        int category = 0;
        while (scanner.Next(item)) {
            ASSERT_LT(category, CategoryCount) << "more items than categories";
            SCOPED_TRACE("item " + std::string(item.Text));
            ASSERT_EQ(item.Category, category);
            const Expected e = ExpectedReading(category, records[category]);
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
        CodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
        std::string problems;
        describer.DescribeProblems(joined, problems);
        EXPECT_EQ(problems, "");
        if (HasFailure())
            return;
    }
}

// The canonical form of a set drops only what composition does not write: the code stays the same,
// and a canonical set is its own canonical form. The one exception is the transformation list's
// second "i": it becomes the first, which stands earlier in the item ("Tspi" gives "Tsip").
TEST_P(RoundTrip, TheCanonicalFormComposesTheSameCode)
{
    const Language language = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Languages, RoundTrip,
                         testing::Values(Language::English, Language::Russian),
                         [](const auto &info) {
                             return info.param == Language::English ? "English" : "Russian";
                         });

} // namespace
} // namespace qlv
