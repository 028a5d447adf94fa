#pragma once
// The JSON fields of an answer record: the one list that the answers command writes and compose
// reads.

#include "answers/answer_record.h"

#include <array>
#include <string_view>

namespace qlv::cli {

enum class TRecordFieldKind {
    Flag,     // true or false
    Modifier, // "none", "undecided", "not_participating" or "private"
    Levels,   // level indices, 0 to 6
    Options,  // indices of the entries of the category's option list
    Age,      // a whole number from 0 up; 0 writes none
};

struct TRecordField {
    std::string_view Name;
    TRecordFieldKind Kind;
    // The part of the record the field holds: one of these, by kind; Modifier and Age have one
    // member each.
    bool TAnswerRecord::*Flag = nullptr;
    std::array<bool, LevelCount> TAnswerRecord::*Levels = nullptr;
    std::array<bool, OptionSlotCount> TAnswerRecord::*Options = nullptr;
};

// In the order the answers command writes them.
inline constexpr std::array<TRecordField, 8> RecordFields{{
    {.Name = "modifier", .Kind = TRecordFieldKind::Modifier},
    {.Name = "levels", .Kind = TRecordFieldKind::Levels, .Levels = &TAnswerRecord::Levels},
    {.Name = "options", .Kind = TRecordFieldKind::Options, .Options = &TAnswerRecord::Options},
    {.Name = "future_on", .Kind = TRecordFieldKind::Flag, .Flag = &TAnswerRecord::FutureOn},
    {.Name = "future_levels", .Kind = TRecordFieldKind::Levels, .Levels = &TAnswerRecord::FutureLevels},
    {.Name = "future_options", .Kind = TRecordFieldKind::Options,
     .Options = &TAnswerRecord::FutureOptions},
    {.Name = "paid", .Kind = TRecordFieldKind::Flag, .Flag = &TAnswerRecord::Paid},
    {.Name = "age", .Kind = TRecordFieldKind::Age},
}};

// The modifiers by their JSON names, in the order of TModifier.
inline constexpr std::array<std::string_view, 4> ModifierNames{"none", "undecided",
                                                               "not_participating", "private"};

} // namespace qlv::cli
