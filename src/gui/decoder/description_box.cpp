#include "decoder/description_box.h"

#include "decoder/display_break.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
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

// Marks a block as continuing the line of the block before it.
constexpr int ContinuesLineProperty = QTextFormat::UserProperty + 1;

// Lines of a description as the box holds them: the text of its blocks, divided by paragraph
// separators, and where each block starts.
struct TShownLines {
    QString Text;
    std::size_t LineCount = 0;
    std::vector<TDescriptionBox::TBlockStart> Blocks;
};

// Puts a paragraph separator before text[cut] for every cut (in increasing order), moving what
// follows along in place, from the last cut back.
void InsertDisplayBreaks(QString &text, const std::vector<qsizetype> &cuts)
{
    if (cuts.empty())
        return;
    qsizetype end = text.size();
    text.resize(end + qsizetype(cuts.size()));
    QChar *const chars = text.data();
    for (std::size_t k = cuts.size(); k-- > 0;) {
        const qsizetype shift = qsizetype(k) + 1;
        std::copy_backward(chars + cuts[k], chars + end, chars + end + shift);
        chars[cuts[k] + shift - 1] = QChar::ParagraphSeparator;
        end = cuts[k];
    }
}

// The lines of a description from its first line or from the start of one of its lines, firstLine,
// that begins a block: the line feeds turned into line separators, or into paragraph separators,
// which the document takes as block breaks, where a block is full (LinesPerBlock lines, or the
// next line would take it over MaxBlockLength), and a paragraph separator inserted where a line
// longer than a block is cut. The line feed that ends the last line is left out.
TShownLines ShownLines(std::string_view lines, std::size_t firstLine)
{
    constexpr qsizetype MaxLength = TDescriptionBox::MaxBlockLength;
    TShownLines shown;
    if (lines.empty())
        return shown;
    if (lines.back() == '\n')
        lines.remove_suffix(1);
    // Decoded straight into place: UTF-8 never takes fewer bytes than UTF-16 takes units.
    shown.Text = QString(qsizetype(lines.size()), Qt::Uninitialized);
    {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QByteArrayView bytes(lines.data(), qsizetype(lines.size()));
        const QChar *const end = decoder.appendToBuffer(shown.Text.data(), bytes);
        shown.Text.truncate(end - shown.Text.constData());
    }
    QChar *const chars = shown.Text.data();
    const QStringView text(shown.Text);
    std::vector<qsizetype> cuts;
    shown.Blocks.push_back({firstLine, false});
    int blockLines = 0;
    qsizetype blockLength = 0;
    for (qsizetype start = 0;;) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const QStringView line = text.sliced(start, end - start);
        const std::size_t number = firstLine + shown.LineCount;
        if (blockLines > 0) {
            const bool full = blockLines == TDescriptionBox::LinesPerBlock
                || blockLength + 1 + line.size() > MaxLength;
            chars[start - 1] = full ? QChar::ParagraphSeparator : QChar::LineSeparator;
            if (full) {
                shown.Blocks.push_back({number, false});
                blockLines = 0;
                blockLength = 0;
            } else {
                ++blockLength;
            }
        }
        // A line too long for a block: pieces of nearly equal length, so that no short piece is
        // left at the end, each but the last in a block of its own.
        qsizetype from = 0;
        while (line.size() - from > MaxLength) {
            const qsizetype remaining = line.size() - from;
            const qsizetype pieces = (remaining + MaxLength - 1) / MaxLength;
            from = CutNear(line, from, from + remaining / pieces, MaxLength);
            cuts.push_back(start + from);
            shown.Blocks.push_back({number, true});
        }
        blockLength += line.size() - from;
        ++blockLines;
        ++shown.LineCount;
        if (end == text.size())
            break;
        start = end + 1;
    }
    InsertDisplayBreaks(shown.Text, cuts);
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

bool TDescriptionBox::ContinuesLine(const QTextBlock &block)
{
    return block.isValid() && block.position() > 0
        && block.blockFormat().boolProperty(ContinuesLineProperty);
}

