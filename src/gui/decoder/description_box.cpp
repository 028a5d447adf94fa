#include "decoder/description_box.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qlv {

namespace {

// Lines of a description as the box holds them, and how many they are.
struct TShownLines {
    QString Text;
    std::size_t LineCount = 0;
};

// The lines of a description from its first line or from the start of one of its blocks: the line
// feeds turned into line separators and, after every linesPerBlock lines, into paragraph
// separators, which the document takes as block breaks; with breakFirst, a block break before
// them. The line feed that ends the last line is left out.
TShownLines ShownLines(std::string_view lines, int linesPerBlock, bool breakFirst)
{
    if (!lines.empty() && lines.back() == '\n')
        lines.remove_suffix(1);
    TShownLines shown;
    if (lines.empty())
        return shown;
    // Decoded straight into place: UTF-8 never takes fewer bytes than UTF-16 takes units.
    shown.Text = QString(qsizetype(lines.size()) + 1, Qt::Uninitialized);
    QChar *const chars = shown.Text.data();
    const qsizetype first = breakFirst ? 1 : 0;
    if (breakFirst)
        chars[0] = QChar::ParagraphSeparator;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QByteArrayView bytes(lines.data(), qsizetype(lines.size()));
    const QChar *const end = decoder.appendToBuffer(chars + first, bytes);
    shown.Text.truncate(end - chars);
    shown.LineCount = 1;
    const QStringView text(shown.Text);
    for (qsizetype i = text.indexOf(QLatin1Char('\n'), first); i >= 0;
         i = text.indexOf(QLatin1Char('\n'), i + 1)) {
        chars[i] = shown.LineCount % linesPerBlock == 0 ? QChar::ParagraphSeparator
                                                        : QChar::LineSeparator;
        ++shown.LineCount;
    }
    return shown;
}

// How many bytes a and b share at their start.
std::size_t CommonPrefix(std::string_view a, std::string_view b)
{
    const std::size_t size = std::min(a.size(), b.size());
    // Whole pieces compared first, which memcmp does many bytes at a time.
    constexpr std::size_t Piece = 4096;
    std::size_t same = 0;
    while (same + Piece <= size && std::memcmp(a.data() + same, b.data() + same, Piece) == 0)
        same += Piece;
    while (same < size && a[same] == b[same])
        ++same;
    return same;
}

qsizetype CountLineSeparators(QStringView text)
{
    return std::count(text.begin(), text.end(), QChar(QChar::LineSeparator));
}

} // namespace

TDescriptionBox::TDescriptionBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // The box is only ever written by ShowDescription; an undo history would only grow.
    document()->setUndoRedoEnabled(false);
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        m_linesValid = false;
        m_highlightCount = 0; // its lines may be others now
        if (!m_writing)
            m_descriptionShown = false; // something else wrote the box
    });
}

