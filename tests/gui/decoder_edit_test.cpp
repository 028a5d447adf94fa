// The decoder's links to the rest of the program and between its boxes: "Edit in wizard" asking
// for a run with the code's answers, the underlines of what could not be read, and each item's
// characters and description lines highlighted together.

#include "window_test_support.h"

#include "answers/code_answers.h"
#include "answers/code_composition.h"
#include "controls/message_box.h"
#include "description/description.h"
#include "text/joined_text.h"
#include "decoder/decoder_window.h"
#include "shell/interface_language.h"
#include "example_code.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QImage>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <memory>

namespace qlv {
namespace {

using test::ToStd;
using test::WhenModal;

using testsupport::WholeString;

std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const TShownMessage &shown : TMessageBoxes::TakeShown())
        texts.push_back(ToStd(shown.Text));
    return texts;
}

// The characters of an extra selection.
std::string Selected(const QTextEdit::ExtraSelection &selection)
{
    return ToStd(selection.cursor.selectedText());
}

class TDecoderEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessageBoxes::StartCapture();
        m_decoder = std::make_unique<TFDecode>(language);
        FDecode = m_decoder.get();
    }

    void TearDown() override
    {
        m_decoder.reset();
        FDecode = nullptr;
        TMessageBoxes::StopCapture();
        EXPECT_TRUE(test::VisibleTopLevels().empty());
    }

    // Opens the decoder modally as the main window's Decode does and runs fn in it; returns the
    // edit requests it made, once it has closed.
    std::vector<QList<QVariant>> InDecoder(const std::function<void()> &fn)
    {
        QSignalSpy requests(FDecode, &TFDecode::EditRequested);
        bool decoderRan = false;
        WhenModal([&](QWidget *modal) {
            EXPECT_EQ(modal, FDecode);
            fn();
            decoderRan = true;
            if (FDecode->isVisible())
                FDecode->close();
        });
        FDecode->exec();
        EXPECT_TRUE(decoderRan);
        return {requests.begin(), requests.end()};
    }

    void PressEdit() { QTest::mouseClick(FDecode->Button3, Qt::LeftButton); }

    TInterfaceLanguage language;
    TFDecode *FDecode = nullptr;

private:
    std::unique_ptr<TFDecode> m_decoder;
};

// Reaches the output box's own geometry of its blocks, as its painting uses it.
struct TLayoutAccess : QPlainTextEdit {
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::contentOffset;
};

// The display lines of a box that are on view: where each starts in the document, and the pixel
// row through its middle.
std::vector<std::pair<int, int>> DisplayLinesOnView(const TDescriptionBox &box)
{
    std::vector<std::pair<int, int>> lines;
    const QPointF offset = (box.*&TLayoutAccess::contentOffset)();
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        const QRectF geometry = (box.*&TLayoutAccess::blockBoundingGeometry)(block).translated(offset);
        const QTextLayout *layout = block.layout();
        for (int k = 0; layout && k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            const int middle = int(geometry.top() + layout->position().y() + line.y()
                                   + line.height() / 2);
            if (middle >= 0 && middle < box.viewport()->height())
                lines.emplace_back(block.position() + line.textStart(), middle);
        }
    }
    return lines;
}

// Checks that the display lines of the box on view that are highlighted are those that start
// within its highlighted lines, each at its left and up to the box's edge, and returns where they
// start. It compares the box with and without the highlight, and so takes the highlight away.
std::vector<int> CheckHighlightOnView(TDescriptionBox &box)
{
    const auto [first, count] = box.HighlightedLines();
    const int from = box.LineStart(first);
    const int to = first + count < box.LineCount() ? box.LineStart(first + count)
                                                   : box.document()->characterCount();
    const int margin = int(box.document()->documentMargin());
    const int right = box.viewport()->width() - margin - 1;
    // Whether a pixel of row y between from and to differs in the two pictures.
    const auto differs = [](const QImage &a, const QImage &b, int y, int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return true;
        }
        return false;
    };
    const QImage shown = box.viewport()->grab().toImage();
    box.HighlightLines(0, 0, {});
    const QImage plain = box.viewport()->grab().toImage();
    std::vector<int> lit;
    for (const auto &[start, y] : DisplayLinesOnView(box)) {
        const bool inItem = start >= from && start < to;
        if (inItem) {
            EXPECT_TRUE(differs(shown, plain, y, margin, margin + 12))
                << "display line at " << start << " not highlighted at its left";
            EXPECT_TRUE(differs(shown, plain, y, right - 8, right))
                << "display line at " << start << " not highlighted to the edge";
            lit.push_back(start);
        } else {
            EXPECT_FALSE(differs(shown, plain, y, 0, shown.width() - 1))
                << "display line at " << start << " highlighted";
        }
    }
    return lit;
}

