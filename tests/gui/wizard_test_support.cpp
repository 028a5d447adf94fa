#include "wizard_test_support.h"

#include "window_test_support.h"

#include "catalogue/catalogue.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "wizard/future_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <algorithm>
#include <sstream>
#include <string_view>

namespace qlv::test {

namespace {

// Reaches the view's own style option for its rows, as its delegate gets it.
struct TViewOptionAccess : QListWidget {
    using QListWidget::initViewItemOption;
};

std::vector<std::string> SplitItems(const std::string &code)
{
    std::vector<std::string> items;
    std::istringstream stream(code);
    for (std::string item; stream >> item;)
        items.push_back(item);
    return items;
}

} // namespace

void TWizardTest::SetUp()
{
    TMessageBoxes::StartCapture();
    m_wizard = std::make_unique<TFEncode>(language);
    w = m_wizard.get();
}

void TWizardTest::TearDown()
{
    EXPECT_EQ(FutureDialog(), nullptr) << "a future-value dialog outlived its run";
    m_wizard.reset();
    w = nullptr;
    EXPECT_TRUE(VisibleTopLevels().empty());
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty()) << "a message was shown that no test looked at";
    TMessageBoxes::StopCapture();
    QGuiApplication::clipboard()->clear();
}

void TWizardTest::StartRun(int languageIndex)
{
    language.SetIndex(languageIndex);
    ASSERT_EQ(language.Index(), languageIndex);
    w->ClearAnswerRecords();
    w->ShowCategory(0);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

void TWizardTest::Click(QAbstractButton *button)
{
    if (!button->isVisible()) {
        ADD_FAILURE() << ToStd(button->objectName()) << " is not visible";
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

int TWizardTest::RowOf(const char *code) const
{
    const std::optional<int> list = OptionListOf(w->CurrentCategory);
    if (!list)
        return -1;
    const TOptionList &options = w->OptionLists()[*list];
    for (int k = 0; k < OptionCount(options); ++k) {
        if (options[k].Code == std::string_view(code))
            return k;
    }
    return -1;
}

bool TWizardTest::RowChecked(const char *code) const
{
    const int row = RowOf(code);
    return row >= 0 && row < w->Opt->count() && w->Opt->item(row)->checkState() == Qt::Checked;
}

void TWizardTest::ToggleOption(const char *code)
{
    const int row = RowOf(code);
    if (row < 0)
        ADD_FAILURE() << "no option " << code << " on this page";
    else
        ToggleRow(row);
}

void TWizardTest::ToggleRow(int row)
{
    QListWidget *list = w->Opt;
    if (row >= list->count() || !list->isVisible()) {
        ADD_FAILURE() << "no visible row " << row;
        return;
    }
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QStyleOptionViewItem option;
    (list->*&TViewOptionAccess::initViewItemOption)(&option);
    option.rect = list->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = item->checkState();
    option.text = item->text();
    const QRect check =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    const Qt::CheckState before = item->checkState();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, check.center());
    if (list->isEnabled() && item->checkState() == before && list->item(row) == item)
        ADD_FAILURE() << "the click did not reach the check box of row " << row;
}

std::string TWizardTest::Code() const
{
    return ToStd(w->Edit1->text());
}

std::string TWizardTest::Item() const
{
    const std::vector<std::string> items = SplitItems(Code());
    if (items.size() != std::size_t(CategoryCount))
        return "(code of " + std::to_string(items.size()) + " items)";
    return items[std::size_t(w->CurrentCategory)];
}

void TWizardTest::GoTo(int category)
{
    while (w->CurrentCategory < category) {
        const int before = w->CurrentCategory;
        if (!w->IsAnswered(before)) {
            if (w->Ans[NeutralLevel]->isVisible())
                Click(w->Ans[NeutralLevel]);
            else
                ToggleRow(0);
        }
        Click(w->BNext);
        if (w->CurrentCategory != before + 1) {
            ADD_FAILURE() << "Next did not leave page " << before;
            return;
        }
    }
    while (w->CurrentCategory > category) {
        const int before = w->CurrentCategory;
        Click(w->BBack);
        if (w->CurrentCategory != before - 1) {
            ADD_FAILURE() << "Back did not leave page " << before;
            return;
        }
    }
}

void TWizardTest::ClickPage(int page)
{
    QListWidget *list = w->PageList;
    QListWidgetItem *row = list->item(page);
    if (!row || !list->isVisible()) {
        ADD_FAILURE() << "no visible row for page " << page + 1;
        return;
    }
    const QRect rect = list->visualItemRect(row);
    if (!list->viewport()->rect().contains(rect)) {
        ADD_FAILURE() << "the row of page " << page + 1 << " is not wholly in view";
        return;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

bool TWizardTest::PageMarked(int page) const
{
    const QListWidgetItem *row = w->PageList->item(page);
    if (!row)
        return false;
    const QImage mark = row->icon().pixmap(w->PageList->iconSize()).toImage();
    bool ticked = false;
    for (int y = 0; y < mark.height() && !ticked; ++y) {
        for (int x = 0; x < mark.width() && !ticked; ++x)
            ticked = qAlpha(mark.pixel(x, y)) != 0;
    }
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w->PageList);
    QAccessibleInterface *cell = list ? list->child(page) : nullptr;
    const bool checked = cell && cell->state().checked;
    EXPECT_EQ(ticked, checked) << "page " << page + 1
                               << ": the tick and what a screen reader is told differ";
    return ticked;
}

void TWizardTest::WithFutureDialog(const std::function<void(TFEncodeP &)> &fn)
{
    bool opened = false;
    WhenModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<TFEncodeP *>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal window is " << ToStd(modal->objectName());
            modal->close();
            return;
        }
        opened = true;
        EXPECT_EQ(FutureDialog(), dialog);
        const QPointer<TFEncodeP> still(dialog);
        fn(*dialog);
        if (still && still->isVisible())
            QTest::mouseClick(dialog->BClose, Qt::LeftButton);
    });
    Click(w->Future);
    EXPECT_TRUE(opened) << "Future opened no dialog";
}

TFEncodeP *TWizardTest::FutureDialog() const
{
    return w ? w->findChild<TFEncodeP *>() : nullptr;
}

std::vector<QWidget *> TabChain(QWidget *first, QWidget *last)
{
    std::vector<QWidget *> chain;
    QWidget *widget = first;
    for (int guard = 0; widget && guard < 200; ++guard) {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.push_back(widget);
        if (widget == last)
            break;
        widget = widget->nextInFocusChain();
        if (widget == first)
            break;
    }
    return chain;
}

std::vector<QWidget *> WizardTabOrder(const TFEncode &w)
{
    return {w.PageList, w.Opt,    w.Money,  w.Future, w.Ans[0], w.Ans[1], w.Ans[2],
            w.Ans[3],   w.Ans[4], w.Ans[5], w.Ans[6], w.Opt1,   w.Opt2,   w.Opt3,
            w.BClose,   w.BBack,  w.BNext,  w.BDone,  w.Edit1};
}

} // namespace qlv::test
