// A code taken into the wizard: Ctrl+V with the clipboard's text, and runs that start from a code's
// answers (as the decoder's "Edit in wizard" starts them).

#include "wizard_test_support.h"

#include "window_test_support.h"

#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "answers/answer_rules.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"
#include "wizard/future_dialog.h"

#include "answer_sets.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace qlv {
namespace {

using test::ToStd;
using test::TWizardTest;

constexpr const char *WholeString = "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# "
                                    "RLCT>S* a25 clx++ e++++ h+++ iwt++ lmn pdc sm#";

TAnswerRecords AnswersOf(std::string_view code)
{
    return AnswersFromCode(code, TLanguage::English, {});
}

std::vector<std::string> Texts(const std::vector<TShownMessage> &shown)
{
    std::vector<std::string> texts;
    for (const TShownMessage &message : shown)
        texts.push_back(ToStd(message.Text));
    return texts;
}

// Each box's title and text.
std::vector<std::pair<std::string, std::string>> TitledTexts(const std::vector<TShownMessage> &shown)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const TShownMessage &message : shown)
        texts.emplace_back(ToStd(message.Title), ToStd(message.Text));
    return texts;
}

class TWizardCodeTest : public TWizardTest {
protected:
    void Paste(const char *text)
    {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(TWizardCodeTest, CtrlVTakesACodeIntoAnEmptyRunWithoutAsking)
{
    StartRun();
    Click(w->BNext); // unanswered: the message is looked at below
    TMessageBoxes::TakeShown();
    w->Edit1->setFocus();
    Paste(WholeString);
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
    EXPECT_EQ(w->AnswerRecords, AnswersOf(WholeString));
    EXPECT_EQ(w->CurrentCategory, 0);
    EXPECT_EQ(Code(), WholeString);
    EXPECT_TRUE(w->Ans[1]->isChecked()); // QLV+++
}

TEST_F(TWizardCodeTest, CtrlVAsksBeforeReplacingAnswers)
{
    StartRun();
    Click(w->Ans[2]);
    GoTo(3);
    const TAnswerRecords before = w->AnswerRecords;

    TMessageBoxes::QueueAskAnswer(false); // No, the default
    Paste("QLV+ x A-");
    EXPECT_EQ(TitledTexts(TMessageBoxes::TakeShown()),
              (std::vector<std::pair<std::string, std::string>>{
                  {"QLV Code 1.6", "Left out of the code:\n"
                                   "Text after the code was left out: \"x A-\"\n\n"
                                   "Replace your answers with those of this code?"}}));
    EXPECT_EQ(w->AnswerRecords, before);
    EXPECT_EQ(w->CurrentCategory, 3);

    TMessageBoxes::QueueAskAnswer(true);
    Paste("QLV+ A-");
    EXPECT_EQ(Texts(TMessageBoxes::TakeShown()),
              std::vector<std::string>{"Replace your answers with those of this code?"});
    EXPECT_EQ(w->AnswerRecords, AnswersOf("QLV+ A-"));
    EXPECT_EQ(w->CurrentCategory, 0);
    EXPECT_EQ(Item(), "QLV+");
}

TEST_F(TWizardCodeTest, CtrlVListsTheNotesAndCountsWhatIsBeyondTen)
{
    StartRun();
    Paste("QLV+ A+ A- A- A- A- A- A- A- A- A- A- A- A-");
    const std::vector<std::string> texts = Texts(TMessageBoxes::TakeShown());
    ASSERT_EQ(texts.size(), 1u);
    std::string tenNotes = "Left out of the code:\n";
    for (int k = 0; k < 10; ++k)
        tenNotes += "Category given again: \"A\" in \"A-\"\n";
    EXPECT_EQ(texts[0], tenNotes + "… and 2 more");
    EXPECT_EQ(w->AnswerRecords, AnswersOf("QLV+ A+"));
}

TEST_F(TWizardCodeTest, ATextWithoutACodeChangesNothing)
{
    StartRun();
    Click(w->Ans[3]);
    const TAnswerRecords before = w->AnswerRecords;
    Paste("");
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
    Paste("Привет! 2024");
    EXPECT_EQ(Texts(TMessageBoxes::TakeShown()),
              std::vector<std::string>{"No QLV code found in the text."});
    EXPECT_EQ(w->AnswerRecords, before);
}

TEST_F(TWizardCodeTest, CtrlVInTheFutureDialogTakesNothing)
{
    StartRun();
    GoTo(7);
    const TAnswerRecords before = w->AnswerRecords;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(WholeString));
    WithFutureDialog([](TFEncodeP &dialog) {
        QTest::keyClick(&dialog, Qt::Key_V, Qt::ControlModifier);
    });
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
    EXPECT_EQ(w->AnswerRecords, before);
}

TEST_F(TWizardCodeTest, RussianTextsAndTooltip)
{
    StartRun(1);
    EXPECT_EQ(ToStd(w->Edit1->toolTip()),
              "Код, составленный по вашим ответам. Чтобы взять ответы из кода в буфере обмена, "
              "нажмите Ctrl+V в этом окне.");
    Click(w->Ans[0]);
    TMessageBoxes::QueueAskAnswer(true);
    Paste("QLV A+ A-");
    // Titled with the main window's title, as the interface language has it.
    EXPECT_EQ(TitledTexts(TMessageBoxes::TakeShown()),
              (std::vector<std::pair<std::string, std::string>>{
                  {"QLV Код 1.6", "Из кода не перенесено:\n"
                                  "Категория указана повторно: \"A\" в слове \"A-\"\n\n"
                                  "Заменить ваши ответы ответами из этого кода?"}}));
    Paste("!");
    EXPECT_EQ(TitledTexts(TMessageBoxes::TakeShown()),
              (std::vector<std::pair<std::string, std::string>>{
                  {"QLV Код 1.6", "В тексте не найден КЛВ-код."}}));
}

// The pages of a run started from a code show what clicking would have shown, and Page Down
// through all of them finishes with the same code on the clipboard.
TEST_F(TWizardCodeTest, ARunFromACodeFinishesWithTheSameCode)
{
    language.SetIndex(0);
    testsupport::TAnswerSetMaker maker(99, true);
    for (int round = 0; round < 3; ++round) {
        TAnswerRecords records = maker.Make();
        // Every page answered, so that Page Down goes through all of them.
        for (int category = 0; category < CategoryCount; ++category) {
            if (!IsAnswered(category, records[category]))
                CheckModifier(category, records[category], mdPrivate, true);
        }
        const std::string code =
            ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
        w->StartRun(AnswersOf(code));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(Code(), code);
        for (int category = 0; category < CategoryCount; ++category) {
            ASSERT_EQ(w->CurrentCategory, category);
            const TPageView view = View(category, w->AnswerRecords[category], w->Categories(),
                                        w->OptionLists());
            for (int k = 0; k < LevelCount; ++k) {
                EXPECT_EQ(w->Ans[k]->isChecked(), view.Answers[k].Checked) << category;
                EXPECT_EQ(w->Ans[k]->isEnabled(), view.Answers[k].Enabled) << category;
            }
            for (int row = 0; row < w->Opt->count(); ++row)
                EXPECT_EQ(w->Opt->item(row)->checkState() == Qt::Checked, view.List.Checked[row]);
            EXPECT_EQ(w->Money->isChecked(), view.Money.Checked);
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_PageDown);
        }
        EXPECT_EQ(Texts(TMessageBoxes::TakeShown()).size(), 1u); // the thanks
        EXPECT_EQ(ToStd(QGuiApplication::clipboard()->text()), code);
        EXPECT_FALSE(w->isVisible());
    }
}

// A run as Edit in wizard starts it: the code's answers, the page asked for on screen, shown
// modally until the run ends.
TEST_F(TWizardCodeTest, ARunStartsWithItsRecordsOnThePageAskedFor)
{
    const TAnswerRecords records = AnswersOf(WholeString);
    QSignalSpy closed(w, &TFEncode::RunClosed);
    bool ran = false;
    test::WhenModal([&](QWidget *modal) {
        ran = true;
        EXPECT_EQ(modal, w);
        EXPECT_EQ(w->CurrentCategory, RealLifeCategory);
        EXPECT_EQ(w->AnswerRecords, records);
        EXPECT_EQ(Code(), WholeString);
        EXPECT_EQ(Item(), "RLCT>S*");
        EXPECT_TRUE(RowChecked("CT"));
        EXPECT_TRUE(w->BBack->isEnabled());
        Click(w->BClose);
    });
    w->Run(records, RealLifeCategory);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(w->AnswerRecords, records) << "closing keeps the answers";
}

} // namespace
} // namespace qlv
