#pragma once
// The decoder's input box: a plain text box that stays quick however long the pasted lines are.

#include <QPlainTextEdit>
#include <QTextCursor>

#include <vector>

class QKeyEvent;
class QMimeData;
class QTextBlock;

namespace qlv {

// A place in the text as the user typed it: a logical line, counted from 0, and an offset within
// that line, counted in the unit the call names.
struct TLogicalPosition {
    qsizetype Line = 0;
    qsizetype Offset = 0;

    friend bool operator==(const TLogicalPosition &, const TLogicalPosition &) = default;
};

// What an offset within a logical line counts: UTF-16 units, as QString does, or characters (code
// points), as the reader's columns do, so that an emoji counts one.
enum class TOffsetUnit { Utf16, CodePoints };

// Return or Enter, with any modifiers: the key that breaks a line in the box.
bool IsReturnKey(const QKeyEvent *event);

// The toolkit lays a block of text out again as a whole at every change, and the time that takes
// grows faster than the block's length; one unbroken line of a megabyte would freeze the window for
// half a minute. So this box shows a long logical line as several blocks of at most MaxBlockLength
// UTF-16 units each. The break between two such blocks is for display only: the later block is
// marked as continuing the line, the logical text has no line break there, and editing steps over
// it (Backspace and Delete take the real character beside it, copying gives no line break there).
// Each block is laid out on its own, so the break falls between two grapheme clusters (a flag cut
// in two would show as two letters); only a cluster longer than a block is cut, between two code
// points.
// A real line break is a block that is not marked; it comes from LF, CR LF, CR, U+2028 or U+2029
// in what is pasted, or from InsertLineBreak.
//
// setPlainText, insertPlainText and toPlainText hide QPlainTextEdit's own so that callers of this
// class go through the splitting; call them on this type, not through a QPlainTextEdit pointer.
class TCodeInputBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    // Blocks longer than this are split, into nearly equal pieces of at least about half this
    // length (after a space where there is one near, between clusters), so typing into a full
    // block splits it again only after many keys.
    static constexpr int MaxBlockLength = 4096;

    explicit TCodeInputBox(QWidget *parent = nullptr);

    // The text exactly as typed or pasted: the logical lines joined by "\n". No-break spaces and
    // every other character stay as they are.
    QString LogicalText() const;
    QString toPlainText() const { return LogicalText(); }

    // Replaces the whole text; the undo history starts anew.
    void SetLogicalText(const QString &text);
    void setPlainText(const QString &text) { SetLogicalText(text); }

    // Inserts text at the cursor in place of its selection, as a paste does: one undo step, the
    // cursor after the insertion.
    void InsertLogicalText(const QString &text);
    void insertPlainText(const QString &text) { InsertLogicalText(text); }

    // A real line break at the cursor, in place of its selection.
    void InsertLineBreak();

    qsizetype LogicalLineCount() const;

    // The document position (as QTextCursor counts) of a logical position. Where a logical line is
    // shown in several blocks, the position between two of them is the start of the later block,
    // unless atEndOfBlock asks for the end of the earlier one (for the end of a range). A line or
    // offset beyond the text is taken as the end of the text or of the line.
    int DocumentPosition(TLogicalPosition position, TOffsetUnit unit = TOffsetUnit::Utf16,
                         bool atEndOfBlock = false) const;

    // The logical position of a document position; the inverse of DocumentPosition.
    TLogicalPosition LogicalPosition(int documentPosition,
                                     TOffsetUnit unit = TOffsetUnit::Utf16) const;

    // A cursor of this box's document that selects the logical range [begin, end), for
    // QTextEdit::ExtraSelection or setTextCursor.
    QTextCursor LogicalRange(TLogicalPosition begin, TLogicalPosition end,
                             TOffsetUnit unit = TOffsetUnit::Utf16) const;

    // Whether the line break before block is one for display only. The first block never is.
    static bool ContinuesLine(const QTextBlock &block);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Where each block starts within its logical line; built when a mapping is asked for after a
    // change.
    struct TBlockStart {
        qsizetype Line = 0;
        qsizetype Utf16 = 0;
        qsizetype CodePoints = 0;
    };

    // What a key does to the text, as far as undo steps go: typing (over a selection too), or
    // deleting backwards or forwards without one; anything else makes a step of its own.
    enum class TKeyEdit { Other, Typing, DeletingBack, DeletingForward };

    static TKeyEdit KeyEditOf(const QKeyEvent *event, const QTextCursor &cursor);
    void EditByKey(TKeyEdit edit, const QString &text, int from); // from: the cursor before the key
    void InsertText(QTextCursor &cursor, const QString &text);
    void NoteChange(int position, int charsAdded);
    void TidyChangedBlocks();
    void TidyBlocks(QTextCursor &cursor, int from, int to);
    int SplitBlock(QTextCursor &cursor, const QTextBlock &block); // the number of breaks made
    QTextBlock MoveDisplayBreak(QTextCursor &cursor, const QTextBlock &later, int shift);
    void SetMarks(QTextCursor &cursor, const QTextBlock &block, bool continues, bool goesOn);
    void RepairMerged(QTextCursor &cursor, int position);
    void SyncLineGoesOn(QTextCursor &cursor, int from, int to);
    bool StepOverDisplayBreak(const QKeyEvent *event);
    const std::vector<TBlockStart> &BlockStarts() const;
    QString TextBetween(int from, int to) const;

    bool m_editing = false;           // a change of our own is under way
    int m_changedFrom = -1;           // the range changed by the base class, still to be tidied
    int m_changedTo = -1;
    bool m_tidyQueued = false;
    TKeyEdit m_lastEdit = TKeyEdit::Other; // the last change, as far as a key may go on from it
    int m_lastEditEnd = -1;           // where it left the cursor
    mutable std::vector<TBlockStart> m_blockStarts;  // by block number
    mutable std::vector<int> m_lineFirstBlocks;     // by logical line
    mutable bool m_mappingValid = false;
};

} // namespace qlv
