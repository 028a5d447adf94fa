#pragma once
// Numbers in the program's messages: grouped by thousands the way each interface language writes
// them, and the noun after them in the form the number asks for.

#include "catalogue/bilingual_text.h"

#include <cstdint>
#include <string>

namespace qlv {

// "1,494,918" in English, "1 494 918" with no-break spaces in Russian.
std::string GroupedNumber(std::uint64_t number, TLanguage language);

// A text with a count in it (%1), in the three forms a noun takes after a number: Russian has one
// for 1, 21, 101 ..., one for 2 to 4, 22 to 24 ..., and one for the rest (0, 5 to 20, 25 ...);
// English uses the first for 1 and the last for every other number.
struct TCountedText {
    const TBilingualText &One;
    const TBilingualText &Few;
    const TBilingualText &Many;
};

// The form of text that count asks for, with %1 replaced by the grouped count.
std::string CountedText(const TCountedText &text, std::uint64_t count, TLanguage language);

} // namespace qlv
