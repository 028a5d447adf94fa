// The wizard's answer rules without a window: each operation on a record, and what a page shows.

#include "answer_sets.h" // how a record prints in a failure

#include "answers/answer_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qlv {
namespace {

constexpr int QLV = 0, A = 1, G = 5, T = 12, RL = RealLifeCategory, Age = AgeCategory, c = 15,
              l = LikesCategory, s = SexCategory;

const TOptionLists &Lists = EnglishOptionLists;

int SlotOf(int category, std::string_view code)
{
    const TOptionList &list = Lists[*OptionListOf(category)];
    for (int k = 0; k < OptionCount(list); ++k) {
        if (list[std::size_t(k)].Code == code)
            return k;
    }
    ADD_FAILURE() << "no option " << code;
    return 0;
}

// A record written the way the tables read: fields set one after the other.
using TEdit = std::function<void(TAnswerRecord &)>;

TAnswerRecord Record(const std::vector<TEdit> &edits)
{
    TAnswerRecord r;
    for (const TEdit &edit : edits)
        edit(r);
    return r;
}

TEdit Level(int k) { return [k](TAnswerRecord &r) { r.Levels[std::size_t(k)] = true; }; }
TEdit FutureLevel(int k) { return [k](TAnswerRecord &r) { r.FutureLevels[std::size_t(k)] = true; }; }
TEdit Option(int slot) { return [slot](TAnswerRecord &r) { r.Options[std::size_t(slot)] = true; }; }
TEdit FutureOption(int slot)
{
    return [slot](TAnswerRecord &r) { r.FutureOptions[std::size_t(slot)] = true; };
}
TEdit AgeOf(int age) { return [age](TAnswerRecord &r) { r.Age = age; }; }
TEdit Paid() { return [](TAnswerRecord &r) { r.Paid = true; }; }
TEdit FutureOn() { return [](TAnswerRecord &r) { r.FutureOn = true; }; }
TEdit Modifier(TModifier m) { return [m](TAnswerRecord &r) { r.Modifier = m; }; }

TEST(AnswerRules, AnswerButtonsToggleTheirLevelAndClearTheAge)
{
    struct TCase {
        const char *name;
        TAnswerRecord before;
        int level;
        bool checked;
        TAnswerTime time;
        TAnswerRecord after;
    };
    const TCase cases[] = {
        {"a second level joins the first", Record({Level(1), AgeOf(25)}), 2, true,
         TAnswerTime::Present, Record({Level(1), Level(2)})},
        {"unchecking clears the age too", Record({Level(1), AgeOf(25)}), 1, false,
         TAnswerTime::Present, Record({})},
        {"in the dialog the future level", Record({Level(1)}), 0, true, TAnswerTime::Future,
         Record({Level(1), FutureLevel(0)})},
        {"a level out of range changes nothing", Record({AgeOf(25)}), 7, true,
         TAnswerTime::Present, Record({AgeOf(25)})},
    };
    for (const TCase &c : cases) {
        TAnswerRecord r = c.before;
        CheckLevel(r, c.level, c.checked, c.time);
        EXPECT_EQ(r, c.after) << c.name;
    }
}

TEST(AnswerRules, OptionRowsAreSingleChoiceOnRealLifeAndSex)
{
    const int CT = SlotOf(RL, "CT"), S = SlotOf(RL, "S");
    const int m = SlotOf(s, "m"), f = SlotOf(s, "f");
    const int t = SlotOf(18, "t"), w = SlotOf(18, "w");
    struct TCase {
        const char *name;
        int category;
        TAnswerRecord before;
        int slot;
        bool checked;
        TAnswerTime time;
        TAnswerRecord after;
    };
    const TCase cases[] = {
        {"RL: a second occupation replaces the first", RL, Record({Option(CT)}), S, true,
         TAnswerTime::Present, Record({Option(S)})},
        {"s: a second sex replaces the first", s, Record({Option(m)}), f, true,
         TAnswerTime::Present, Record({Option(f)})},
        {"i keeps both", 18, Record({Option(t)}), w, true, TAnswerTime::Present,
         Record({Option(t), Option(w)})},
        {"unchecking the only row", RL, Record({Option(CT)}), CT, false, TAnswerTime::Present,
         Record({})},
        {"the future occupation is single choice too", RL,
         Record({Option(CT), FutureOption(CT)}), S, true, TAnswerTime::Future,
         Record({Option(CT), FutureOption(S)})},
        // Slots past the list's end have no row: they count for nothing, but go with the others.
        {"a slot past the end is no second row", RL, Record({Option(33)}), CT, true,
         TAnswerTime::Present, Record({Option(33), Option(CT)})},
        {"and goes when a second row is checked", RL, Record({Option(33), Option(S)}), CT, true,
         TAnswerTime::Present, Record({Option(CT)})},
        {"ordinary lists keep past-the-end slots", G, Record({Option(33), Option(0)}), 1, true,
         TAnswerTime::Present, Record({Option(33), Option(0), Option(1)})},
        {"no age or level is touched", s, Record({Level(2), AgeOf(4), Option(m)}), f, true,
         TAnswerTime::Present, Record({Level(2), AgeOf(4), Option(f)})},
    };
    for (const TCase &c : cases) {
        TAnswerRecord r = c.before;
        CheckOption(c.category, r, c.slot, c.checked, Lists, c.time);
        EXPECT_EQ(r, c.after) << c.name;
    }
}

TEST(AnswerRules, ModifiersClearWhatTheyHide)
{
    const int x = SlotOf(c, "x");
    const int CT = SlotOf(RL, "CT");
    const TAnswerRecord full =
        Record({Level(2), FutureLevel(0), FutureOn(), Paid(), Option(1), FutureOption(2)});
    struct TCase {
        const char *name;
        int category;
        TAnswerRecord before;
        TModifier box;
        bool checked;
        TAnswerRecord after;
    };
    const TCase cases[] = {
        {"undecided clears all answers but the switch", G, full, mdUndecided, true,
         Record({FutureOn(), Modifier(mdUndecided)})},
        {"not participating likewise", G, full, mdNotParticipating, true,
         Record({FutureOn(), Modifier(mdNotParticipating)})},
        {"private clears only what it unchecks", G, full, mdPrivate, true,
         Record({FutureLevel(0), FutureOn(), Option(1), FutureOption(2), Modifier(mdPrivate)})},
        {"RL keeps its options under every modifier", RL,
         Record({Level(0), Paid(), Option(CT), FutureOption(CT)}), mdUndecided, true,
         Record({Option(CT), FutureOption(CT), Modifier(mdUndecided)})},
        {"l keeps its options", l, Record({Option(3), FutureOn()}), mdNotParticipating, true,
         Record({Option(3), FutureOn(), Modifier(mdNotParticipating)})},
        // The age goes only when a level button was shown checked.
        {"an age without a level stays", Age, Record({AgeOf(25)}), mdPrivate, true,
         Record({AgeOf(25), Modifier(mdPrivate)})},
        {"nor is it cleared by undecided", Age, Record({AgeOf(25)}), mdUndecided, true,
         Record({AgeOf(25), Modifier(mdUndecided)})},
        {"a shown level takes the age with it", Age, Record({AgeOf(25), Level(3)}), mdPrivate,
         true, Record({Modifier(mdPrivate)})},
        {"unchecking gives nothing back", c, Record({Option(x), Modifier(mdPrivate)}), mdPrivate,
         false, Record({Option(x)})},
        // Under a modifier nothing is shown, so a second box would uncheck nothing.
        {"levels not shown stay", A, Record({Level(1), Paid(), Modifier(mdPrivate)}), mdPrivate,
         false, Record({Level(1), Paid()})},
        {"mdNone is no box", A, Record({Level(1)}), mdNone, true, Record({Level(1)})},
    };
    for (const TCase &c : cases) {
        TAnswerRecord r = c.before;
        CheckModifier(c.category, r, c.box, c.checked);
        EXPECT_EQ(r, c.after) << c.name;
    }
}

TEST(AnswerRules, AgeBoxTakesADecimalNumberOnly)
{
    struct TCase {
        std::string text;
        TAgeEntry entry;
        std::int32_t age;
    };
    const TCase cases[] = {
        {"25", TAgeEntry::Accepted, 25},
        {"  25\t", TAgeEntry::Accepted, 25},
        {"\u00A025\u3000", TAgeEntry::Accepted, 25},
        {"\r\n25\u2029", TAgeEntry::Accepted, 25},
        {"+7", TAgeEntry::Accepted, 7},
        {"0", TAgeEntry::Accepted, 0},
        {"007", TAgeEntry::Accepted, 7},
        {"2147483647", TAgeEntry::Accepted, 2147483647},
        {"abc", TAgeEntry::NotAnInteger, 0},
        {"", TAgeEntry::NotAnInteger, 0},
        {"\u3000", TAgeEntry::NotAnInteger, 0},
        {"+", TAgeEntry::NotAnInteger, 0},
        {"2 5", TAgeEntry::NotAnInteger, 0},
        {"25y", TAgeEntry::NotAnInteger, 0},
        {"0x19", TAgeEntry::NotAnInteger, 0},
        {"\u200B25", TAgeEntry::NotAnInteger, 0}, // a zero-width space is no blank
        {"\xA0" "25", TAgeEntry::NotAnInteger, 0},  // nor is a stray byte
        {"\xE0\x80\xA0" "25", TAgeEntry::NotAnInteger, 0}, // nor a space spelt overlong
        {"\uFF12\uFF15", TAgeEntry::NotAnInteger, 0}, // full-width digits
        {"2147483648", TAgeEntry::NotAnInteger, 0},
        {"99999999999999999999", TAgeEntry::NotAnInteger, 0},
        {"-2147483649", TAgeEntry::NotAnInteger, 0},
        {"-3", TAgeEntry::Negative, 0},
        {"-2147483648", TAgeEntry::Negative, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        TAnswerRecord r = Record({Level(2), Level(3), AgeOf(99), Paid()});
        EXPECT_EQ(EnterAge(r, c.text), c.entry);
        EXPECT_EQ(r, Record({AgeOf(c.age), Paid()})) << "the levels go whatever the text";
    }
}

// The box opens holding the age given before, so that OK with it unchanged keeps it; Cancel
// changes nothing.
TEST(AnswerRules, AgeBoxOpensWithTheAgeGivenBefore)
{
    EXPECT_EQ(AgeBoxText(Record({})), "");
    EXPECT_EQ(AgeBoxText(Record({Level(2)})), "");
    EXPECT_EQ(AgeBoxText(Record({AgeOf(25)})), "25");
    EXPECT_EQ(AgeBoxText(Record({AgeOf(2147483647)})), "2147483647");
    TAnswerRecord r = Record({AgeOf(25)});
    EXPECT_EQ(EnterAge(r, AgeBoxText(r)), TAgeEntry::Accepted);
    EXPECT_EQ(r, Record({AgeOf(25)}));
}

TEST(AnswerRules, WhatAnswersAPage)
{
    struct TCase {
        int category;
        TAnswerRecord r;
        bool answered;
    };
    const TCase cases[] = {
        {A, Record({}), false},
        {A, Record({Paid(), FutureOn(), FutureLevel(0)}), false},
        {A, Record({Level(NeutralLevel)}), true},
        {A, Record({Modifier(mdPrivate)}), true},
        {A, Record({AgeOf(25)}), false},
        {Age, Record({AgeOf(25)}), true},
        {Age, Record({AgeOf(-3)}), true},
        {RL, Record({Level(0)}), false},
        {RL, Record({Option(0)}), true},
        {RL, Record({FutureOption(0)}), false},
        {l, Record({Option(2)}), true},
        {l, Record({Level(2)}), false},
        {G, Record({Option(2)}), false},
        {G, Record({Option(2), Level(1)}), true},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(IsAnswered(c.category, c.r), c.answered) << "category " << c.category;
}

// Done finishes only when every page is answered, and otherwise shows the first one that is not.
TEST(AnswerRules, FirstUnansweredPage)
{
    TAnswerRecords records{};
    EXPECT_EQ(FirstUnansweredPage(records), 0);
    for (int category = 0; category < CategoryCount; ++category)
        records[std::size_t(category)].Modifier = mdPrivate;
    EXPECT_EQ(FirstUnansweredPage(records), std::nullopt);

    const struct {
        const char *name;
        int category;
        TAnswerRecord r;
        std::optional<int> first;
    } cases[] = {
        {"the first page", QLV, Record({}), QLV},
        {"a middle page", T, Record({Paid()}), T},
        {"the last page", s, Record({FutureOn(), FutureLevel(2)}), s},
        {"RL by its answer alone", RL, Record({Level(0)}), RL},
        {"RL by an occupation", RL, Record({Option(0)}), std::nullopt},
        {"the age by a number", Age, Record({AgeOf(25)}), std::nullopt},
    };
    for (const auto &c : cases) {
        TAnswerRecords with = records;
        with[std::size_t(c.category)] = c.r;
        EXPECT_EQ(FirstUnansweredPage(with), c.first) << c.name;
    }
    TAnswerRecords two = records;
    two[std::size_t(G)] = {};
    two[std::size_t(c)] = {};
    EXPECT_EQ(FirstUnansweredPage(two), G) << "the first of two";
}

TEST(AnswerRules, ShowingAPageUnderAModifierClearsPaidOnly)
{
    TAnswerRecord r = Record({Paid(), Level(1), Modifier(mdPrivate)});
    EnterPage(r);
    EXPECT_EQ(r, Record({Level(1), Modifier(mdPrivate)}));
    r = Record({Paid(), Level(1)});
    EnterPage(r);
    EXPECT_EQ(r, Record({Paid(), Level(1)}));

    r = Record({Level(1), FutureLevel(1), AgeOf(5)});
    OpenFutureDialog(r);
    EXPECT_EQ(r.Age, 5) << "no button changes";
    r.FutureLevels[2] = true;
    OpenFutureDialog(r);
    EXPECT_EQ(r.Age, 0);
}

// What the page's controls show for a record, control by control.
TEST(AnswerRules, ViewOfAPage)
{
    const auto view = [](int category, const TAnswerRecord &r) {
        return View(category, r, EnglishCategories, Lists);
    };
    const TControlView checked{true, true, true}, unchecked{false, true, true},
        disabled{false, false, true};

    // A graded page with levels and Money.
    TPageView v = view(A, Record({Level(1), Paid(), FutureOn(), FutureLevel(0)}));
    EXPECT_EQ(v.Answers[1], checked);
    EXPECT_EQ(v.Answers[0], unchecked);
    EXPECT_EQ(v.Money, checked);
    EXPECT_EQ(v.Future, unchecked);
    EXPECT_FALSE(v.List.Visible);
    EXPECT_EQ(v.List.RowCount, 0);
    for (const TControlView &box : v.Modifiers)
        EXPECT_EQ(box, unchecked);
    EXPECT_EQ(v.FutureDialog.Switch, checked);
    EXPECT_EQ(v.FutureDialog.Answers[0], checked);
    EXPECT_EQ(v.FutureDialog.Answers[1], unchecked);
    EXPECT_FALSE(v.FutureDialog.ShowsList);

    // Undecided: nothing usable but its own box; what the record keeps is not shown.
    v = view(RL, Record({Level(0), Option(2), Paid(), Modifier(mdUndecided)}));
    EXPECT_EQ(v.Answers[0], disabled);
    EXPECT_EQ(v.Answers[1], (TControlView{false, false, false})) << "RL offers one answer";
    EXPECT_TRUE(v.List.Visible);
    EXPECT_FALSE(v.List.Enabled);
    EXPECT_FALSE(v.List.Checked[2]);
    EXPECT_EQ(v.Money, disabled);
    EXPECT_EQ(v.Future, disabled);
    EXPECT_EQ(v.Modifiers[0], checked);
    EXPECT_EQ(v.Modifiers[1], disabled);
    EXPECT_EQ(v.Modifiers[2], disabled);

    // Private keeps the list usable and checked.
    v = view(c, Record({Option(1), Modifier(mdPrivate)}));
    EXPECT_TRUE(v.List.Enabled);
    EXPECT_TRUE(v.List.Checked[1]);
    EXPECT_EQ(v.Modifiers[2], checked);

    // The dialog on RL shows the occupations, switched off and so disabled, and no button.
    v = view(RL, Record({Option(0), FutureOption(3)}));
    EXPECT_TRUE(v.FutureDialog.ShowsList);
    EXPECT_TRUE(v.FutureDialog.List.Visible);
    EXPECT_FALSE(v.FutureDialog.List.Enabled);
    EXPECT_TRUE(v.FutureDialog.List.Checked[3]);
    EXPECT_FALSE(v.FutureDialog.List.Checked[0]);
    for (const TControlView &answer : v.FutureDialog.Answers)
        EXPECT_FALSE(answer.Visible);
    // Elsewhere the dialog hides the list.
    v = view(c, Record({FutureOn()}));
    EXPECT_FALSE(v.FutureDialog.List.Visible);
    EXPECT_TRUE(v.FutureDialog.List.Enabled);
    EXPECT_EQ(v.FutureDialog.Answers[6], unchecked);

    // l has no answer button; slots past a list's end show no row.
    v = view(l, Record({Level(0)}));
    for (const TControlView &answer : v.Answers)
        EXPECT_FALSE(answer.Visible);
    EXPECT_EQ(v.Answers[0], (TControlView{true, true, false})) << "checked, though not shown";
    v = view(c, Record({Option(33)}));
    EXPECT_LT(v.List.RowCount, OptionSlotCount);
    EXPECT_FALSE(v.List.Checked[33]);

    EXPECT_TRUE(FutureAsksAge(Age));
    EXPECT_FALSE(FutureAsksAge(QLV));
    EXPECT_EQ(view(T, Record({})).List.RowCount,
              OptionCount(Lists[TransformationCharactersList]));
}

} // namespace
} // namespace qlv
