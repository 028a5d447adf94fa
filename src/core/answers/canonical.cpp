#include "answers/canonical.h"

#include "answers/answer_rules.h"

#include <algorithm>

namespace qlv {

namespace {

// Keys, codes, list lengths and which answer slots are empty are the same in both halves.
const TCategories &Categories = EnglishCategories;
const TOptionLists &Lists = EnglishOptionLists;

bool AnyOf(const auto &flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

int RowCount(int category)
{
    const std::optional<int> list = OptionListOf(category);
    return list ? OptionCount(Lists[*list]) : 0;
}

// The first slot of the list whose code is the code of slot.
int FirstSlotOfCode(int category, int slot)
{
    const TOptionList &list = Lists[*OptionListOf(category)];
    for (int k = 0; k < slot; ++k) {
        if (list[std::size_t(k)].Code == list[std::size_t(slot)].Code)
            return k;
    }
    return slot;
}

} // namespace

TAnswerRecord Canonical(int category, const TAnswerRecord &r)
{
    TAnswerRecord out;
    out.Modifier = r.Modifier;
    const TCategory &c = Categories[std::size_t(category)];
    const auto offered = [&](int level) { return !c.Answers[std::size_t(level)].empty(); };

    if (const int rows = RowCount(category); rows > 0) {
        for (int k = 0; k < rows; ++k) {
            if (r.Options[std::size_t(k)])
                out.Options[std::size_t(FirstSlotOfCode(category, k))] = true;
        }
        if (IsSingleChoice(category)) {
            // A second option of a single-choice list reads as a note; the first stays.
            const auto first = std::find(out.Options.begin(), out.Options.end(), true);
            if (first != out.Options.end())
                std::fill(first + 1, out.Options.end(), false);
        }
        if (category == RealLifeCategory) {
            for (int k = 0; k < rows; ++k) {
                if (r.FutureOptions[std::size_t(k)]) {
                    out.FutureOptions[std::size_t(FirstSlotOfCode(category, k))] = true;
                    out.FutureOn = true;
                    break;
                }
            }
        }
    }
    if (r.Modifier != mdNone)
        return out;

    if (category == RealLifeCategory) {
        out.Levels[0] = r.Levels[0]; // "*"; its other levels are never written
    } else if (AnyOf(r.Levels)) {
        for (int k = 0; k < LevelCount; ++k)
            out.Levels[std::size_t(k)] = r.Levels[std::size_t(k)] && offered(k);
    } else if (r.Age > 0) {
        // Digits stand where the levels would; only a reads them, as the age.
        if (category == AgeCategory)
            out.Age = r.Age;
    } else {
        out.Levels[NeutralLevel] = offered(NeutralLevel); // the bare key
    }

    if (r.FutureOn && AnyOf(r.FutureLevels)) {
        for (int k = 0; k < LevelCount; ++k) {
            out.FutureLevels[std::size_t(k)] = r.FutureLevels[std::size_t(k)] && offered(k);
            out.FutureOn = out.FutureOn || out.FutureLevels[std::size_t(k)];
        }
    }
    out.Paid = r.Paid;
    return out;
}

TAnswerRecords Canonical(const TAnswerRecords &records)
{
    TAnswerRecords out{};
    for (int category = 0; category < CategoryCount; ++category)
        out[std::size_t(category)] = Canonical(category, records[std::size_t(category)]);
    return out;
}

} // namespace qlv
