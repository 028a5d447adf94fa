#pragma once
// The JSON form of a decoded item: one object per item, the same facts the description prints.

#include "catalogue/code_grammar.h"

#include <string>

namespace qlv::cli {

// Appends one object, without a line break. An unknown key gives {"key":K,"category":null}; a
// known one every field that was read. Option codes read after "!" are kept in "options".
void AppendItemJson(std::string &out, const TCodeItem &item);

} // namespace qlv::cli
