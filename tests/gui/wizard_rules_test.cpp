// The wizard's windows against the core's answer rules: random sequences of clicks through the real
// controls, and the same sequences through the core's operations, must give the same records, the
// same code, and controls that show what the core's View says.

#include "wizard_test_support.h"

#include "window_test_support.h"

#include "answer_sets.h"

#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "answers/answer_rules.h"
#include "answers/code_composition.h"
#include "wizard/future_dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qlv {
namespace {

using test::ToStd;
using test::WhenModal;
using testsupport::TAction;
using testsupport::TActionKind;
using testsupport::TWizardState;

void ExpectShows(const QAbstractButton *button, const TControlView &view, const char *what)
{
    SCOPED_TRACE(ToStd(button->objectName()) + " " + what);
    EXPECT_EQ(button->isChecked(), view.Checked);
    EXPECT_EQ(button->isEnabled(), view.Enabled);
    EXPECT_EQ(button->isVisible(), view.Visible);
}

void ExpectShows(const QListWidget *list, const TListView &view)
{
    EXPECT_EQ(list->isEnabled(), view.Enabled) << "Opt";
    EXPECT_EQ(list->isVisible(), view.Visible) << "Opt";
    ASSERT_EQ(list->count(), view.RowCount);
    for (int k = 0; k < list->count(); ++k)
        EXPECT_EQ(list->item(k)->checkState() == Qt::Checked, view.Checked[std::size_t(k)])
            << "row " << k;
}

class TWizardAgainstCoreTest : public test::TWizardTest, public ::testing::WithParamInterface<int> {
protected:
    // Does the action on the windows, then through the core, and compares the two.
    void Step(const TAction &action)
    {
        SCOPED_TRACE("step " + std::to_string(m_steps) + ": " + testsupport::Describe(action)
                     + " on page " + std::to_string(m_model.Page));
        ++m_steps;
        ++m_done[action.Kind];
        m_pages.insert(m_model.Page);
        switch (action.Kind) {
        case TActionKind::Answer: Click(w->Ans[std::size_t(action.Index)]); break;
        case TActionKind::Row: ToggleRow(action.Index); break;
        case TActionKind::Money: Click(w->Money); break;
        case TActionKind::Modifier: Click(std::array{w->Opt1, w->Opt2, w->Opt3}[std::size_t(action.Index)]); break;
        case TActionKind::AgeBox:
            TMessageBoxes::QueueTextAnswer(action.AgeText
                                              ? std::optional(QString::fromStdString(*action.AgeText))
                                              : std::nullopt);
            Click(w->Future);
            TMessageBoxes::TakeShown();
            break;
        case TActionKind::Switch: Click(FutureDialog()->Chk); break;
        case TActionKind::Next:
            Click(w->BNext);
            TMessageBoxes::TakeShown(); // the unanswered page's message
            break;
        case TActionKind::Back: Click(w->BBack); break;
        case TActionKind::Jump: ClickPage(action.Index); break;
        case TActionKind::OpenFuture:
        case TActionKind::CloseFuture:
            ADD_FAILURE() << "the dialog is opened and closed by RunInDialog";
            return;
        }
        testsupport::Apply(m_model, action);
        Compare();
    }

    void Compare()
    {
        ASSERT_EQ(w->CurrentCategory, m_model.Page);
        for (int category = 0; category < CategoryCount; ++category)
            ASSERT_EQ(w->AnswerRecords[std::size_t(category)], m_model.Records[std::size_t(category)])
                << "record of " << w->Categories()[std::size_t(category)].Key << ", code "
                << ToStd(w->Edit1->text());
        const TPageView view = View(m_model.Page, m_model.Records[std::size_t(m_model.Page)],
                                    w->Categories(), w->OptionLists());
        if (m_model.FutureDialogOpen) {
            ASSERT_NE(FutureDialog(), nullptr);
            ExpectShows(FutureDialog()->Chk, view.FutureDialog.Switch, "in the dialog");
            for (int k = 0; k < LevelCount; ++k)
                ExpectShows(w->Ans[std::size_t(k)], view.FutureDialog.Answers[std::size_t(k)],
                            "in the dialog");
            ExpectShows(w->Opt, view.FutureDialog.List);
            return;
        }
        // The dialog's switch does not recompose by itself; the code is compared outside it.
        EXPECT_EQ(ToStd(w->Edit1->text()),
                  ComposeCode(m_model.Records, w->Categories(), w->OptionLists(), LevelSymbols));
        // The page list marks every answered page and selects the one on screen.
        for (int page = 0; page < CategoryCount; ++page) {
            EXPECT_EQ(PageMarked(page), IsAnswered(page, m_model.Records[std::size_t(page)]))
                << "mark of page " << page + 1;
        }
        EXPECT_EQ(w->PageList->currentRow(), m_model.Page);
        for (int k = 0; k < LevelCount; ++k)
            ExpectShows(w->Ans[std::size_t(k)], view.Answers[std::size_t(k)], "on the page");
        ExpectShows(w->Opt, view.List);
        ExpectShows(w->Money, view.Money, "");
        ExpectShows(w->Future, view.Future, "");
        ExpectShows(w->Opt1, view.Modifiers[0], "");
        ExpectShows(w->Opt2, view.Modifiers[1], "");
        ExpectShows(w->Opt3, view.Modifiers[2], "");
    }

