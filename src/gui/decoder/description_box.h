#pragma once
// The decoder's output box: a read-only text box that takes a description of a hundred thousand
// lines at once and follows a description that changes as the code is typed.

#include <QBrush>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPoint>
#include <QTextCursor>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QTextBlock;
class QPaintEvent;

namespace qlv {

// The toolkit spends about a microsecond and a half on every block of a document it is given, so a
// box of one block per line would take well over a tenth of a second for the 80,000 lines that
// 64 KiB of fans' codes describe. This box holds up to LinesPerBlock lines in a block, divided by
// line separators (U+2028), which it shows as line breaks.
//
// The toolkit also lays a block out as a whole, in time that grows faster than the block's length,
// so a block holds at most MaxBlockLength UTF-16 units: the lines that would make it longer begin
// the next block, and a line longer than that (an item that quotes a long run of the code) is
// shown in several blocks, cut between grapheme clusters. The break between two such blocks is for
// display only: the later block is marked as continuing the line.
//
// Its lines are the description's lines, whatever the blocks: the line helpers, toPlainText and
// copying see each line whole, with a line feed where it ends, and a triple click selects one of
// them. toPlainText hides QPlainTextEdit's own; call it on this type.
class TDescriptionBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    // Few blocks for many lines, and still little to lay out again when a block comes into view or
    // changes.
    static constexpr int LinesPerBlock = 32;
    static constexpr int MaxBlockLength = 4096;

    // Where a block of the box starts.
    struct TBlockStart {
        std::size_t Line = 0;       // the line it starts, or goes on with
        bool ContinuesLine = false; // goes on with it, after a display break
    };

    explicit TDescriptionBox(QWidget *parent = nullptr);

    // Shows the lines of description, each ended by a line feed as the describer writes them.
    // Only the blocks from the first difference from the description shown last on are written
    // again, in one edit, so the box is painted once: from the block that holds it, or from the
    // one before when the line that changed began its block for not fitting into that one, and
    // from the first block of a long line that the block goes on with. The view stays where it is
    // unless a line above the first line on view changed; then the first line that changed comes
    // to the top. The cursor stays where it is, or, if it was in the part written again, goes to
    // the start of the first line that changed.
    void ShowDescription(std::string description);

    // The lines shown, joined by line feeds, every character as the description gave it.
    QString toPlainText() const;

    // No lines when the box is empty.
    std::size_t LineCount() const;
    QString LineText(std::size_t line) const;
    // The line that holds a document position (as QTextCursor counts).
    std::size_t LineAt(int position) const;
    // The document positions of a line's first character and of the end of its text. A line
    // beyond the last is taken as the end of the text.
    int LineStart(std::size_t line) const;
    int LineEnd(std::size_t line) const;
    // A cursor of this box's document that selects lines [first, first + count).
    QTextCursor SelectLines(std::size_t first, std::size_t count) const;

    // The line at the top of the view, even if only partly shown.
    std::size_t TopLine() const;

    // Whether the break before block is one for display only, inside a line. The first block
    // never is.
    static bool ContinuesLine(const QTextBlock &block);
    // Lines [first, first + count) shown on background, every display line of them from edge to
    // edge, wrapped or empty, the description's last line too; count 0 takes the highlight away, and
    // so does any change of the text.
    void HighlightLines(std::size_t first, std::size_t count, const QBrush &background);
    // The lines highlighted: the first and how many (none: 0).
    std::pair<std::size_t, std::size_t> HighlightedLines() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    // By block number, where each block starts; built when asked for after a change that
    // ShowDescription did not make.
    const std::vector<TBlockStart> &BlockStarts() const;
    // The block to write again from when line is the first that changed: one whose start does not
    // depend on that line or any after it.
    std::size_t FirstBlockToWrite(std::size_t line) const;
    // The document positions of the start and end of the part of a line in a block, the line
    // being the one after skip line separators in it.
    std::pair<int, int> LinePart(std::size_t block, std::size_t skip) const;
    QString TextBetween(int from, int to) const;
    // The position where the first visual line on view starts.
    int TopPosition() const;
    // Scrolls so that the visual line holding position is the first on view.
    void ScrollToPosition(int position);

    // The description shown last, as it was given, while the box still holds it.
    std::string m_description;
    bool m_descriptionShown = false;
    bool m_writing = false;
    mutable std::vector<TBlockStart> m_blockStarts;
    mutable std::size_t m_lineCount = 0;
    mutable bool m_linesValid = false;
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickAt;
    std::size_t m_highlightFirst = 0;
    std::size_t m_highlightCount = 0;
    QBrush m_highlight;
};

} // namespace qlv