// The records and the page of an edit request.
TAnswerRecords RecordsOf(const QList<QVariant> &request)
{
    return request.at(0).value<TAnswerRecords>();
}

TEST_F(TDecoderEditTest, AWholeCodeAsksForARunWithItsAnswers)
{
    const auto requests = InDecoder([this] {
        FDecode->M1->setPlainText(QString::fromUtf8(WholeString));
        // Ctrl+E from the input box, where the text box might keep the key for itself.
        QTest::keyClick(FDecode->M1, Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(ShownTexts().empty());
        EXPECT_FALSE(FDecode->isVisible()) << "the decoder closes for the wizard";
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(RecordsOf(requests[0]), AnswersFromCode(WholeString, TLanguage::English, {}));
    EXPECT_EQ(ComposeCode(RecordsOf(requests[0]), EnglishCategories, EnglishOptionLists,
                          LevelSymbols),
              WholeString);
    EXPECT_EQ(requests[0].at(1).toInt(), 0) << "the run starts on page 1";
    EXPECT_EQ(ToStd(FDecode->M1->LogicalText()), WholeString) << "the decoder keeps its text";
}

// Edit in wizard opens the page of the item after the cursor when it is part of the code: Ctrl+E
// with the cursor on "RLCT>S*" opens page 14.
TEST_F(TDecoderEditTest, EditOpensThePageOfTheItemAfterTheCursor)
{
    const QString text = QStringLiteral("Mine: ") + QString::fromUtf8(WholeString)
                         + QStringLiteral("\nQLV+ A+");
    const auto at = [&text](const char *part, int after = 0) {
        return int(text.indexOf(QString::fromUtf8(part))) + after;
    };
    const struct {
        const char *name;
        int cursor;
        int page;
    } cases[] = {
        {"before RL's key", at("RLCT"), RealLifeCategory},
        {"inside RL's item", at("RLCT", 3), RealLifeCategory},
        {"before its last character", at("RLCT>S*", 6), RealLifeCategory},
        {"right after it: a space", at("RLCT>S*", 7), 0},
        {"before QLV's key", at("QLV+++"), 0},
        {"before A's key", at("A++/+"), 1},
        {"before the \"!\" of !D", at("!D"), 3},
        {"in the text before the code", at("Mine"), 0},
        {"in the second code", at("\nQLV+ A+", 6), 0}, // on its "A"
        {"at the end", int(text.size()), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto requests = InDecoder([&] {
            FDecode->M1->setPlainText(text);
            QTextCursor cursor = FDecode->M1->textCursor();
            cursor.setPosition(c.cursor);
            FDecode->M1->setTextCursor(cursor);
            QTest::keyClick(FDecode->M1, Qt::Key_E, Qt::ControlModifier);
            TMessageBoxes::TakeShown(); // what is left out; OK opens the wizard
        });
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].at(1).toInt(), c.page);
    }
}

TEST_F(TDecoderEditTest, EditInWizardNamesItsKey)
{
    EXPECT_EQ(ToStd(FDecode->Button3->toolTip()),
              "Open the wizard with this code's answers, on the page of the item after the cursor "
              "(Ctrl+E)");
    language.SetIndex(1);
    EXPECT_EQ(ToStd(FDecode->Button3->toolTip()),
              "Открыть мастер с ответами этого кода на странице элемента после курсора (Ctrl+E)");
}

// The code a run wrote goes where the edited one stood, the words around it kept, and is decoded;
// one undo step brings the old text back.
TEST_F(TDecoderEditTest, TheEditedCodeReplacesTheOldOne)
{
    const struct {
        const char *before;
        const char *code;
        const char *after;
    } cases[] = {
        {"QLV+++ A++ B?", "QLV++ A+ B?", "QLV++ A+ B?"},
        {"My code:\nQLV+++ A++ B?\n\nQLV+ A+ (old)", "QLV++ A++ B? D-",
         "My code:\nQLV++ A++ B? D-\n\nQLV+ A+ (old)"},
        {"😀 «QLV+ A+», 2024", "QLV++", "😀 «QLV++», 2024"},
        {"A++ B+", "QLV+ A++ B+", "QLV+ A++ B+"},
        {"  \n", "QLV+", "QLV+"}, // no code left to replace: the whole text goes
    };
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        FDecode->M1->setPlainText(QString::fromUtf8(c.before));
        FDecode->PutEditedCode(QString::fromUtf8(c.code));
        EXPECT_EQ(ToStd(FDecode->M1->LogicalText()), c.after);
        std::string described;
        TCodeDescriber(EnglishCategories, EnglishOptionLists, TLanguage::English)
            .Describe(JoinLines(c.after), described);
        described.pop_back();
        EXPECT_EQ(ToStd(FDecode->M2->toPlainText()), described) << "decoded";
        FDecode->M1->undo();
        EXPECT_EQ(ToStd(FDecode->M1->LogicalText()), c.before) << "one undo step";
    }
    FDecode->hide();
}

TEST_F(TDecoderEditTest, NotesAskFirstAndCancelKeepsTheDecoder)
{
    const char *messy = "My code:\nQLV+++ A++ A- x+ Mzt+ RLCT* B+ D U# G L F P W S T a c e h i lm p s";
    auto requests = InDecoder([&] {
        FDecode->M1->setPlainText(QString::fromUtf8(messy));
        TMessageBoxes::QueueAskAnswer(false);
        PressEdit();
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{
                                    "Left out of the code:\n"
                                    "Text before the code was left out: \"My code:\"\n"
                                    "Category given again: \"A\" in \"A-\"\n"
                                    "Unknown section name: \"x\" in \"x+\"\n"
                                    "Could not be read: \"+\" in \"x+\"\n"
                                    "Unknown option name: \"z\" in \"Mzt+\"\n\n"
                                    "Open the wizard with the rest of the answers?"});
        EXPECT_TRUE(FDecode->isVisible()) << "Cancel goes back to the decoder";
    });
    EXPECT_TRUE(requests.empty()) << "no run after Cancel";

    // OK: a run with the rest.
    requests = InDecoder([this] {
        TMessageBoxes::QueueAskAnswer(true);
        PressEdit();
        EXPECT_EQ(ShownTexts().size(), 1u);
    });
    ASSERT_EQ(requests.size(), 1u);
    const TAnswerRecords records = RecordsOf(requests[0]);
    EXPECT_EQ(records, AnswersFromCode(messy, TLanguage::English, {}));
    const std::string composed =
        ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
    EXPECT_EQ(composed.substr(0, 16), "QLV+++ A++ B+ D ");
}

