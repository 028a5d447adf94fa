#pragma once
// The answers behind a code: the code a fan's text holds, found among the words around it, read
// back into the 22 answer records the wizard would hold for it, with a note for every part of the
// text that could not be carried over.

#include "answers/answer_record.h"
#include "answers/code_reading.h"
#include "catalogue/catalogue.h"
#include "text/joined_text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qlv {

using TAnswerNoteSink = std::function<void(const TAnswerNote &)>;

// A note as the windows list it: its message, and when it names the word it lies in, " in " and
// that word in double quotes (Unknown option name: "z" in "Mzt+").
std::string NoteWithWord(const TAnswerNote &note, TLanguage language);

// Reads a joined text, whole or in the pieces a TJoinedTextBuffer hands out, and finds the code in
// it among the words of a post:
// - words are the runs between white space (TPostScanner) without the punctuation around them;
//   a word without a letter of any script (or a face such as ":P") is letterless: it neither ends
//   a span of code nor counts in it, and is read as a space; "--" ends a span;
// - a word is clean when, read alone, it gives at least one item and no note and its items take
//   up all of it, or all of it up to the end of the item that holds its last letter or digit,
//   where nothing but characters that are neither letters nor digits follows; it is marked when
//   that clean beginning holds a level symbol, a mark or a digit;
// - a word is code-like when it is clean; when it starts with a letter or "!" and holds a mark,
//   "/" or an ASCII digit after its first character; or when it is ASCII letters and digits that
//   start with a key's first letter and stands between two clean words of one line of which
//   neither holds a QLV item;
// - a span is a longest run of code-like words, cut back to its first and last clean word; at
//   either end a clean word that is not marked leaves it while a line break (a <br> too),
//   punctuation taken off, a forum tag or a letterless word separates it from its neighbour in
//   the span ("[/code] Tom" is no code's "Tmo"); the characters after
//   the last word's clean beginning are not part of it; its score is its number of marked words;
// - the code is the span of the highest score among those that hold a marked word with a QLV item,
//   or when none does, among all; the first of equal ones. The text holds a code when that span
//   holds a marked QLV word or two marked words, or when every word of the text is clean or
//   letterless. The code starts at its first marked word with a QLV item, when it has one.
// Inside the code the rules of one code hold (TCodeReading, TItemReading). Outside it, one note for
// the text before it and one for the text after it, each only when it holds a letter or a digit,
// quoting it (white space as one space, at most QuoteLimit characters and "…"). A text that holds
// no code has empty records and one note, at its start; a text without a word has none.
//
// The notes come at Finish, in the order of the text. Of the code's own notes at most shownNotes
// are given; a line at the first of the rest says how many more there are. The spans read are
// kept as records and notes, at most two at a time, so memory does not grow with the text.
class TAnswerReader final {
public:
    static constexpr std::size_t QuoteLimit = qlv::QuoteLimit;
    static constexpr std::size_t ShownNotes = 10000;

    TAnswerReader(TLanguage language, TAnswerNoteSink notes, std::size_t shownNotes = ShownNotes);
    ~TAnswerReader();
    TAnswerReader(const TAnswerReader &) = delete;
    TAnswerReader &operator=(const TAnswerReader &) = delete;

    // From now on items are read in parts of at most limit options, levels or age digits
    // (TItemParts), so that one item that never ends is not held whole. The records and notes are
    // the same.
    void SetPartLimit(std::size_t limit);

    // piece is joined text that positions holds, from offset on, ending after a space.
    void Read(std::string_view piece, const TJoinedTextBuffer &positions, std::uint64_t offset);
    // Reads the part of a joined text that may go on (no space ends it yet) that more text cannot
    // change, and returns how much of piece was read for good.
    std::size_t ReadSettled(std::string_view piece, const TJoinedTextBuffer &positions,
                            std::uint64_t offset);
    // Reads what feed hands out of buffer, the way a stream is read (TSettlingFeed), after each
    // piece appended to buffer.
    void TakeFrom(TSettlingFeed &feed, TJoinedTextBuffer &buffer);
    // The end of the text: the code is chosen and the notes are given.
    void Finish();
    // Starts reading a new text, as a new reader would.
    void Restart();

    // After Finish: the code's records (all empty when the text holds none).
    const TAnswerRecords &Records() const;
    // Whether the code filled any record.
    bool CarriedAnything() const;
    // Whether the text holds a code, and where it starts and ends in the joined text (both 0 for
    // one without words).
    bool FoundCode() const;
    std::uint64_t CodeStart() const;
    std::uint64_t CodeEnd() const;

private:
    class TPostReading;
    std::unique_ptr<TPostReading> m_reading;
};

// Reads a whole input (lines not yet joined) into answers.
TAnswerRecords AnswersFromCode(std::string_view input, TLanguage language,
                               const TAnswerNoteSink &notes, bool *carriedAnything = nullptr);

// The fan's code cleaned of what could not be carried over: for each category whose record holds
// anything, in catalogue order, its item as composition writes it, separated by single spaces. A
// category with an empty record is left out: its bare key would read as the neutral level.
std::string TidyCode(const TAnswerRecords &records);
void AppendTidyCode(std::string &out, const TAnswerRecords &records);

} // namespace qlv
