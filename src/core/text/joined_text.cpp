#include "text/joined_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qlv {

namespace {

// U+2028 and U+2029 in UTF-8: E2 80 A8 and E2 80 A9.
constexpr char SeparatorLead = '\xE2';

bool IsSeparatorAt(std::string_view text, std::size_t pos)
{
    return text.size() - pos >= 3 && text[pos] == SeparatorLead && text[pos + 1] == '\x80'
           && (text[pos + 2] == '\xA8' || text[pos + 2] == '\xA9');
}

// The position of the first c in text from pos on, or text.size().
std::size_t Find(std::string_view text, char c, std::size_t pos)
{
    const void *found = std::memchr(text.data() + pos, c, text.size() - pos);
    return found ? static_cast<std::size_t>(static_cast<const char *>(found) - text.data())
                 : text.size();
}

// Appends the lines of input to out with a space for every line break in it, and calls
// lineStart(offset in out) for the line that begins after each of them. Returns whether the last
// line is left open (not ended by a line break).
template <typename LineStart>
bool AppendJoinedLines(std::string_view input, std::string &out, LineStart lineStart)
{
    // Each line break becomes one space: the joined text is never longer than the input.
    const std::size_t oldSize = out.size();
    out.resize(oldSize + input.size());
    char *const begin = out.data();
    char *to = begin + oldSize;
    std::size_t nextLineFeed = Find(input, '\n', 0);
    std::size_t nextCarriageReturn = Find(input, '\r', 0);
    std::size_t nextSeparator = Find(input, SeparatorLead, 0);
    bool lineOpen = false;
    std::size_t pos = 0;
    while (pos < input.size()) {
        if (nextLineFeed < pos)
            nextLineFeed = Find(input, '\n', pos);
        if (nextCarriageReturn < pos)
            nextCarriageReturn = Find(input, '\r', pos);
        while (nextSeparator < pos || (nextSeparator < input.size()
                                       && !IsSeparatorAt(input, nextSeparator)))
            nextSeparator = Find(input, SeparatorLead, std::max(pos, nextSeparator + 1));
        const std::size_t lineEnd = std::min({nextLineFeed, nextCarriageReturn, nextSeparator});
        if (lineEnd > pos) {
            std::memcpy(to, input.data() + pos, lineEnd - pos);
            to += lineEnd - pos;
            lineOpen = true;
        }
        if (lineEnd == input.size())
            break;
        *to++ = ' ';
        lineOpen = false;
        lineStart(static_cast<std::size_t>(to - begin));
        pos = lineEnd + 1;
        if (input[lineEnd] == SeparatorLead)
            pos = lineEnd + 3;
        else if (input[lineEnd] == '\r' && pos < input.size() && input[pos] == '\n')
            ++pos;
    }
    out.resize(static_cast<std::size_t>(to - begin));
    return lineOpen;
}

} // namespace

void AppendPositionPrefix(std::string &out, const TTextPosition &position)
{
    out.append(std::to_string(position.Line));
    out.push_back(':');
    out.append(std::to_string(position.Column));
    out.append(": ");
}

std::string JoinLines(std::string_view input)
{
    std::string joined;
    joined.reserve(input.size() + 1);
    if (AppendJoinedLines(input, joined, [](std::size_t) {}))
        joined.push_back(' ');
    return joined;
}

TJoinedTextBuffer::TJoinedTextBuffer()
{
    m_lineStarts.push_back(0);
}

void TJoinedTextBuffer::AppendJoined(std::string_view input)
{
    m_lineOpen = AppendJoinedLines(input, m_text, [this](std::size_t start) {
                     m_lineStarts.push_back(m_base + start);
                 })
                 || (m_lineOpen && input.empty());
}

void TJoinedTextBuffer::Append(std::string_view input)
{
    if (input.empty())
        return;
    const std::size_t oldSize = m_text.size();
    if (m_afterCarriageReturn && input.front() == '\n')
        input.remove_prefix(1); // the CR at the end of the last piece already ended the line
    m_afterCarriageReturn = false;
    std::string joined;
    if (!m_heldBack.empty()) {
        // The start of a separator character waited for the rest of it.
        joined = std::move(m_heldBack);
        m_heldBack.clear();
        joined.append(input);
        input = joined;
    }
    if (input.empty())
        return;
    m_afterCarriageReturn = input.back() == '\r';
    // A piece that ends with the first bytes of U+2028 or U+2029 keeps them for the next piece.
    std::size_t keep = 0;
    if (input.back() == SeparatorLead)
        keep = 1;
    else if (input.size() >= 2 && input.substr(input.size() - 2) == "\xE2\x80")
        keep = 2;
    m_heldBack.assign(input.substr(input.size() - keep));
    AppendJoined(input.substr(0, input.size() - keep));

    // Every reading step stops at a space (a key after "!" may be the space itself, and the item
    // ends right after it), so the text can be cut after its last space, the one that ends a line
    // or any other. Only the new text is searched, so a long run without a space costs no rescans.
    for (std::size_t pos = m_text.size(); pos > oldSize; --pos) {
        if (m_text[pos - 1] == ' ') {
            m_readable = pos;
            break;
        }
    }
}