    // Opens the future-value dialog and goes on with the sequence inside it until it is closed.
    void RunInDialog()
    {
        bool opened = false;
        WhenModal([&](QWidget *modal) {
            ASSERT_EQ(modal, FutureDialog());
            opened = true;
            testsupport::Apply(m_model, {TActionKind::OpenFuture, 0, {}});
            Compare();
            while (m_steps < m_total && !HasFailure()) {
                const TAction action = m_maker.RandomAction(m_model);
                if (action.Kind == TActionKind::CloseFuture)
                    break;
                Step(action);
            }
            Click(FutureDialog()->BClose);
        });
        ++m_steps;
        ++m_done[TActionKind::OpenFuture];
        Click(w->Future);
        ASSERT_TRUE(opened);
        testsupport::Apply(m_model, {TActionKind::CloseFuture, 0, {}});
        Compare();
    }

    // Sweeps through the pages, forward to the last and back to the first, again and again: on each
    // page a few random clicks, then Next or Back (Next again while the page is unanswered), or
    // now and then a jump to any page.
    void Run()
    {
        Compare();
        int direction = 1;
        while (m_steps < m_total && !HasFailure()) {
            for (int k = 1 + m_maker.Below(6); k > 0 && m_steps < m_total && !HasFailure(); --k) {
                const TAction action = m_maker.RandomAction(m_model, false);
                if (action.Kind == TActionKind::OpenFuture)
                    RunInDialog();
                else
                    Step(action);
            }
            if (m_model.Page == CategoryCount - 1)
                direction = -1;
            else if (m_model.Page == 0)
                direction = 1;
            if (m_maker.Chance(15)) { // now and then to any other page through the page list
                const int other =
                    (m_model.Page + 1 + m_maker.Below(CategoryCount - 1)) % CategoryCount;
                Step({TActionKind::Jump, other, {}});
                continue;
            }
            Step({direction > 0 ? TActionKind::Next : TActionKind::Back, 0, {}});
        }
    }

    testsupport::TAnswerSetMaker m_maker{20261224};
    TWizardState m_model;
    int m_steps = 0;
    int m_total = 700;
    std::map<TActionKind, int> m_done;
    std::set<int> m_pages;
};

TEST_P(TWizardAgainstCoreTest, WindowsAndCoreGiveTheSameRecords)
{
    StartRun(GetParam());
    Run();
    EXPECT_GE(m_steps, m_total);
    // The sequence reaches every page and does every kind of thing several times.
    EXPECT_EQ(m_pages.size(), std::size_t(CategoryCount));
    for (int kind = 0; kind <= int(TActionKind::Jump); ++kind) {
        if (kind != int(TActionKind::CloseFuture)) {
            EXPECT_GE(m_done[TActionKind(kind)], 5) << testsupport::Describe({TActionKind(kind), 0, {}});
        }
    }
}

// Pages filled from records as a code gives them back, also with what no click can make (options
// under "undecided", future levels on RL and a), show the View of their record, the future-value
// dialog too.
TEST_P(TWizardAgainstCoreTest, PagesFilledFromRecordsShowTheirView)
{
    StartRun(GetParam());
    m_total = 0; // the dialog is opened and closed, nothing clicked in it
    testsupport::TAnswerSetMaker maker(99, true);
    for (int round = 0; round < 4 && !HasFailure(); ++round) {
        m_model.Records = testsupport::Canonical(maker.Make());
        w->AnswerRecords = m_model.Records;
        for (int page = 0; page < CategoryCount && !HasFailure(); ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            m_model.Page = page;
            EnterPage(m_model.Records[std::size_t(page)]);
            w->ShowCategory(page);
            Compare();
            if (w->Future->isEnabled() && !FutureAsksAge(page))
                RunInDialog();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TWizardAgainstCoreTest, ::testing::Values(0, 1),
                         [](const auto &info) {
                             return std::string(info.param == 0 ? "English" : "Russian");
                         });

// The age box's text is trimmed as the toolkit's strings trim: every character QChar calls a space
// goes at both ends, and no other character does.
TEST(AgeBoxText, TrimsWhatTheToolkitTrims)
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString blank = QString(QChar(char16_t(c)));
        const std::string text = (blank + QStringLiteral("25") + blank).toStdString();
        const std::optional<std::int32_t> age = ParseAge(text);
        const bool trimmed = (blank + QStringLiteral("25") + blank).trimmed() == QStringLiteral("25");
        ASSERT_EQ(age == std::optional<std::int32_t>(25), trimmed) << "U+" << std::hex << unsigned(c);
    }
}

} // namespace
} // namespace qlv