void TDescriptionBox::ShowDescription(std::string description)
{
    const std::size_t same = m_descriptionShown ? CommonPrefix(m_description, description) : 0;
    if (m_descriptionShown && same == m_description.size() && same == description.size())
        return;

    // The line of the first byte that differs, and where the block to write again from starts.
    const auto changedLine = std::size_t(
        std::count(description.begin(), description.begin() + std::ptrdiff_t(same), '\n'));
    const std::size_t firstBlock = m_descriptionShown ? FirstBlockToWrite(changedLine) : 0;
    const std::size_t firstLine = firstBlock > 0 ? BlockStarts()[firstBlock].Line : 0;
    std::size_t blockStart = 0;
    if (firstBlock > 0) {
        // Back over the line feeds of the lines from that block's on to the changed one, and the
        // one that ends the line before.
        std::size_t at = same;
        for (std::size_t count = changedLine - firstLine + 1; count > 0; --count)
            at = description.rfind('\n', at - 1);
        blockStart = at + 1;
    }
    const TShownLines tail = ShownLines(std::string_view(description).substr(blockStart), firstLine);

    QTextDocument *doc = document();
    // A later block is written again with the break before it, so that no empty block is left
    // where the description now ends.
    int changeAt = 0;
    QTextBlockFormat kept;
    if (firstBlock > 0) {
        const QTextBlock before = doc->findBlockByNumber(int(firstBlock) - 1);
        changeAt = before.position() + before.length() - 1;
        kept = before.blockFormat();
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
    edit.removeSelectedText();
    // What is left takes the format of the last block removed when the removal starts at a
    // block's start (an empty block); the blocks written take that of the one they follow.
    if (edit.blockFormat() != kept)
        edit.setBlockFormat(kept);
    if (firstBlock > 0 && !tail.Blocks.empty())
        edit.insertBlock(QTextBlockFormat());
    edit.insertText(tail.Text);
    QTextBlockFormat continues;
    continues.setProperty(ContinuesLineProperty, true);
    for (std::size_t k = 0; k < tail.Blocks.size(); ++k) {
        if (tail.Blocks[k].ContinuesLine) {
            edit.setPosition(doc->findBlockByNumber(int(firstBlock + k)).position());
            edit.setBlockFormat(continues);
        }
    }
    edit.endEditBlock();
    m_writing = false;
    // The blocks written again count one line each until they are laid out, but the box sets its
    // scroll bar's range again only when the number of blocks changes; a range left longer than
    // the lines would send the view to the top when the scroll bar is dragged to its end.
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());

    // An empty box holds one empty block.
    m_blockStarts.resize(firstBlock);
    m_blockStarts.insert(m_blockStarts.end(), tail.Blocks.begin(), tail.Blocks.end());
    if (m_blockStarts.empty())
        m_blockStarts.push_back({});
    m_lineCount = firstLine + tail.LineCount;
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

std::size_t TDescriptionBox::FirstBlockToWrite(std::size_t line) const
{
    const std::vector<TBlockStart> &starts = BlockStarts();
    // The block that holds the line's start.
    const auto found = std::lower_bound(starts.begin(), starts.end(), line,
                                        [](const TBlockStart &start, std::size_t l) {
                                            return start.Line < l;
                                        });
    const bool startsBlock = found != starts.end() && found->Line == line && !found->ContinuesLine;
    auto block = std::size_t(found - starts.begin()) - (startsBlock ? 0 : 1);
    // A block that begins with the line may follow one that ended because the line did not fit;
    // one that holds LinesPerBlock lines ended for that alone.
    if (startsBlock && block > 0 && line - starts[block - 1].Line < std::size_t(LinesPerBlock))
        --block;
    // Where a block goes on with a line, where it starts hangs on that line's length: the line
    // is written again whole.
    while (block > 0 && starts[block].ContinuesLine)
        --block;
    return block;
}

const std::vector<TDescriptionBox::TBlockStart> &TDescriptionBox::BlockStarts() const
{
    if (m_linesValid)
        return m_blockStarts;
    m_blockStarts.clear();
    m_blockStarts.reserve(std::size_t(document()->blockCount()));
    std::size_t line = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const bool continues = ContinuesLine(block);
        if (block.position() > 0 && !continues)
            ++line;
        m_blockStarts.push_back({line, continues});
        line += std::size_t(CountLineSeparators(block.text()));
    }
    m_lineCount = document()->isEmpty() ? 0 : line + 1;
    m_linesValid = true;
    return m_blockStarts;
}

std::size_t TDescriptionBox::LineCount() const
{
    BlockStarts();
    return m_lineCount;
}

std::size_t TDescriptionBox::LineAt(int position) const
{
    const std::vector<TBlockStart> &starts = BlockStarts();
    const int at = std::clamp(position, 0, document()->characterCount() - 1);
    const QTextBlock block = document()->findBlock(at);
    const qsizetype within = at - block.position();
    return starts[std::size_t(block.blockNumber())].Line
        + std::size_t(CountLineSeparators(QStringView(block.text()).left(within)));
}

