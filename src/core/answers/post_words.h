#pragma once
// The words of a fan's post: its joined text cut at white space (spaces, line breaks, the other
// white space and invisible separators, forum tags, and quoted replies), each run between white
// space with the punctuation around it taken off.

#include "text/joined_text.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qlv {

// What a run's content (its word) is made of, for telling code from prose.
struct TWordFacts {
    bool HasLetter = false;         // a letter of any script
    bool StartsWithLetterOrBang = false;
    bool MarkOrDigitAfterFirst = false; // + - / ? # ! > $ * or an ASCII digit after the first
    bool AsciiLettersAndDigits = true;  // nothing but ASCII letters and digits
    bool AllHyphens = true;             // nothing but "-"
    bool Emoticon = false;              // the whole run is a face such as ":P" or "D:"
    char FirstByte = 0;
    std::uint64_t ContentStart = 0;
    std::uint64_t ContentEnd = 0;
    // Where the first level symbol, mark or ASCII digit stands, and where the last letter or digit
    // of any script ends; UINT64_MAX and ContentStart when there is none.
    std::uint64_t FirstMark = UINT64_MAX;
    std::uint64_t LastLetterOrDigitEnd = 0; // ContentStart when there is none
    std::size_t Characters = 0;
    // The first bytes after the last letter or digit, which a code may end before.
    static constexpr std::size_t TailRoom = 4 * 33;
    std::size_t TailSize = 0;
    char Tail[TailRoom];

    void Reset(std::uint64_t offset)
    {
        HasLetter = StartsWithLetterOrBang = MarkOrDigitAfterFirst = Emoticon = false;
        AsciiLettersAndDigits = AllHyphens = true;
        FirstByte = 0;
        ContentStart = ContentEnd = LastLetterOrDigitEnd = offset;
        FirstMark = UINT64_MAX;
        Characters = 0;
        TailSize = 0;
    }
    std::string_view TailText() const { return {Tail, TailSize}; }

    bool Empty() const { return ContentEnd == ContentStart; }
    // A word without a letter neither ends a span of code nor counts in it; a face counts as one.
    bool Letterless() const { return !HasLetter || Emoticon; }
    // "--", "---": the line that starts a signature.
    bool IsDashes() const { return !Empty() && AllHyphens && Characters >= 2; }
};

// What a scan finds, in the order of the text. A run is everything between two stretches of white
// space: its leading punctuation, its content (the word, possibly empty) in one or more pieces, and
// its trailing punctuation.
class TPostWordSink {
public:
    virtual ~TPostWordSink() = default;
    // A run starts at offset; lineBreak: a line ended since the run before (or the text's start),
    // a <br> included; tag: a forum tag stands between the two.
    virtual void RunStart(std::uint64_t offset, bool lineBreak, bool tag) = 0;
    virtual void LeadingPunctuation(std::string_view text, std::uint64_t offset) = 0;
    virtual void Content(std::string_view text, std::uint64_t offset) = 0;
    virtual void TrailingPunctuation(std::string_view text, std::uint64_t offset) = 0;
    virtual void RunEnd(const TWordFacts &facts) = 0;
};

// Cuts a joined text, handed out in pieces, into runs.
//
// White space: space, tab, the line breaks, U+000B, U+000C, U+0085, U+00A0, U+1680, U+2000 to
// U+200F, U+2028, U+2029, U+202F, U+205F, U+2060, U+3000 and U+FEFF; a forum tag (such as [b],
// [/code], [quote=Name], <b>, </i>, <br/>); a line that starts, after white space, with ">" (or
// ">>" and more) and then white space or the line's end; and everything inside a quote block,
// from [quote] or <blockquote> to its closing tag (or the text's end): quoted replies are another
// post's.
//
// Punctuation taken off: at a run's start ( [ { " ' « “ „ ‘ ‚ ` * _, at its end
// . , ; : ) ] } " ' » ” ’ ` _ …. A stretch of more than PunctuationLimit characters of the second
// kind inside a run ends the run there, so that what may still turn out to be its end is never
// long.
class TPostScanner final {
public:
    static constexpr std::size_t TagLimit = 64;          // bytes of one tag
    static constexpr std::size_t PunctuationLimit = 64;  // characters

    // Scans text, which holds the joined text from offset on as lines knows it, from where the
    // scan before stopped. With final set the text ends after a space and is scanned to its end;
    // otherwise the scan stops before whatever more text could still change (a tag, a quote mark,
    // a character or a stretch of punctuation not yet complete). Returns the offset it reached.
    std::uint64_t Scan(std::string_view text, std::uint64_t offset, const TJoinedTextBuffer &lines,
                       bool final, TPostWordSink &sink);
    // The end of the text: an open run ends.
    void Finish(TPostWordSink &sink);
    // A new text, at the start of a line.
    void Restart();

    std::uint64_t Scanned() const { return m_scanned; }
    // What the run being scanned is made of so far.
    const TWordFacts &Facts() const { return m_facts; }

private:
    enum class TPhase : unsigned char { Between, Leading, Content };

    void EndRun(TPostWordSink &sink);
    void NoteContentCharacter(std::string_view character, std::uint64_t offset);
    // A stretch of ASCII content; any and all: the bitwise or and and of its bytes' classes,
    // anyAfterFirst the or of all but the first.
    void NoteAsciiContent(std::string_view text, std::uint64_t offset, unsigned char any,
                          unsigned char all, unsigned char anyAfterFirst);

    std::uint64_t m_scanned = 0;
    bool m_started = false;       // m_scanned was set by a first scan
    std::uint64_t m_nextLineStart = UINT64_MAX; // the first line start not passed, once known
    bool m_lineStart = true;      // only white space since the line started
    bool m_quoteLine = false;     // the rest of the line is a quote
    int m_quoteDepth = 0;         // open quote blocks
    bool m_lineBreak = false;     // since the last run
    bool m_tag = false;           // since the last run
    TPhase m_phase = TPhase::Between;
    TWordFacts m_facts;
    // The run's raw bytes, up to a few, for telling a face.
    char m_runHead[8] = {};
    std::size_t m_runLength = 0;
};

} // namespace qlv
