#pragma once
// The compose command's input: a JSON array of the 22 answer records, in catalogue order.

#include "answers/answer_record.h"

#include <string>
#include <string_view>

namespace qlv::cli {

// Fills records from json. Every field of a record is optional: "paid", "future_on" (booleans),
// "modifier" ("none", "undecided", "not_participating", "private"), "levels", "future_levels"
// (level indices 0 to 6), "options", "future_options" (indices of the entries of the category's
// option list) and "age" (a whole number from 0 up, for the age category only). null stands for
// an absent field. On malformed input returns false and sets error to a one-line message that names
// the record and the field.
bool ParseAnswerRecords(std::string_view json, TAnswerRecords &records, std::string &error);

} // namespace qlv::cli
