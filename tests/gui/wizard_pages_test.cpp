// The wizard's page list and its Done button, and what keeps a single key from losing a run: the
// focus that goes to Next, the question before answers are thrown away, and the age box's Cancel.

#include "wizard_test_support.h"

#include "window_test_support.h"

#include "answers/answer_rules.h"
#include "answers/code_answers.h"
#include "catalogue/catalogue.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "wizard/future_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qlv {
namespace {

using test::ToStd;
using test::TWizardTest;
using test::WhenModal;

constexpr int A = 1, B = 2, D = 3, U = 4, P = 9, T = 12, RL = RealLifeCategory, Age = AgeCategory,
              LastPage = CategoryCount - 1;

constexpr const char *WholeString = "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# "
                                    "RLCT>S* a25 clx++ e++++ h+++ iwt++ lmn pdc sm#";

TAnswerRecords AnswersOf(std::string_view code)
{
    return AnswersFromCode(code, TLanguage::English, {});
}

std::vector<std::string> TakeTexts()
{
    std::vector<std::string> texts;
    for (const TShownMessage &shown : TMessageBoxes::TakeShown())
        texts.push_back(ToStd(shown.Text));
    return texts;
}

// The texts of this part of the wizard, per interface language.
struct TPageTexts {
    int index;
    TLanguage language;
    const char *done;
    const char *doneTip;
    const char *unanswered;
    const char *closeQuestion;
    const char *messageTitle; // of the close question: the main window's title
};

const TPageTexts English{
    0, TLanguage::English, "Done", "Finish the code now, from any page (Ctrl+Return)",
    "You haven't answered question. To continue choose one of the answers.",
    "Close the wizard and lose your answers?", "QLV Code 1.6"};
const TPageTexts Russian{
    1, TLanguage::Russian, "Готово", "Завершить код сейчас, с любой страницы (Ctrl+Return)",
    "Вы не ответили на вопрос. Чтобы продолжить, вы должны выбрать один из вариантов.",
    "Закрыть мастер? Ваши ответы будут потеряны.", "QLV Код 1.6"};

void PrintTo(const TPageTexts &texts, std::ostream *os)
{
    *os << (texts.index == 0 ? "English" : "Russian");
}

class TWizardPagesTest : public TWizardTest {
protected:
    // A key to the widget that has the focus, as the user types it (the wizard's focus widget
    // while a window that closed has not yet given the wizard back its activation).
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            focused = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    }

    // Runs fn while the wizard runs as Edit in wizard runs it, with these records from page; the
    // code of the run's finish, none when it was closed.
    std::optional<QString> InRun(const TAnswerRecords &records, int page,
                                 const std::function<void()> &fn)
    {
        bool ran = false;
        WhenModal([&](QWidget *modal) {
            EXPECT_EQ(modal, w);
            ran = true;
            fn();
            if (w->isVisible()) {
                w->StartRun(w->AnswerRecords, w->CurrentCategory); // closes without asking
                w->close();
            }
        });
        const std::optional<QString> code = w->Run(records, page);
        EXPECT_TRUE(ran);
        return code;
    }
};

class TWizardPagesLanguageTest : public TWizardPagesTest,
                                 public ::testing::WithParamInterface<TPageTexts> {};

INSTANTIATE_TEST_SUITE_P(BothLanguages, TWizardPagesLanguageTest,
                         ::testing::Values(English, Russian),
                         [](const auto &info) {
                             return std::string(info.param.index == 0 ? "English" : "Russian");
                         });

