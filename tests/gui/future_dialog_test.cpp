// The future-value dialog: opened from the wizard's Future button, it borrows the answer panel or
// the option list, writes the future fields of the current record through the wizard's handlers,
// and gives the borrowed controls back when it closes.

#include "wizard_test_support.h"

#include "window_test_support.h"

#include "controls/zel_checkbox.h"
#include "wizard/future_dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qlv {
namespace {

using test::ToStd;
using TFutureDialogTest = test::TWizardTest;

constexpr int F = 7;
constexpr QRect OptInWizard(312, 16, 265, 169);

bool AnyEnabled(const std::array<TZelCheckBox *, LevelCount> &buttons)
{
    return std::any_of(buttons.begin(), buttons.end(), [](auto *b) { return b->isEnabled(); });
}

// The wizard has P1 and Opt back where they belong, usable, in its tab order.
void ExpectControlsBack(TFEncode *w)
{
    EXPECT_EQ(w->P1->parentWidget(), w->G2);
    EXPECT_EQ(w->P1->pos(), QPoint(8, 16));
    EXPECT_TRUE(w->P1->isVisible() && w->P1->isEnabled());
    EXPECT_EQ(w->Opt->parentWidget(), w->G2);
    EXPECT_EQ(w->Opt->geometry(), OptInWizard);
    EXPECT_TRUE(w->Opt->isEnabled());
    EXPECT_EQ(test::TabChain(w->PageList, w->Edit1), test::WizardTabOrder(*w));
    EXPECT_EQ(w->findChild<TFEncodeP *>(), nullptr);
}

TEST_F(TFutureDialogTest, FutureLevelsOnAGradedPage)
{
    StartRun();
    // The main window, which the dialog is centred over: away from the wizard's centre.
    QWidget mainWindow;
    mainWindow.setFixedSize(143, 184);
    mainWindow.move(300, 250);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    w->SetFutureDialogAnchor(&mainWindow);
    ASSERT_NE(mainWindow.frameGeometry().center(), w->frameGeometry().center());
    GoTo(F);
    w->raise();
    w->activateWindow();
    Click(w->Ans[2]);
    ASSERT_EQ(Item(), "F++");

    WithFutureDialog([&](TFEncodeP &dialog) {
        EXPECT_EQ(ToStd(dialog.windowTitle()), "FEncodeP");
        EXPECT_EQ(dialog.size(), QSize(327, 319));
        EXPECT_EQ(dialog.G1->geometry(), QRect(8, 16, 313, 257));
        EXPECT_TRUE(dialog.G1->title().isEmpty());
        EXPECT_EQ(dialog.Chk->geometry(), QRect(16, 8, 297, 25));
        EXPECT_TRUE(dialog.Chk->PushLike());
        EXPECT_FALSE(dialog.Chk->MultiLine());
        EXPECT_EQ(dialog.BClose->geometry(), QRect(240, 280, 81, 33));
        EXPECT_EQ(ToStd(dialog.BClose->text()), "Закрыть");
        EXPECT_EQ(dialog.frameGeometry().center(), mainWindow.frameGeometry().center());
        EXPECT_EQ(ToStd(dialog.Chk->text()), "It will be different in the future");

        // The answer panel sits in the dialog, showing the future levels (none), switched off.
        EXPECT_EQ(w->P1->parentWidget(), dialog.G1);
        EXPECT_EQ(w->P1->pos(), QPoint(8, 24));
        EXPECT_TRUE(w->P1->isVisible());
        EXPECT_FALSE(w->Opt->isVisible());
        EXPECT_FALSE(dialog.Chk->isChecked());
        EXPECT_FALSE(AnyEnabled(w->Ans));
        EXPECT_FALSE(w->Ans[2]->isChecked()) << "the present level shows in the dialog";

        Click(dialog.Chk);
        EXPECT_TRUE(w->AnswerRecords[F].FutureOn);
        for (TZelCheckBox *button : w->Ans)
            EXPECT_TRUE(button->isEnabled()) << ToStd(button->objectName());
        Click(w->Ans[0]);
        EXPECT_EQ(Item(), "F++>++++") << "the code follows while the dialog is open";
        EXPECT_TRUE(w->AnswerRecords[F].FutureLevels[0]);
        EXPECT_FALSE(w->AnswerRecords[F].Levels[0]);

        Click(dialog.Chk);
        EXPECT_FALSE(w->AnswerRecords[F].FutureOn);
        EXPECT_FALSE(AnyEnabled(w->Ans));
    });
    EXPECT_EQ(Item(), "F++");
    EXPECT_TRUE(w->Ans[2]->isChecked());
    EXPECT_FALSE(w->Ans[0]->isChecked());
    for (TZelCheckBox *button : w->Ans)
        EXPECT_TRUE(button->isEnabled()) << ToStd(button->objectName());
    ExpectControlsBack(w);

    // Opened again: the stored future level is still chosen; switching on brings it back into the
    // code at the next recomposition.
    WithFutureDialog([this](TFEncodeP &dialog) {
        EXPECT_FALSE(dialog.Chk->isChecked());
        EXPECT_TRUE(w->Ans[0]->isChecked());
        EXPECT_FALSE(w->Ans[2]->isChecked());
        Click(dialog.Chk);
        EXPECT_EQ(Item(), "F++");
    });
    EXPECT_EQ(Item(), "F++>++++");
    ExpectControlsBack(w);

    // And with the switch left on, it opens on, its buttons usable.
    WithFutureDialog([this](TFEncodeP &dialog) {
        EXPECT_TRUE(dialog.Chk->isChecked());
        for (TZelCheckBox *button : w->Ans)
            EXPECT_TRUE(button->isEnabled()) << ToStd(button->objectName());
        EXPECT_TRUE(w->Ans[0]->isChecked());
    });
    EXPECT_EQ(Item(), "F++>++++");
}

TEST_F(TFutureDialogTest, FutureOccupationOnTheRealLifePage)
{
    StartRun();
    GoTo(RealLifeCategory);
    ToggleOption("CT");
    Click(w->Ans[0]);
    ASSERT_EQ(Item(), "RLCT*");

    WithFutureDialog([this](TFEncodeP &dialog) {
        EXPECT_EQ(ToStd(dialog.Chk->text()),
                  "Working/learning as smth other than what I've trained for");
        EXPECT_EQ(w->Opt->parentWidget(), dialog.G1);
        EXPECT_EQ(w->Opt->geometry(), QRect(8, 24, 297, 225));
        EXPECT_TRUE(w->Opt->isVisible());
        EXPECT_FALSE(w->P1->isVisible());
        EXPECT_FALSE(RowChecked("CT")) << "the present occupation shows in the dialog";
        EXPECT_FALSE(w->Opt->isEnabled());

        Click(dialog.Chk);
        ASSERT_TRUE(w->Opt->isEnabled());
        ToggleOption("S");
        EXPECT_EQ(Item(), "RLCT>S*");
        ToggleOption("TH");
        EXPECT_FALSE(RowChecked("S")) << "one future occupation at most";
        EXPECT_EQ(Item(), "RLCT>TH*");
        ToggleOption("S");
        EXPECT_FALSE(RowChecked("TH"));
        EXPECT_EQ(Item(), "RLCT>S*");
        const auto &future = w->AnswerRecords[RealLifeCategory].FutureOptions;
        EXPECT_EQ(std::count(future.begin(), future.end(), true), 1);

        Click(dialog.Chk);
        EXPECT_FALSE(w->Opt->isEnabled());
    });
    // The future occupation is written whatever the switch says.
    EXPECT_EQ(Item(), "RLCT>S*");
    EXPECT_TRUE(RowChecked("CT"));
    EXPECT_FALSE(RowChecked("S"));
    EXPECT_TRUE(w->Opt->isVisible());
    ExpectControlsBack(w);

    WithFutureDialog([this](TFEncodeP &dialog) {
        EXPECT_FALSE(dialog.Chk->isChecked());
        EXPECT_TRUE(RowChecked("S"));
        EXPECT_FALSE(RowChecked("CT"));
    });
    ExpectControlsBack(w);
}

TEST_F(TFutureDialogTest, FutureDialogOnTheInterestsPageHasOnlyItsSwitch)
{
    StartRun();
    GoTo(LikesCategory);
    WithFutureDialog([this](TFEncodeP &dialog) {
        EXPECT_TRUE(dialog.Chk->isVisible());
        EXPECT_FALSE(w->Opt->isVisible());
        for (TZelCheckBox *button : w->Ans)
            EXPECT_FALSE(button->isVisible()) << ToStd(button->objectName());
    });
    EXPECT_TRUE(w->Opt->isVisible());
    ExpectControlsBack(w);
}

TEST_F(TFutureDialogTest, FutureDialogClosesByButtonEnterEscapeAndCloseBox)
{
    struct TWay {
        const char *name;
        std::function<void(TFEncodeP &)> close;
    };
    const TWay ways[] = {
        {"close button", [](TFEncodeP &d) { QTest::mouseClick(d.BClose, Qt::LeftButton); }},
        {"Enter on the switch",
         [](TFEncodeP &d) {
             d.Chk->setFocus();
             QTest::keyClick(d.Chk, Qt::Key_Return);
         }},
        {"Enter on an answer button",
         [this](TFEncodeP &) {
             w->Ans[0]->setFocus();
             QTest::keyClick(w->Ans[0], Qt::Key_Enter);
         }},
        {"Escape", [](TFEncodeP &d) { QTest::keyClick(d.Chk, Qt::Key_Escape); }},
        {"close box", [](TFEncodeP &d) { d.close(); }},
    };
    StartRun();
    GoTo(F);
    for (const TWay &way : ways) {
        SCOPED_TRACE(way.name);
        bool closed = false;
        WithFutureDialog([&](TFEncodeP &dialog) {
            Click(dialog.Chk);
            way.close(dialog);
            closed = !dialog.isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(w->isVisible()) << "the wizard stays open";
        ExpectControlsBack(w);
    }
}

TEST_F(TFutureDialogTest, FutureDialogReadsTheSameInRussian)
{
    StartRun(1);
    GoTo(F);
    WithFutureDialog([this](TFEncodeP &dialog) {
        EXPECT_EQ(ToStd(dialog.windowTitle()), "FEncodeP");
        EXPECT_EQ(ToStd(dialog.BClose->text()), "Закрыть");
        EXPECT_EQ(ToStd(dialog.Chk->text()), "А в будущем это будет по-другому...");
        EXPECT_EQ(dialog.frameGeometry().center(), w->frameGeometry().center())
            << "over the wizard when there is no main window";
    });
    ExpectControlsBack(w);
}

} // namespace
} // namespace qlv
