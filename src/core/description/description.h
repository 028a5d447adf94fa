#pragma once
// The decoder's description of a code string: the exact lines of the decoder window's output box.

#include "catalogue/catalogue.h"
#include "grammar/code_grammar.h"
#include "text/joined_text.h"
#include "text/visible_text.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {

// Calls report(offset, unknownKey, quoted) for every message that the description of item holds,
// in the order of the text: its unknown key, or each option code that its list lacks (none under
// "!", where codes are not described). offset is that of the character the message quotes.
template <typename Report>
void ForEachMessage(const TCodeItem &item, Report &&report)
{
    if (!item.Category) {
        report(item.KeyOffset(), true, QuotableKey(item.Key));
        return;
    }
    if (item.NotParticipating)
        return;
    const auto option = [&](const TOptionRead &read) {
        if (!read.Slot) {
            const std::string_view quoted = QuotedCode(read.Code);
            report(item.OffsetOf(quoted), false, quoted);
        }
    };
    // A code cut between parts is reported by the part that holds its end.
    const std::size_t ended = item.EndedOptionCount();
    for (std::size_t k = 0; k < ended; ++k)
        option(item.Options[k]);
    if (item.FutureOption && !item.FutureOptionGoesOn())
        option(*item.FutureOption);
}

// 56 underscores.
inline constexpr std::string_view SeparatorLine =
    "________________________________________________________";

// How much a describer may write, counting every line it writes with its line feed.
struct TDescriptionLimit {
    std::size_t Lines = std::numeric_limits<std::size_t>::max();
    std::size_t Bytes = std::numeric_limits<std::size_t>::max();
};

// The decoder window's limit. Its text box takes about two seconds and 350 MiB per million lines,
// so this keeps the largest output it shows to less than three seconds and well under 1 GiB; a
// megabyte of fans' codes (about 1.26 million lines) is still described whole.
inline constexpr TDescriptionLimit WindowDescriptionLimit{1'300'000, 80 * 1024 * 1024};

// Where each item's description stands, for a window that links the code to its description:
// the item's characters in the joined text and its lines in the description (counted from 0, the
// separator line and the empty line before it left out), and every message with the characters it
// is about (an unknown key, an unknown option code, an occupation's whole run) and its line.
struct TDescriptionMap {
    struct TItem {
        std::uint64_t Offset = 0; // of the item's "!" or key
        std::uint64_t Length = 0; // bytes
        std::size_t FirstLine = 0;
        std::size_t LineCount = 0;
    };
    struct TMessage {
        std::uint64_t Offset = 0;
        std::uint64_t Length = 0; // bytes
        std::size_t Line = 0;
    };
    std::vector<TItem> Items;       // in the order of the text
    std::vector<TMessage> Messages; // in the order of the text
};

// Writes the description of joined texts. The describer remembers whether it has written a line,
// since a known item is preceded by the separator line only when some line came before it; so a long
// input can be described in pieces (line by line) with the same result as in one call. A piece may
// end after any space of the joined text: every reading step stops at a space.
//
// Every line appended is valid UTF-8: a byte of the input that is not UTF-8 and stands as a key
// after "!" is quoted as U+FFFD, and a quoted control or invisible character is shown by
// AppendVisible (text/visible_text.h).
//
// The lines are written as the reader reads each item, with no TCodeItem between, whether the
// description has a limit and a map or not.
class TCodeDescriber final {
public:
    TCodeDescriber(const TCategories &categories, const TOptionLists &optionLists, TLanguage language);
    ~TCodeDescriber();
    TCodeDescriber(const TCodeDescriber &) = delete;
    TCodeDescriber &operator=(const TCodeDescriber &) = delete;

    // From now on (counting from this call) Describe and DescribeSettled write whole items only,
    // each while there is room after it for the notice: the first item that would leave none is
    // not written, the notice line (Texts::LimitNotice) is written in its place, after the
    // separator line and an empty line as an item would be, and nothing more is written by this
    // describer. The notice is written whole even where a limit is too small to hold it.
    // DescribeProblems has no limit; nor has a describer on which this is never called.
    void SetLimit(TDescriptionLimit limit);

    // From now on every item described is entered in map (which must outlive the describing),
    // its lines counted from the first line this describer writes after this call, and its
    // offsets from the start of the joined text of the Describe or DescribeSettled call that
    // reads it.
    void SetMap(TDescriptionMap *map);
    bool HasStopped() const { return m_stopped; }

    // From now on Describe and DescribeSettled read items in parts of at most limit options,
    // levels or age digits (TItemParts), so that one item that never ends is not held whole. The
    // lines are the same; under a limit (SetLimit) a part counts as an item.
    void SetPartLimit(std::size_t limit) { m_parts.Limit = limit; }

    // Appends the lines for joinedText to out, each ended by '\n'.
    void Describe(std::string_view joinedText, std::string &out);

    // Describes the items of a joined text that may go on (no space ends it yet) as far as more
    // text cannot change them, and returns how much of it was described for good.
    std::size_t DescribeSettled(std::string_view joinedText, std::string &out);

    // Appends only the message lines (unknown keys and option codes) that Describe would write for
    // joinedText, and counts them in ProblemCount(). It does not count as having written a line.
    void DescribeProblems(std::string_view joinedText, std::string &out);

    bool HasWrittenLine() const { return m_hasWrittenLine; }
    std::size_t ProblemCount() const { return m_problemCount; }

    const TCodeReader &Reader() const;

private:
    struct TPieces;
    struct TItemWriter;
    // What the description held before an item, to take the item back or to map it.
    struct TPartStart {
        std::size_t Bytes = 0;
        std::size_t Lines = 0;
        std::size_t Messages = 0;
        bool HadWrittenLine = false;
    };

    TPartStart StartPart(const std::string &out) const;
    // Counts and maps the item or part just written, or takes it back for the notice when it
    // leaves no room for it under the limit.
    void EndPart(const TPartStart &start, const TItemWriter &writer, std::string &out);
    void TakeBack(const TPartStart &start, std::string &out);

    // Every line the description can hold, written out once; shared for the catalogue's halves,
    // own (with an own reader) for any other catalogue.
    std::unique_ptr<const TCodeReader> m_ownReader;
    std::unique_ptr<const TPieces> m_ownPieces;
    const TPieces *m_pieces = nullptr;
    TItemParts m_parts;
    bool m_hasWrittenLine = false;
    // Every line this describer has written, counted as it writes them.
    std::size_t m_lines = 0;
    std::size_t m_problemCount = 0;

    bool m_limited = false;
    bool m_stopped = false;
    TDescriptionLimit m_limit;
    // What the description holds since SetLimit.
    std::size_t m_limitedLines = 0;
    std::size_t m_limitedBytes = 0;

    TDescriptionMap *m_map = nullptr;
    std::size_t m_mapFirstLine = 0; // m_lines when the map was set
};

} // namespace qlv
