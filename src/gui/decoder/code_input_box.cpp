#include "decoder/code_input_box.h"

#include "decoder/display_break.h"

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

// Where the display break at offset at of text (the blocks before and after it, joined) belongs:
// at itself if it falls between two clusters; else at the nearest place that does and leaves the
// earlier block within the limit and the later no longer than the limit or than laterLength, its
// length now (a block over the limit is split afterwards). In a cluster too long for any such place
// the break stays, moved off a surrogate pair only. text must begin a cluster.
qsizetype BreakPlace(QStringView text, qsizetype at, qsizetype laterLength)
{
    constexpr qsizetype Max = TCodeInputBox::MaxBlockLength;
    if (TClusterWindow(text, at, at).IsBoundary(at))
        return at;
    const qsizetype lowest = std::max<qsizetype>(1, at - std::max<qsizetype>(0, Max - laterLength));
    const qsizetype highest = std::min(Max, at + laterLength - 1);
    // Near first: a flag or a syllable cut in two needs only a short look.
    for (const qsizetype reach : {qsizetype(64), Max}) {
        const qsizetype first = std::max(lowest, at - reach);
        const qsizetype last = std::min(highest, at + reach);
        const TClusterWindow window(text, first, last);
        for (qsizetype d = 1; at - d >= first || at + d <= last; ++d) {
            if (at - d >= first && window.IsBoundary(at - d))
                return at - d;
            if (at + d <= last && window.IsBoundary(at + d))
                return at + d;
        }
    }
    if (!SplitsSurrogatePair(text, at))
        return at;
    return at - 1 >= lowest ? at - 1 : at + 1;
}

// How far the display break before later must move: see BreakPlace.
int DisplayBreakShift(const QTextBlock &later)
{
    const QString before = later.previous().text();
    const QString after = later.text();
    QString text = before;
    text.append(QStringView(after).left(TCodeInputBox::MaxBlockLength + ClusterContext));
    return static_cast<int>(BreakPlace(text, before.size(), after.size()) - before.size());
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
                // No key joins the undo step of a change, unless what made it says so after.
                m_lastEdit = TKeyEdit::Other;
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
    return LogicalTextBetween(*document(), from, to, &ContinuesLine);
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
    // Typing on from the end of what was inserted within a line joins its undo step.
    const bool withinLine = std::none_of(text.begin(), text.end(), IsLineBreak);
    m_lastEdit = !text.isEmpty() && withinLine ? TKeyEdit::Typing : TKeyEdit::Other;
    m_lastEditEnd = cursor.position();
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
    // user's. The display break after the change may have come to lie inside a cluster (a mark
    // typed after it, a regional indicator deleted before it) as well as those within it.
    const QTextBlock first = document()->findBlock(from);
    bool needed = HasContinuesMark(first) != ContinuesLineByNeighbour(first);
    QTextBlock block = first.previous().isValid() ? first.previous() : first;
    for (; !needed && block.isValid() && block.position() <= to; block = block.next()) {
        const bool empty = block.length() == 1;
        needed = block.length() - 1 > MaxBlockLength || (empty && ContinuesLine(block))
            || (empty && ContinuesLine(block.next()))
            || HasGoesOnMark(block) != LineGoesOnByNeighbour(block)
            || (ContinuesLine(block) && DisplayBreakShift(block) != 0);
    }
    needed = needed || (ContinuesLine(block) && DisplayBreakShift(block) != 0);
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
    // Past the changed range, the display breaks of the line are looked at until one can stay
    // where it is: a regional indicator typed or deleted pairs all those after it anew.
    bool lookFurther = true;
    int last = end.position();
    while (block.isValid()
           && (block.position() <= end.position() || (lookFurther && ContinuesLine(block)))) {
        const int start = block.position();
        const bool changed = start <= end.position();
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
        const int shift = ContinuesLine(block) ? DisplayBreakShift(block) : 0;
        if (shift != 0)
            block = MoveDisplayBreak(cursor, block, shift);
        lookFurther = changed || shift != 0;
        if (block.length() - 1 > MaxBlockLength) {
            const int blockStart = block.position();
            const int length = block.length() - 1;
            const int breaks = SplitBlock(cursor, block);
            block = doc->findBlock(blockStart + length + breaks); // the last piece
        }
        last = std::max(last, block.position());
        block = block.next();
    }
    SyncLineGoesOn(cursor, from, last);
}

QTextBlock TCodeInputBox::MoveDisplayBreak(QTextCursor &cursor, const QTextBlock &later,
                                           int shift)
{
    const QTextBlockFormat format = later.blockFormat();
    const int at = later.position() - 1;
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText(); // the merged block keeps the earlier one's format
    cursor.setPosition(at + shift);
    cursor.insertBlock(format);
    return cursor.block();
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
        const qsizetype cut = CutNear(text, from, from + remaining / pieces, MaxBlockLength);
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
    const int from = textCursor().position();
    StepOverDisplayBreak(event);
    const TKeyEdit edit = isReadOnly() || overwriteMode() ? TKeyEdit::Other
                                                          : KeyEditOf(event, textCursor());
    if (edit != TKeyEdit::Other) {
        EditByKey(edit, event->text(), from);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
    TidyChangedBlocks();
}

TCodeInputBox::TKeyEdit TCodeInputBox::KeyEditOf(const QKeyEvent *event, const QTextCursor &cursor)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (!cursor.hasSelection() && event->key() == Qt::Key_Backspace && modifiers == Qt::NoModifier)
        return TKeyEdit::DeletingBack;
    if (!cursor.hasSelection() && event->matches(QKeySequence::Delete))
        return TKeyEdit::DeletingForward;
    // What the base class takes as typed text, without tabs (which move the focus in this box's
    // window) and line breaks.
    const QString text = event->text();
    if (text.isEmpty() || modifiers == Qt::ControlModifier
        || std::any_of(text.begin(), text.end(), IsLineBreak))
        return TKeyEdit::Other;
    const QChar first = text.front();
    const bool pair = first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate();
    if (first.isPrint() || first.category() == QChar::Other_Format
        || first.category() == QChar::Other_PrivateUse || pair)
        return TKeyEdit::Typing;
    return TKeyEdit::Other;
}

// The base class makes an undo step of a key alone, and the tidying after it (a block split, a
// break moved off a cluster) would be a step of its own; undoing that would leave what called for
// it, to be tidied again at once, and the key could never be undone. So typing, Backspace and
// Delete are done here, in one step with their tidying. Keys that go on typing or deleting where
// the last one stopped join its step, as the base class joins them.
void TCodeInputBox::EditByKey(TKeyEdit edit, const QString &text, int from)
{
    QTextCursor cursor = textCursor();
    const bool goesOn = edit == m_lastEdit && !cursor.hasSelection() && from == m_lastEditEnd;
    m_editing = true;
    if (goesOn)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    if (edit == TKeyEdit::Typing) {
        InsertText(cursor, text);
    } else {
        if (edit == TKeyEdit::DeletingBack)
            cursor.deletePreviousChar();
        else
            cursor.deleteChar();
        const int at = cursor.position();
        QTextCursor tidying(document());
        RepairMerged(tidying, at); // a real line break deleted: the two lines' blocks merged
        TidyBlocks(tidying, at, at);
    }
    cursor.endEditBlock();
    m_editing = false;
    m_lastEdit = edit;
    m_lastEditEnd = cursor.position();
    setTextCursor(cursor);
    ensureCursorVisible();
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
