#include "decoder/code_input_box.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace qlv {

namespace {

// Every display break is marked twice: on the block after it (the block continues a line) and on
// the block before it (the line goes on in the next block). When a deletion merges blocks, the
// toolkit keeps the format of the first of them, or of the last when the deletion starts at a
// block's start; either way one of the two marks of the merged block may be wrong, and the
// untouched blocks around it still say what is right.
constexpr int ContinuesLineProperty = QTextFormat::UserProperty + 1;
constexpr int LineGoesOnProperty = QTextFormat::UserProperty + 2;

bool HasContinuesMark(const QTextBlock &block)
{
    return block.isValid() && block.blockFormat().boolProperty(ContinuesLineProperty);
}

bool HasGoesOnMark(const QTextBlock &block)
{
    return block.isValid() && block.blockFormat().boolProperty(LineGoesOnProperty);
}

// What the marks of block must be, judged by its neighbours.
bool ContinuesLineByNeighbour(const QTextBlock &block)
{
    return HasGoesOnMark(block.previous());
}

bool LineGoesOnByNeighbour(const QTextBlock &block)
{
    return HasContinuesMark(block.next());
}

// How far back from the ideal place a cut looks for a space, so that the break looks like wrapping.
constexpr int SpaceSearchLength = 256;

bool IsLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
        || c == QChar::ParagraphSeparator;
}

// The logical lines of text joined by "\n", whatever line breaks it uses.
QString WithLineFeeds(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!IsLineBreak(c)) {
            out.append(c);
            continue;
        }
        out.append(QLatin1Char('\n'));
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

char32_t CodePointAt(const QString &text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 1]);
    return c.unicode();
}

// Whether a display break may go before text[i]: never inside a surrogate pair, nor between a
// character and what combines with it (marks, joiners, variation selectors, skin tones).
bool CanBreakBefore(const QString &text, qsizetype i)
{
    if (i <= 0 || i >= text.size())
        return true;
    if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
        return false;
    const char32_t next = CodePointAt(text, i);
    if (QChar::isMark(next) || next == 0x200D || (next >= 0x1F3FB && next <= 0x1F3FF))
        return false;
    return text[i - 1].unicode() != 0x200D;
}

// Where to cut text into a display block that starts at from: at a space near ideal if there is
// one, else at the nearest allowed place before ideal.
qsizetype CutNear(const QString &text, qsizetype from, qsizetype ideal)
{
    for (qsizetype i = ideal; i > from + 1 && i > ideal - SpaceSearchLength; --i) {
        if (text[i - 1] == QLatin1Char(' ') || text[i - 1] == QLatin1Char('\t'))
            return i;
    }
    for (qsizetype i = ideal; i > from + 1 && i > ideal - SpaceSearchLength; --i) {
        if (CanBreakBefore(text, i))
            return i;
    }
    // Nothing but combining characters for a long way: keep at least surrogate pairs whole.
    return text[ideal].isLowSurrogate() ? ideal - 1 : ideal;
}

qsizetype CodePointCount(const QString &text, qsizetype length)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

// The UTF-16 length of the first count code points of text.
qsizetype Utf16Length(const QString &text, qsizetype count)
{
    qsizetype i = 0;
    for (qsizetype n = 0; n < count && i < text.size(); ++n) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size()
            && text[i + 1].isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return i;
}

} // namespace

bool IsReturnKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

TCodeInputBox::TCodeInputBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int charsAdded) {
                m_mappingValid = false;
                if (!m_editing)
                    NoteChange(position, charsAdded);
            });
}

bool TCodeInputBox::ContinuesLine(const QTextBlock &block)
{
    return block.position() > 0 && HasContinuesMark(block);
}

void TCodeInputBox::SetMarks(QTextCursor &cursor, const QTextBlock &block, bool continues,
                             bool goesOn)
{
    if (HasContinuesMark(block) == continues && HasGoesOnMark(block) == goesOn)
        return;
    QTextBlockFormat format = block.blockFormat();
    format.setProperty(ContinuesLineProperty, continues);
    format.setProperty(LineGoesOnProperty, goesOn);
    cursor.setPosition(block.position());
    cursor.setBlockFormat(format);
}

void TCodeInputBox::RepairMerged(QTextCursor &cursor, int position)
{
    const QTextBlock block = document()->findBlock(position);
    SetMarks(cursor, block, ContinuesLineByNeighbour(block), LineGoesOnByNeighbour(block));
}