TEST_F(TDecoderEditTest, ATextWithoutACodeOnlySaysSo)
{
    for (int row : {0, 1}) {
        language.SetIndex(row);
        const auto requests = InDecoder([&] {
            EXPECT_EQ(ToStd(FDecode->Button3->text()),
                      row == 0 ? "Edit in wizard" : "Изменить в мастере");
            const QFontMetrics metrics(FDecode->Button3->font());
            EXPECT_LT(metrics.horizontalAdvance(FDecode->Button3->text()) + 8,
                      FDecode->Button3->width())
                << "the caption fits";
            FDecode->M1->setPlainText(QStringLiteral("12345 ++ Привет"));
            PressEdit();
            EXPECT_EQ(ShownTexts(), std::vector<std::string>{
                                        row == 0
                                            ? "No QLV code found in the text."
                                            : "В тексте не найден КЛВ-код."});
            EXPECT_TRUE(FDecode->isVisible());
        });
        EXPECT_TRUE(requests.empty());
    }
}

// What could not be read is underlined, with the message as its tooltip, at the right characters
// also behind characters that take two UTF-16 units.
TEST_F(TDecoderEditTest, UnderlinesMarkWhatCouldNotBeRead)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    FDecode->M1->setPlainText(QString::fromUtf8("😀 A++ x\nЖ RLBMCT Mz !Q"));
    QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    std::vector<std::string> underlined;
    for (const QTextEdit::ExtraSelection &selection : FDecode->M1->extraSelections()) {
        EXPECT_EQ(selection.format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
        underlined.push_back(Selected(selection));
    }
    EXPECT_EQ(underlined, (std::vector<std::string>{"x", "BMCT", "z", "Q"}));

    const QColor underline = FDecode->M1->extraSelections().front().format.underlineColor();
    EXPECT_EQ(underline, UnderlineColor(FDecode->M1->palette()));

    // The tooltip over an underline is its message.
    const QTextCursor onZ = FDecode->M1->extraSelections()[2].cursor;
    QTextCursor at(FDecode->M1->document());
    at.setPosition(onZ.selectionStart());
    const QPoint point = FDecode->M1->cursorRect(at).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, point, FDecode->M1->viewport()->mapToGlobal(point));
    QApplication::sendEvent(FDecode->M1->viewport(), &help);
    EXPECT_EQ(ToStd(QToolTip::text()), "Unknown option name: \"z\"");

    // Editing the text takes the underlines away until the next decode, which the pause brings.
    QTest::keyClick(FDecode->M1, Qt::Key_End);
    QTest::keyClicks(FDecode->M1, QStringLiteral(" "));
    EXPECT_TRUE(FDecode->M1->extraSelections().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !FDecode->IsDecodePending(); }));
    EXPECT_EQ(FDecode->M1->extraSelections().size(), 4);
    FDecode->hide();
}

