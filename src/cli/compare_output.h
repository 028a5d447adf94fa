#pragma once
// What qlvcode-cli compare prints: the comparison of two codes as lines or as JSON.

#include "catalogue/catalogue.h"
#include "answers/answer_record.h"
#include "answers/code_comparison.h"

#include <string>

namespace qlv::cli {

// One line per category, "KEY<tab>SYMBOL<tab>FIRST<tab>SECOND" with both answers in words, then
// the summary line, each ending with a line feed.
void AppendComparisonText(std::string &out, const TCodeComparison &comparison,
                          const TAnswerRecords &first, const TAnswerRecords &second,
                          TLanguage language);

// One JSON object: "categories", one object per category ("key", "verdict", "closeness", "first"
// and "second", the records as compose reads them), then "same", "both_answered" and "percent"
// (null where there is no figure). One category a line; a line feed at the end.
void AppendComparisonJson(std::string &out, const TCodeComparison &comparison,
                          const TAnswerRecords &first, const TAnswerRecords &second);

} // namespace qlv::cli