void TJoinedTextBuffer::Finish()
{
    if (!m_heldBack.empty()) {
        AppendJoined(m_heldBack);
        m_heldBack.clear();
    }
    if (m_lineOpen) {
        m_text.push_back(' ');
        m_lineOpen = false;
    }
    m_afterCarriageReturn = false;
    m_readable = m_text.size();
}

void TJoinedTextBuffer::Consume()
{
    ConsumeTo(m_base + m_readable);
}

void TJoinedTextBuffer::ConsumeTo(std::uint64_t offset)
{
    const std::uint64_t newBase = std::clamp<std::uint64_t>(offset, m_base, m_base + m_text.size());
    const auto consumed = static_cast<std::size_t>(newBase - m_base);
    m_basePosition = PositionOf(newBase);
    m_lastKnown = m_lastAfterKnown = false; // the line starts they counted by go
    while (!m_lineStarts.empty() && m_lineStarts.front() < newBase) {
        m_lineStarts.pop_front();
        ++m_firstStartLine;
    }
    m_text.erase(0, consumed);
    m_readable = m_readable > consumed ? m_readable - consumed : 0;
    m_base = newBase;
}

TTextPosition TJoinedTextBuffer::PositionOf(std::uint64_t offset) const
{
    offset = std::clamp<std::uint64_t>(offset, m_base, m_base + m_text.size());
    const std::string_view text(m_text);
    // Counting on from the last position told, when offset lies after it on its line.
    if (m_lastKnown && m_lastOffset <= offset && m_lastOffset >= m_base
        && (m_lastNextStart == m_lineStarts.size() || m_lineStarts[m_lastNextStart] > offset)) {
        m_lastPosition.Column +=
            CountCharacters(text.substr(m_lastOffset - m_base, offset - m_lastOffset));
        m_lastOffset = offset;
        return m_lastPosition;
    }
    const std::size_t after = IndexAfter(offset);
    std::uint64_t from = m_base;
    TTextPosition position = m_basePosition;
    if (after > 0) {
        from = m_lineStarts[after - 1];
        position = {m_firstStartLine + after - 1, 1};
    }
    position.Column += CountCharacters(text.substr(from - m_base, offset - from));
    m_lastKnown = true;
    m_lastOffset = offset;
    m_lastNextStart = after;
    m_lastPosition = position;
    return position;
}

std::uint64_t TJoinedTextBuffer::OffsetOf(TTextPosition position) const
{
    const std::uint64_t end = m_base + m_text.size();
    if (position.Line < m_firstStartLine)
        return m_base;
    const std::uint64_t index = position.Line - m_firstStartLine;
    if (index >= m_lineStarts.size())
        return end;
    const std::uint64_t lineEnd = index + 1 < m_lineStarts.size() ? m_lineStarts[index + 1] - 1 : end;
    const std::string_view text(m_text);
    std::size_t pos = static_cast<std::size_t>(m_lineStarts[index] - m_base);
    const auto stop = static_cast<std::size_t>(lineEnd - m_base);
    for (std::uint64_t column = 1; column < position.Column && pos < stop; ++column)
        pos = NextCharacter(text, pos);
    return m_base + std::min(pos, stop);
}

std::size_t TJoinedTextBuffer::IndexAfter(std::uint64_t offset) const
{
    // Offsets asked for near the one before step on or back from the index found then.
    std::size_t after = m_lastAfterKnown ? m_lastAfter : 0;
    int steps = m_lastAfterKnown ? 0 : 4;
    for (; steps < 4 && after < m_lineStarts.size() && m_lineStarts[after] <= offset; ++steps)
        ++after;
    for (; steps < 4 && after > 0 && m_lineStarts[after - 1] > offset; ++steps)
        --after;
    const bool found = (after == m_lineStarts.size() || m_lineStarts[after] > offset)
                       && (after == 0 || m_lineStarts[after - 1] <= offset);
    if (!found) {
        after = static_cast<std::size_t>(
            std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset)
            - m_lineStarts.begin());
    }
    m_lastAfterKnown = true;
    m_lastAfter = after;
    return after;
}

std::uint64_t TJoinedTextBuffer::LineStartAfter(std::uint64_t offset) const
{
    const std::size_t after = IndexAfter(offset);
    return after == m_lineStarts.size() ? std::numeric_limits<std::uint64_t>::max()
                                         : m_lineStarts[after];
}

} // namespace qlv
