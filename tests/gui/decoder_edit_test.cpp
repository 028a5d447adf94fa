// The decoder's links to the rest of the program and between its boxes: "Edit in wizard" opening
// a run with the code's answers, the underlines of what could not be read, and each item's
// characters and description lines highlighted together.

#include "window_test_support.h"

#include "shell/globals.h"
#include "shell/main_form.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "decoder/decoder_window.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <QHelpEvent>

namespace qlv {
namespace {

using test::TRunningProgramTest;
using test::ToStd;
using test::WhenModal;

constexpr const char *WholeString = "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# "
                                    "RLCT>S* a25 clx++ e++++ h+++ iwt++ lmn pdc sm#";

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

class TDecoderEditTest : public TRunningProgramTest {
protected:
    // Opens the decoder from the main window, runs fn in it, and when fn has pressed Edit in
    // wizard and a run has started, runs inWizard in the wizard.
    void InDecoder(const std::function<void()> &fn,
                   const std::function<void()> &inWizard = {})
    {
        bool decoderRan = false;
        bool wizardRan = false;
        WhenModal([&](QWidget *modal) {
            ASSERT_EQ(modal, FDecode);
            if (inWizard) {
                WhenModal(
                    [&](QWidget *) {
                        inWizard();
                        wizardRan = true;
                        if (FEncode->isVisible())
                            FEncode->close();
                    },
                    5000, FEncode);
            }
            fn();
            decoderRan = true;
            if (FDecode->isVisible())
                FDecode->close();
        });
        QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
        EXPECT_TRUE(decoderRan);
        EXPECT_EQ(wizardRan, bool(inWizard));
    }

    static void PressEdit() { QTest::mouseClick(FDecode->Button3, Qt::LeftButton); }
};

TEST_F(TDecoderEditTest, AWholeCodeOpensTheWizardAndComesBackTheSame)
{
    InDecoder(
        [] {
            FDecode->M1->setPlainText(QString::fromUtf8(WholeString));
            // Ctrl+E from the input box, where the text box might keep the key for itself.
            QTest::keyClick(FDecode->M1, Qt::Key_E, Qt::ControlModifier);
            EXPECT_TRUE(ShownTexts().empty());
        },
        [] {
            EXPECT_EQ(FEncode->CurrentCategory, 0);
            EXPECT_EQ(ToStd(FEncode->Edit1->text()), WholeString);
            for (int page = 0; page < CategoryCount; ++page) {
                QWidget *focused = FEncode->focusWidget() ? FEncode->focusWidget() : FEncode;
                QTest::keyClick(focused, Qt::Key_PageDown);
            }
        });
    EXPECT_EQ(ShownTexts().size(), 1u); // the thanks
    EXPECT_EQ(ToStd(QGuiApplication::clipboard()->text()), WholeString);
    EXPECT_EQ(ToStd(FDecode->M1->LogicalText()), WholeString) << "the decoder keeps its text";
}

TEST_F(TDecoderEditTest, NotesAskFirstAndCancelKeepsTheDecoder)
{
    const char *messy = "My code:\nQLV+++ A++ A- x+ Mzt+ RLCT* B+ D U# G L F P W S T a c e h i lm p s";
    InDecoder([&] {
        FDecode->M1->setPlainText(QString::fromUtf8(messy));
        TMessageBoxes::QueueAskAnswer(false);
        PressEdit();
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{
                                    "Text before the code was left out: \"My code:\"\n"
                                    "Category given again: \"A\"\n"
                                    "Unknown section name: \"x\"\n"
                                    "Could not be read: \"+\"\n"
                                    "Unknown option name: \"z\"\n\n"
                                    "Open the wizard with the rest?"});
        EXPECT_TRUE(FDecode->isVisible()) << "Cancel goes back to the decoder";
    });
    EXPECT_FALSE(FEncode->isVisible());

