#pragma once
// A wizard run for tests: the wizard alone with an interface language, message boxes captured, and
// the user's clicks on answer buttons, option rows and the future-value dialog.

#include "shell/interface_language.h"
#include "wizard/wizard.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

class QAbstractButton;
class QListWidget;

namespace qlv {

class TFEncodeP;

namespace test {

class TWizardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the interface language, then starts a run as Generate does, except that the wizard is
    // shown without a modal loop of its own.
    void StartRun(int languageIndex = 0);

    // A user click in the middle of a control; fails when the user could not see it.
    static void Click(QAbstractButton *button);
    // The user clicks the check box of the row whose option has this code on the current page.
    void ToggleOption(const char *code);
    void ToggleRow(int row);
    int RowOf(const char *code) const;
    bool RowChecked(const char *code) const;
    // The current page's item of the code in Edit1.
    std::string Item() const;
    std::string Code() const;
    // Shows page i the way the user gets there: Next or Back, one page at a time.
    void GoTo(int category);
    // A mouse click on the row of page (0 to 21) in the page list; fails when it cannot be seen.
    void ClickPage(int page);
    // Whether the page list marks page as answered, by its tick; a screen reader must be told the
    // same (the row checked), or the test fails.
    bool PageMarked(int page) const;
    // Opens the future-value dialog with the Future button and runs fn while it is open; closes it
    // with its close button afterwards unless fn did.
    void WithFutureDialog(const std::function<void(TFEncodeP &)> &fn);
    // The future-value dialog while it exists.
    TFEncodeP *FutureDialog() const;

    TInterfaceLanguage language;
    TFEncode *w = nullptr;

private:
    std::unique_ptr<TFEncode> m_wizard;
};

// Focusable controls of window, following its tab chain from first, as far as last.
std::vector<QWidget *> TabChain(QWidget *first, QWidget *last);

// The wizard's tab order: the page list, the page's controls, Done after Next, Edit1.
std::vector<QWidget *> WizardTabOrder(const TFEncode &w);

} // namespace test
} // namespace qlv
