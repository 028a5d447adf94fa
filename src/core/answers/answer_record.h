#pragma once
// What the user chose for one category: the one model that the wizard writes and the code
// composition reads.

#include "catalogue/catalogue.h"

#include <array>
#include <cstdint>

namespace qlv {

enum TModifier : std::uint8_t {
    mdNone = 0,
    mdUndecided = 1,        // "?"
    mdNotParticipating = 2, // "!" before the key
    mdPrivate = 3,          // "#"
};

struct TAnswerRecord {
    bool Paid = false;
    bool FutureOn = false;
    TModifier Modifier = mdNone;
    std::array<bool, LevelCount> Levels{};
    std::array<bool, LevelCount> FutureLevels{};
    std::array<bool, OptionSlotCount> Options{};
    std::array<bool, OptionSlotCount> FutureOptions{};
    std::int32_t Age = 0; // exact age for category a; 0 means none

    friend bool operator==(const TAnswerRecord &, const TAnswerRecord &) = default;
};

using TAnswerRecords = std::array<TAnswerRecord, CategoryCount>;

// Whether the record holds nothing at all: the record of a category nobody answered.
inline bool IsEmpty(const TAnswerRecord &r)
{
    return r == TAnswerRecord{};
}

} // namespace qlv
