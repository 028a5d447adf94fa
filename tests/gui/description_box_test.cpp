// The decoder's output box: the description's lines in blocks of many lines, long lines in several
// blocks, the mapping between lines and positions, and a description that changes while the view
// and the cursor stay put.

#include "decoder/description_box.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace qlv {
namespace {

constexpr int PerBlock = TDescriptionBox::LinesPerBlock;
constexpr int MaxLength = TDescriptionBox::MaxBlockLength;

std::string ToStd(const QString &text)
{
    return text.toStdString();
}

// count lines as the describer writes them: "line N" (every fifth one long enough to wrap, every
// seventh empty, every eleventh indented), each ended by a line feed.
std::vector<std::string> Lines(int count, const std::string &tag = "line")
{
    std::vector<std::string> lines;
    for (int n = 0; n < count; ++n) {
        std::string line = tag + " " + std::to_string(n);
        if (n % 5 == 4)
            line += " and a long while more, so that the box wraps it into a line of its own";
        if (n % 7 == 6)
            line.clear();
        if (n % 11 == 10)
            line = "\t" + line;
        lines.push_back(line);
    }
    return lines;
}

std::string Repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        text += piece;
    return text;
}

// The line an exact age of count digits gives.
std::string AgeLine(std::size_t count)
{
    std::string digits = Repeated("1234567890", count / 10 + 1);
    digits.resize(count);
    return "\tExact age: " + digits;
}

std::vector<std::string> Concat(std::vector<std::string> lines, const std::vector<std::string> &more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::string Joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + '\n';
    return text;
}

QString PlainText(const std::vector<std::string> &lines)
{
    std::string text = Joined(lines);
    if (!text.empty())
        text.pop_back();
    return QString::fromStdString(text);
}

class TDescriptionBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box = std::make_unique<TDescriptionBox>();
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        box->resize(300, 200);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    }

    void Show(const std::vector<std::string> &lines)
    {
        box->ShowDescription(Joined(lines));
        QApplication::processEvents(); // laid out and painted, as after a real decode
    }

    std::unique_ptr<TDescriptionBox> box;
};

TEST_F(TDescriptionBoxTest, HoldsTheLinesInBlocksOfManyLines)
{
    for (const int count : {0, 1, PerBlock - 1, PerBlock, PerBlock + 1, 5 * PerBlock + 3}) {
        SCOPED_TRACE(count);
        const std::vector<std::string> lines = Lines(count);
        Show(lines);
        EXPECT_EQ(box->LineCount(), std::size_t(count));
        EXPECT_EQ(box->toPlainText(), PlainText(lines)) << "line feeds where the lines end";
        EXPECT_EQ(box->blockCount(), std::max(1, (count + PerBlock - 1) / PerBlock));
        for (int n = 0; n < count; ++n) {
            SCOPED_TRACE(n);
            ASSERT_EQ(ToStd(box->LineText(std::size_t(n))), lines[std::size_t(n)]);
            const int start = box->LineStart(std::size_t(n));
            const int end = box->LineEnd(std::size_t(n));
            EXPECT_EQ(end - start, int(QString::fromStdString(lines[std::size_t(n)]).size()));
            EXPECT_EQ(box->LineAt(start), std::size_t(n));
            EXPECT_EQ(box->LineAt(end), std::size_t(n)) << "the end of a line is still on it";
        }
        EXPECT_EQ(box->LineStart(std::size_t(count)), box->document()->characterCount() - 1)
            << "a line beyond the last is the end of the text";
    }
}

TEST_F(TDescriptionBoxTest, CopyingGivesLineFeeds)
{
    const std::vector<std::string> lines = Lines(2 * PerBlock + 5);
    Show(lines);
    box->selectAll();
    box->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), PlainText(lines));

    box->setTextCursor(box->SelectLines(PerBlock - 1, 3));
    box->copy();
    EXPECT_EQ(ToStd(QApplication::clipboard()->text()),
              lines[PerBlock - 1] + '\n' + lines[PerBlock] + '\n' + lines[PerBlock + 1])
        << "across a block break";
}