void TCodeInputBox::SyncLineGoesOn(QTextCursor &cursor, int from, int to)
{
    QTextBlock block = document()->findBlock(from);
    if (block.previous().isValid())
        block = block.previous();
    QTextCursor end(document());
    end.setPosition(std::clamp(to, 0, document()->characterCount() - 1));
    for (; block.isValid() && block.position() <= end.position(); block = block.next())
        SetMarks(cursor, block, HasContinuesMark(block), LineGoesOnByNeighbour(block));
}

QString TCodeInputBox::LogicalText() const
{
    return TextBetween(0, document()->characterCount() - 1);
}

QString TCodeInputBox::TextBetween(int from, int to) const
{
    QString text;
    if (from >= to)
        return text;
    text.reserve(to - from);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        const int start = block.position();
        if (start > to)
            break;
        if (start > from && !ContinuesLine(block))
            text.append(QLatin1Char('\n'));
        const int begin = std::max(from, start) - start;
        const int end = std::min(to, start + block.length() - 1) - start;
        if (end > begin)
            text.append(QStringView(block.text()).mid(begin, end - begin));
    }
    return text;
}

void TCodeInputBox::SetLogicalText(const QString &text)
{
    QTextDocument *doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false); // as setPlainText: no undoing back to the earlier text
    {
        m_editing = true;
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        cursor.setBlockFormat(QTextBlockFormat());
        InsertText(cursor, text);
        cursor.endEditBlock();
        m_editing = false;
    }
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    m_changedFrom = m_changedTo = -1;
    setTextCursor(QTextCursor(doc));
}

void TCodeInputBox::InsertLogicalText(const QString &text)
{
    QTextCursor cursor = textCursor();
    m_editing = true;
    cursor.beginEditBlock();
    InsertText(cursor, text);
    cursor.endEditBlock();
    m_editing = false;
    setTextCursor(cursor);
    ensureCursorVisible();
}

void TCodeInputBox::InsertLineBreak()
{
    InsertLogicalText(QStringLiteral("\n"));
}

void TCodeInputBox::InsertText(QTextCursor &cursor, const QString &text)
{
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
        const int at = cursor.position();
        RepairMerged(cursor, at);
        cursor.setPosition(at);
    }
    const int from = cursor.position();
    const qsizetype firstBreak = std::find_if(text.begin(), text.end(), IsLineBreak) - text.begin();
    cursor.insertText(text.left(firstBreak));
    if (firstBreak < text.size()) {
        // The break after the first line is a real one even inside a block that continues a
        // line; the blocks inserted after it take over its format.
        QTextBlockFormat format = cursor.blockFormat();
        format.setProperty(ContinuesLineProperty, false);
        cursor.insertBlock(format);
        qsizetype rest = firstBreak + 1;
        if (text[firstBreak] == QLatin1Char('\r') && rest < text.size()
            && text[rest] == QLatin1Char('\n'))
            ++rest;
        cursor.insertText(WithLineFeeds(QStringView(text).mid(rest)));
    }
    QTextCursor tidying(document());
    TidyBlocks(tidying, from, cursor.position());
}

void TCodeInputBox::NoteChange(int position, int charsAdded)
{
    const int end = position + charsAdded;
    m_changedFrom = m_changedFrom < 0 ? position : std::min(m_changedFrom, position);
    m_changedTo = std::max(m_changedTo, end);
    if (m_tidyQueued)
        return;
    // Changes made by the base class (cut, delete, undo, input methods) are tidied once its
    // handler has returned; key presses tidy at once.
    m_tidyQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_tidyQueued = false;
            TidyChangedBlocks();
        },
        Qt::QueuedConnection);
}

void TCodeInputBox::TidyChangedBlocks()
{
    if (m_changedFrom < 0)
        return;
    const int last = document()->characterCount() - 1;
    const int from = std::clamp(m_changedFrom, 0, last);
    const int to = std::clamp(m_changedTo, from, last);
    m_changedFrom = m_changedTo = -1;

    // Most changes leave every block as it should be; only then is an edit step joined to the
    // user's.
    const QTextBlock first = document()->findBlock(from);
    bool needed = HasContinuesMark(first) != ContinuesLineByNeighbour(first);
    for (QTextBlock block = first.previous().isValid() ? first.previous() : first;
         !needed && block.isValid() && block.position() <= to; block = block.next()) {
        const bool empty = block.length() == 1;
        needed = block.length() - 1 > MaxBlockLength || (empty && ContinuesLine(block))
            || (empty && ContinuesLine(block.next()))
            || HasGoesOnMark(block) != LineGoesOnByNeighbour(block);
    }
    if (!needed)
        return;
    QTextCursor cursor(document());
    m_editing = true;
    cursor.joinPreviousEditBlock();
    // The first changed block may be what is left of a merge; its neighbour before it is not.
    RepairMerged(cursor, from);
    TidyBlocks(cursor, from, to);
    cursor.endEditBlock();
    m_editing = false;
}

