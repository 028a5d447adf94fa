#pragma once
// The decoder's description of a code string: the exact lines of the decoder window's output box.

#include "catalogue/catalogue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qlv {

// The reader's text: every logical line of the input (a line break is LF, CR LF or CR) followed by
// one space. A line break after the last line does not start another line.
std::string JoinLines(std::string_view input);

// Writes the description of joined texts. The describer remembers whether it has written a line,
// since a known item is preceded by the separator line only when some line came before it; so a long
// input can be described in pieces (line by line) with the same result as in one call.
class CodeDescriber final {
public:
    CodeDescriber(const TCategories &categories, const TOptionLists &optionLists, Language language);

    // Appends the lines for joinedText to out, each ended by '\n'.
    void Describe(std::string_view joinedText, std::string &out);

    bool HasWrittenLine() const { return m_hasWrittenLine; }

private:
    const TCategories &m_categories;
    const TOptionLists &m_optionLists;
    Language m_language;
    bool m_hasWrittenLine = false;
};

} // namespace qlv
