// What a screen reader finds in the program's windows, in both interface languages: every control
// it can move to has a role and a name in the interface language, also after a language switch; the
// push-like check box reads as a check box; the rows of the wizard's two lists tell whether they
// are checked.

#include "wizard_test_support.h"

#include "window_test_support.h"

#include "answers/answer_rules.h"
#include "catalogue/catalogue.h"
#include "catalogue/program_texts.h"
#include "compare/compare_window.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "decoder/code_input_box.h"
#include "decoder/decoder_window.h"
#include "shell/about_box.h"
#include "shell/interface_language.h"
#include "shell/main_form.h"
#include "wizard/future_dialog.h"
#include "wizard/wizard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace qlv {
namespace {

using test::ToStd;

// A place in the accessibility tree that the user moves to with the keyboard: a control in the tab
// chain, or a row or cell of a list or table in it.
struct TReachable {
    std::string path; // object names from the window down, or the row of an item
    QAccessible::Role role;
    QString name;
    QString label; // the names of the places that label it
    QString columnHeading; // of a table cell
    bool control;          // a widget, not a row or a cell of one
};

std::string PathStep(QAccessibleInterface *node, int index)
{
    if (QObject *object = node->object()) {
        const QString name = object->objectName();
        return ToStd(name.isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                    : name);
    }
    return "#" + std::to_string(index);
}

void CollectReachable(QAccessibleInterface *node, const std::string &path,
                      std::vector<TReachable> &found)
{
    const QAccessible::State state = node->state();
    if (state.invisible)
        return;
    // A label whose text can be selected with the mouse takes the focus from a click, not from
    // the keyboard; it reads its text, whatever that is.
    auto *widget = qobject_cast<QWidget *>(node->object());
    const bool reachable = widget ? (widget->focusPolicy() & Qt::TabFocus) != 0 : state.focusable;
    if (state.focusable && reachable) {
        TReachable reachable{path,
                             node->role(),
                             node->text(QAccessible::Name),
                             {},
                             {},
                             node->object() && node->object()->isWidgetType()};
        for (const auto &[labelling, relation] : node->relations(QAccessible::Label))
            reachable.label += labelling->text(QAccessible::Name);
        // The table's description of the column is its heading (the cell's own list of heading
        // cells is made anew on every call, and never freed).
        QAccessibleTableCellInterface *cell = node->tableCellInterface();
        QAccessibleInterface *parent = node->parent();
        QAccessibleTableInterface *table = parent ? parent->tableInterface() : nullptr;
        if (cell && table)
            reachable.columnHeading = table->columnDescription(cell->columnIndex());
        found.push_back(reachable);
    }
    for (int k = 0; k < node->childCount(); ++k) {
        if (QAccessibleInterface *child = node->child(k))
            CollectReachable(child, path + "/" + PathStep(child, k), found);
    }
}

// Every shown place of window's accessibility tree that the keyboard reaches.
std::vector<TReachable> Reachable(QWidget *window)
{
    // With no screen reader attached (offscreen), a list does not tell its accessible interface
    // that it was emptied and filled again, and the interface would go on reading the rows it
    // had; a new one reads them as they are, as the interface does when it hears of the change.
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (QAccessibleInterface *stale = QAccessible::queryAccessibleInterface(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stale));
    }
    std::vector<TReachable> found;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    if (!root) {
        ADD_FAILURE() << "no accessible interface for " << ToStd(window->objectName());
        return found;
    }
    CollectReachable(root, PathStep(root, 0), found);
    return found;
}

// The places a screen reader could not tell the user about: without a role of their own, or
// without a name. On Linux Qt names a drop-down list by its chosen row, and tells what it is by the
// label it is the buddy of; a cell of a table may be empty, as long as its column has a heading.
std::vector<std::string> Unnamed(const std::vector<TReachable> &reachable)
{
    std::vector<std::string> faults;
    for (const TReachable &r : reachable) {
        const bool noRole = r.role == QAccessible::NoRole || r.role == QAccessible::Client;
        const bool cell = r.role == QAccessible::Cell;
        const bool noName = cell ? r.name.trimmed().isEmpty() && r.columnHeading.trimmed().isEmpty()
                                 : r.name.trimmed().isEmpty();
        const bool unlabelledList = r.role == QAccessible::ComboBox && r.label.trimmed().isEmpty();
        if (noRole || noName || unlabelledList)
            faults.push_back(r.path + " (role " + std::to_string(int(r.role)) + ")");
    }
    return faults;
}