// Clearing M1 takes its underlines away while its document is in the middle of clearing; the
// box goes on working as before (a cursor let go then was once left dangling in the document).
TEST_F(TDecoderEditTest, ClearingTheInputBoxTakesTheUnderlinesAway)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    for (int round = 0; round < 3; ++round) {
        FDecode->M1->setPlainText(QStringLiteral("x A+ y Mz B+ z"));
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        ASSERT_EQ(FDecode->M1->extraSelections().size(), 4);
        FDecode->M1->clear();
        EXPECT_TRUE(FDecode->M1->extraSelections().isEmpty());
        QTest::keyClicks(FDecode->M1, QStringLiteral("A+ q"));
        QApplication::processEvents();
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        ASSERT_EQ(FDecode->M1->extraSelections().size(), 1);
        EXPECT_EQ(Selected(FDecode->M1->extraSelections().front()), "q");
    }
    FDecode->hide();
}

// One item with many unknown options: every message is mapped to its own character, however
// many the item holds (the map once counted the item's lines again for each of them), and the
// underlines stop at MaxUnderlines.
TEST_F(TDecoderEditTest, OneItemOfManyUnknownOptionsIsLinkedThroughout)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    for (const int count : {3, 1000, 100000}) {
        SCOPED_TRACE(count);
        FDecode->M1->setPlainText(QStringLiteral("QLV+++ M") + QString(count, QLatin1Char('z')));
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        const QStringList lines = FDecode->M2->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.count(QStringLiteral("Unknown option name: \"z\"")), count);
        EXPECT_EQ(FDecode->M1->extraSelections().size(),
                  qsizetype(std::min<std::size_t>(std::size_t(count), TFDecode::MaxUnderlines)));

        // A double click on the last message selects the last "z", on the first the first.
        const int first = int(lines.indexOf(QStringLiteral("Unknown option name: \"z\"")));
        const int last = int(lines.lastIndexOf(QStringLiteral("Unknown option name: \"z\"")));
        for (const auto &[line, offset] : {std::pair{last, 8 + count - 1}, std::pair{first, 8}}) {
            QTextCursor onMessage(FDecode->M2->document());
            onMessage.setPosition(FDecode->M2->LineStart(std::size_t(line)));
            FDecode->M2->setTextCursor(onMessage);
            FDecode->M2->ensureCursorVisible();
            const QRect rect = FDecode->M2->cursorRect(onMessage);
            QTest::mouseDClick(FDecode->M2->viewport(), Qt::LeftButton, {},
                               rect.center() + QPoint(20, 0));
            const QTextCursor selected = FDecode->M1->textCursor();
            EXPECT_EQ(ToStd(selected.selectedText()), "z");
            EXPECT_EQ(selected.selectionStart(),
                      FDecode->M1->DocumentPosition({0, offset}, TOffsetUnit::CodePoints));
        }
    }
    FDecode->hide();
}

