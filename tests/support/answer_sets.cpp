#include "answer_sets.h"

#include "answers/answer_rules.h"

#include <algorithm>
#include <array>
#include <map>

namespace qlv::testsupport {

namespace {

// Keys, codes, list lengths and which answer slots are empty are the same in both halves.
const TCategories &Categories = EnglishCategories;
const TOptionLists &Lists = EnglishOptionLists;

// What fans type into the age box: numbers with the blanks the box trims, and what it refuses.
const std::array<std::optional<std::string>, 13> AgeTexts{
    "25", " 31 ", "\u00A042\u3000", "7\t", "+7", "0", "2147483647",
    "abc", "", "-3", "2147483648", "25y", std::nullopt};

bool AnyOf(const auto &flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

int RowCount(int category)
{
    const std::optional<int> list = OptionListOf(category);
    return list ? OptionCount(Lists[*list]) : 0;
}

} // namespace

std::string Describe(const TAction &action)
{
    static const char *const names[] = {"Answer",     "Row",    "Money",       "Modifier",
                                        "AgeBox",     "OpenFuture", "Switch", "CloseFuture",
                                        "Next",       "Back",   "Jump"};
    std::string text = names[int(action.Kind)];
    switch (action.Kind) {
    case TActionKind::Answer:
    case TActionKind::Row:
    case TActionKind::Modifier:
    case TActionKind::Jump:
        text += " " + std::to_string(action.Index);
        break;
    case TActionKind::AgeBox:
        text += action.AgeText ? " \"" + *action.AgeText + "\"" : " (Cancel)";
        break;
    default:
        break;
    }
    return text;
}

std::vector<TAction> PossibleActions(const TWizardState &state, bool withMoves)
{
    std::vector<TAction> actions;
    const int page = state.Page;
    const TPageView v = View(page, state.Records[std::size_t(page)], Categories, Lists);
    const auto usable = [](const auto &control) { return control.Visible && control.Enabled; };

    const auto &answers = state.FutureDialogOpen ? v.FutureDialog.Answers : v.Answers;
    for (int k = 0; k < LevelCount; ++k) {
        if (usable(answers[std::size_t(k)]))
            actions.push_back({TActionKind::Answer, k, {}});
    }
    const TListView &list = state.FutureDialogOpen ? v.FutureDialog.List : v.List;
    if (usable(list)) {
        for (int k = 0; k < list.RowCount; ++k)
            actions.push_back({TActionKind::Row, k, {}});
    }
    if (state.FutureDialogOpen) {
        actions.push_back({TActionKind::Switch, 0, {}});
        actions.push_back({TActionKind::CloseFuture, 0, {}});
        return actions;
    }

    if (usable(v.Money))
        actions.push_back({TActionKind::Money, 0, {}});
    for (int k = 0; k < 3; ++k) {
        if (usable(v.Modifiers[std::size_t(k)]))
            actions.push_back({TActionKind::Modifier, k, {}});
    }
    if (usable(v.Future)) {
        actions.push_back({FutureAsksAge(page) ? TActionKind::AgeBox : TActionKind::OpenFuture,
                           0, AgeTexts[0]});
    }
    if (withMoves && page < CategoryCount - 1)
        actions.push_back({TActionKind::Next, 0, {}});
    if (withMoves && page > 0)
        actions.push_back({TActionKind::Back, 0, {}});
    for (int other = 0; withMoves && other < CategoryCount; ++other) {
        if (other != page)
            actions.push_back({TActionKind::Jump, other, {}});
    }
    return actions;
}

void Apply(TWizardState &state, const TAction &action)
{
    const int page = state.Page;
    TAnswerRecord &r = state.Records[std::size_t(page)];
    const TPageView v = View(page, r, Categories, Lists);
    const bool future = state.FutureDialogOpen;
    const TAnswerTime time = future ? TAnswerTime::Future : TAnswerTime::Present;
    const auto k = std::size_t(action.Index);

    switch (action.Kind) {
    case TActionKind::Answer:
        CheckLevel(r, action.Index,
                   !(future ? v.FutureDialog.Answers[k] : v.Answers[k]).Checked, time);
        break;
    case TActionKind::Row:
        CheckOption(page, r, action.Index,
                    !(future ? v.FutureDialog.List : v.List).Checked[k], Lists, time);
        break;
    case TActionKind::Money:
        SetPaid(r, !v.Money.Checked);
        break;
    case TActionKind::Modifier:
        CheckModifier(page, r, static_cast<TModifier>(action.Index + 1),
                      !v.Modifiers[k].Checked);
        break;
    case TActionKind::AgeBox:
        if (action.AgeText)
            EnterAge(r, *action.AgeText); // Cancel leaves the record as it was
        break;
    case TActionKind::OpenFuture:
        OpenFutureDialog(r);
        state.FutureDialogOpen = true;
        break;
    case TActionKind::Switch:
        SetFutureOn(r, !v.FutureDialog.Switch.Checked);
        break;
    case TActionKind::CloseFuture:
        state.FutureDialogOpen = false;
        EnterPage(r);
        break;
    case TActionKind::Next:
        if (IsAnswered(page, r) && page < CategoryCount - 1) {
            ++state.Page;
            EnterPage(state.Records[std::size_t(state.Page)]);
        }
        break;
    case TActionKind::Back:
        if (page > 0) {
            --state.Page;
            EnterPage(state.Records[std::size_t(state.Page)]);
        }
        break;
    case TActionKind::Jump:
        // Free: the page left stays as it is, answered or not.
        state.Page = action.Index;
        EnterPage(state.Records[std::size_t(state.Page)]);
        break;
    }
}

TAnswerSetMaker::TAnswerSetMaker(unsigned seed, bool withCodes)
    : m_random(seed)
    , m_withCodes(withCodes)
{
}

bool TAnswerSetMaker::Chance(int percent)
{
    return Below(100) < percent;
}

int TAnswerSetMaker::Below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_random);
}

