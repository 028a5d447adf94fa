#pragma once
// The reader's text: the logical lines of an input, each followed by one space, and the line and
// column that an offset of that text stands at in the input.
//
// A line ends at LF, CR LF, CR, U+2028 (line separator) or U+2029 (paragraph separator). A line
// break after the last line does not start another line.

#include "text/utf8.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace qlv {

// Where a character stands in the input: 1-based logical line, and 1-based column counted in
// characters as CountCharacters counts them (code points; a byte that is not UTF-8 counts as one
// character, a tab as one).
struct TTextPosition {
    std::uint64_t Line = 1;
    std::uint64_t Column = 1;

    friend bool operator==(const TTextPosition &, const TTextPosition &) = default;
};

// Appends "LINE:COLUMN: ", the way compilers put a place before a message.
void AppendPositionPrefix(std::string &out, const TTextPosition &position);

// Every logical line of input followed by one space.
std::string JoinLines(std::string_view input);

// Joins input that arrives in pieces of any size exactly as JoinLines joins the whole (a CR LF or a
// separator character cut between two pieces is still one line break), hands the joined text out
// in pieces that end after a space, where no item can go on, and tells the line and column of any
// offset of the joined text that it still holds.
class TJoinedTextBuffer final {
public:
    TJoinedTextBuffer();

    void Append(std::string_view input);

    // No more input: a last line without a line break gets its space.
    void Finish();

    // The joined text that can be read now, and the offset of its first character in the whole
    // joined text. Consume() drops it once it has been read.
    std::string_view Readable() const { return std::string_view(m_text).substr(0, m_readable); }
    std::uint64_t ReadableOffset() const { return m_base; }
    void Consume();

    // All the joined text held, also past the last space (a reader may take the part of it that
    // more text cannot change), and dropping it up to offset.
    std::string_view Held() const { return m_text; }
    void ConsumeTo(std::uint64_t offset);

    // The position of a joined-text offset that the buffer still holds (from ReadableOffset() to
    // the end of what was appended). Queries in increasing order cost only the text between them.
    TTextPosition PositionOf(std::uint64_t offset) const;

    // The offset of the character at position, or of the end of its line when the line is shorter
    // (the reverse of PositionOf, for lines the buffer still holds from their start).
    std::uint64_t OffsetOf(TTextPosition position) const;

    // The offset where the first line after offset starts, if the buffer knows one yet; the end
    // of a text that ends with a line break counts as such a start. UINT64_MAX otherwise.
    std::uint64_t LineStartAfter(std::uint64_t offset) const;

    // Readable() cut where lines end: calls take(piece, offset, endsLine) for each part in order,
    // endsLine telling whether the part ends its line (the last part may leave it open).
    template <typename Take>
    void ForEachLinePiece(Take &&take) const
    {
        std::string_view piece = Readable();
        std::uint64_t offset = m_base;
        while (!piece.empty()) {
            const std::uint64_t next = LineStartAfter(offset);
            if (next > offset + piece.size())
                break;
            const auto length = static_cast<std::size_t>(next - offset);
            take(piece.substr(0, length), offset, true);
            piece.remove_prefix(length);
            offset = next;
        }
        if (!piece.empty())
            take(piece, offset, false);
    }

private:
    void AppendJoined(std::string_view input);
    // The index of the first line start after offset.
    std::size_t IndexAfter(std::uint64_t offset) const;

    std::string m_text;          // joined text not yet consumed
    std::size_t m_readable = 0;  // Readable() is m_text up to here
    std::uint64_t m_base = 0;    // offset of m_text[0] in the whole joined text
    std::string m_heldBack;      // the start of a separator character that the next piece may end
    bool m_afterCarriageReturn = false;
    bool m_lineOpen = false;     // a line has begun since the last line break

    // Offsets of the line starts from m_base on, and the number of the first of them.
    std::deque<std::uint64_t> m_lineStarts;
    std::uint64_t m_firstStartLine = 1;
    // The position of m_base itself, for offsets before the first line start held.
    TTextPosition m_basePosition;
    // The last position told, and the index of the first line start after it, so that
    // increasing queries count only the text between them.
    mutable bool m_lastKnown = false;
    mutable std::uint64_t m_lastOffset = 0;
    mutable std::size_t m_lastNextStart = 0;
    mutable TTextPosition m_lastPosition;
    // The same for IndexAfter: its last answer.
    mutable bool m_lastAfterKnown = false;
    mutable std::size_t m_lastAfter = 0;
};

// Hands what a TJoinedTextBuffer holds to a reader the way a stream is read: whatever ends after a
// space at once, and, past settleAt bytes held without a space, the part of it that more text
// cannot change. A run that settles nothing (one item that goes on and on) is tried again only once
// the text held has doubled, so that it is not read again at every piece.
class TSettlingFeed final {
public:
    explicit TSettlingFeed(std::size_t settleAt)
        : m_settleAt(settleAt)
        , m_next(settleAt)
    {
    }

    // read(buffer) reads Readable(); settle(buffer) reads what of Held() it can for good and
    // returns how much that is.
    template <typename Read, typename Settle>
    void Take(TJoinedTextBuffer &buffer, Read &&read, Settle &&settle)
    {
        read(buffer);
        buffer.Consume();
        if (buffer.Held().size() > m_next) {
            const std::size_t settled = settle(buffer);
            buffer.ConsumeTo(buffer.ReadableOffset() + settled);
            m_next = settled > 0 ? m_settleAt : 2 * buffer.Held().size();
        }
        if (buffer.Held().size() <= m_settleAt)
            m_next = m_settleAt;
    }

private:
    std::size_t m_settleAt;
    std::size_t m_next;
};

} // namespace qlv