void TDescriptionBox::ShowDescription(std::string description)
{
    const std::size_t same = m_descriptionShown ? CommonPrefix(m_description, description) : 0;
    if (m_descriptionShown && same == m_description.size() && same == description.size())
        return;

    // The line of the first byte that differs, and where the block that holds it starts, from
    // which the box is written again.
    const auto changedLine = std::size_t(
        std::count(description.begin(), description.begin() + std::ptrdiff_t(same), '\n'));
    const int firstBlock = int(changedLine / LinesPerBlock);
    std::size_t blockStart = 0;
    if (firstBlock > 0) {
        // Back over the line feeds of the lines of that block before the changed one, and the one
        // that ends the block before.
        std::size_t at = same;
        for (std::size_t count = changedLine % LinesPerBlock + 1; count > 0; --count)
            at = description.rfind('\n', at - 1);
        blockStart = at + 1;
    }
    const TShownLines tail =
        ShownLines(std::string_view(description).substr(blockStart), LinesPerBlock, firstBlock > 0);

    QTextDocument *doc = document();
    // A later block is written again with the break before it, so that no empty block is left
    // where the description now ends.
    int changeAt = 0;
    if (firstBlock > 0) {
        const QTextBlock before = doc->findBlockByNumber(firstBlock - 1);
        changeAt = before.position() + before.length() - 1;
    }
    const bool keepView = changedLine >= TopLine();
    const int topPosition = TopPosition();
    const QTextCursor userCursor = textCursor();
    const bool cursorInChange = std::max(userCursor.position(), userCursor.anchor()) >= changeAt;

    m_writing = true;
    QTextCursor edit(doc);
    edit.beginEditBlock();
    edit.setPosition(changeAt);
    edit.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    edit.insertText(tail.Text);
    edit.endEditBlock();
    m_writing = false;
    // The blocks written again count one line each until they are laid out, but the box sets its
    // scroll bar's range again only when the number of blocks changes; a range left longer than
    // the lines would send the view to the top when the scroll bar is dragged to its end.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());

    // Every block holds LinesPerBlock lines but the last; an empty box holds one empty block.
    const std::size_t lineCount = std::size_t(firstBlock) * LinesPerBlock + tail.LineCount;
    const std::size_t blocks =
        std::max<std::size_t>(1, (lineCount + LinesPerBlock - 1) / LinesPerBlock);
    m_blockFirstLines.resize(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        m_blockFirstLines[b] = b * LinesPerBlock;
    m_lineCount = lineCount;
    m_linesValid = true;
    m_description = std::move(description);
    m_descriptionShown = true;

    // The lines before the changed one are as they were, and so are their positions.
    const int changedStart = LineStart(changedLine);
    if (cursorInChange) {
        QTextCursor at(doc);
        at.setPosition(changedStart);
        setTextCursor(at);
    }
    ScrollToPosition(keepView ? std::min(topPosition, changedStart) : changedStart);
}

const std::vector<std::size_t> &TDescriptionBox::BlockFirstLines() const
{
    if (m_linesValid)
        return m_blockFirstLines;
    m_blockFirstLines.clear();
    m_blockFirstLines.reserve(std::size_t(document()->blockCount()));
    std::size_t line = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        m_blockFirstLines.push_back(line);
        line += 1 + std::size_t(CountLineSeparators(block.text()));
    }
    m_lineCount = document()->isEmpty() ? 0 : line;
    m_linesValid = true;
    return m_blockFirstLines;
}

std::size_t TDescriptionBox::LineCount() const
{
    BlockFirstLines();
    return m_lineCount;
}

std::size_t TDescriptionBox::LineAt(int position) const
{
    const std::vector<std::size_t> &firstLines = BlockFirstLines();
    const int at = std::clamp(position, 0, document()->characterCount() - 1);
    const QTextBlock block = document()->findBlock(at);
    const qsizetype within = at - block.position();
    return firstLines[std::size_t(block.blockNumber())]
        + std::size_t(CountLineSeparators(QStringView(block.text()).left(within)));
}

int TDescriptionBox::LineStart(std::size_t line) const
{
    const std::vector<std::size_t> &firstLines = BlockFirstLines();
    if (line >= m_lineCount)
        return document()->characterCount() - 1;
    const auto found = std::upper_bound(firstLines.begin(), firstLines.end(), line) - 1;
    const QTextBlock block = document()->findBlockByNumber(int(found - firstLines.begin()));
    const QString text = block.text();
    qsizetype at = 0;
    for (std::size_t skip = line - *found; skip > 0; --skip)
        at = text.indexOf(QChar(QChar::LineSeparator), at) + 1;
    return block.position() + int(at);
}

int TDescriptionBox::LineEnd(std::size_t line) const
{
    const int start = LineStart(line);
    const QTextBlock block = document()->findBlock(start);
    const QString text = block.text();
    const qsizetype end = text.indexOf(QChar(QChar::LineSeparator), start - block.position());
    return block.position() + int(end < 0 ? text.size() : end);
}

QString TDescriptionBox::LineText(std::size_t line) const
{
    const int start = LineStart(line);
    const QTextBlock block = document()->findBlock(start);
    return block.text().mid(start - block.position(), LineEnd(line) - start);
}

QTextCursor TDescriptionBox::SelectLines(std::size_t first, std::size_t count) const
{
    QTextCursor cursor(document());
    cursor.setPosition(LineStart(first));
    if (count > 0)
        cursor.setPosition(LineEnd(first + count - 1), QTextCursor::KeepAnchor);
    return cursor;
}

