#pragma once
// Answer sets for tests, benchmarks and fuzzers: what a user can do on the wizard's pages, done at
// random through the core's answer rules.

#include "catalogue/catalogue.h"
#include "answers/answer_record.h"
#include "answers/canonical.h"

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace qlv::testsupport {

// One thing a user does in the wizard: a click on a control of the page on screen (or of the
// future-value dialog while it is open), an answer to the age box, or a move to another page.
enum class TActionKind {
    Answer,      // Ans(Index + 1)
    Row,         // the option row Index
    Money,
    Modifier,    // Opt(Index + 1)
    AgeBox,      // Future on page a, answered with AgeText (none: Cancel)
    OpenFuture,  // Future on any other page
    Switch,      // the dialog's Chk
    CloseFuture, // the dialog's BClose
    Next,
    Back,
    Jump,        // the page list's row Index
};

struct TAction {
    TActionKind Kind = TActionKind::Money;
    int Index = 0;
    std::optional<std::string> AgeText;
};

std::string Describe(const TAction &action);

// The wizard during a run, as the core sees it.
struct TWizardState {
    TAnswerRecords Records{};
    int Page = 0;
    bool FutureDialogOpen = false;
};

// Every action whose control is visible and enabled now (the age box with one text, filled in by
// RandomAction). Next is left out on the last page, where it would end the run; moves to other
// pages (Next, Back, a row of the page list) only with withMoves.
std::vector<TAction> PossibleActions(const TWizardState &state, bool withMoves = true);

// Does the action through the core's operations, as the wizard's handlers do.
void Apply(TWizardState &state, const TAction &action);

class TAnswerSetMaker final {
public:
    // With codes, the sets also hold what only reading a code puts into the wizard: options under
    // "undecided" and "not participating" on every list, future levels on RL and on a.
    explicit TAnswerSetMaker(unsigned seed, bool withCodes = false);

    // 22 records, each from a random sequence of clicks on its own page (an empty one sometimes:
    // a page nobody answered).
    TAnswerRecords Make();
    TAnswerRecord MakeRecord(int category);

    // One of PossibleActions, answers and the age box more likely than the rest, the age box with a
    // random text.
    TAction RandomAction(const TWizardState &state, bool withMoves = true);

    std::mt19937 &Random() { return m_random; }
    bool Chance(int percent);
    int Below(int n);

private:
    std::mt19937 m_random;
    bool m_withCodes;
};

// The form a record comes back in from its composed item (answers/canonical.h).
using qlv::Canonical;

} // namespace qlv::testsupport

namespace qlv {
// A record in a few words, for the messages of failed tests.
void PrintTo(const TAnswerRecord &r, std::ostream *os);
} // namespace qlv