TEST_P(TWizardPagesLanguageTest, ThePageListJumpsByMouseAndKeys)
{
    const TPageTexts &t = GetParam();
    StartRun(t.index);
    const TCategories &categories = CategoriesOf(t.language);
    ASSERT_EQ(w->PageList->count(), CategoryCount);
    for (int page = 0; page < CategoryCount; ++page) {
        EXPECT_EQ(ToStd(w->PageList->item(page)->text()),
                  std::to_string(page + 1) + ". " + std::string(categories[page].Title));
    }
    EXPECT_EQ(ToStd(w->BDone->text()), t.done);
    EXPECT_EQ(ToStd(w->BDone->toolTip()), t.doneTip);
    EXPECT_EQ(w->PageList->currentRow(), 0);
    EXPECT_TRUE(w->PageList->item(0)->isSelected());

    // A click on a row shows its page, and the page left unanswered stays so, without a word.
    ClickPage(RL);
    EXPECT_EQ(w->CurrentCategory, RL);
    EXPECT_TRUE(ToStd(w->G1->title()).ends_with(": " + std::string(categories[RL].Title) + " "));
    EXPECT_EQ(w->PageList->currentRow(), RL);
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
    EXPECT_FALSE(w->IsAnswered(0));
    EXPECT_FALSE(PageMarked(0));
    EXPECT_TRUE(w->BBack->isEnabled());

    // Up, Down, Home and End while the list has the focus, which it keeps.
    w->PageList->setFocus();
    const struct {
        Qt::Key key;
        int page;
    } moves[] = {{Qt::Key_Down, RL + 1}, {Qt::Key_Up, RL}, {Qt::Key_Up, RL - 1},
                 {Qt::Key_End, LastPage}, {Qt::Key_Home, 0}};
    for (const auto &move : moves) {
        Press(move.key);
        EXPECT_EQ(w->CurrentCategory, move.page) << "after key " << move.key;
        EXPECT_EQ(w->PageList->currentRow(), move.page);
        EXPECT_EQ(QApplication::focusWidget(), w->PageList);
        if (move.page == LastPage) {
            EXPECT_EQ(ToStd(w->BNext->text()), t.done);
        }
    }
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());

    // Page Down and Page Up there do what they do everywhere, and only that: no jump by a page of
    // rows on top.
    Press(Qt::Key_PageDown);
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{t.unanswered});
    EXPECT_EQ(w->CurrentCategory, 0);
    EXPECT_EQ(w->PageList->currentRow(), 0);
    Click(w->Ans[NeutralLevel]);
    w->PageList->setFocus();
    Press(Qt::Key_PageDown);
    EXPECT_EQ(w->CurrentCategory, 1);
    EXPECT_EQ(w->PageList->currentRow(), 1);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(w->CurrentCategory, 0);
    EXPECT_EQ(w->PageList->currentRow(), 0);
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
}

TEST_F(TWizardPagesTest, MarksFollowEveryAnswer)
{
    StartRun();
    const auto marks = [this] {
        std::vector<int> marked;
        for (int page = 0; page < CategoryCount; ++page) {
            if (PageMarked(page))
                marked.push_back(page);
        }
        return marked;
    };
    EXPECT_TRUE(marks().empty());
    ClickPage(A);
    Click(w->Ans[2]);
    EXPECT_EQ(marks(), std::vector<int>{A});
    Click(w->Ans[2]);
    EXPECT_TRUE(marks().empty()) << "the level taken back";
    Click(w->Opt2);
    EXPECT_EQ(marks(), std::vector<int>{A}) << "a modifier answers";
    Click(w->Opt2);
    EXPECT_TRUE(marks().empty());
    Click(w->Money);
    EXPECT_TRUE(marks().empty()) << "Money alone does not answer";

    // RL: its own answer is not enough, an occupation is.
    ClickPage(RL);
    Click(w->Ans[0]);
    EXPECT_TRUE(marks().empty());
    ToggleOption("CT");
    EXPECT_EQ(marks(), std::vector<int>{RL});

    // The age: a number answers its page, and a future value never does.
    ClickPage(Age);
    TMessageBoxes::QueueTextAnswer(QStringLiteral("25"));
    Click(w->Future);
    TMessageBoxes::TakeShown();
    EXPECT_EQ(marks(), (std::vector<int>{RL, Age}));
    ClickPage(T);
    WithFutureDialog([this](TFEncodeP &dialog) {
        Click(dialog.Chk);
        Click(w->Ans[1]);
        EXPECT_FALSE(PageMarked(T));
    });
    EXPECT_EQ(marks(), (std::vector<int>{RL, Age}));

    // Ctrl+V puts other answers on every page at once.
    TMessageBoxes::QueueAskAnswer(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("QLV+ A- B?"));
    Press(Qt::Key_V, Qt::ControlModifier);
    TMessageBoxes::TakeShown();
    EXPECT_EQ(marks(), (std::vector<int>{0, A, B}));
    EXPECT_EQ(w->PageList->currentRow(), 0);
}

TEST_P(TWizardPagesLanguageTest, DoneFinishesFromAMiddlePage)
{
    language.SetIndex(GetParam().index);
    QSignalSpy finished(w, &TFEncode::RunFinished);
    const std::optional<QString> code = InRun(AnswersOf(WholeString), 7, [this] {
        EXPECT_EQ(w->CurrentCategory, 7);
        Click(w->BDone);
        EXPECT_FALSE(w->isVisible()) << "the run is over";
    });
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(ToStd(*code), WholeString);
    EXPECT_EQ(TMessageBoxes::TakeShown().size(), 1u); // the thanks
    EXPECT_EQ(ToStd(QGuiApplication::clipboard()->text()), WholeString);
    EXPECT_EQ(finished.count(), 1);
}

