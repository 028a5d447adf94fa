#pragma once
// The JSON form of a decoded item: one object per item, the same facts the description prints.

#include "grammar/code_grammar.h"
#include "text/joined_text.h"
#include "answers/answer_record.h"

#include <string>

namespace qlv::cli {

// Appends one object, without a line break. An unknown key gives {"key":K,"category":null,...}; a
// known one every field that was read. Option codes read after "!" are kept in "options". position
// is where the item (its "!", or its key) stands in the input; each option gets its column.
void AppendItemJson(std::string &out, const TCodeItem &item, const TTextPosition &position);

// The same for an item read in parts, one part at a time: the first part opens the object and the
// last closes it, the parts between go on with its arrays. position is where the part starts;
// elements carries how many elements the array being written holds from one part to the next.
void AppendItemPartJson(std::string &out, const TCodeItem &item, const TTextPosition &position,
                        std::size_t &elements);

// Appends one record as a JSON object in the form the compose command reads, every field present.
void AppendRecordJson(std::string &out, const TAnswerRecord &record);

// Appends the 22 records as a JSON array in the form the compose command reads, every field
// present in every record: one record a line, or all on one line when compact.
void AppendRecordsJson(std::string &out, const TAnswerRecords &records, bool compact);

} // namespace qlv::cli
