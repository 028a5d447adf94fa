#pragma once
// The form in which a record comes back from its composed item: two records that compose the same
// item are equal in it.

#include "answers/answer_record.h"

namespace qlv {

// The record as reading its composed item gives it back: without what composition does not write
// (future levels while FutureOn is off, FutureOn without a future level or occupation, an age
// beside a level, whatever a modifier hides: levels, age, paid, future levels; every future
// option but the first, future options outside RL, slots past a list's end, levels whose answer
// slot is empty), with the neutral level where a key stands bare of levels, FutureOn where a
// future occupation is written, and each option slot mapped to the first slot of the same code.
TAnswerRecord Canonical(int category, const TAnswerRecord &r);
TAnswerRecords Canonical(const TAnswerRecords &records);

} // namespace qlv
