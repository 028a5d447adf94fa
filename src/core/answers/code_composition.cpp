#include "answers/code_composition.h"

namespace qlv {

namespace {

void AppendLevels(std::string &out, const std::array<bool, LevelCount> &levels,
                  const TLevelSymbols &levelSymbols, bool withFutureMark)
{
    bool written = false;
    for (int level = 0; level < LevelCount; ++level) {
        if (!levels[level])
            continue;
        if (!written && withFutureMark)
            out += '>';
        else if (written)
            out += '/';
        out += levelSymbols[level];
        written = true; // a chosen level 4 counts although its symbol is empty
    }
}

bool AnyOf(const std::array<bool, LevelCount> &flags)
{
    for (bool flag : flags) {
        if (flag)
            return true;
    }
    return false;
}

} // namespace

void AppendComposedItem(std::string &out, int category, const TAnswerRecord &r,
                        const TCategories &categories, const TOptionLists &optionLists,
                        const TLevelSymbols &levelSymbols)
{
    if (r.Modifier == mdNotParticipating)
        out += '!';
    out += categories[category].Key;

    if (const auto listIndex = OptionListOf(category)) {
        const TOptionList &list = optionLists[*listIndex];
        const int count = OptionCount(list);
        for (int slot = 0; slot < count; ++slot) {
            if (r.Options[slot])
                out += list[slot].Code;
        }
        for (int slot = 0; slot < count; ++slot) {
            if (r.FutureOptions[slot]) {
                out += '>';
                out += list[slot].Code;
                break;
            }
        }
    }

    switch (r.Modifier) {
    case mdNone:
        if (category == RealLifeCategory) {
            if (r.Levels[0])
                out += '*';
        } else if (AnyOf(r.Levels)) {
            AppendLevels(out, r.Levels, levelSymbols, false);
        } else if (r.Age > 0) {
            // A negative number would read back as a level ("a-3" is level 5), so none is written.
            out += std::to_string(r.Age);
        }
        if (r.FutureOn)
            AppendLevels(out, r.FutureLevels, levelSymbols, true);
        if (r.Paid)
            out += '$';
        break;
    case mdUndecided:
        out += '?';
        break;
    case mdPrivate:
        out += '#';
        break;
    case mdNotParticipating:
        break;
    }
}

std::string ComposeCode(const TAnswerRecords &records, const TCategories &categories,
                        const TOptionLists &optionLists, const TLevelSymbols &levelSymbols)
{
    std::string code;
    code.reserve(256);
    for (int category = 0; category < CategoryCount; ++category) {
        if (category > 0)
            code += ' ';
        AppendComposedItem(code, category, records[category], categories, optionLists, levelSymbols);
    }
    return code;
}

} // namespace qlv
