// The decoder's input box: long lines split into display blocks, the logical text and positions
// behind them, and editing, copying and undoing across the display breaks.

#include "decoder/code_input_box.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace qlv {
namespace {

constexpr int Max = TCodeInputBox::MaxBlockLength;

// A logical line of length characters that tells its positions apart: "0123456789" over and over.
QString Digits(qsizetype length)
{
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text.append(QLatin1Char(char('0' + i % 10)));
    return text;
}

// The logical lines of text, split at every kind of line break the box takes.
QStringList LinesOf(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text) {
        if (c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    }
    return text.split(QLatin1Char('\n'));
}

// Text with long and short lines, every kind of line break, Cyrillic, emoji (some with a skin tone
// or a joiner), combining marks, no-break spaces and tabs, from a fixed seed.
QString MixedText(unsigned seed, int lines)
{
    std::mt19937 random(seed);
    const QString pieces[] = {
        QStringLiteral("A++/->+$"), QStringLiteral("RLBM*"), QStringLiteral("!D"),
        QStringLiteral("Mat?"), QStringLiteral("Жук"), QStringLiteral("\U0001F600"),
        QStringLiteral("\U0001F44D\U0001F3FD"), QStringLiteral("\U0001F469\u200D\U0001F4BB"),
        QStringLiteral("e\u0301"), QStringLiteral("\u00A0"), QStringLiteral("\t"),
        QStringLiteral(" "), QStringLiteral("B"), QStringLiteral("日本"),
    };
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                              QString(QChar::LineSeparator), QString(QChar::ParagraphSeparator)};
    QString text;
    for (int line = 0; line < lines; ++line) {
        const int length = random() % 3 == 0 ? int(random() % (4 * Max)) : int(random() % 60);
        const qsizetype start = text.size();
        while (text.size() - start < length)
            text += pieces[random() % std::size(pieces)];
        if (line + 1 < lines)
            text += breaks[random() % std::size(breaks)];
    }
    return text;
}

// Pieces of lines whose characters are each several code points or UTF-16 units. First count
// flags, of five countries in turn, each two regional indicators.
QString Flags(int count)
{
    const QString flags[] = {
        QStringLiteral("\U0001F1EC\U0001F1E7"), QStringLiteral("\U0001F1EB\U0001F1F7"),
        QStringLiteral("\U0001F1EF\U0001F1F5"), QStringLiteral("\U0001F1E9\U0001F1EA"),
        QStringLiteral("\U0001F1FA\U0001F1E6")};
    QString text;
    for (int i = 0; i < count; ++i)
        text += flags[i % std::size(flags)];
    return text;
}

// The flag of England: a black flag and the tags "gbeng" with their end.
const QString TagFlag =
    QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");

// Three syllables of conjoining jamo: leading consonant, vowel and trailing consonant, or just the
// first two.
const QString Jamo = QStringLiteral("\u1100\u1161\u11A8\u1102\u1165\u1112\u116E\u11AB");

// Emoji with a skin tone, joined by joiners, with a variation selector.
const QString JoinedEmoji = QStringLiteral(
    "\U0001F469\U0001F3FD\u200D\U0001F4BB\u2764\uFE0F"
    "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");

// A letter and count combining marks, some of them outside the Basic Multilingual Plane.
QString LongCluster(QChar letter, int count)
{
    QString text(letter);
    for (int i = 0; i < count; ++i)
        text += i % 3 == 2 ? QStringLiteral("\U0001D167") : QStringLiteral("\u0301");
    return text;
}

