#include "answers/code_composition.h"

#include "example_code.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qlv {
namespace {

constexpr int A = 1, B = 2, D = 3, U = 4, F = 7, RL = 13, Age = 14, c = 15, l = 19, p = 20, s = 21;

const std::string BareKeys = "QLV A B D U G L F M P W S T RL a c e h i l p s";

std::string Compose(const TAnswerRecords &records, TLanguage language = TLanguage::English)
{
    return ComposeCode(records, CategoriesOf(language), OptionListsOf(language), LevelSymbols);
}

// The item of one category in a string of otherwise empty records.
std::string ItemOf(int category, const std::function<void(TAnswerRecord &)> &fill)
{
    TAnswerRecords records{};
    fill(records[category]);
    const std::string code = Compose(records);
    // Item k is the k-th space-separated field.
    std::size_t begin = 0;
    for (int k = 0; k < category; ++k)
        begin = code.find(' ', begin) + 1;
    return code.substr(begin, code.find(' ', begin) - begin);
}

TEST(ComposeCode, EmptyRecordsGiveTheBareKeysInBothLanguages)
{
    const TAnswerRecords records{};
    EXPECT_EQ(Compose(records, TLanguage::English), BareKeys);
    EXPECT_EQ(Compose(records, TLanguage::Russian), BareKeys);
}

struct TItemCase {
    const char *name;
    int category;
    std::function<void(TAnswerRecord &)> fill;
    const char *expected;
};

void PrintTo(const TItemCase &item, std::ostream *os)
{
    *os << item.name;
}

class TComposeItem : public testing::TestWithParam<TItemCase> {};

TEST_P(TComposeItem, WritesTheItem)
{
    const TItemCase &item = GetParam();
    EXPECT_EQ(ItemOf(item.category, item.fill), item.expected);
}

const TItemCase ItemCases[] = {
    {"LevelFourIsTheBareKey", A, [](TAnswerRecord &r) { r.Levels[4] = true; }, "A"},
    {"AllSevenLevels", A, [](TAnswerRecord &r) { r.Levels.fill(true); }, "A++++/+++/++/+//-/--"},
    {"LevelsThreeAndFour", A, [](TAnswerRecord &r) { r.Levels[3] = r.Levels[4] = true; }, "A+/"},
    {"LevelsFourAndFive", A, [](TAnswerRecord &r) { r.Levels[4] = r.Levels[5] = true; }, "A/-"},
    {"AgeWithoutLevel", Age, [](TAnswerRecord &r) { r.Age = 25; }, "a25"},
    {"AgeHiddenByLevel", Age, [](TAnswerRecord &r) { r.Age = 25; r.Levels[2] = true; }, "a++"},
    {"NegativeAgeIsNotWritten", Age, [](TAnswerRecord &r) { r.Age = -3; }, "a"},
    {"AgeZero", Age, [](TAnswerRecord &r) { r.Age = 0; }, "a"},
    {"AgeOnOtherCategoryIsWrittenToo", B, [](TAnswerRecord &r) { r.Age = 7; }, "B7"},
    {"RealLifeFull", RL,
     [](TAnswerRecord &r) {
         r.Options[4] = true;        // CT
         r.FutureOptions[17] = true; // S
         r.Levels[0] = true;
         r.Paid = true;
     },
     "RLCT>S*$"},
    {"RealLifeWritesNoLevelSymbols", RL,
     [](TAnswerRecord &r) { r.Levels.fill(true); r.Levels[0] = false; r.Age = 12; }, "RL"},
    {"FutureLevel", F,
     [](TAnswerRecord &r) { r.Levels[2] = true; r.FutureOn = true; r.FutureLevels[0] = true; },
     "F++>++++"},
    {"FutureLevelKeptWhileOff", F,
     [](TAnswerRecord &r) { r.Levels[2] = true; r.FutureLevels[0] = true; }, "F++"},
    {"FutureOnWithoutLevel", F, [](TAnswerRecord &r) { r.Levels[2] = true; r.FutureOn = true; },
     "F++"},
    {"SeveralFutureLevelsAndPaid", B,
     [](TAnswerRecord &r) {
         r.Levels[5] = true;
         r.FutureOn = true;
         r.FutureLevels[2] = r.FutureLevels[4] = true;
         r.Paid = true;
     },
     "B->++/$"},
    {"PaidUnderUndecided", B, [](TAnswerRecord &r) { r.Paid = true; r.Modifier = mdUndecided; },
     "B?"},
    {"Private", U, [](TAnswerRecord &r) { r.Levels[1] = true; r.Modifier = mdPrivate; }, "U#"},
    {"NotParticipating", D, [](TAnswerRecord &r) { r.Modifier = mdNotParticipating; }, "!D"},
    {"OptionsKeptUnderNotParticipating", RL,
     [](TAnswerRecord &r) { r.Options[4] = true; r.Modifier = mdNotParticipating; }, "!RLCT"},
    {"OptionsKeptUnderUndecided", RL,
     [](TAnswerRecord &r) { r.Options[4] = true; r.Modifier = mdUndecided; }, "RLCT?"},
    {"OptionsKeptUnderPrivate", c,
     [](TAnswerRecord &r) { r.Options[3] = r.Options[7] = true; r.Modifier = mdPrivate; }, "clx#"},
    {"OptionsInListOrder", c,
     [](TAnswerRecord &r) { r.Options[7] = r.Options[3] = true; r.Levels[2] = true; }, "clx++"},
    {"OnlyFirstFutureOption", RL,
     [](TAnswerRecord &r) { r.FutureOptions[17] = r.FutureOptions[1] = true; }, "RL>BM"},
    {"FutureOptionIgnoresModifierAndSwitch", RL,
     [](TAnswerRecord &r) { r.FutureOptions[17] = true; r.Modifier = mdPrivate; }, "RL>S#"},
    {"SlotsPastTheListEndAreNotWritten", s,
     [](TAnswerRecord &r) { r.Options[0] = true; r.Options[2] = r.Options[33] = true; }, "sm"},
    {"AllThirtyFourInterests", l, [](TAnswerRecord &r) { r.Options.fill(true); },
     "lacijmnprstwxz123456789bdefghklquvy"},
    {"FutureOptionsOutsideRealLifeAreWrittenLikeInRealLife", p,
     [](TAnswerRecord &r) { r.FutureOptions[1] = true; }, "p>c"},
};

INSTANTIATE_TEST_SUITE_P(Items, TComposeItem, testing::ValuesIn(ItemCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ComposeCode, WholeStringOfTwentyTwoItems)
{
    const TAnswerRecords records = testsupport::WholeStringRecords();
    EXPECT_EQ(Compose(records, TLanguage::English), testsupport::WholeString);
    EXPECT_EQ(Compose(records, TLanguage::Russian), testsupport::WholeString);
}

} // namespace
} // namespace qlv