std::pair<int, int> TDescriptionBox::LinePart(std::size_t block, std::size_t skip) const
{
    const QTextBlock found = document()->findBlockByNumber(int(block));
    const QString text = found.text();
    qsizetype from = 0;
    for (; skip > 0; --skip)
        from = text.indexOf(QChar(QChar::LineSeparator), from) + 1;
    qsizetype to = text.indexOf(QChar(QChar::LineSeparator), from);
    if (to < 0)
        to = text.size();
    return {found.position() + int(from), found.position() + int(to)};
}

int TDescriptionBox::LineStart(std::size_t line) const
{
    const std::vector<TBlockStart> &starts = BlockStarts();
    if (line >= m_lineCount)
        return document()->characterCount() - 1;
    // The first block with a part of the line: the one that starts with it, or else the last
    // one that starts before it.
    const auto found = std::lower_bound(starts.begin(), starts.end(), line,
                                        [](const TBlockStart &start, std::size_t l) {
                                            return start.Line < l;
                                        });
    if (found != starts.end() && found->Line == line && !found->ContinuesLine)
        return LinePart(std::size_t(found - starts.begin()), 0).first;
    const auto block = std::size_t(found - starts.begin()) - 1;
    return LinePart(block, line - starts[block].Line).first;
}

int TDescriptionBox::LineEnd(std::size_t line) const
{
    const std::vector<TBlockStart> &starts = BlockStarts();
    if (line >= m_lineCount)
        return document()->characterCount() - 1;
    // The last block with a part of the line.
    const auto found = std::upper_bound(starts.begin(), starts.end(), line,
                                        [](std::size_t l, const TBlockStart &start) {
                                            return l < start.Line;
                                        });
    const auto block = std::size_t(found - starts.begin()) - 1;
    return LinePart(block, line - starts[block].Line).second;
}

QString TDescriptionBox::LineText(std::size_t line) const
{
    return TextBetween(LineStart(line), LineEnd(line));
}

QTextCursor TDescriptionBox::SelectLines(std::size_t first, std::size_t count) const
{
    QTextCursor cursor(document());
    cursor.setPosition(LineStart(first));
    if (count > 0)
        cursor.setPosition(LineEnd(first + count - 1), QTextCursor::KeepAnchor);
    return cursor;
}

QString TDescriptionBox::toPlainText() const
{
    return TextBetween(0, document()->characterCount() - 1);
}

QString TDescriptionBox::TextBetween(int from, int to) const
{
    QString text = LogicalTextBetween(*document(), from, to, &ContinuesLine);
    std::replace(text.begin(), text.end(), QChar(QChar::LineSeparator), QChar(QLatin1Char('\n')));
    return text;
}

QMimeData *TDescriptionBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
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

void TDescriptionBox::keyPressEvent(QKeyEvent *event)
{
    // The two sides of a display break are one place in the line: a key that moves the cursor by
    // a character or a word acts from the side it moves away from, so that it passes a character.
    const bool selecting = event->matches(QKeySequence::SelectPreviousChar)
        || event->matches(QKeySequence::SelectPreviousWord)
        || event->matches(QKeySequence::SelectNextChar)
        || event->matches(QKeySequence::SelectNextWord);
    const bool backward = event->matches(QKeySequence::MoveToPreviousChar)
        || event->matches(QKeySequence::MoveToPreviousWord)
        || event->matches(QKeySequence::SelectPreviousChar)
        || event->matches(QKeySequence::SelectPreviousWord);
    const bool forward = event->matches(QKeySequence::MoveToNextChar)
        || event->matches(QKeySequence::MoveToNextWord)
        || event->matches(QKeySequence::SelectNextChar)
        || event->matches(QKeySequence::SelectNextWord);
    QTextCursor cursor = textCursor();
    // Without Shift, a key only gives up the selection.
    if ((backward || forward) && (selecting || !cursor.hasSelection())) {
        int target = -1;
        if (backward && cursor.atBlockStart() && ContinuesLine(cursor.block()))
            target = cursor.position() - 1;
        else if (forward && cursor.atBlockEnd() && ContinuesLine(cursor.block().next()))
            target = cursor.position() + 1;
        if (target >= 0) {
            cursor.setPosition(target, selecting ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(cursor);
        }
    }
    QPlainTextEdit::keyPressEvent(event);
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
    // The box selects a block on a triple click; a block here is many lines, or a part of one,
    // so it selects the line instead.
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
