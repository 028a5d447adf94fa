// Whatever the wizard can put into the answer records, the reader gets back from the composed code.

#include "catalogue/code_grammar.h"
#include "decoder/description.h"
#include "encoder/code_composition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qlv {
namespace {

constexpr int T = 12, RL = 13;

// Random records of the kinds the wizard produces: several levels and options at once, at most one
// option for RL and s, a future option only for RL, future levels only on graded pages with a
// future dialog, an exact age only for a, only positive and only without a level, and the fields a
// modifier clears cleared.
class RecordMaker {
public:
    explicit RecordMaker(unsigned seed)
        : m_random(seed)
    {
    }

    TAnswerRecords Make()
    {
        TAnswerRecords records{};
        for (int category = 0; category < CategoryCount; ++category)
            records[category] = Make(category);
        return records;
    }

private:
    bool Chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(m_random) < percent; }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    TAnswerRecord Make(int category)
    {
        TAnswerRecord r;
        const bool graded = category != RL && category != LikesCategory;
        const bool hasFutureDialog = category != AgeCategory;

        if (category == RL)
            r.Levels[0] = Chance(50);
        else if (graded)
            for (bool &level : r.Levels)
                level = Chance(20);

        if (const auto list = OptionListOf(category)) {
            const int count = OptionCount(EnglishOptionLists[*list]);
            if (category == RL || category == SexCategory) {
                if (Chance(60))
                    r.Options[Below(count)] = true;
            } else {
                for (int slot = 0; slot < count; ++slot)
                    r.Options[slot] = Chance(25);
            }
            if (category == RL && Chance(40))
                r.FutureOptions[Below(count)] = true;
        }

        if (hasFutureDialog) {
            r.FutureOn = Chance(40);
            if (graded)
                for (bool &level : r.FutureLevels)
                    level = Chance(15);
        }
        r.Paid = Chance(25);

        if (category == AgeCategory && Chance(40)) {
            r.Levels.fill(false); // entering an age clears the levels
            r.Age = 1 + Below(Chance(10) ? 2000000000 : 120);
        }

        switch (Below(8)) {
        case 0: ApplyModifier(r, category, mdUndecided); break;
        case 1: ApplyModifier(r, category, mdNotParticipating); break;
        case 2: ApplyModifier(r, category, mdPrivate); break;
        default: break;
        }
        return r;
    }

    static void ApplyModifier(TAnswerRecord &r, int category, TModifier modifier)
    {
        const bool clearsEverything = modifier != mdPrivate && category != RL
                                      && category != LikesCategory;
        if (clearsEverything) {
            r.Levels.fill(false);
            r.FutureLevels.fill(false);
            r.Options.fill(false);
            r.FutureOptions.fill(false);
        }
        // Disabling the answer controls unchecks the levels and the money box.
        if (std::find(r.Levels.begin(), r.Levels.end(), true) != r.Levels.end())
            r.Age = 0;
        r.Levels.fill(false);
        r.Paid = false;
        r.Modifier = modifier;
    }

    std::mt19937 m_random;
};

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
    RecordMaker maker(1606);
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

INSTANTIATE_TEST_SUITE_P(Languages, RoundTrip,
                         testing::Values(Language::English, Language::Russian),
                         [](const auto &info) {
                             return info.param == Language::English ? "English" : "Russian";
                         });

} // namespace
} // namespace qlv
