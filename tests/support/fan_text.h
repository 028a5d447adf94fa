#pragma once
// Fan-like texts: codes composed from random answer sets, pasted the ways fans paste them, with
// prose around them (English and Cyrillic words), categories given again, junk marks, unknown keys
// and option codes, and line breaks of all three kinds.

#include "answer_sets.h"

#include <cstddef>
#include <string>

namespace qlv::testsupport {

class TFanTextMaker final {
public:
    explicit TFanTextMaker(unsigned seed);

    // One post: a code composed from a fresh answer set, spoilt at random, ending with a line break.
    void AppendPost(std::string &out);

    // Words for prose: Cyrillic (two bytes a letter) or English.
    void AppendCyrillicWords(std::string &out, std::size_t bytes);
    void AppendEnglishWords(std::string &out, int words);

    TAnswerSetMaker &Answers() { return m_answers; }

private:
    void AppendLineBreak(std::string &out);

    TAnswerSetMaker m_answers;
};

// Posts one after the other, cut to exactly size bytes.
std::string FanText(std::size_t size, unsigned seed);

} // namespace qlv::testsupport