TEST(DecoderColours, UnderlineStandsOutInLightAndDarkBoxes)
{
    const auto luminance = [](const QColor &c) {
        const auto f = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * f(c.redF()) + 0.7152 * f(c.greenF()) + 0.0722 * f(c.blueF());
    };
    for (const QColor base : {QColor(Qt::white), QColor(0x2b, 0x2b, 0x2b), QColor(0x1e, 0x1e, 0x1e),
                              QColor(0xf0, 0xf0, 0xf0)}) {
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        const QColor red = UnderlineColor(palette);
        const double a = luminance(red), b = luminance(base);
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << ToStd(base.name());
    }
}

// With M1's cursor in an item, every display line of the item's description in M2 is highlighted
// across the box, the wrapped lines of a long question and the description's very last line
// included, and no other line is: in both languages, at the window's size and at its narrowest.
TEST_F(TDecoderEditTest, TheHighlightCoversEveryDisplayLineOfItsItem)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FDecode));
    const QString code = QString::fromUtf8(WholeString);
    for (const int row : {0, 1}) {
        language.SetIndex(row);
        for (const bool narrow : {false, true}) {
            SCOPED_TRACE(testing::Message() << (row == 0 ? "English" : "Russian")
                                            << (narrow ? ", narrow" : ""));
            FDecode->resize(narrow ? FDecode->minimumSize() : QSize(513, 361));
            FDecode->M1->setPlainText(code);
            QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
            TDescriptionBox *box = FDecode->M2;
            int wrapped = 0;
            qsizetype at = 0;
            for (const QString &item : code.split(QLatin1Char(' '))) {
                SCOPED_TRACE(ToStd(item));
                QTextCursor cursor(FDecode->M1->document());
                cursor.setPosition(int(at) + 1);
                at += item.size() + 1;
                FDecode->M1->setTextCursor(cursor);
                const auto [first, count] = box->HighlightedLines();
                ASSERT_GT(count, 0u);
                const int lit = int(CheckHighlightOnView(*box).size());
                // A question that wraps makes more display lines than the item has lines.
                wrapped += lit > int(count);
                EXPECT_GE(lit, 1) << "the item is on view";
            }
            EXPECT_GT(wrapped, 0) << "no question wrapped: the case is not tested";
        }
    }
    FDecode->hide();
}

// An exact age too long for one display block of M2 is still one line to the links: the cursor in
// any of its blocks shows the age in M1, and the highlight covers every display line of it, on
// both sides of a display break, and none of the items after it; in both languages.
TEST_F(TDecoderEditTest, AnAgeInSeveralBlocksIsOneLineToTheLinks)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FDecode));
    QString digits;
    for (int k = 0; digits.size() < 3 * TDescriptionBox::MaxBlockLength; ++k)
        digits += QChar(u'0' + k % 10);
    const QString age = QStringLiteral("a") + digits;
    TDescriptionBox *box = FDecode->M2;
    for (const int row : {0, 1}) {
        language.SetIndex(row);
        SCOPED_TRACE(row == 0 ? "English" : "Russian");
        FDecode->M1->setPlainText(QStringLiteral("QLV+++ ") + age + QStringLiteral(" B+ D++"));
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        std::size_t ageLine = 0;
        while (ageLine < box->LineCount() && !box->LineText(ageLine).contains(digits))
            ++ageLine;
        ASSERT_LT(ageLine, box->LineCount());
        // The blocks the age's line goes on in after its first.
        std::vector<QTextBlock> goesOn;
        for (QTextBlock block = box->document()->findBlock(box->LineStart(ageLine)).next();
             TDescriptionBox::ContinuesLine(block); block = block.next())
            goesOn.push_back(block);
        ASSERT_GE(goesOn.size(), 2u);
        const struct {
            const char *name;
            int position;
            int breakOnView; // the start of the block after it, or -1
        } places[] = {
            {"in its first block", box->LineStart(ageLine) + 3, -1},
            {"just after a display break", goesOn[0].position() + 1, goesOn[0].position()},
            {"just before one", goesOn[1].position() - 1, goesOn[1].position()},
            {"at its end, before the next items", box->LineEnd(ageLine), -1},
        };
        for (const auto &place : places) {
            SCOPED_TRACE(place.name);
            QTextCursor cursor(box->document());
            box->setTextCursor(cursor); // from elsewhere, so that the cursor moves
            cursor.setPosition(place.position);
            box->setTextCursor(cursor);
            const QList<QTextEdit::ExtraSelection> highlighted = FDecode->M1->extraSelections();
            ASSERT_FALSE(highlighted.isEmpty()) << "no item shown in M1";
            QString inM1 = highlighted.back().cursor.selectedText();
            inM1.remove(QChar::ParagraphSeparator); // M1 shows the long item in blocks too
            EXPECT_EQ(ToStd(inM1), ToStd(age));
            const auto [first, count] = box->HighlightedLines();
            EXPECT_LE(first, ageLine);
            EXPECT_GT(first + count, ageLine);

            box->centerCursor();
            QApplication::processEvents();
            const std::vector<int> lit = CheckHighlightOnView(*box);
            EXPECT_FALSE(lit.empty());
            if (place.breakOnView >= 0) {
                EXPECT_NE(std::find(lit.begin(), lit.end(), place.breakOnView), lit.end())
                    << "the display line after the break";
                EXPECT_LT(lit.front(), place.breakOnView) << "and one before it";
            }
        }
    }
    FDecode->hide();
}