// With a page unanswered, Done, Next and Page Down on the last page, and Ctrl+Return say so and
// show that page; once it is answered they finish.
TEST_P(TWizardPagesLanguageTest, DoneAndTheLastNextShowTheUnansweredPage)
{
    const TPageTexts &t = GetParam();
    language.SetIndex(t.index);
    TAnswerRecords records = AnswersOf(WholeString);
    records[P] = {};
    const struct {
        const char *name;
        std::function<void()> press;
    } ways[] = {
        {"Done", [this] { Click(w->BDone); }},
        {"Next on the last page",
         [this] {
             ClickPage(LastPage);
             Click(w->BNext);
         }},
        {"Page Down on the last page",
         [this] {
             ClickPage(LastPage);
             Press(Qt::Key_PageDown);
         }},
        {"Ctrl+Return",
         [this] {
             w->Edit1->setFocus();
             Press(Qt::Key_Return, Qt::ControlModifier);
         }},
        {"Ctrl+Enter on the keypad",
         [this] {
             w->PageList->setFocus();
             Press(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
         }},
    };
    const std::optional<QString> code = InRun(records, U, [&] {
        for (const auto &way : ways) {
            SCOPED_TRACE(way.name);
            ClickPage(T);
            way.press();
            EXPECT_EQ(TakeTexts(), std::vector<std::string>{t.unanswered});
            EXPECT_EQ(w->CurrentCategory, P) << "the unanswered page";
            EXPECT_EQ(w->PageList->currentRow(), P);
            EXPECT_TRUE(w->isVisible());
        }
        Click(w->Ans[NeutralLevel]);
        ClickPage(LastPage);
        Click(w->BNext);
    });
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(TakeTexts().size(), 1u); // the thanks
    EXPECT_EQ(ToStd(*code), WholeString) << "P again";
}

TEST_F(TWizardPagesTest, CtrlReturnPressesDoneWhereverTheFocusIs)
{
    StartRun();
    ClickPage(5);
    for (QWidget *target : std::initializer_list<QWidget *>{w->PageList, w->Ans[2], w->Opt, w->Opt1,
                                                            w->BClose, w->BBack, w->Edit1}) {
        SCOPED_TRACE(ToStd(target->objectName()));
        ClickPage(5);
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        QSignalSpy pressed(w->BDone, &QAbstractButton::clicked);
        Press(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(pressed.count(), 1);
        EXPECT_EQ(TakeTexts().size(), 1u); // page 1 is not answered
        EXPECT_EQ(w->CurrentCategory, 0);
        EXPECT_TRUE(w->isVisible()) << "Close was not pressed";
    }
}

// While editing a code, four presses of Return go through four pages: the focus starts on Next
// and stays off Close when the page disables the control that had it.
TEST_F(TWizardPagesTest, ReturnFourTimesWhileEditingShowsPageFive)
{
    const std::optional<QString> code = InRun(AnswersOf("QLV+++ A++ B? !D"), 0, [this] {
        EXPECT_EQ(QApplication::focusWidget(), w->BNext) << "a run starts on Next";
        for (int press = 0; press < 4; ++press)
            Press(Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->CurrentCategory, U);
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
    });
    EXPECT_FALSE(code.has_value());
}

TEST_F(TWizardPagesTest, FocusOnAControlThatGoesGoesToNext)
{
    const TAnswerRecords records = AnswersOf(WholeString);
    InRun(records, A, [this] {
        const std::function<void()> none = [] {};
        const struct {
            const char *name;
            int page;
            std::function<void()> setUp;
            std::function<QWidget *()> control;
            std::function<void()> act;
        } cases[] = {
            // A++ to B?: the answer buttons are disabled on the next page.
            {"an answer disabled", A, none, [this] { return w->Ans[2]; },
             [this] { Press(Qt::Key_Return); }},
            // !D to U#: the modifier box is disabled there.
            {"a modifier box disabled", D, none, [this] { return w->Opt2; },
             [this] { Press(Qt::Key_PageDown); }},
            // T to RL: RL has one answer button only.
            {"an answer hidden", T, [this] { Click(w->Opt3); Click(w->Ans[4]); },
             [this] { return w->Ans[4]; }, [this] { Press(Qt::Key_PageDown); }},
            // G's list to L, which has none.
            {"the list hidden", 5, none, [this] { return w->Opt; },
             [this] { Press(Qt::Key_PageDown); }},
            // On the page itself: "undecided" disables the answer buttons.
            {"an answer disabled by a modifier", A, none, [this] { return w->Ans[2]; },
             [this] { w->Opt1->click(); }},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ClickPage(c.page);
            c.setUp();
            QWidget *control = c.control();
            control->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), control);
            c.act();
            EXPECT_EQ(QApplication::focusWidget(), w->BNext);
            EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
        }
        // A control that stays usable keeps the focus: "undecided" taken back on A.
        ClickPage(A);
        Click(w->Opt1);
        EXPECT_EQ(QApplication::focusWidget(), w->Opt1);
        EXPECT_TRUE(w->Ans[2]->isEnabled());
    });
}

