#pragma once

#include "catalogue/catalogue.h"
#include "answers/answer_record.h"

#include <string>

namespace qlv {

// The whole code string of the 22 records: one item per category in catalogue order, separated by
// single spaces. Only Key, option Text (to find where a list ends) and option Code are read from the
// catalogue, so either language half gives the same string.
std::string ComposeCode(const TAnswerRecords &records, const TCategories &categories,
                        const TOptionLists &optionLists, const TLevelSymbols &levelSymbols);

// Appends the item of one category, as ComposeCode writes it in the whole string.
void AppendComposedItem(std::string &out, int category, const TAnswerRecord &record,
                        const TCategories &categories, const TOptionLists &optionLists,
                        const TLevelSymbols &levelSymbols);

} // namespace qlv