void TCodeInputBox::TidyBlocks(QTextCursor &cursor, int from, int to)
{
    QTextDocument *doc = document();
    QTextCursor end(doc);
    end.setPosition(std::clamp(to, 0, doc->characterCount() - 1)); // follows the edits below
    QTextBlock block = doc->findBlock(from);
    while (block.isValid() && block.position() <= end.position()) {
        const int start = block.position();
        if (block.length() == 1 && ContinuesLine(block)) {
            // An empty display block: the line goes on in the block before.
            cursor.setPosition(start - 1);
            cursor.setPosition(start, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            RepairMerged(cursor, start - 1);
            block = doc->findBlock(start - 1).next();
            continue;
        }
        if (block.length() == 1 && ContinuesLine(block.next())) {
            // An empty first block of a line: the line starts with the next one.
            cursor.setPosition(start);
            cursor.setPosition(start + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            RepairMerged(cursor, start);
            block = doc->findBlock(start);
            continue;
        }
        if (block.length() - 1 > MaxBlockLength) {
            const int length = block.length() - 1;
            const int breaks = SplitBlock(cursor, block);
            block = doc->findBlock(start + length + breaks); // the last piece
        }
        block = block.next();
    }
    SyncLineGoesOn(cursor, from, end.position());
}

int TCodeInputBox::SplitBlock(QTextCursor &cursor, const QTextBlock &block)
{
    const QString text = block.text();
    const qsizetype length = text.size();
    std::vector<qsizetype> cuts;
    for (qsizetype from = 0; length - from > MaxBlockLength;) {
        // Pieces of equal length, so that no short piece is left at the end.
        const qsizetype remaining = length - from;
        const qsizetype pieces = (remaining + MaxBlockLength - 1) / MaxBlockLength;
        const qsizetype cut = CutNear(text, from, from + remaining / pieces);
        cuts.push_back(cut);
        from = cut;
    }
    const int start = block.position();
    QTextBlockFormat format = block.blockFormat();
    format.setProperty(ContinuesLineProperty, true); // the last piece's other mark is synced later
    // From the last cut back, so that the earlier positions stay where they are.
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        cursor.setPosition(start + static_cast<int>(*cut));
        cursor.insertBlock(format);
    }
    return static_cast<int>(cuts.size());
}

bool TCodeInputBox::StepOverDisplayBreak(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool backspace = event->key() == Qt::Key_Backspace
        && !(modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier));
    const bool backward = backspace || event->matches(QKeySequence::MoveToPreviousChar)
        || event->matches(QKeySequence::MoveToPreviousWord)
        || event->matches(QKeySequence::SelectPreviousChar)
        || event->matches(QKeySequence::SelectPreviousWord);
    const bool forward = event->matches(QKeySequence::Delete)
        || event->matches(QKeySequence::DeleteEndOfWord)
        || event->matches(QKeySequence::MoveToNextChar)
        || event->matches(QKeySequence::MoveToNextWord)
        || event->matches(QKeySequence::SelectNextChar)
        || event->matches(QKeySequence::SelectNextWord);
    if (!backward && !forward)
        return false;
    const bool selecting = event->matches(QKeySequence::SelectPreviousChar)
        || event->matches(QKeySequence::SelectPreviousWord)
        || event->matches(QKeySequence::SelectNextChar)
        || event->matches(QKeySequence::SelectNextWord);
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && !selecting)
        return false;
    // The two sides of a display break are one place in the text: the key acts from the side it
    // moves away from, so that it deletes or passes a real character.
    int target = -1;
    if (backward && cursor.atBlockStart() && ContinuesLine(cursor.block()))
        target = cursor.position() - 1;
    else if (forward && cursor.atBlockEnd() && ContinuesLine(cursor.block().next()))
        target = cursor.position() + 1;
    if (target < 0)
        return false;
    cursor.setPosition(target, selecting ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    setTextCursor(cursor);
    return true;
}

