#include "decoder/display_break.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace qlv {

namespace {

// How far back from the ideal place a cut looks for a space, so that the break looks like wrapping.
constexpr int SpaceSearchLength = 256;

constexpr char16_t ZeroWidthJoiner = 0x200D;

// Whether text[i] and text[i + 1] are a regional indicator (U+1F1E6 to U+1F1FF); two of them make
// a flag.
bool IsRegionalIndicatorAt(QStringView text, qsizetype i)
{
    return i >= 0 && i + 1 < text.size() && text[i].unicode() == 0xD83C
        && text[i + 1].unicode() >= 0xDDE6 && text[i + 1].unicode() <= 0xDDFF;
}

// Where a window for the places from first on may start in text, which begins a cluster: a little
// before first, not inside a surrogate pair, and not between the two regional indicators of a
// flag. Those pair off from the start of their run, which may be far back; the run is counted
// back to text's start at most, that is to the start of the display block.
qsizetype ClusterWindowStart(QStringView text, qsizetype first)
{
    qsizetype start = std::max<qsizetype>(0, first - ClusterContext);
    if (SplitsSurrogatePair(text, start))
        --start;
    if (IsRegionalIndicatorAt(text, start) && IsRegionalIndicatorAt(text, start - 2)) {
        qsizetype run = start - 2;
        while (IsRegionalIndicatorAt(text, run - 2))
            run -= 2;
        if ((start - run) % 4 != 0)
            start -= 2;
    }
    return start;
}

bool IsSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

bool SplitsSurrogatePair(QStringView text, qsizetype i)
{
    return i > 0 && i < text.size() && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate();
}

TClusterWindow::TClusterWindow(QStringView text, qsizetype first, qsizetype last)
    : m_text(text)
    , m_start(ClusterWindowStart(text, first))
    , m_finder(QTextBoundaryFinder::Grapheme,
               text.mid(m_start, std::min(text.size(), last + ClusterContext) - m_start))
{
}

bool TClusterWindow::IsBoundary(qsizetype i) const
{
    if (i <= 0 || i >= m_text.size())
        return true;
    // A joiner ties two emoji together when an emoji comes before it, which may be many marks
    // back, out of the window: no break after a joiner at all.
    if (m_text[i - 1] == QChar(ZeroWidthJoiner))
        return false;
    m_finder.setPosition(i - m_start);
    return m_finder.isAtBoundary();
}

qsizetype CutNear(QStringView text, qsizetype from, qsizetype ideal, qsizetype maxLength)
{
    const QStringView piece = text.mid(from);
    const qsizetype at = ideal - from;
    const qsizetype lowest = std::max<qsizetype>(1, at - SpaceSearchLength + 1);
    {
        const TClusterWindow near(piece, lowest, at);
        for (qsizetype i = at; i >= lowest; --i) {
            if (IsSpaceOrTab(piece[i - 1]) && near.IsBoundary(i))
                return from + i;
        }
        for (qsizetype i = at; i >= lowest; --i) {
            if (near.IsBoundary(i))
                return from + i;
        }
    }
    // One cluster reaches over the whole search, a long run of combining marks: cut at its start
    // or at its end, whichever is nearer and leaves the piece within a block, else inside it.
    const qsizetype highest = std::min<qsizetype>(maxLength, piece.size() - 1);
    const TClusterWindow wide(piece, 1, highest);
    qsizetype before = lowest - 1;
    while (before > 0 && !wide.IsBoundary(before))
        --before;
    qsizetype after = at + 1;
    while (after <= highest && !wide.IsBoundary(after))
        ++after;
    if (before > 0 && (after > highest || at - before <= after - at))
        return from + before;
    if (after <= highest)
        return from + after;
    return from + (SplitsSurrogatePair(piece, at) ? at - 1 : at);
}

QString LogicalTextBetween(const QTextDocument &document, int from, int to,
                           bool (*continuesLine)(const QTextBlock &))
{
    QString text;
    if (from >= to)
        return text;
    text.reserve(to - from);
    for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
        const int start = block.position();
        if (start > to)
            break;
        if (start > from && !continuesLine(block))
            text.append(QLatin1Char('\n'));
        const int begin = std::max(from, start) - start;
        const int end = std::min(to, start + block.length() - 1) - start;
        if (end > begin)
            text.append(QStringView(block.text()).mid(begin, end - begin));
    }
    return text;
}

} // namespace qlv