int TDescriptionBox::TopPosition() const
{
    // The first visual line whose middle is on view: the line above the top one may still show a
    // pixel or two of its bottom.
    const QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return 0;
    const qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const QTextLayout *layout = block.layout();
    for (int k = 0; layout && k < layout->lineCount(); ++k) {
        const QTextLine line = layout->lineAt(k);
        if (top + line.y() + line.height() / 2 > 0)
            return block.position() + line.textStart();
    }
    return block.position();
}

std::size_t TDescriptionBox::TopLine() const
{
    return LineAt(TopPosition());
}

void TDescriptionBox::ScrollToPosition(int position)
{
    // The scroll bar counts visual lines, of the blocks laid out so far and one for each other;
    // the block that comes to the top is laid out first, so that its lines are counted.
    const QTextBlock block = document()->findBlock(position);
    document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(position - block.position())
                                  : QTextLine();
    const int visual = line.isValid() ? line.lineNumber() : 0;
    verticalScrollBar()->setValue(block.firstLineNumber() + visual);
}

void TDescriptionBox::HighlightLines(std::size_t first, std::size_t count, const QBrush &background)
{
    if (first + count > LineCount())
        count = first < LineCount() ? LineCount() - first : 0;
    const bool same = count == m_highlightCount
        && (count == 0 || (first == m_highlightFirst && background == m_highlight));
    if (same)
        return;
    m_highlightFirst = first;
    m_highlightCount = count;
    m_highlight = background;
    viewport()->update();
}

std::pair<std::size_t, std::size_t> TDescriptionBox::HighlightedLines() const
{
    return {m_highlightCount > 0 ? m_highlightFirst : 0, m_highlightCount};
}

void TDescriptionBox::paintEvent(QPaintEvent *event)
{
    if (m_highlightCount > 0) {
        // Behind the text, as a selection's background: every display line whose start lies in
        // the lines, from its left to where the box keeps its right margin clear. A selection's own
        // full-width background stops at the end of the text on the description's last line.
        const int from = LineStart(m_highlightFirst);
        const std::size_t after = m_highlightFirst + m_highlightCount;
        const int to = after < LineCount() ? LineStart(after) : document()->characterCount();
        const QPointF offset = contentOffset();
        const QRect area = event->rect();
        const qreal documentWidth = document()->documentLayout()->documentSize().width();
        const qreal right = offset.x() + std::max<qreal>(viewport()->width(), documentWidth)
            - document()->documentMargin();
        QPainter painter(viewport());
        for (QTextBlock block = firstVisibleBlock(); block.isValid() && block.position() < to;
             block = block.next()) {
            const QRectF geometry = blockBoundingGeometry(block).translated(offset);
            if (geometry.top() > area.bottom())
                break;
            if (block.position() + block.length() <= from || geometry.bottom() < area.top())
                continue;
            const QTextLayout *layout = block.layout();
            const QPointF origin = geometry.topLeft() + layout->position();
            for (int k = 0; k < layout->lineCount(); ++k) {
                const QTextLine line = layout->lineAt(k);
                const int start = block.position() + line.textStart();
                if (start < from || start >= to)
                    continue;
                // Whole pixel rows, so that two lines meet without a row painted twice.
                const qreal top = origin.y() + line.y();
                const int y = int(std::floor(top));
                const int height = int(std::floor(top + line.height())) - y;
                const int x = int(std::floor(origin.x() + line.x()));
                painter.fillRect(QRect(x, y, int(std::ceil(right)) - x, height), m_highlight);
            }
        }
    }
    QPlainTextEdit::paintEvent(event);
}

void TDescriptionBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    m_sinceDoubleClick.start();
    m_doubleClickAt = event->position().toPoint();
}

void TDescriptionBox::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    // The box selects a block on a triple click; a block here is many lines, so it selects the
    // line instead.
    const bool tripleClick = event->button() == Qt::LeftButton && m_sinceDoubleClick.isValid()
        && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval()
        && (event->position().toPoint() - m_doubleClickAt).manhattanLength()
            < QApplication::startDragDistance();
    m_sinceDoubleClick.invalidate();
    if (tripleClick) {
        const int position = cursorForPosition(event->position().toPoint()).position();
        setTextCursor(SelectLines(LineAt(position), 1));
    }
}

} // namespace qlv