// A change rewrites the box from the block of its first difference on, in one edit, whatever else
// the two descriptions share.
TEST_F(TDescriptionBoxTest, RewritesOnlyFromTheFirstDifference)
{
    const std::vector<std::string> before = Lines(3 * PerBlock + 7);
    const auto changed = [&](int line, const std::string &text) {
        std::vector<std::string> lines = before;
        lines[std::size_t(line)] = text;
        return lines;
    };
    const auto first = [&](int count) {
        return std::vector<std::string>(before.begin(), before.begin() + count);
    };
    std::vector<std::string> longer = before;
    for (const std::string &line : Lines(PerBlock + 2, "more"))
        longer.push_back(line);
    const struct {
        const char *name;
        std::vector<std::string> after;
        int sameLines; // before the first that differs
    } cases[] = {
        {"the same", before, int(before.size())},
        {"longer", longer, int(before.size())},
        {"shorter, ending in a block", first(PerBlock + 3), PerBlock + 3},
        {"shorter, ending with a block", first(2 * PerBlock), 2 * PerBlock},
        {"the last line", changed(int(before.size()) - 1, "line x"), int(before.size()) - 1},
        {"a line in the middle", changed(PerBlock + 4, "line 4x"), PerBlock + 4},
        {"the first line of a block", changed(2 * PerBlock, "x"), 2 * PerBlock},
        {"the first line", changed(0, "other"), 0},
        {"empty", {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Show(before);
        // The block that holds the first difference is written again whole.
        const std::size_t firstBlock = std::size_t(c.sameLines / PerBlock);
        const int sharedEnd = box->LineStart(firstBlock * PerBlock);
        QSignalSpy changes(box->document(), &QTextDocument::contentsChange);
        QSignalSpy textChanges(box.get(), &QPlainTextEdit::textChanged);

        box->ShowDescription(Joined(c.after));

        EXPECT_EQ(box->toPlainText(), PlainText(c.after));
        EXPECT_EQ(box->LineCount(), c.after.size());
        const bool same = c.after == before;
        EXPECT_EQ(textChanges.count(), same ? 0 : 1) << "one edit";
        ASSERT_EQ(changes.count(), same ? 0 : 1);
        if (!same) {
            EXPECT_GE(changes.front().at(0).toInt(), sharedEnd - 1) << "the shared lines stay";
        }
        // Line positions hold after the edit as after a fresh fill.
        for (std::size_t n = 0; n < c.after.size(); ++n)
            ASSERT_EQ(ToStd(box->LineText(n)), c.after[n]) << n;
    }
}

TEST_F(TDescriptionBoxTest, KeepsTheViewWhenTheLinesAboveItStay)
{
    const std::vector<std::string> before = Lines(40 * PerBlock);
    QScrollBar *bar = box->verticalScrollBar();
    for (const int top : {0, 3, PerBlock + 5, 20 * PerBlock, 39 * PerBlock}) {
        SCOPED_TRACE(top);
        Show(before);
        bar->setValue(0);
        QApplication::processEvents();
        // Scrolled as the fan scrolls, line by line; long lines take two.
        while (box->TopLine() < std::size_t(top) && bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QApplication::processEvents();
        }
        const std::size_t topLine = box->TopLine();
        const int value = bar->value();
        ASSERT_GE(topLine, std::size_t(std::min(top, int(before.size()) - 20)));

        // More at the end, as typing at the end of a code gives.
        std::vector<std::string> longer = before;
        longer.back() += " more";
        for (const std::string &line : Lines(3, "new"))
            longer.push_back(line);
        Show(longer);
        EXPECT_EQ(box->TopLine(), topLine);
        EXPECT_EQ(bar->value(), value);

        // A change in the line at the top.
        std::vector<std::string> atTop = longer;
        atTop[topLine] += " changed";
        Show(atTop);
        EXPECT_EQ(box->TopLine(), topLine);

        // The scroll bar still reaches the end, whatever was written again.
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        EXPECT_GT(box->TopLine() + 30, atTop.size()) << "the last lines are on view";
    }
}

TEST_F(TDescriptionBoxTest, ShowsTheFirstChangedLineWhenItIsAboveTheView)
{
    const std::vector<std::string> before = Lines(30 * PerBlock);
    for (const int changedLine : {0, 5, 3 * PerBlock + 1}) {
        SCOPED_TRACE(changedLine);
        Show(before);
        box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
        QApplication::processEvents();
        ASSERT_GT(box->TopLine(), std::size_t(changedLine));

        std::vector<std::string> after = before;
        after[std::size_t(changedLine)] = "changed";
        Show(after);
        EXPECT_EQ(box->TopLine(), std::size_t(changedLine));
    }
}

TEST_F(TDescriptionBoxTest, TheCursorStaysOrGoesToTheFirstChangedLine)
{
    const std::vector<std::string> before = Lines(4 * PerBlock);
    std::vector<std::string> after = before;
    after[2 * PerBlock + 3] = "changed";
    const struct {
        const char *name;
        int line;
        int expectedLine;
    } cases[] = {
        {"before the change", PerBlock + 1, PerBlock + 1},
        {"at the changed line", 2 * PerBlock + 3, 2 * PerBlock + 3},
        {"after it", 3 * PerBlock, 2 * PerBlock + 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Show(before);
        QTextCursor cursor(box->document());
        cursor.setPosition(box->LineStart(std::size_t(c.line)) + 2);
        box->setTextCursor(cursor);
        const int position = box->textCursor().position();
        Show(after);
        EXPECT_EQ(box->LineAt(box->textCursor().position()), std::size_t(c.expectedLine));
        if (c.line < 2 * PerBlock + 3) {
            EXPECT_EQ(box->textCursor().position(), position);
        }
        EXPECT_FALSE(box->textCursor().hasSelection());
    }
}

TEST_F(TDescriptionBoxTest, ATripleClickSelectsALine)
{
    const std::vector<std::string> lines = Lines(PerBlock);
    Show(lines);
    const QRect line = box->cursorRect(box->SelectLines(3, 1));
    const QPoint at = line.center() + QPoint(10, 0);
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(ToStd(box->textCursor().selectedText()), lines[3]);
}


// Descriptions with lines too long for a block, each with what it tells.
struct TLongCase {
    const char *name;
    std::vector<std::string> lines;
};

std::vector<TLongCase> LongCases()
{
    // Flags, an accented letter of two code points, a family of joined emoji and a letter: a cut
    // anywhere but between them would show broken characters.
    // Two letters first, so that a cut in the middle of the line lands inside a pair.
    const std::string clusters = "xy" + Repeated("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" "e\xCC\x81"
                                          "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7" "a",
                                          1500);
    return {
        {"an exact age alone", {AgeLine(100000)}},
        {"among short lines", Concat(Concat(Lines(10), {AgeLine(20000)}), Lines(2 * PerBlock))},
        {"two, one after the other", Concat(Lines(3), {AgeLine(9000), AgeLine(MaxLength + 1)})},
        {"just within a block", Concat(Lines(3), {std::string(MaxLength, 'x'), "after"})},
        {"clusters", Concat({clusters}, Lines(3))},
        {"words", {Repeated("word ", 3000)}},
        {"lines that fill a block before it has its lines", std::vector<std::string>(
                                                                3 * PerBlock, std::string(300, 'w'))},
    };
}

// A box that shows each case, laid out as after a real decode.
class TDescriptionBoxLongLineTest : public TDescriptionBoxTest,
                                    public ::testing::WithParamInterface<int> {
protected:
    const TLongCase &Case() const
    {
        static const std::vector<TLongCase> cases = LongCases();
        return cases[std::size_t(GetParam())];
    }
};

TEST_P(TDescriptionBoxLongLineTest, ALongLineReadsBackWholeThroughEveryHelper)
{
    const std::vector<std::string> &lines = Case().lines;
    Show(lines);
    const QTextDocument *doc = box->document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        ASSERT_LE(block.length() - 1, MaxLength) << "block " << block.blockNumber();
    EXPECT_EQ(box->LineCount(), lines.size());
    EXPECT_EQ(box->toPlainText(), PlainText(lines)) << "no line break where a block is cut";
    box->selectAll();
    box->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), PlainText(lines));

    int displayBreaks = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n);
        const QString line = QString::fromStdString(lines[n]);
        ASSERT_EQ(box->LineText(n), line);
        const int start = box->LineStart(n);
        const int end = box->LineEnd(n);
        EXPECT_EQ(box->LineAt(start), n);
        EXPECT_EQ(box->LineAt(end), n);
        // Every block the line goes on in: the same line on both sides of the break, which falls
        // between two clusters, and nothing of the line missing or doubled.
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
        qsizetype offset = 0;
        for (QTextBlock block = doc->findBlock(start); block.position() <= end;
             block = block.next()) {
            const int from = std::max(start, block.position());
            const int to = std::min(end, block.position() + block.length() - 1);
            if (from > start) {
                ASSERT_TRUE(TDescriptionBox::ContinuesLine(block));
                EXPECT_EQ(box->LineAt(from - 1), n);
                EXPECT_EQ(box->LineAt(from), n);
                clusters.setPosition(offset);
                EXPECT_TRUE(clusters.isAtBoundary()) << "a break at " << offset;
                ++displayBreaks;
            }
            EXPECT_EQ(block.text().mid(from - block.position(), to - from), line.mid(offset, to - from));
            offset += to - from;
            if (!block.next().isValid())
                break;
        }
        EXPECT_EQ(offset, line.size());
        if (line.size() > MaxLength) {
            box->setTextCursor(box->SelectLines(n, 1));
            box->copy();
            EXPECT_EQ(QApplication::clipboard()->text(), line) << "one line copied whole";
            // Scrolled so that a block that goes on with the line is the first on view.
            const QTextBlock later = doc->findBlock(start).next();
            box->verticalScrollBar()->setValue(later.firstLineNumber());
            QApplication::processEvents();
            ASSERT_EQ(box->cursorForPosition(QPoint(5, 5)).block(), later);
            EXPECT_EQ(box->TopLine(), n);
        }
    }
    const bool anyLong = std::any_of(lines.begin(), lines.end(), [](const std::string &line) {
        return QString::fromStdString(line).size() > MaxLength;
    });
    EXPECT_EQ(displayBreaks > 0, anyLong) << "a line is cut only when no block can hold it";
    EXPECT_EQ(box->LineStart(lines.size()), doc->characterCount() - 1);
}