// What a screen reader says a place is: its name, and the label that labels it.
QString Spoken(const TReachable &r)
{
    return r.label.isEmpty() ? r.name : r.name + QStringLiteral(" | ") + r.label;
}

// Each reachable place as "path: name".
std::vector<std::string> Names(const std::vector<TReachable> &reachable)
{
    std::vector<std::string> names;
    for (const TReachable &r : reachable)
        names.push_back(r.path + ": " + ToStd(Spoken(r)));
    return names;
}

void ExpectAllNamed(QWidget *window, const std::string &what)
{
    SCOPED_TRACE(what);
    const std::vector<TReachable> reachable = Reachable(window);
    EXPECT_FALSE(reachable.empty()) << "the walk found no controls";
    EXPECT_EQ(Unnamed(reachable), std::vector<std::string>{});
}

// The controls' names that the program's texts give the same in both languages.
const char *const SameInBothLanguages[] = {
    "Закрыть", // the future-value dialog's close button
    "OK",      // of the message boxes
};

// What changes when the language does: no control's name stays as it was in English, except those
// that the program's texts give the same in both. (Rows and cells show catalogue texts and codes.)
void ExpectRenamed(const std::vector<TReachable> &english, const std::vector<TReachable> &russian)
{
    ASSERT_EQ(english.size(), russian.size());
    for (std::size_t k = 0; k < english.size(); ++k) {
        const QString spoken = Spoken(english[k]);
        if (!english[k].control || spoken != Spoken(russian[k]))
            continue;
        const bool same =
            std::any_of(std::begin(SameInBothLanguages), std::end(SameInBothLanguages),
                        [&](const char *text) { return spoken == QString::fromUtf8(text); });
        EXPECT_TRUE(same) << english[k].path << " keeps its English name " << ToStd(spoken);
    }
}

// A window in each language, and one whose language is switched after it is built: the names
// follow the switch as the captions do.
template <typename Window>
void ExpectNamedInBothLanguages(const char *what, const std::function<void(Window &)> &prepare = {})
{
    std::vector<TReachable> walks[2];
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        TInterfaceLanguage language;
        language.SetIndex(index);
        Window window(language);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (prepare)
            prepare(window);
        ExpectAllNamed(&window, what);
        walks[index] = Reachable(&window);
    }
    ExpectRenamed(walks[0], walks[1]);

    TInterfaceLanguage language;
    Window window(language);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (prepare)
        prepare(window);
    language.SetIndex(1);
    EXPECT_EQ(Names(Reachable(&window)), Names(walks[1])) << what << " switched to Russian";
    language.SetIndex(0);
    EXPECT_EQ(Names(Reachable(&window)), Names(walks[0])) << what << " switched back";
}

class TAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override { TMessageBoxes::StartCapture(); }
    void TearDown() override
    {
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
        TMessageBoxes::StopCapture();
        EXPECT_TRUE(test::VisibleTopLevels().empty());
    }
};

TEST_F(TAccessibilityTest, MainWindowControlsAreNamed)
{
    ExpectNamedInBothLanguages<TMainForm>("main window");
}

TEST_F(TAccessibilityTest, DecoderControlsAreNamed)
{
    ExpectNamedInBothLanguages<TFDecode>("decoder", [](TFDecode &window) {
        window.M1->setPlainText(QStringLiteral("QLV+++ A++ Mzt+"));
        window.Button1->click();
    });
}

TEST_F(TAccessibilityTest, CompareWindowControlsAreNamed)
{
    ExpectNamedInBothLanguages<TFCompare>("compare window before comparing");
    ExpectNamedInBothLanguages<TFCompare>("compare window", [](TFCompare &window) {
        window.M1->setPlainText(QStringLiteral("QLV+++ A++ B+"));
        window.M2->setPlainText(QStringLiteral("QLV+++ A+ D+"));
        window.Button1->click();
    });
}

