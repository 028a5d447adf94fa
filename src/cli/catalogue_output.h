#pragma once
// The catalogue command's output: the code's definition for reading, as text or as JSON.

#include "catalogue/catalogue.h"

#include <array>
#include <string>
#include <string_view>

namespace qlv::cli {

// The option lists' names, by list index; the same in both languages.
extern const std::array<std::string_view, OptionListCount> OptionListNames;

// Readable text, lines ended by '\n': the level symbols, the marks with the texts the decoder
// prints for them, then per category a block of its key and title, its question, its answers with
// the symbol that writes each, and its option list with the code that writes each entry.
void AppendCatalogueText(std::string &out, TLanguage language);

// {"level_symbols":[7],"categories":[{"key","title","question","answers":[7]}],
//  "option_lists":[{"name","options":[{"text","code"}]}],"option_list_of":[22]} and a line feed.
void AppendCatalogueJson(std::string &out, TLanguage language);

} // namespace qlv::cli