// Whatever was shown before, the box holds a description as it would hold it shown afresh: the
// same blocks, cut at the same places, and the same lines.
TEST_P(TDescriptionBoxLongLineTest, AChangeLeavesTheBlocksOfAFreshShowing)
{
    const std::vector<std::string> &lines = Case().lines;
    std::vector<std::string> grown = lines;
    grown.back() += "0123456789"; // an age typed on
    std::vector<std::string> changedFirst = lines;
    changedFirst.front() = "changed";
    std::vector<std::string> shortened = lines;
    for (std::string &line : shortened)
        line.resize(std::min<std::size_t>(line.size(), 100));
    // Around and inside the longest line: a digit typed in its middle, which moves every cut after
    // it, a line after it and the line before it gone.
    const auto longest = std::size_t(
        std::max_element(lines.begin(), lines.end(),
                         [](const std::string &a, const std::string &b) { return a.size() < b.size(); })
        - lines.begin());
    std::vector<std::string> typedInside = lines;
    typedInside[longest].insert(typedInside[longest].size() / 2, "5");
    std::vector<std::string> lineAfter = lines;
    lineAfter.insert(lineAfter.begin() + std::ptrdiff_t(longest) + 1, "after");
    std::vector<std::string> lineBeforeGone = lines;
    if (longest > 0)
        lineBeforeGone.erase(lineBeforeGone.begin() + std::ptrdiff_t(longest) - 1);
    const std::vector<std::string> befores[] = {{}, Lines(3 * PerBlock), grown, shortened, lines};
    const std::vector<std::string> afters[] = {grown,       changedFirst, shortened,      lines, {},
                                               typedInside, lineAfter,    lineBeforeGone};
    for (std::size_t b = 0; b < std::size(befores); ++b) {
        for (std::size_t a = 0; a < std::size(afters); ++a) {
            const std::vector<std::string> &before = befores[b];
            const std::vector<std::string> &after = afters[a];
            SCOPED_TRACE(testing::Message() << "before " << b << ", after " << a);
            Show(before);
            QSignalSpy textChanges(box.get(), &QPlainTextEdit::textChanged);
            Show(after);
            EXPECT_EQ(textChanges.count(), before == after ? 0 : 1) << "one edit";
            TDescriptionBox fresh;
            fresh.ShowDescription(Joined(after));
            const QTextDocument *doc = box->document();
            ASSERT_EQ(doc->blockCount(), fresh.document()->blockCount());
            for (QTextBlock a = doc->begin(), b = fresh.document()->begin(); a.isValid();
                 a = a.next(), b = b.next()) {
                ASSERT_EQ(a.text(), b.text()) << "block " << a.blockNumber();
                ASSERT_EQ(TDescriptionBox::ContinuesLine(a), TDescriptionBox::ContinuesLine(b));
            }
            ASSERT_EQ(box->LineCount(), after.size());
            for (std::size_t n = 0; n < after.size(); ++n) {
                ASSERT_EQ(box->LineStart(n), fresh.LineStart(n)) << n;
                ASSERT_EQ(box->LineEnd(n), fresh.LineEnd(n)) << n;
            }
            EXPECT_EQ(box->toPlainText(), PlainText(after));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TDescriptionBoxLongLineTest,
                         ::testing::Range(0, int(LongCases().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             std::string name = LongCases()[std::size_t(info.param)].name;
                             for (char &c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Where a line begins a block because it did not fit into the one before, a change of that line
// may let it fit after all, or make a line that fitted too long.
TEST_F(TDescriptionBoxTest, ALineThatComesToFitOrNotMovesTheBlockBreak)
{
    const std::vector<std::string> wide(10, std::string(1000, 'w')); // four to a block
    std::vector<std::string> narrowed = wide;
    narrowed[4] = "short";
    std::vector<std::string> widened = wide;
    widened[2] = std::string(3000, 'w');
    std::vector<std::string> tooLong = wide;
    tooLong[3] = AgeLine(6000);
    const struct {
        const char *name;
        const std::vector<std::string> &before;
        const std::vector<std::string> &after;
    } cases[] = {
        {"the first line of a block shorter", wide, narrowed},
        {"a line of a block longer", wide, widened},
        {"a line too long for any block", wide, tooLong},
        {"and back", tooLong, wide},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Show(c.before);
        Show(c.after);
        TDescriptionBox fresh;
        fresh.ShowDescription(Joined(c.after));
        ASSERT_EQ(box->blockCount(), fresh.blockCount());
        for (int b = 0; b < box->blockCount(); ++b) {
            EXPECT_EQ(box->document()->findBlockByNumber(b).text(),
                      fresh.document()->findBlockByNumber(b).text())
                << "block " << b;
        }
        for (std::size_t n = 0; n < c.after.size(); ++n)
            ASSERT_EQ(ToStd(box->LineText(n)), c.after[n]) << n;
    }
}

// Typing after a long exact age writes the box again from the first block after the age's, so
// that what it costs does not grow with the age.
TEST_F(TDescriptionBoxTest, AChangeAfterALongLineLeavesItsBlocks)
{
    const std::vector<std::string> lines =
        Concat(Concat(Lines(3), {AgeLine(5 * MaxLength)}), Lines(3 * PerBlock));
    // The age's last block holds the age's end and the lines after it, up to a block's lines.
    const std::size_t firstAfterItsBlocks = 3 + PerBlock;
    for (const std::size_t changed : {firstAfterItsBlocks, firstAfterItsBlocks + 5, lines.size() - 1}) {
        SCOPED_TRACE(changed);
        Show(lines);
        const int ageEnd = box->LineEnd(3);
        ASSERT_EQ(box->LineAt(box->document()->findBlock(box->LineStart(changed)).position()),
                  changed - (changed - firstAfterItsBlocks) % PerBlock)
            << "the line is in a later block";
        std::vector<std::string> after = lines;
        after[changed] += " typed";
        QSignalSpy changes(box->document(), &QTextDocument::contentsChange);
        Show(after);
        ASSERT_EQ(changes.count(), 1);
        EXPECT_GE(changes.front().at(0).toInt(), ageEnd);
        EXPECT_EQ(box->toPlainText(), PlainText(after));
    }
}

TEST_F(TDescriptionBoxTest, ATripleClickSelectsALongLineWhole)
{
    const std::vector<std::string> lines = Concat(Concat(Lines(2), {AgeLine(3 * MaxLength)}), Lines(2));
    Show(lines);
    // In the line's third block.
    const QTextBlock third = box->document()->findBlock(box->LineStart(2)).next().next();
    ASSERT_TRUE(TDescriptionBox::ContinuesLine(third));
    QTextCursor inside(box->document());
    inside.setPosition(third.position() + 100);
    box->setTextCursor(inside);
    box->ensureCursorVisible();
    const QPoint at = box->cursorRect(inside).center();
    QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(box->textCursor().selectionStart(), box->LineStart(2));
    EXPECT_EQ(box->textCursor().selectionEnd(), box->LineEnd(2));
    box->copy();
    EXPECT_EQ(ToStd(QApplication::clipboard()->text()), lines[2]);
}

// The two sides of a display break are one place: the arrow keys pass a character each, not the
// break.
TEST_F(TDescriptionBoxTest, TheArrowKeysStepOverADisplayBreak)
{
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const std::string line = AgeLine(2 * MaxLength);
    Show({line});
    const QTextBlock later = box->document()->begin().next();
    ASSERT_TRUE(TDescriptionBox::ContinuesLine(later));
    const int breakAt = later.position(); // the start of the later block; its end is one before
    const struct {
        const char *name;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
        int selected; // characters of the line selected, after the key
    } cases[] = {
        {"right from the end of a block", breakAt - 1, Qt::Key_Right, {}, breakAt + 1, 0},
        {"left from the start of the next", breakAt, Qt::Key_Left, {}, breakAt - 2, 0},
        {"right up to the break", breakAt - 2, Qt::Key_Right, {}, breakAt - 1, 0},
        {"left up to the break", breakAt + 1, Qt::Key_Left, {}, breakAt, 0},
        {"selecting rightwards", breakAt - 1, Qt::Key_Right, Qt::ShiftModifier, breakAt + 1, 1},
        {"selecting leftwards", breakAt, Qt::Key_Left, Qt::ShiftModifier, breakAt - 2, 1},
    };
    const int lineStart = box->LineStart(0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextCursor cursor(box->document());
        cursor.setPosition(c.from);
        box->setTextCursor(cursor);
        QTest::keyClick(box.get(), c.key, c.modifiers);
        EXPECT_EQ(box->textCursor().position(), c.to);
        ASSERT_EQ(box->textCursor().hasSelection(), c.selected > 0);
        if (c.selected > 0) {
            box->copy();
            // The first character selected is as far into the line as the earlier side is into
            // the document: of the two positions of the break, one is a character of the line.
            const int first = std::min(c.from, c.to) - lineStart;
            EXPECT_EQ(ToStd(QApplication::clipboard()->text()),
                      line.substr(std::size_t(first), std::size_t(c.selected)));
        }
    }
}

} // namespace
} // namespace qlv
