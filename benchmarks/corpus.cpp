#include "corpus.h"

#include "fan_text.h"

#include <stdexcept>

namespace qlv::bench {

namespace {

enum : int { QLV, A, B, D, U, G, L, F, M, P, W, S, T, RL, Age, c, e, h, i, l, p, s };

// The slot of the entry with this code in the category's option list.
int Slot(int category, std::string_view code)
{
    const TOptionList &list = EnglishOptionLists[*OptionListOf(category)];
    for (int slot = 0; slot < OptionCount(list); ++slot) {
        if (list[slot].Code == code)
            return slot;
    }
    throw std::logic_error("no such option code: " + std::string(code));
}

} // namespace

TAnswerRecords WholeStringRecords()
{
    TAnswerRecords r{};
    r[QLV].Levels[1] = true;
    r[A].Levels[2] = r[A].Levels[3] = true;
    r[B].Modifier = mdUndecided;
    r[D].Modifier = mdNotParticipating;
    r[U].Modifier = mdPrivate;
    r[G].Options[Slot(G, "t")] = r[G].Options[Slot(G, "s")] = true;
    r[G].Levels[3] = true;
    r[L].Levels[0] = true;
    r[L].Paid = true;
    r[F].Levels[2] = true;
    r[F].FutureOn = true;
    r[F].FutureLevels[0] = true;
    r[M].Options[Slot(M, "t")] = true;
    r[M].Levels[3] = true;
    r[P].Levels[4] = true;
    r[W].Levels[5] = true;
    r[S].Levels[6] = true;
    r[T].Modifier = mdPrivate;
    r[RL].Options[Slot(RL, "CT")] = true;
    r[RL].FutureOptions[Slot(RL, "S")] = true;
    r[RL].Levels[0] = true;
    r[Age].Age = 25;
    r[c].Options[Slot(c, "l")] = r[c].Options[Slot(c, "x")] = true;
    r[c].Levels[2] = true;
    r[e].Levels[0] = true;
    r[h].Levels[1] = true;
    r[i].Options[Slot(i, "w")] = r[i].Options[Slot(i, "t")] = true;
    r[i].Levels[2] = true;
    r[l].Options[Slot(l, "m")] = r[l].Options[Slot(l, "n")] = true;
    r[p].Options[Slot(p, "d")] = r[p].Options[Slot(p, "c")] = true;
    r[s].Options[Slot(s, "m")] = true;
    r[s].Modifier = mdPrivate;
    return r;
}

std::string FanCodes(std::size_t size, unsigned seed)
{
    return testsupport::FanText(size, seed);
}

std::string FanPosts(std::size_t size, unsigned seed)
{
    return testsupport::FanPosts(size, seed);
}

std::string Junk(std::size_t size, unsigned seed)
{
    testsupport::TFanTextMaker text(seed);
    testsupport::TAnswerSetMaker &random = text.Answers();
    std::string out;
    out.reserve(size + 64 * KiB);
    while (out.size() < size) {
        const std::size_t length = 1 + static_cast<std::size_t>(random.Below(8 * KiB));
        switch (random.Below(6)) {
        case 0:
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>(random.Below(256)));
            break;
        case 1:
            text.AppendCyrillicWords(out, length);
            break;
        case 2:
            // After a key a run of "+" is one level and then skipped, a run of "/" a level each.
            if (random.Chance(50))
                out.push_back('A');
            out.append(length, random.Chance(50) ? '+' : '/');
            break;
        case 3:
            out.append(length, random.Chance(50) ? '+' : '/');
            break;
        case 4:
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>("+-/>$?#*! "[random.Below(10)]));
            break;
        default:
            // Letters without separators: every one an item, most of them unknown keys.
            for (std::size_t k = 0; k < length; ++k)
                out.push_back(static_cast<char>(random.Chance(50) ? 'a' + random.Below(26)
                                                                  : 'A' + random.Below(26)));
            break;
        }
    }
    out.resize(size);
    return out;
}

std::string DenseKeys(std::size_t size, TDenseKind kind, TLanguage language)
{
    // One-letter keys that a letter after them does not extend: no option list, not a.
    const TCategories &categories = CategoriesOf(language);
    std::string keys;
    std::size_t longest = 0;
    for (int category = 0; category < CategoryCount; ++category) {
        const std::string_view key = categories[category].Key;
        if (key.size() != 1 || OptionListOf(category) || category == Age)
            continue;
        if (kind == TDenseKind::EveryKey) {
            keys.push_back(key[0]);
        } else if (categories[category].Question.size() > longest) {
            longest = categories[category].Question.size();
            keys.assign(1, key[0]);
        }
    }
    std::string out;
    out.reserve(size);
    while (out.size() < size) {
        for (int k = 0; k < 1023 && out.size() < size; ++k)
            out += keys[static_cast<std::size_t>(k) % keys.size()];
        out += '\n';
    }
    out.resize(size);
    return out;
}

} // namespace qlv::bench
