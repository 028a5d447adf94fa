#pragma once
// Fan-like texts: codes composed from random answer sets, pasted the ways fans paste them, with
// prose around them (English and Cyrillic words), categories given again, junk marks, unknown keys
// and option codes, and line breaks of all three kinds.

#include "answer_sets.h"

#include "text/joined_text.h"

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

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

// Up to maxParts pieces of codes, marks and characters of every width, with spaces and line breaks
// rare, so that long runs without them come up: the text a stream reader must take in parts that
// do not end after a space.
std::string RunsWithoutSpaces(std::mt19937 &random, int maxParts);

// Codes whose items hold many options, levels or age digits, or long occupation runs and runs of
// marks, in every stage an item can be cut in when it is read in parts, and around the cuts.
std::vector<std::string> LongItems();

// Appends input to buffer in pieces of 1 to maxPiece bytes, calling take() after each and after the
// buffer is finished, as a stream arrives.
void FeedInPieces(std::string_view input, TJoinedTextBuffer &buffer, std::mt19937 &random,
                  std::size_t maxPiece, const std::function<void()> &take);

} // namespace qlv::testsupport
