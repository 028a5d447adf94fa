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

// A post as fans write one around a code the wizard wrote, and what reading it must give: the
// code's answers, and a note about the text before and after it where that holds a letter or a
// digit. Any other note lies outside the code (a clean word after it on its line, say, that gives a
// category again).
struct TFanPost {
    std::string Text;
    std::size_t CodeStart = 0; // where the code stands in Text, in bytes
    std::size_t CodeEnd = 0;
    TAnswerRecords Answers{};  // Canonical of the answer set the code was composed from
    bool TextBefore = false;
    bool TextAfter = false;
};

class TFanTextMaker final {
public:
    explicit TFanTextMaker(unsigned seed);

    // One post: a code composed from a fresh answer set, spoilt at random, ending with a line break.
    void AppendPost(std::string &out);

    // A code the wizard wrote, alone or among words: a greeting, prose or "My QLV code:" before
    // it, a sign-off, a signature, a face or a quoted reply after it, forum tags or quotation
    // marks around it, clean words such as "a" or "Tom" on either side. Only codes the rule can
    // find among words are put among them: those with a marked QLV item or two marked items (a
    // code of bare keys is one only alone).
    TFanPost MakePost();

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

// Fans' posts one after the other, each ending with a line break, cut to exactly size bytes: most
// a code among words (MakePost), some a spoilt code (AppendPost).
std::string FanPosts(std::size_t size, unsigned seed);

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