void TCodeInputBox::keyPressEvent(QKeyEvent *event)
{
    if (IsReturnKey(event) && !isReadOnly()) {
        InsertLineBreak();
        event->accept();
        return;
    }
    StepOverDisplayBreak(event);
    QPlainTextEdit::keyPressEvent(event);
    TidyChangedBlocks();
}

void TCodeInputBox::inputMethodEvent(QInputMethodEvent *event)
{
    QPlainTextEdit::inputMethodEvent(event);
    TidyChangedBlocks();
}

// A clipboard that nobody owns (a bare X server) gives no data at all: a paste then does nothing.
bool TCodeInputBox::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TCodeInputBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        InsertLogicalText(source->text());
}

QMimeData *TCodeInputBox::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

qsizetype TCodeInputBox::LogicalLineCount() const
{
    BlockStarts();
    return static_cast<qsizetype>(m_lineFirstBlocks.size());
}

const std::vector<TCodeInputBox::TBlockStart> &TCodeInputBox::BlockStarts() const
{
    if (m_mappingValid)
        return m_blockStarts;
    m_blockStarts.clear();
    m_lineFirstBlocks.clear();
    m_blockStarts.reserve(static_cast<std::size_t>(document()->blockCount()));
    TBlockStart next{-1, 0, 0};
    int number = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++number) {
        if (number == 0 || !HasContinuesMark(block)) {
            next = {next.Line + 1, 0, 0};
            m_lineFirstBlocks.push_back(number);
        }
        m_blockStarts.push_back(next);
        const QString text = block.text();
        next.Utf16 += text.size();
        next.CodePoints += CodePointCount(text, text.size());
    }
    m_mappingValid = true;
    return m_blockStarts;
}

int TCodeInputBox::DocumentPosition(TLogicalPosition position, TOffsetUnit unit,
                                    bool atEndOfBlock) const
{
    const std::vector<TBlockStart> &starts = BlockStarts();
    const auto lines = static_cast<qsizetype>(m_lineFirstBlocks.size());
    if (position.Line < 0)
        return 0;
    if (position.Line >= lines)
        return document()->characterCount() - 1;
    const auto key = [unit](const TBlockStart &start) {
        return unit == TOffsetUnit::Utf16 ? start.Utf16 : start.CodePoints;
    };
    const auto first = starts.begin() + m_lineFirstBlocks[std::size_t(position.Line)];
    const auto last = position.Line + 1 < lines
        ? starts.begin() + m_lineFirstBlocks[std::size_t(position.Line + 1)]
        : starts.end();
    const qsizetype offset = std::max<qsizetype>(0, position.Offset);
    auto found = std::upper_bound(first, last, offset, [&](qsizetype value, const TBlockStart &start) {
                     return value < key(start);
                 }) - 1;
    if (atEndOfBlock && found != first && key(*found) == offset)
        --found;
    const QTextBlock block = document()->findBlockByNumber(int(found - starts.begin()));
    const qsizetype within = offset - key(*found);
    const qsizetype length = block.length() - 1;
    const qsizetype units = unit == TOffsetUnit::Utf16 ? std::min(within, length)
                                                       : Utf16Length(block.text(), within);
    return block.position() + static_cast<int>(units);
}

TLogicalPosition TCodeInputBox::LogicalPosition(int documentPosition, TOffsetUnit unit) const
{
    const std::vector<TBlockStart> &starts = BlockStarts();
    const int position = std::clamp(documentPosition, 0, document()->characterCount() - 1);
    const QTextBlock block = document()->findBlock(position);
    const TBlockStart &start = starts[std::size_t(block.blockNumber())];
    const int within = position - block.position();
    if (unit == TOffsetUnit::Utf16)
        return {start.Line, start.Utf16 + within};
    return {start.Line, start.CodePoints + CodePointCount(block.text(), within)};
}

QTextCursor TCodeInputBox::LogicalRange(TLogicalPosition begin, TLogicalPosition end,
                                        TOffsetUnit unit) const
{
    QTextCursor cursor(document());
    const int from = DocumentPosition(begin, unit);
    cursor.setPosition(from);
    cursor.setPosition(std::max(from, DocumentPosition(end, unit, true)), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace qlv