// Every page of the wizard, each as a screen reader meets it, and after a language switch.
TEST_F(TAccessibilityTest, WizardControlsAreNamedOnEveryPage)
{
    std::vector<TReachable> walks[2][CategoryCount];
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        TInterfaceLanguage language;
        language.SetIndex(index);
        TFEncode wizard(language);
        wizard.ClearAnswerRecords();
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        for (int page = 0; page < CategoryCount; ++page) {
            wizard.ShowCategory(page);
            ExpectAllNamed(&wizard, "wizard page " + std::to_string(page + 1));
            walks[index][page] = Reachable(&wizard);
        }
    }
    for (int page = 0; page < CategoryCount; ++page) {
        SCOPED_TRACE(page);
        ExpectRenamed(walks[0][page], walks[1][page]);
    }

    TInterfaceLanguage language;
    TFEncode wizard(language);
    wizard.ClearAnswerRecords();
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    // The language cannot change while the wizard is open; each run shows its page anew.
    for (int page = 0; page < CategoryCount; ++page) {
        SCOPED_TRACE(page);
        wizard.ShowCategory(page);
        language.SetIndex(1);
        wizard.ShowCategory(page);
        EXPECT_EQ(Names(Reachable(&wizard)), Names(walks[1][page]));
        language.SetIndex(0);
        wizard.ShowCategory(page);
        EXPECT_EQ(Names(Reachable(&wizard)), Names(walks[0][page]));
    }
}

using TFutureDialogAccessibilityTest = test::TWizardTest;

// The dialog as it opens on a graded page (with the answer buttons), on the occupation page (with
// the option list) and on a page with only its switch.
TEST_F(TFutureDialogAccessibilityTest, FutureDialogControlsAreNamed)
{
    const int pages[] = {7, RealLifeCategory, LikesCategory};
    for (const int index : {0, 1}) {
        StartRun(index);
        for (const int page : pages) {
            SCOPED_TRACE(page);
            w->ShowCategory(page);
            ASSERT_FALSE(FutureAsksAge(page));
            WithFutureDialog([&](TFEncodeP &dialog) {
                Click(dialog.Chk);
                QAccessibleInterface *chk = QAccessible::queryAccessibleInterface(dialog.Chk);
                EXPECT_EQ(chk->role(), QAccessible::CheckBox);
                EXPECT_TRUE(chk->state().checked);
                EXPECT_EQ(chk->text(QAccessible::Name), dialog.Chk->text());
                ExpectAllNamed(&dialog, "future dialog, language " + std::to_string(index));
            });
        }
    }
}

using TWizardAccessibilityTest = test::TWizardTest;

// A row of a list as a screen reader reads it.
struct TRowReading {
    QString name;
    bool checkable;
    bool checked;
    bool operator==(const TRowReading &) const = default;
};

void PrintTo(const TRowReading &row, std::ostream *out)
{
    *out << ToStd(row.name) << (row.checkable ? "" : " (not checkable)")
         << (row.checked ? " checked" : "");
}

// Each row of list, read from a new interface (see Reachable).
std::vector<TRowReading> ReadRows(QListWidget *list)
{
    if (QAccessibleInterface *stale = QAccessible::queryAccessibleInterface(list))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(stale));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
    std::vector<TRowReading> rows;
    for (int k = 0; view && k < view->childCount(); ++k) {
        QAccessibleInterface *row = view->child(k);
        const QAccessible::State state = row->state();
        rows.push_back({row->text(QAccessible::Name), bool(state.checkable), bool(state.checked)});
    }
    return rows;
}

// The rows as the user sees them: each one's text, checked where its check box is.
std::vector<TRowReading> ShownRows(QListWidget *list)
{
    std::vector<TRowReading> rows;
    for (int k = 0; k < list->count(); ++k)
        rows.push_back({list->item(k)->text(), true, list->item(k)->checkState() == Qt::Checked});
    return rows;
}

