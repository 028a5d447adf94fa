#include "example_code.h"

#include <stdexcept>
#include <string>

namespace qlv::testsupport {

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

} // namespace qlv::testsupport