// Close, Escape and the title bar's close box throw answers away only when asked; a run whose
// answers are those it started with closes at once.
TEST_P(TWizardPagesLanguageTest, ClosingAsksBeforeAnswersAreLost)
{
    const TPageTexts &t = GetParam();
    language.SetIndex(t.index);
    const struct {
        const char *name;
        std::function<void()> close;
    } ways[] = {
        {"Close", [this] { Click(w->BClose); }},
        {"Escape", [this] { Press(Qt::Key_Escape); }},
        {"the close box", [this] { w->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        const TAnswerRecords records = AnswersOf("QLV+++ A++ B? !D");
        QSignalSpy closed(w, &TFEncode::RunClosed);

        // Unchanged: no question.
        InRun(records, 0, [&] {
            way.close();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty());

        // Changed and changed back: none either.
        InRun(records, A, [&] {
            Click(w->Ans[0]);
            Click(w->Ans[0]);
            way.close();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty());

        // Changed: No (the default) keeps the run, Yes ends it with its answers kept.
        InRun(records, A, [&] {
            Click(w->Ans[0]);
            const TAnswerRecords changed = w->AnswerRecords;
            way.close();
            const std::vector<TShownMessage> shown = TMessageBoxes::TakeShown();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(ToStd(shown[0].Text), t.closeQuestion);
            EXPECT_EQ(ToStd(shown[0].Title), t.messageTitle);
            EXPECT_EQ(shown[0].Icon, TMessageIcon::Question);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->AnswerRecords, changed);
            TMessageBoxes::QueueAskAnswer(true);
            way.close();
            EXPECT_EQ(TMessageBoxes::TakeShown().size(), 1u);
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(w->AnswerRecords, changed) << "closing clears nothing";
        });
        EXPECT_EQ(closed.count(), 3);
    }
}

TEST_F(TWizardPagesTest, TheCloseQuestionAnswersNoByDefault)
{
    InRun(TAnswerRecords{}, 0, [this] {
        Click(w->Ans[1]);
        TMessageBoxes::StopCapture();
        QStringList buttons;
        bool noIsDefault = false;
        WhenModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, Qt::Key_Return);
        });
        Press(Qt::Key_Escape);
        TMessageBoxes::StartCapture();
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("&No"), QStringLiteral("&Yes")}));
        EXPECT_TRUE(noIsDefault);
        EXPECT_TRUE(w->isVisible()) << "Return answered No";
    });
}

// The age box opens with the age given before, and Cancel leaves the record as it was; a first
// entry starts from an empty box.
TEST_F(TWizardPagesTest, TheAgeBoxKeepsTheAgeOnCancel)
{
    StartRun();
    ClickPage(Age);
    const auto openBox = [this](std::optional<const char *> answer) {
        TMessageBoxes::QueueTextAnswer(answer ? std::optional(QString::fromUtf8(*answer))
                                              : std::nullopt);
        Click(w->Future);
        const std::vector<TShownMessage> shown = TMessageBoxes::TakeShown();
        return shown.empty() ? std::string("(no box)") : ToStd(shown.front().Input);
    };
    EXPECT_EQ(openBox(std::nullopt), "") << "a first entry starts empty";
    EXPECT_EQ(w->AnswerRecords[Age].Age, 0);
    EXPECT_EQ(Item(), "a");

    EXPECT_EQ(openBox("25"), "");
    EXPECT_EQ(Item(), "a25");
    const TAnswerRecords withAge = w->AnswerRecords;
    EXPECT_EQ(openBox(std::nullopt), "25");
    EXPECT_EQ(w->AnswerRecords, withAge) << "Cancel changes nothing";
    EXPECT_EQ(Item(), "a25");
    EXPECT_TRUE(PageMarked(Age));
    EXPECT_EQ(openBox("25"), "25") << "OK keeps it as it was given";
    EXPECT_EQ(w->AnswerRecords, withAge);

    // A level instead of the age: Cancel keeps the level.
    Click(w->Ans[2]);
    const TAnswerRecords withLevel = w->AnswerRecords;
    EXPECT_EQ(openBox(std::nullopt), "");
    EXPECT_EQ(w->AnswerRecords, withLevel);
    EXPECT_EQ(Item(), "a++");

    // The real box holds the age in its field, selected, so that typing replaces it.
    w->AnswerRecords[Age] = withAge[Age];
    w->ShowCategory(Age);
    TMessageBoxes::StopCapture();
    QString field;
    QString selected;
    WhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(box, nullptr);
        auto *edit = box->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        field = edit->text();
        selected = edit->selectedText();
        box->reject();
    });
    Click(w->Future);
    TMessageBoxes::StartCapture();
    EXPECT_EQ(ToStd(field), "25");
    EXPECT_EQ(ToStd(selected), "25");
    EXPECT_EQ(w->AnswerRecords, withAge);
}

} // namespace
} // namespace qlv