// The option list's rows read as check boxes, checked or not as they are shown, after the user's
// clicks, on a page shown again, and on the occupation page with its single choice.
TEST_F(TWizardAccessibilityTest, OptionRowsReadTheirCheckedState)
{
    constexpr int Games = 5;
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        StartRun(index);
        ClickPage(Games);
        ASSERT_TRUE(w->Opt->isVisible());
        std::vector<TRowReading> unchecked = ShownRows(w->Opt);
        for (TRowReading &row : unchecked)
            row.checked = false;
        EXPECT_EQ(ReadRows(w->Opt), unchecked);

        ToggleRow(0);
        ToggleRow(2);
        std::vector<TRowReading> expected = unchecked;
        expected[0].checked = expected[2].checked = true;
        EXPECT_EQ(ShownRows(w->Opt), expected);
        EXPECT_EQ(ReadRows(w->Opt), expected);
        ToggleRow(0);
        expected[0].checked = false;
        EXPECT_EQ(ReadRows(w->Opt), expected);

        ClickPage(RealLifeCategory);
        ToggleRow(1);
        ToggleRow(3);
        const std::vector<TRowReading> occupations = ReadRows(w->Opt);
        EXPECT_EQ(occupations, ShownRows(w->Opt));
        EXPECT_EQ(std::count_if(occupations.begin(), occupations.end(),
                                [](const TRowReading &row) { return row.checked; }),
                  1);

        ClickPage(Games);
        EXPECT_EQ(ReadRows(w->Opt), expected) << "the page shown again";
    }
}

// Every row of the page list reads as checked while its page is answered and as not checked
// otherwise; the user checks it by answering, never by a click or the space bar on the row, and
// on screen it shows the tick, not a check box.
TEST_F(TWizardAccessibilityTest, PageRowsReadAsCheckedWhenAnswered)
{
    StartRun();
    const std::vector<TRowReading> rows = ReadRows(w->PageList);
    ASSERT_EQ(rows.size(), std::size_t(CategoryCount));
    for (int page = 0; page < CategoryCount; ++page) {
        EXPECT_EQ(rows[std::size_t(page)],
                  (TRowReading{w->PageList->item(page)->text(), true, false}));
    }

    Click(w->Ans[NeutralLevel]);
    ClickPage(2);
    Click(w->Opt1);
    std::vector<bool> checked;
    for (const TRowReading &row : ReadRows(w->PageList))
        checked.push_back(row.checked);
    std::vector<bool> expected(CategoryCount, false);
    expected[0] = expected[2] = true;
    EXPECT_EQ(checked, expected);
    QAccessibleInterface *answered = QAccessible::queryAccessibleInterface(w->PageList)->child(0);
    EXPECT_EQ(ToStd(answered->text(QAccessible::Description)), "answered");

    // Where a check box of the row would take a click, and the space bar on the current row.
    w->PageList->setFocus();
    for (const int page : {1, 2}) {
        SCOPED_TRACE(page);
        const QRect row = w->PageList->visualItemRect(w->PageList->item(page));
        QTest::mouseClick(w->PageList->viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + 4, row.center().y()));
        ASSERT_EQ(w->CurrentCategory, page);
        QTest::keyClick(w->PageList, Qt::Key_Space);
        EXPECT_EQ(ReadRows(w->PageList)[std::size_t(page)].checked, expected[std::size_t(page)]);
        EXPECT_EQ(w->IsAnswered(page), expected[std::size_t(page)]);
    }

    // The check states, checked or not, draw nothing of their own: the list looks as it would
    // without them.
    const QImage marked = w->PageList->grab().toImage();
    for (int page = 0; page < CategoryCount; ++page)
        w->PageList->item(page)->setData(Qt::CheckStateRole, QVariant());
    EXPECT_TRUE(w->PageList->grab().toImage() == marked) << "the rows show a check box";
}

// The answer buttons, Money and the modifier boxes read as check boxes named by their whole
// caption, checked as they are shown, on every page in both languages.
TEST_F(TWizardAccessibilityTest, CheckBoxesReadTheirCaptionAndState)
{
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        StartRun(index);
        const TCategories &categories = CategoriesOf(TLanguage(index));
        for (int page = 0; page < CategoryCount; ++page) {
            SCOPED_TRACE(page);
            ClickPage(page);
            for (int k = 0; k < LevelCount; ++k) {
                if (w->Ans[k]->isVisible() && w->Ans[k]->isEnabled()) {
                    Click(w->Ans[k]);
                    break;
                }
            }
            std::vector<std::pair<TZelCheckBox *, QString>> boxes{
                {w->Money, w->Money->text()},
                {w->Opt1, w->Opt1->text()},
                {w->Opt2, w->Opt2->text()},
                {w->Opt3, w->Opt3->text()}};
            for (int k = 0; k < LevelCount; ++k) {
                const std::string_view answer =
                    categories[std::size_t(page)].Answers[std::size_t(k)];
                boxes.emplace_back(w->Ans[k],
                                   QString::fromUtf8(answer.data(), qsizetype(answer.size())));
            }
            for (const auto &[box, caption] : boxes) {
                if (!box->isVisible())
                    continue;
                SCOPED_TRACE(ToStd(box->objectName()));
                QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(read->role(), QAccessible::CheckBox);
                EXPECT_EQ(read->text(QAccessible::Name), caption);
                EXPECT_TRUE(read->state().checkable);
                EXPECT_EQ(read->state().checked, box->isChecked());
            }
        }
        EXPECT_TRUE(std::any_of(w->Ans.begin(), w->Ans.end(), [](TZelCheckBox *b) {
            return QAccessible::queryAccessibleInterface(b)->state().checked;
        })) << "a checked answer reads as checked";
    }
}

