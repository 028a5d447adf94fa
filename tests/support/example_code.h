#pragma once
// The code's whole example string, of all 22 categories as the wizard writes it, and the answer
// records it stands for: the one example the tests and benchmarks share.

#include "answers/answer_record.h"

#include <string_view>

namespace qlv::testsupport {

inline constexpr std::string_view WholeString =
    "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# RLCT>S* a25 clx++ e++++ h+++ "
    "iwt++ lmn pdc sm#";

// The 22 answer records whose code is WholeString.
TAnswerRecords WholeStringRecords();

} // namespace qlv::testsupport
