#include "answers/answer_rules.h"

#include "text/utf8.h"

#include <algorithm>
#include <limits>

namespace qlv {

namespace {

bool AnyOf(const auto &flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

int RowCount(int category, const TOptionLists &optionLists)
{
    const std::optional<int> list = OptionListOf(category);
    return list ? OptionCount(optionLists[*list]) : 0;
}

// The characters the age box trims from both ends of its text: Unicode's white space as the
// toolkit's strings see it (the separators Zs, Zl, Zp, and the controls U+0009 to U+000D, U+0085).
bool IsBlank(char32_t c)
{
    switch (c) {
    case U'\t': case U'\n': case U'\v': case U'\f': case U'\r': case U' ':
    case U'\u0085': case U'\u00A0': case U'\u1680':
    case U'\u2028': case U'\u2029': case U'\u202F': case U'\u205F': case U'\u3000':
        return true;
    default:
        return c >= U'\u2000' && c <= U'\u200A';
    }
}

std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        // A byte that starts no well-formed character reads as U+FFFD, which is no blank.
        const TUtf8Character character = DecodeUtf8(text, pos);
        if (!IsBlank(character.CodePoint)) {
            begin = std::min(begin, pos);
            end = pos + character.Length;
        }
        pos += character.Length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

} // namespace

bool IsSingleChoice(int category)
{
    return category == RealLifeCategory || category == SexCategory;
}

void CheckLevel(TAnswerRecord &r, int level, bool checked, TAnswerTime time)
{
    if (level < 0 || level >= LevelCount)
        return;
    (time == TAnswerTime::Future ? r.FutureLevels : r.Levels)[std::size_t(level)] = checked;
    r.Age = 0;
}

void CheckOption(int category, TAnswerRecord &r, int slot, bool checked,
                 const TOptionLists &optionLists, TAnswerTime time)
{
    if (slot < 0 || slot >= OptionSlotCount)
        return;
    auto &flags = time == TAnswerTime::Future ? r.FutureOptions : r.Options;
    if (IsSingleChoice(category)) {
        // The rows show the flags of the list's slots; a second checked row unchecks the others.
        const int rows = RowCount(category, optionLists);
        int checkedRows = 0;
        for (int k = 0; k < rows; ++k)
            checkedRows += k == slot ? checked : flags[std::size_t(k)];
        if (checkedRows > 1)
            flags = {};
    }
    flags[std::size_t(slot)] = checked;
}

void SetPaid(TAnswerRecord &r, bool paid)
{
    r.Paid = paid;
}

void CheckModifier(int category, TAnswerRecord &r, TModifier box, bool checked)
{
    if (box == mdNone)
        return;
    // What the page showed before the click: the answer buttons and Money only without a modifier.
    const bool shown = r.Modifier == mdNone;
    const bool levelShown = shown && AnyOf(r.Levels);
    const bool paidShown = shown && r.Paid;

    if (checked && box != mdPrivate && category != RealLifeCategory && category != LikesCategory) {
        r.Paid = false;
        r.Levels = {};
        r.FutureLevels = {};
        r.Options = {};
        r.FutureOptions = {};
    }
    r.Modifier = checked ? box : mdNone;
    if (checked) {
        // The answer buttons and Money are unchecked, each as a click on it.
        if (shown)
            r.Levels = {};
        if (levelShown)
            r.Age = 0;
        if (paidShown)
            r.Paid = false;
    }
}

std::optional<std::int32_t> ParseAge(std::string_view utf8)
{
    const std::string_view text = TrimBlanks(utf8);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size())
        return std::nullopt;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    else if (value == limit)
        return std::nullopt;
    return std::int32_t(value);
}

TAgeEntry EnterAge(TAnswerRecord &r, std::string_view utf8)
{
    r.Levels = {};
    r.Age = 0;
    const std::optional<std::int32_t> age = ParseAge(utf8);
    if (!age)
        return TAgeEntry::NotAnInteger;
    // "a-3" would read back as a level, so a negative age is refused.
    if (*age < 0)
        return TAgeEntry::Negative;
    r.Age = *age;
    return TAgeEntry::Accepted;
}

std::string AgeBoxText(const TAnswerRecord &r)
{
    return r.Age != 0 ? std::to_string(r.Age) : std::string();
}

void SetFutureOn(TAnswerRecord &r, bool on)
{
    r.FutureOn = on;
}

void EnterPage(TAnswerRecord &r)
{
    if (r.Modifier != mdNone)
        r.Paid = false;
}

void OpenFutureDialog(TAnswerRecord &r)
{
    // The dialog opens only without a modifier, so the buttons show the present levels until then.
    if (r.Levels != r.FutureLevels)
        r.Age = 0;
}

bool IsAnswered(int category, const TAnswerRecord &r)
{
    if (r.Modifier != mdNone)
        return true;
    if (category == RealLifeCategory || category == LikesCategory)
        return AnyOf(r.Options);
    if (AnyOf(r.Levels))
        return true;
    return category == AgeCategory && r.Age != 0;
}

std::optional<int> FirstUnansweredPage(const TAnswerRecords &records)
{
    for (int category = 0; category < CategoryCount; ++category) {
        if (!IsAnswered(category, records[std::size_t(category)]))
            return category;
    }
    return std::nullopt;
}

bool FutureAsksAge(int category)
{
    return category == AgeCategory;
}

TPageView View(int category, const TAnswerRecord &r, const TCategories &categories,
               const TOptionLists &optionLists)
{
    TPageView v;
    const TCategory &c = categories[std::size_t(category)];
    const bool free = r.Modifier == mdNone;
    const int rows = RowCount(category, optionLists);

    for (int k = 0; k < LevelCount; ++k) {
        const bool offered = !c.Answers[std::size_t(k)].empty();
        v.Answers[std::size_t(k)] = {free && r.Levels[std::size_t(k)], free, offered};
    }

    // The private mark keeps the list usable, and what it shows with it; the other two clear it.
    const bool listUsable = free || r.Modifier == mdPrivate;
    v.List.Enabled = listUsable;
    v.List.Visible = rows > 0;
    v.List.RowCount = rows;
    for (int k = 0; k < rows; ++k)
        v.List.Checked[std::size_t(k)] = listUsable && r.Options[std::size_t(k)];

    v.Money = {free && r.Paid, free, true};
    v.Future = {false, free, true};
    for (int k = 0; k < 3; ++k) {
        const auto box = static_cast<TModifier>(k + 1);
        v.Modifiers[std::size_t(k)] = {r.Modifier == box, free || r.Modifier == box, true};
    }

    TFutureDialogView &d = v.FutureDialog;
    d.Switch = {r.FutureOn, true, true};
    d.ShowsList = category == RealLifeCategory;
    for (int k = 0; k < LevelCount; ++k) {
        d.Answers[std::size_t(k)] = {r.FutureLevels[std::size_t(k)], r.FutureOn,
                                     !d.ShowsList && v.Answers[std::size_t(k)].Visible};
    }
    d.List.Enabled = r.FutureOn;
    d.List.Visible = d.ShowsList && rows > 0;
    d.List.RowCount = rows;
    for (int k = 0; k < rows; ++k)
        d.List.Checked[std::size_t(k)] = r.FutureOptions[std::size_t(k)];
    return v;
}

} // namespace qlv
