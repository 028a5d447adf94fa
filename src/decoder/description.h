#pragma once
// The decoder's description of a code string: the exact lines of the decoder window's output box.

#include "catalogue/catalogue.h"
#include "catalogue/code_grammar.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qlv {

// The decoder's own fixed texts in one interface language.
struct TDecoderTexts {
    std::string_view UnknownSection;   // message prefix, ends in a space
    std::string_view UnknownOption;    // message prefix, ends in a space
    std::string_view NotParticipating;
    std::string_view Private;
    std::string_view Undecided;
    std::string_view FutureHeading;
    std::string_view Paid;
    std::string_view ExactAge;         // prefix of the exact-age line, ends in a space
};

const TDecoderTexts &DecoderTexts(Language language);

// 56 underscores.
inline constexpr std::string_view SeparatorLine =
    "________________________________________________________";

// The reader's text: every logical line of the input (a line break is LF, CR LF or CR) followed by
// one space. A line break after the last line does not start another line.
std::string JoinLines(std::string_view input);

// Writes the description of joined texts. The describer remembers whether it has written a line,
// since a known item is preceded by the separator line only when some line came before it; so a long
// input can be described in pieces (line by line) with the same result as in one call. A piece may
// end after any space of the joined text: every reading step stops at a space.
//
// Every line appended is valid UTF-8: a byte of the input that is not UTF-8 and stands as a key
// after "!" is quoted as U+FFFD.
class CodeDescriber final {
public:
    CodeDescriber(const TCategories &categories, const TOptionLists &optionLists, Language language);

    // Appends the lines for joinedText to out, each ended by '\n'.
    void Describe(std::string_view joinedText, std::string &out);

    // Appends the lines of one item read by a CodeReader over the same catalogue half.
    void DescribeItem(const TCodeItem &item, std::string &out);

    // Appends only the message lines (unknown keys and option codes) that Describe would write for
    // joinedText, and counts them in ProblemCount(). It does not count as having written a line.
    void DescribeProblems(std::string_view joinedText, std::string &out);

    bool HasWrittenLine() const { return m_hasWrittenLine; }
    std::size_t ProblemCount() const { return m_problemCount; }

    const CodeReader &Reader() const { return m_reader; }

private:
    void AppendLine(std::string &out, std::string_view text);
    void AppendIndentedLine(std::string &out, std::string_view text);
    void AppendEmptyLine(std::string &out);
    void AppendMessage(std::string &out, std::string_view prefix, std::string_view quoted);
    void AppendOptionLine(std::string &out, const TOptionRead &option, const TOptionList &list);
    void AppendProblems(const TCodeItem &item, std::string &out);

    const TCategories &m_categories;
    const TOptionLists &m_optionLists;
    const TDecoderTexts &m_texts;
    CodeReader m_reader;
    TCodeItem m_item; // reused for every item, so its vectors keep their capacity
    bool m_hasWrittenLine = false;
    std::size_t m_problemCount = 0;
};

} // namespace qlv