// A screen reader's toggle action on a check box is the user's click: the wizard's handlers see it
// and the code changes as it would for a click with the mouse; on a disabled box it does nothing.
TEST_F(TWizardAccessibilityTest, ToggleActionIsAClick)
{
    const auto toggle = [](QAbstractButton *box) {
        QAccessibleActionInterface *actions =
            QAccessible::queryAccessibleInterface(box)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };
    const struct {
        const char *what;
        int page;
        std::function<QAbstractButton *(TFEncode &)> box;
    } cases[] = {
        {"an answer", 1, [](TFEncode &w) { return w.Ans[2]; }},
        {"the first answer again", 0, [](TFEncode &w) { return w.Ans[0]; }},
        {"a modifier", 3, [](TFEncode &w) { return w.Opt2; }},
        {"Money", 4, [](TFEncode &w) { return w.Money; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        ClickPage(c.page);
        const std::string before = Code();
        Click(c.box(*w));
        const std::string clicked = Code();
        const bool answered = w->IsAnswered(c.page);
        Click(c.box(*w));
        ASSERT_EQ(Code(), before);

        toggle(c.box(*w));
        EXPECT_TRUE(c.box(*w)->isChecked());
        EXPECT_EQ(Code(), clicked);
        EXPECT_EQ(w->IsAnswered(c.page), answered);
        EXPECT_EQ(PageMarked(c.page), answered);
        toggle(c.box(*w));
        EXPECT_FALSE(c.box(*w)->isChecked());
        EXPECT_EQ(Code(), before);
    }

    // A disabled box: nothing happens.
    StartRun();
    w->Opt1->setEnabled(false);
    const std::string before = Code();
    toggle(w->Opt1);
    EXPECT_FALSE(w->Opt1->isChecked());
    EXPECT_EQ(Code(), before);
    w->Opt1->setEnabled(true);

    // The future-value dialog's switch: turned on, it lets the borrowed answers be chosen.
    ClickPage(7);
    WithFutureDialog([&](TFEncodeP &dialog) {
        ASSERT_FALSE(w->Ans[0]->isEnabled());
        toggle(dialog.Chk);
        EXPECT_TRUE(dialog.Chk->isChecked());
        EXPECT_TRUE(w->Ans[0]->isEnabled());
    });
}

// The boxes the program opens with Qt's own dialogs: the about box, a question, the age input.
TEST(MessageBoxAccessibility, BoxesAreNamed)
{
    const struct {
        const char *what;
        std::function<void(int)> open;
    } boxes[] = {
        {"about box", [](int index) { ShowAboutBox(index); }},
        {"question",
         [](int index) {
             TInterfaceLanguage language;
             language.SetIndex(index);
             TMessageBoxes::Ask(language.Text(Texts::MainTitle),
                                language.Text(Texts::CloseRunText), TMessageIcon::Question,
                                TAskButtons::YesNo);
         }},
        {"age input",
         [](int index) {
             TInterfaceLanguage language;
             language.SetIndex(index);
             TMessageBoxes::AskText(language.Text(Texts::AgeTitle), language.Text(Texts::AgePrompt),
                                    language.Text(Texts::CancelCaption), QStringLiteral("30"));
         }},
    };
    for (const auto &box : boxes) {
        for (const int index : {0, 1}) {
            SCOPED_TRACE(index);
            bool walked = false;
            test::WhenModal([&](QWidget *modal) {
                walked = true;
                ExpectAllNamed(modal, box.what);
                qobject_cast<QDialog *>(modal)->reject();
            });
            box.open(index);
            EXPECT_TRUE(walked) << box.what;
        }
    }
}

} // namespace
} // namespace qlv
