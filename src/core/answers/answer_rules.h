#pragma once
// The wizard's answer rules: what each control of a page does to the page's answer record, and what
// the page's controls show for a record. The wizard window and the future-value dialog only read
// their controls, call these and show the resulting View.

#include "catalogue/catalogue.h"
#include "answers/answer_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qlv {

// Where a page's answer buttons and option rows write: the page itself, or the future-value dialog
// that has borrowed them.
enum class TAnswerTime : std::uint8_t { Present, Future };

// An answer button (level 0 to 6) checked or unchecked. Any click on one clears the exact age.
void CheckLevel(TAnswerRecord &r, int level, bool checked, TAnswerTime time = TAnswerTime::Present);

// RL and s: at most one option (and one future option) can be chosen.
bool IsSingleChoice(int category);

// An option row (slot) checked or unchecked. On RL and s the list is single choice: when a second
// row of the list would be checked, every other slot is cleared.
void CheckOption(int category, TAnswerRecord &r, int slot, bool checked,
                 const TOptionLists &optionLists, TAnswerTime time = TAnswerTime::Present);

// The Money box.
void SetPaid(TAnswerRecord &r, bool paid);

// A modifier box (mdUndecided, mdNotParticipating or mdPrivate) checked or unchecked. Checking
// "undecided" or "not participating" clears levels, options, future levels and future options and
// Paid (on RL and l only what is shown is cleared: their options stay); every modifier unchecks the
// answer buttons and Money, which clears the levels shown, Paid and, when a level was shown
// checked, the exact age.
void CheckModifier(int category, TAnswerRecord &r, TModifier box, bool checked);

// The age box. Its text is converted as the box does it: blanks around it trimmed, then a signed
// 32-bit decimal number with an optional sign.
enum class TAgeEntry : std::uint8_t { Accepted, NotAnInteger, Negative };
std::optional<std::int32_t> ParseAge(std::string_view utf8);
// What the age box holds when it opens: the record's age, or nothing when it has none. Cancel
// leaves the record as it was.
std::string AgeBoxText(const TAnswerRecord &r);
// OK in the age box: the levels go; the age is the number, 0 when it is refused.
TAgeEntry EnterAge(TAnswerRecord &r, std::string_view utf8);

// The future-value dialog's switch.
void SetFutureOn(TAnswerRecord &r, bool on);

// What putting a page on screen does to its record: under a modifier Money shows unchecked, and so
// Paid is cleared.
void EnterPage(TAnswerRecord &r);

// What opening the future-value dialog does to the record: the dialog puts the future levels on
// the answer buttons, each change a click on them, and a click clears the exact age.
void OpenFutureDialog(TAnswerRecord &r);

// True when the page holds enough to move on from it.
bool IsAnswered(int category, const TAnswerRecord &r);

// The first page, in catalogue order, that is not answered; none when every page is. A run
// finishes only without one.
std::optional<int> FirstUnansweredPage(const TAnswerRecords &records);

// Whether the Future button of a page asks for the age instead of opening the future-value dialog.
bool FutureAsksAge(int category);

struct TControlView {
    bool Checked = false;
    bool Enabled = false;
    bool Visible = false;

    friend bool operator==(const TControlView &, const TControlView &) = default;
};

struct TListView {
    bool Enabled = false;
    bool Visible = false;
    int RowCount = 0;                              // the rows of the page's list (0 without one)
    std::array<bool, OptionSlotCount> Checked{};   // row checks; rows from RowCount on are false

    friend bool operator==(const TListView &, const TListView &) = default;
};

// What the future-value dialog shows when it is opened for the record.
struct TFutureDialogView {
    TControlView Switch;                           // Chk
    std::array<TControlView, LevelCount> Answers;  // the borrowed Ans1 ... Ans7
    TListView List;                                // the borrowed Opt
    bool ShowsList = false;                        // RL: the occupations instead of the buttons

    friend bool operator==(const TFutureDialogView &, const TFutureDialogView &) = default;
};

// The state of every answer control of a page showing the record.
struct TPageView {
    std::array<TControlView, LevelCount> Answers;  // Ans1 ... Ans7
    TListView List;                                // Opt
    TControlView Money;
    TControlView Future;                           // Checked is always false
    std::array<TControlView, 3> Modifiers;         // Opt1 (undecided), Opt2 (not part.), Opt3 (private)
    TFutureDialogView FutureDialog;

    friend bool operator==(const TPageView &, const TPageView &) = default;
};

TPageView View(int category, const TAnswerRecord &r, const TCategories &categories,
               const TOptionLists &optionLists);

} // namespace qlv