// A colour emoji font, where the system has one, takes a tenth of a second to lay out a block of
// flags; the tests do not look at glyphs, so they keep to the box's own font.
QFont WithoutFallback(QFont font)
{
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

class TCodeInputBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = std::make_unique<TCodeInputBox>();
        box->setFont(WithoutFallback(box->font()));
        box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        box->resize(400, 120);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        box->setFocus();
    }

    void TearDown() override { box.reset(); }

    QTextDocument *Document() const { return box->document(); }

    // The blocks that continue a line, by their position in the document.
    std::vector<int> DisplayBreaks() const
    {
        std::vector<int> positions;
        for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
            if (TCodeInputBox::ContinuesLine(block))
                positions.push_back(block.position());
        }
        return positions;
    }

    // What must hold after every change: no block over the limit, no empty display block, no
    // cluster cut where it fits in a block, and the logical text as expected.
    void ExpectWellSplit(const QString &expected) const
    {
        const QString text = box->LogicalText();
        EXPECT_EQ(text.size(), expected.size());
        const auto differ =
            std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
        EXPECT_TRUE(differ.first == text.end() && differ.second == expected.end())
            << "the logical text differs from offset " << differ.first - text.begin();
        EXPECT_EQ(box->LogicalLineCount(), LinesOf(expected).size());
        for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
            EXPECT_LE(block.length() - 1, Max);
            if (TCodeInputBox::ContinuesLine(block.next())) {
                EXPECT_GT(block.length() - 1, 0) << "an empty block before a display break";
                EXPECT_GT(block.next().length() - 1, 0) << "an empty display block";
            }
        }
        ExpectBreaksBetweenClusters();
    }

    // As few blocks as the lines need, or one more where cuts had to keep characters together,
    // and none of a split line much shorter than half a full one.
    void ExpectBlocks(int fewest) const
    {
        EXPECT_GE(Document()->blockCount(), fewest);
        EXPECT_LE(Document()->blockCount(), fewest + 1);
        for (QTextBlock block = Document()->begin(); block.isValid(); block = block.next()) {
            if (TCodeInputBox::ContinuesLine(block) || TCodeInputBox::ContinuesLine(block.next())) {
                EXPECT_GE(block.length() - 1, Max / 2 - 256);
            }
        }
    }

    // Every display break falls between two grapheme clusters of its logical line (as Unicode
    // segments the whole line), or, inside a cluster longer than a block, between two code points.
    void ExpectBreaksBetweenClusters() const
    {
        const QStringList lines = box->LogicalText().split(QLatin1Char('\n'));
        qsizetype line = -1;
        std::unique_ptr<QTextBoundaryFinder> finder;
        for (const int position : DisplayBreaks()) {
            const TLogicalPosition at = box->LogicalPosition(position);
            if (at.Line != line) {
                line = at.Line;
                finder = std::make_unique<QTextBoundaryFinder>(QTextBoundaryFinder::Grapheme,
                                                               lines[line]);
            }
            finder->setPosition(at.Offset);
            if (finder->isAtBoundary())
                continue;
            const qsizetype begin = finder->toPreviousBoundary();
            finder->setPosition(at.Offset);
            const qsizetype end = finder->toNextBoundary();
            EXPECT_GT(end - begin, Max) << "a cluster of " << end - begin << " cut at offset "
                                        << at.Offset << " of line " << at.Line;
            const QString &text = lines[line];
            EXPECT_FALSE(text[at.Offset].isLowSurrogate() && text[at.Offset - 1].isHighSurrogate())
                << "a surrogate pair cut at offset " << at.Offset;
        }
    }

    // A key that types text, as a keyboard or the system's character picker sends it.
    void Type(const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box.get(), &release);
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(box.get(), key, modifiers);
    }

    void PlaceCursor(int position)
    {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    }

    TLogicalPosition CursorAt() const { return box->LogicalPosition(box->textCursor().position()); }

    std::unique_ptr<TCodeInputBox> box;
};

// A code reads left to right: a line that begins in a right-to-left script still begins at the
// left edge, as does the line after it, instead of each taking its direction from its first letter.
TEST_F(TCodeInputBoxTest, LinesRunLeftToRightWhateverTheyHold)
{
    box->resize(600, 80);
    const QString code = QStringLiteral(" QLV+++ A++ B+ D+ U+ G+ L+ F+ M+ P+ W+ S+ T+ RL+ a+ c+ e+");
    box->SetLogicalText(QStringLiteral("\u05E9\u05DC\u05D5\u05DD") + code + QLatin1Char('\n')
                        + QStringLiteral("\u0645\u0631\u062D\u0628\u0627") + code);
    ASSERT_GT(box->fontMetrics().horizontalAdvance(code), box->viewport()->width() / 2);
    for (const int position : {0, int(code.size()) + 5}) {
        SCOPED_TRACE(position);
        QTextCursor cursor(Document());
        cursor.setPosition(position);
        EXPECT_LT(box->cursorRect(cursor).left(), box->viewport()->width() / 4);
    }
}