TAction TAnswerSetMaker::RandomAction(const TWizardState &state, bool withMoves)
{
    // How often each kind is drawn when it can be: answers most, and a run drifts forward.
    static constexpr int weights[] = {4, 4, 1, 1, 4, 1, 1, 1, 1, 1, 1};
    std::map<TActionKind, std::vector<TAction>> byKind;
    for (TAction &action : PossibleActions(state, withMoves))
        byKind[action.Kind].push_back(std::move(action));
    int total = 0;
    for (const auto &entry : byKind)
        total += weights[int(entry.first)];
    int pick = Below(total);
    auto kind = byKind.begin();
    while ((pick -= weights[int(kind->first)]) >= 0)
        ++kind;
    TAction action = kind->second[std::size_t(Below(int(kind->second.size())))];
    if (action.Kind == TActionKind::AgeBox)
        action.AgeText = AgeTexts[std::size_t(Below(int(AgeTexts.size())))];
    return action;
}

TAnswerRecord TAnswerSetMaker::MakeRecord(int category)
{
    TWizardState state;
    state.Page = category;
    const int steps = Chance(10) ? 0 : 1 + Below(12);
    for (int step = 0; step < steps; ++step)
        Apply(state, RandomAction(state, false));
    if (state.FutureDialogOpen)
        Apply(state, {TActionKind::CloseFuture, 0, {}});
    TAnswerRecord r = state.Records[std::size_t(category)];

    if (m_withCodes && Chance(30)) {
        const int rows = RowCount(category);
        if (rows > 0 && (r.Modifier == mdUndecided || r.Modifier == mdNotParticipating)
            && category != RealLifeCategory && category != LikesCategory) {
            if (category == SexCategory)
                r.Options[std::size_t(Below(rows))] = true;
            else
                for (int k = 0; k < rows; ++k)
                    r.Options[std::size_t(k)] = Chance(25);
        } else if (category == RealLifeCategory && r.Modifier == mdNone) {
            r.FutureOn = true;
            r.FutureLevels[0] = true;
        } else if (category == AgeCategory && r.Modifier == mdNone) {
            r.FutureOn = true;
            r.FutureLevels[std::size_t(Below(LevelCount))] = true;
        }
    }
    return r;
}

TAnswerRecords TAnswerSetMaker::Make()
{
    TAnswerRecords records{};
    for (int category = 0; category < CategoryCount; ++category)
        records[std::size_t(category)] = MakeRecord(category);
    return records;
}

} // namespace qlv::testsupport

namespace qlv {

void PrintTo(const TAnswerRecord &r, std::ostream *os)
{
    const auto flags = [os](const char *name, const auto &values) {
        bool any = false;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (values[k]) {
                *os << (any ? "," : name) << k;
                any = true;
            }
        }
        if (any)
            *os << ' ';
    };
    *os << "{";
    flags("levels ", r.Levels);
    flags("options ", r.Options);
    flags("future levels ", r.FutureLevels);
    flags("future options ", r.FutureOptions);
    if (r.FutureOn)
        *os << "future on ";
    if (r.Paid)
        *os << "paid ";
    if (r.Age != 0)
        *os << "age " << r.Age << ' ';
    if (r.Modifier != mdNone)
        *os << "modifier " << int(r.Modifier) << ' ';
    *os << "}";
}

} // namespace qlv