    // OK: the wizard opens with the rest, and finishing writes their composition.
    std::string composed;
    InDecoder(
        [] {
            TMessageBoxes::QueueAskAnswer(true);
            PressEdit();
            EXPECT_EQ(ShownTexts().size(), 1u);
        },
        [&] {
            composed = ToStd(FEncode->Edit1->text());
            for (int page = 0; page < CategoryCount; ++page)
                QTest::keyClick(FEncode->focusWidget() ? FEncode->focusWidget() : FEncode,
                                Qt::Key_PageDown);
        });
    EXPECT_EQ(composed, ComposeCode(AnswersFromCode(messy, TLanguage::English, {}),
                                    EnglishCategories, EnglishOptionLists, LevelSymbols));
    EXPECT_EQ(composed.substr(0, 16), "QLV+++ A++ B+ D ");
    EXPECT_EQ(ShownTexts().size(), 1u);
    EXPECT_EQ(ToStd(QGuiApplication::clipboard()->text()), composed);
}

TEST_F(TDecoderEditTest, ATextWithoutACodeOnlySaysSo)
{
    for (int language : {0, 1}) {
        test::ChooseLanguageByKeys(language);
        InDecoder([&] {
            EXPECT_EQ(ToStd(FDecode->Button3->text()),
                      language == 0 ? "Edit in wizard" : "Изменить в мастере");
            const QFontMetrics metrics(FDecode->Button3->font());
            EXPECT_LT(metrics.horizontalAdvance(FDecode->Button3->text()) + 8,
                      FDecode->Button3->width())
                << "the caption fits";
            FDecode->M1->setPlainText(QStringLiteral("12345 ++ Привет"));
            PressEdit();
            EXPECT_EQ(ShownTexts(), std::vector<std::string>{
                                        language == 0
                                            ? "No QLV code found in the text."
                                            : "В тексте не найден КЛВ-код."});
            EXPECT_TRUE(FDecode->isVisible());
        });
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

    // Editing the text takes the underlines away until the next decode.
    QTest::keyClick(FDecode->M1, Qt::Key_End);
    QTest::keyClicks(FDecode->M1, QStringLiteral(" "));
    EXPECT_TRUE(FDecode->M1->extraSelections().isEmpty());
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

TEST_F(TDecoderEditTest, TheBoxesAreLinked)
{
    FDecode->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    FDecode->M1->setPlainText(QString::fromUtf8("😀 A++ x Mz"));
    QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    const QStringList lines = FDecode->M2->toPlainText().split(QLatin1Char('\n'));

    // The cursor in M1 on "Mz": the lines of M's description are highlighted in M2.
    QTextCursor cursor = FDecode->M1->textCursor();
    cursor.setPosition(FDecode->M1->DocumentPosition({0, 10}, TOffsetUnit::CodePoints));
    FDecode->M1->setTextCursor(cursor);
    const QList<QTextEdit::ExtraSelection> described = FDecode->M2->extraSelections();
    ASSERT_FALSE(described.isEmpty());
    EXPECT_EQ(ToStd(described.front().cursor.block().text()), EnglishCategories[8].Question);
    EXPECT_EQ(ToStd(described.back().cursor.block().text()),
              "\t" + std::string(EnglishCategories[8].Answers[NeutralLevel]));
    EXPECT_TRUE(described.front().format.property(QTextFormat::FullWidthSelection).toBool());
    // ... and M's characters in M1.
    EXPECT_EQ(Selected(FDecode->M1->extraSelections().back()), "Mz");

    // The cursor in M2 on a line of A's description: A's characters in M1, behind the emoji.
    const int answerLine = int(lines.indexOf(QStringLiteral("\t")
                                             + QString::fromUtf8(EnglishCategories[1].Answers[2].data())));
    ASSERT_GT(answerLine, 0);
    QTextCursor onAnswer(FDecode->M2->document()->findBlockByNumber(answerLine));
    FDecode->M2->setTextCursor(onAnswer);
    EXPECT_EQ(Selected(FDecode->M1->extraSelections().back()), "A++");
    EXPECT_FALSE(FDecode->M1->extraSelections().back().format.background().color().alpha() == 255)
        << "a light highlight, not an opaque one";

    // A double click on a message puts the focus in M1 with its characters selected.
    const int messageLine = int(lines.indexOf(QStringLiteral("Unknown option name: \"z\"")));
    ASSERT_GT(messageLine, 0);
    const QTextBlock block = FDecode->M2->document()->findBlockByNumber(messageLine);
    FDecode->M2->ensureCursorVisible();
    QTextCursor onMessage(block);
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
