// The decoder's output box: the description's lines in blocks of many lines, the mapping between
// lines and positions, and a description that changes while the view and the cursor stay put.

#include "decoder/description_box.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qlv {
namespace {

constexpr int PerBlock = TDescriptionBox::LinesPerBlock;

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

} // namespace
} // namespace qlv