TEST_F(TCodeInputBoxTest, LongLinesAreShownInBlocksAndReadBackWhole)
{
    QString spaced;
    while (spaced.size() < 3 * Max)
        spaced += QStringLiteral("A++ B? RLBM* ");
    const struct {
        const char *name;
        QString text;
        int blocks;
    } cases[] = {
        {"empty", QString(), 1},
        {"a full block", QString(Max, QLatin1Char('B')), 1},
        {"one more than a block", QString(Max + 1, QLatin1Char('B')), 2},
        {"ten blocks' worth", QString(10 * Max, QLatin1Char('B')), 10},
        {"emoji across the cut", QString(Max - 1, QLatin1Char('x')) + QString(QStringLiteral("\U0001F600")).repeated(Max), 3},
        {"emoji only", QString(QStringLiteral("\U0001F600")).repeated(Max) + QLatin1Char('x'), 3},
        {"combining marks across the cut",
         QString(QStringLiteral("e\u0301\u0302")).repeated(Max), 3},
        {"spaces", spaced, 4},
        {"short lines, every kind of break",
         QStringLiteral("A+\nD+\r\nB?\rM\u2028U\u2029x\u00A0y\n"), 7},
        {"a long line between short ones",
         QStringLiteral("A+\n") + QString(3 * Max, QLatin1Char('S')) + QStringLiteral("\r\nB"), 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString logical = LinesOf(c.text).join(QLatin1Char('\n'));
        box->setPlainText(c.text);
        ExpectWellSplit(logical);
        ExpectBlocks(c.blocks);
        EXPECT_EQ(box->toPlainText(), logical);
        EXPECT_FALSE(Document()->isUndoAvailable()) << "a new text, as setPlainText gives";

        // A paste into an empty box gives the same blocks.
        box->clear();
        QApplication::clipboard()->setText(c.text);
        Key(Qt::Key_V, Qt::ControlModifier);
        ExpectWellSplit(logical);
        ExpectBlocks(c.blocks);
    }
    // A display break after a space looks like the box's own wrapping.
    box->setPlainText(spaced);
    for (const int position : DisplayBreaks())
        EXPECT_EQ(Document()->characterAt(position - 2), QLatin1Char(' '));
}

TEST_F(TCodeInputBoxTest, DisplayBreaksFallBetweenClusters)
{
    // Lines of some 12,000 UTF-16 units, each but one after "A+" so that the cuts fall elsewhere
    // than at a multiple of the repeated piece.
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"flags", QStringLiteral("A+") + Flags(3000)},
        {"flags after a lone regional indicator", QStringLiteral("\U0001F1EC") + Flags(3000)},
        {"tag-sequence flags", QStringLiteral("A+") + TagFlag.repeated(860)},
        {"conjoining jamo", QStringLiteral("A+") + Jamo.repeated(1500)},
        {"emoji with joiners and skin tones", QStringLiteral("A+") + JoinedEmoji.repeated(600)},
        {"clusters longer than the search for a space",
         QStringLiteral("A+") + LongCluster(QLatin1Char('o'), 700).repeated(30)},
        {"clusters of nearly a block",
         QStringLiteral("A+") + LongCluster(QLatin1Char('a'), 3000).repeated(6)},
        {"a cluster longer than a block between others",
         QStringLiteral("A+ ") + LongCluster(QLatin1Char('e'), 3 * Max) + Flags(3000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box->setPlainText(c.text);
        ExpectWellSplit(c.text);
        ASSERT_GE(DisplayBreaks().size(), 2u);

        // The same text pasted again into the middle of the line, between two of its clusters.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, c.text);
        finder.setPosition(c.text.size() / 2 + 7);
        const qsizetype middle = finder.toPreviousBoundary();
        box->setTextCursor(box->LogicalRange({0, middle}, {0, middle}));
        QApplication::clipboard()->setText(c.text);
        Key(Qt::Key_V, Qt::ControlModifier);
        ExpectWellSplit(c.text.left(middle) + c.text + c.text.mid(middle));
    }
}

TEST_F(TCodeInputBoxTest, TypingAndDeletingAtADisplayBreakKeepClustersWhole)
{
    const struct {
        const char *name;
        QString line;
        int cursorFromBreak;   // where the cursor is put, counted from the break
        bool fromLaterBlock;   // from the later block's start, else from the earlier's end
        QString typed;         // typed there, or else the key pressed
        Qt::Key key;
        int removedBefore;     // UTF-16 units the key removes before the cursor
        int removedAfter;      // and after it
        bool byInputMethod = false; // the typed text committed by an input method, not a key
        int selectedBefore = 0;     // UTF-16 units selected before the cursor, for the key
    } cases[] = {
        {"a mark typed after a flag", Flags(3000), 0, true, QStringLiteral("\u0301"), {}, 0, 0},
        {"a regional indicator typed, pairing those after it anew", Flags(3000), 0, true,
         QStringLiteral("\U0001F1FA"), {}, 0, 0},
        {"a regional indicator deleted by Backspace", Flags(3000), 0, true, {}, Qt::Key_Backspace,
         2, 0},
        {"a regional indicator deleted before the first break", Flags(3000), -40, false, {},
         Qt::Key_Backspace, 2, 0},
        {"a flag deleted by Delete", Flags(3000), 0, false, {}, Qt::Key_Delete, 0, 4},
        {"a tag typed after a tag-sequence flag", TagFlag.repeated(860), 0, true,
         QStringLiteral("\U000E0067"), {}, 0, 0},
        {"a trailing consonant typed after a syllable", Jamo.repeated(1500), 0, true,
         QStringLiteral("\u11A8"), {}, 0, 0},
        {"a leading consonant typed before a syllable", Jamo.repeated(1500), 0, false,
         QStringLiteral("\u1100"), {}, 0, 0},
        {"a joiner typed between two emoji", QStringLiteral("\u2764\uFE0F").repeated(3000), 0,
         false, QStringLiteral("\u200D"), {}, 0, 0},
        {"a joiner typed after an emoji with many marks",
         (QStringLiteral("\U0001F469") + QString(40, QChar(0x0301))).repeated(300), 0, false,
         QStringLiteral("\u200D"), {}, 0, 0},
        {"a letter deleted, its marks joining a long cluster before",
         QStringLiteral("A+") + LongCluster(QLatin1Char('o'), 700).repeated(18), 1, true, {},
         Qt::Key_Backspace, 1, 0},
        {"a mark committed by an input method", Flags(3000), 0, true, QStringLiteral("\u0301"),
         {}, 0, 0, true},
        {"a selected regional indicator deleted before the first break", Flags(3000), -40, false,
         {}, Qt::Key_Delete, 2, 0, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box->setPlainText(c.line);
        const int breakAt = DisplayBreaks().front();
        const int position = (c.fromLaterBlock ? breakAt : breakAt - 1) + c.cursorFromBreak;
        const qsizetype offset = box->LogicalPosition(position).Offset;
        PlaceCursor(position);
        if (c.selectedBefore > 0) {
            QTextCursor selection = box->textCursor();
            selection.setPosition(position - c.selectedBefore, QTextCursor::KeepAnchor);
            box->setTextCursor(selection);
        }
        if (c.byInputMethod) {
            QInputMethodEvent commit;
            commit.setCommitString(c.typed);
            QApplication::sendEvent(box.get(), &commit);
        } else if (c.typed.isEmpty()) {
            Key(c.key);
        } else {
            Type(c.typed);
        }
        QCoreApplication::processEvents();
        const QString expected = c.line.left(offset - c.removedBefore) + c.typed
            + c.line.mid(offset + c.removedAfter);
        ExpectWellSplit(expected);
        EXPECT_EQ(CursorAt(), (TLogicalPosition{0, offset - c.removedBefore + c.typed.size()}));

        Key(Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ExpectWellSplit(c.line);
        EXPECT_FALSE(Document()->isUndoAvailable()) << "the key and the moved breaks are one step";
    }

    // Backspace at the start of a line, or Delete at the end of the one before, joins the two;
    // a lone regional indicator at the end of the first pairs those of the second anew.
    const QString first = QStringLiteral("A+") + Flags(1500) + QStringLiteral("\U0001F1EC");
    const QString second = Flags(3000);
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
        SCOPED_TRACE(key == Qt::Key_Backspace ? "Backspace" : "Delete");
        box->setPlainText(first + QLatin1Char('\n') + second);
        PlaceCursor(key == Qt::Key_Backspace ? box->DocumentPosition({1, 0})
                                             : box->DocumentPosition({0, first.size()}));
        Key(key);
        QCoreApplication::processEvents();
        ExpectWellSplit(first + second);
        EXPECT_EQ(CursorAt(), (TLogicalPosition{0, first.size()}));
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ExpectWellSplit(first + QLatin1Char('\n') + second);
    }
}

TEST_F(TCodeInputBoxTest, PasteInsideASplitLineAndUndoIt)
{
    const QString line = Digits(3 * Max);
    box->setPlainText(line);
    const struct {
        const char *name;
        QString paste;
    } pastes[] = {
        {"a long line", QString(2 * Max, QLatin1Char('P'))},
        {"lines", QStringLiteral("one\r\ntwo\rthree\u2029four")},
        {"a line break alone", QStringLiteral("\n")},
        {"mixed", MixedText(7, 12)},
    };
    for (const auto &p : pastes) {
        SCOPED_TRACE(p.name);
        // In the middle of a block that continues the line, so the first break pasted must be
        // a real one although the block it lands in is not.
        const int breakAt = DisplayBreaks().at(1);
        const TLogicalPosition at = box->LogicalPosition(breakAt + 10);
        ASSERT_EQ(at.Line, 0);
        PlaceCursor(breakAt + 10);
        QApplication::clipboard()->setText(p.paste);
        Key(Qt::Key_V, Qt::ControlModifier);
        const QString logical = line.left(at.Offset) + LinesOf(p.paste).join(QLatin1Char('\n'))
            + line.mid(at.Offset);
        ExpectWellSplit(logical);
        EXPECT_EQ(CursorAt(),
                  box->LogicalPosition(box->DocumentPosition(CursorAt()))) << "a real place";

        Key(Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ExpectWellSplit(line);
        EXPECT_FALSE(Document()->isUndoAvailable()) << "the paste is one undo step";
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCoreApplication::processEvents();
        ExpectWellSplit(logical);
        box->setPlainText(line);
    }
}

TEST_F(TCodeInputBoxTest, PositionsMapBothWays)
{
    const QString text = MixedText(20240611, 30);
    const QStringList lines = LinesOf(text);
    box->setPlainText(text);
    ExpectWellSplit(lines.join(QLatin1Char('\n')));
    ASSERT_GT(DisplayBreaks().size(), 5u);
    ASSERT_EQ(box->LogicalLineCount(), lines.size());

    // Places of every line, around every display break and then some: the character there is
    // the line's, and back again, in both units.
    std::vector<std::vector<qsizetype>> nearBreaks(std::size_t(lines.size()));
    for (const int position : DisplayBreaks()) {
        const TLogicalPosition at = box->LogicalPosition(position);
        nearBreaks[std::size_t(at.Line)].push_back(at.Offset);
    }
    for (qsizetype line = 0; line < lines.size(); ++line) {
        const QString &l = lines[line];
        const auto &breaks = nearBreaks[std::size_t(line)];
        const auto checked = [&](qsizetype offset) {
            return offset % 53 == 0 || offset == l.size()
                || std::any_of(breaks.begin(), breaks.end(),
                               [&](qsizetype b) { return std::abs(b - offset) <= 3; });
        };
        qsizetype codePoint = 0;
        for (qsizetype offset = 0; offset <= l.size(); ++offset) {
            const bool pairTail = offset > 0 && offset < l.size() && l[offset].isLowSurrogate()
                && l[offset - 1].isHighSurrogate();
            if (checked(offset)) {
                const int position = box->DocumentPosition({line, offset});
                ASSERT_EQ(box->LogicalPosition(position), (TLogicalPosition{line, offset}))
                    << "line " << line << " offset " << offset;
                if (offset < l.size())
                    ASSERT_EQ(Document()->characterAt(position), l[offset]);
                else
                    ASSERT_FALSE(
                        TCodeInputBox::ContinuesLine(Document()->findBlock(position).next()));
                if (!pairTail) {
                    ASSERT_EQ(box->DocumentPosition({line, codePoint}, TOffsetUnit::CodePoints),
                              position);
                    ASSERT_EQ(box->LogicalPosition(position, TOffsetUnit::CodePoints),
                              (TLogicalPosition{line, codePoint}));
                }
            }
            if (!pairTail)
                ++codePoint;
        }
    }

    // At a display break: the start of the later block, or the end of the earlier one.
    const int breakAt = DisplayBreaks().front();
    const TLogicalPosition atBreak = box->LogicalPosition(breakAt);
    EXPECT_EQ(box->LogicalPosition(breakAt - 1), atBreak) << "both sides are one place";
    EXPECT_EQ(box->DocumentPosition(atBreak), breakAt);
    EXPECT_EQ(box->DocumentPosition(atBreak, TOffsetUnit::Utf16, true), breakAt - 1);

    // A range over a display break selects its characters and no line break.
    const QString &brokenLine = lines[atBreak.Line];
    const QTextCursor range = box->LogicalRange({atBreak.Line, atBreak.Offset - 5},
                                                {atBreak.Line, atBreak.Offset + 5});
    EXPECT_EQ(range.selectedText().remove(QChar::ParagraphSeparator),
              brokenLine.mid(atBreak.Offset - 5, 10));
    const QTextCursor upToBreak = box->LogicalRange({atBreak.Line, 0}, atBreak);
    EXPECT_EQ(upToBreak.selectionEnd(), breakAt - 1) << "ends before the display break";
    EXPECT_FALSE(box->LogicalRange(atBreak, atBreak).hasSelection());

    // Places beyond the text.
    EXPECT_EQ(box->DocumentPosition({lines.size() + 3, 0}), Document()->characterCount() - 1);
    EXPECT_EQ(box->DocumentPosition({0, 1'000'000'000}),
              box->DocumentPosition({0, lines[0].size()}));
    EXPECT_EQ(box->DocumentPosition({-1, 5}), 0);

    // After an edit the mapping follows the new text.
    PlaceCursor(0);
    box->insertPlainText(QStringLiteral("\U0001F600\n"));
    EXPECT_EQ(box->DocumentPosition({0, 1}, TOffsetUnit::CodePoints), 2);
    EXPECT_EQ(box->DocumentPosition({1, 0}), 3);
    EXPECT_EQ(box->LogicalLineCount(), lines.size() + 1);
}

TEST_F(TCodeInputBoxTest, KeysAtADisplayBreakActOnTheRealCharacters)
{
    const QString line = Digits(2 * Max + 100);
    const struct {
        const char *name;
        bool fromLaterBlock; // the cursor at the start of the later block, else at the end of the earlier
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int removedOffset;   // which character goes, relative to the break; 0: none
        int cursorMove;      // where the cursor ends up, in logical units from the break
    } cases[] = {
        {"Backspace", true, Qt::Key_Backspace, Qt::NoModifier, -1, -1},
        {"Backspace at the earlier end", false, Qt::Key_Backspace, Qt::NoModifier, -1, -1},
        {"Delete", false, Qt::Key_Delete, Qt::NoModifier, 1, 0},
        {"Delete at the later start", true, Qt::Key_Delete, Qt::NoModifier, 1, 0},
        {"Left", true, Qt::Key_Left, Qt::NoModifier, 0, -1},
        {"Right", false, Qt::Key_Right, Qt::NoModifier, 0, 1},
        {"Left from the earlier end", false, Qt::Key_Left, Qt::NoModifier, 0, -1},
        {"Right from the later start", true, Qt::Key_Right, Qt::NoModifier, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box->setPlainText(line);
        const int breakAt = DisplayBreaks().front();
        const qsizetype offset = box->LogicalPosition(breakAt).Offset;
        PlaceCursor(c.fromLaterBlock ? breakAt : breakAt - 1);
        Key(c.key, c.modifiers);
        QString expected = line;
        if (c.removedOffset < 0)
            expected.remove(offset - 1, 1);
        else if (c.removedOffset > 0)
            expected.remove(offset, 1);
        ExpectWellSplit(expected);
        EXPECT_EQ(CursorAt(), (TLogicalPosition{0, offset + c.cursorMove}));
    }

    // Typing at the break puts the characters there; Shift+Left selects across it and a copy gives
    // the characters without a line break.
    box->setPlainText(line);
    const int breakAt = DisplayBreaks().front();
    const qsizetype offset = box->LogicalPosition(breakAt).Offset;
    PlaceCursor(breakAt);
    QTest::keyClicks(box.get(), QStringLiteral("ab"));
    ExpectWellSplit(line.left(offset) + QStringLiteral("ab") + line.mid(offset));
    box->setPlainText(line);
    PlaceCursor(breakAt + 3);
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), line.mid(offset - 3, 6));
}

TEST_F(TCodeInputBoxTest, DeletingAndTypingKeepTheBlocksRight)
{
    const QString line = Digits(3 * Max);
    const struct {
        const char *name;
        std::function<QString(TCodeInputBox &, const std::vector<int> &)> edit; // gives the expected text
    } edits[] = {
        {"a selection over a display break, deleted",
         [&](TCodeInputBox &b, const std::vector<int> &breaks) {
             QTextCursor cursor = b.textCursor();
             cursor.setPosition(breaks[0] - 10);
             cursor.setPosition(breaks[0] + 10, QTextCursor::KeepAnchor);
             const qsizetype from = b.LogicalPosition(breaks[0] - 10).Offset;
             const qsizetype to = b.LogicalPosition(breaks[0] + 10).Offset;
             EXPECT_EQ(to - from, 19) << "the break is no character";
             b.setTextCursor(cursor);
             QTest::keyClick(&b, Qt::Key_Delete);
             return QString(line).remove(from, to - from);
         }},
        {"a whole display block, cut",
         [&](TCodeInputBox &b, const std::vector<int> &breaks) {
             QTextCursor cursor = b.textCursor();
             cursor.setPosition(breaks[0]);
             cursor.setPosition(breaks[1] - 1, QTextCursor::KeepAnchor);
             const qsizetype from = b.LogicalPosition(breaks[0]).Offset;
             const qsizetype to = b.LogicalPosition(breaks[1]).Offset;
             b.setTextCursor(cursor);
             b.cut();
             EXPECT_EQ(QApplication::clipboard()->text(), line.mid(from, to - from));
             return QString(line).remove(from, to - from);
         }},
        {"from the start over a display break",
         [&](TCodeInputBox &b, const std::vector<int> &breaks) {
             QTextCursor cursor = b.textCursor();
             cursor.setPosition(0);
             cursor.setPosition(breaks[0] + 1, QTextCursor::KeepAnchor);
             const qsizetype to = b.LogicalPosition(breaks[0] + 1).Offset;
             b.setTextCursor(cursor);
             QTest::keyClick(&b, Qt::Key_Backspace);
             return line.mid(to);
         }},
        {"typing a block full and more",
         [&](TCodeInputBox &b, const std::vector<int> &breaks) {
             QTextCursor cursor = b.textCursor();
             cursor.setPosition(breaks[0] + 5);
             b.setTextCursor(cursor);
             const qsizetype at = b.LogicalPosition(breaks[0] + 5).Offset;
             const QString typed = QString(QStringLiteral("xyz")).repeated(200);
             QTest::keyClicks(&b, typed);
             return QString(line).insert(at, typed);
         }},
        {"Ctrl+Return in a display block",
         [&](TCodeInputBox &b, const std::vector<int> &breaks) {
             QTextCursor cursor = b.textCursor();
             cursor.setPosition(breaks[0] + 7);
             b.setTextCursor(cursor);
             const qsizetype at = b.LogicalPosition(breaks[0] + 7).Offset;
             QTest::keyClick(&b, Qt::Key_Return, Qt::ControlModifier);
             return QString(line).insert(at, QLatin1Char('\n'));
         }},
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.name);
        box->setPlainText(line);
        const QString expected = e.edit(*box, DisplayBreaks());
        QCoreApplication::processEvents(); // what the base class changed is tidied afterwards
        ExpectWellSplit(expected);
        while (Document()->isUndoAvailable())
            Document()->undo();
        QCoreApplication::processEvents();
        ExpectWellSplit(line);
    }

    // A deletion from the start of a later line into its second block, however it is done: what
    // is left of the line must not join the line before.
    const QString before = QStringLiteral("abc\n");
    const struct {
        const char *name;
        std::function<void(TCodeInputBox &)> replace;
        QString typed;
    } ways[] = {
        {"Delete", [](TCodeInputBox &b) { QTest::keyClick(&b, Qt::Key_Delete); }, QString()},
        {"cut", [](TCodeInputBox &b) { b.cut(); }, QString()},
        {"typing over it", [](TCodeInputBox &b) { QTest::keyClick(&b, Qt::Key_X); },
         QStringLiteral("x")},
        {"pasting over it",
         [](TCodeInputBox &b) {
             QApplication::clipboard()->setText(QStringLiteral("yz"));
             b.paste();
         },
         QStringLiteral("yz")},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        for (const bool wholeBlock : {true, false}) {
            box->setPlainText(before + line);
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(Document()->findBlockByNumber(1).position());
            cursor.setPosition(DisplayBreaks().front() + (wholeBlock ? -1 : 5),
                               QTextCursor::KeepAnchor);
            const qsizetype removed = box->LogicalPosition(cursor.selectionEnd()).Offset;
            box->setTextCursor(cursor);
            way.replace(*box);
            QCoreApplication::processEvents();
            ExpectWellSplit(before + way.typed + line.mid(removed));
            Key(Qt::Key_Z, Qt::ControlModifier);
            QCoreApplication::processEvents();
            ExpectWellSplit(before + line);
        }
    }
}

TEST_F(TCodeInputBoxTest, CopyAndCutGiveTheLogicalText)
{
    const QString text = QStringLiteral("Ж\u00A0") + Digits(2 * Max) + QStringLiteral("\r\nA+ \U0001F600\u2028B");
    const QString logical = LinesOf(text).join(QLatin1Char('\n'));
    box->setPlainText(text);
    ASSERT_FALSE(DisplayBreaks().empty());
    box->selectAll();
    box->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), logical) << "no invented line breaks";
    box->cut();
    EXPECT_EQ(box->LogicalText(), QString());
    box->paste();
    ExpectWellSplit(logical);
    EXPECT_FALSE(DisplayBreaks().empty());
}

// The text and the cursor's offset in it (a line of its own) before undoing and after each undo
// step, down to the text the keys began with.
struct TUndone {
    QString text;
    qsizetype cursor = 0;
};

std::vector<TUndone> Undone(QPlainTextEdit &edit, const std::function<TUndone()> &state)
{
    std::vector<TUndone> states{state()};
    for (int i = 0; i < 20 && edit.document()->isUndoAvailable(); ++i) {
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        states.push_back(state());
    }
    return states;
}

TEST_F(TCodeInputBoxTest, UndoStepsAreThoseOfAPlainTextBox)
{
    // One key, or the keys that type a text.
    struct TStep {
        const char *typed = nullptr;
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    const TStep left{nullptr, Qt::Key_Left}, right{nullptr, Qt::Key_Right},
        shiftLeft{nullptr, Qt::Key_Left, Qt::ShiftModifier}, backspace{nullptr, Qt::Key_Backspace},
        del{nullptr, Qt::Key_Delete}, undo{nullptr, Qt::Key_Z, Qt::ControlModifier},
        paste{nullptr, Qt::Key_V, Qt::ControlModifier};
    const auto type = [](const char *text) { return TStep{text}; };
    const struct {
        const char *name;
        std::vector<TStep> steps;
    } sequences[] = {
        {"typing", {type("abc")}},
        {"typing, moving away and back, typing", {type("ab"), left, right, type("c")}},
        {"typing elsewhere", {type("ab"), left, type("c")}},
        {"typing over a selection", {type("ab"), shiftLeft, type("xy")}},
        {"Backspace after typing", {type("abcd"), backspace, backspace}},
        {"Backspace alone", {backspace, backspace, backspace}},
        {"Delete, typing, Delete", {left, left, del, type("x"), del}},
        {"a selection deleted, then Backspace", {type("abcd"), shiftLeft, shiftLeft, backspace,
                                                 backspace}},
        {"typing after a paste", {paste, type("c")}},
        {"typing after undoing", {type("ab"), undo, type("c")}},
    };
    const auto run = [](QPlainTextEdit &edit, const std::vector<TStep> &steps) {
        for (const TStep &step : steps) {
            if (step.typed)
                QTest::keyClicks(&edit, QString::fromLatin1(step.typed));
            else
                QTest::keyClick(&edit, step.key, step.modifiers);
        }
    };
    QApplication::clipboard()->setText(QStringLiteral("PP"));
    // Where the keys act: an empty box; the end of a line a little short of a full block, which
    // the keys make long enough to split; and the start of the second display block of a line of
    // flags, where each regional indicator deleted makes the breaks after it move.
    const struct {
        const char *name;
        QString text;
        std::function<int()> place; // in the box; the plain box takes the same logical place
    } starts[] = {
        {"an empty box", QString(), [] { return 0; }},
        {"a nearly full block", Digits(Max - 2), [] { return Max - 2; }},
        {"a display break between flags", Flags(1100), [&] { return DisplayBreaks().front(); }},
    };
    for (const auto &start : starts) {
        for (const auto &sequence : sequences) {
            SCOPED_TRACE(std::string(start.name) + ", " + sequence.name);
            QPlainTextEdit plain;
            plain.setFont(WithoutFallback(plain.font()));
            plain.setPlainText(start.text);
            plain.show();
            plain.setFocus();
            box->setPlainText(start.text);
            box->setFocus();
            PlaceCursor(start.place());
            QTextCursor plainCursor = plain.textCursor();
            plainCursor.setPosition(int(CursorAt().Offset));
            plain.setTextCursor(plainCursor);

            run(plain, sequence.steps);
            run(*box, sequence.steps);
            QCoreApplication::processEvents();
            const std::vector<TUndone> inBox =
                Undone(*box, [&] { return TUndone{box->LogicalText(), CursorAt().Offset}; });
            const std::vector<TUndone> inPlain = Undone(plain, [&] {
                return TUndone{plain.toPlainText(), plain.textCursor().position()};
            });
            EXPECT_EQ(inBox.size(), inPlain.size());
            for (std::size_t i = 0; i < std::min(inBox.size(), inPlain.size()); ++i) {
                EXPECT_TRUE(inBox[i].text == inPlain[i].text) << "after " << i << " undo steps: "
                    << inBox[i].text.size() << " against " << inPlain[i].text.size() << " units";
                EXPECT_EQ(inBox[i].cursor, inPlain[i].cursor) << "after " << i << " undo steps";
            }
            ExpectWellSplit(start.text);
        }
    }
}

} // namespace
} // namespace qlv