TEST_F(TDecoderEditTest, TheBoxesAreLinked)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    FDecode->M1->setPlainText(QString::fromUtf8("😀 A++ x Mz B+"));
    QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    const QStringList lines = FDecode->M2->toPlainText().split(QLatin1Char('\n'));

    // The cursor in M1 on "Mz": the lines of M's description are highlighted in M2.
    QTextCursor cursor = FDecode->M1->textCursor();
    cursor.setPosition(FDecode->M1->DocumentPosition({0, 10}, TOffsetUnit::CodePoints));
    FDecode->M1->setTextCursor(cursor);
    const auto [first, count] = FDecode->M2->HighlightedLines();
    ASSERT_EQ(count, 5u) << "question, empty line, message, empty line, answer";
    EXPECT_EQ(ToStd(FDecode->M2->LineText(first)), EnglishCategories[8].Question);
    EXPECT_EQ(ToStd(FDecode->M2->LineText(first + count - 1)),
              "\t" + std::string(EnglishCategories[8].Answers[NeutralLevel]));
    // ... and M's characters in M1.
    EXPECT_EQ(Selected(FDecode->M1->extraSelections().back()), "Mz");

    // The cursor in M2 on a line of A's description: A's characters in M1, behind the emoji.
    const int answerLine = int(lines.indexOf(QStringLiteral("\t")
                                             + QString::fromUtf8(EnglishCategories[1].Answers[2].data())));
    ASSERT_GT(answerLine, 0);
    QTextCursor onAnswer(FDecode->M2->document());
    onAnswer.setPosition(FDecode->M2->LineStart(std::size_t(answerLine)));
    FDecode->M2->setTextCursor(onAnswer);
    EXPECT_EQ(Selected(FDecode->M1->extraSelections().back()), "A++");
    EXPECT_FALSE(FDecode->M1->extraSelections().back().format.background().color().alpha() == 255)
        << "a light highlight, not an opaque one";

    // A double click on a message puts the focus in M1 with its characters selected.
    const int messageLine = int(lines.indexOf(QStringLiteral("Unknown option name: \"z\"")));
    ASSERT_GT(messageLine, 0);
    QTextCursor onMessage(FDecode->M2->document());
    onMessage.setPosition(FDecode->M2->LineStart(std::size_t(messageLine)));
    FDecode->M2->setTextCursor(onMessage);
    FDecode->M2->ensureCursorVisible();
    const QRect rect = FDecode->M2->cursorRect(onMessage);
    QTest::mouseDClick(FDecode->M2->viewport(), Qt::LeftButton, {}, rect.center() + QPoint(20, 0));
    EXPECT_TRUE(FDecode->M1->hasFocus());
    EXPECT_EQ(ToStd(FDecode->M1->textCursor().selectedText()), "z");
    FDecode->hide();
}

} // namespace
} // namespace qlv
