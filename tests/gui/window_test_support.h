#pragma once
// Helpers for tests that drive the program's windows: modal windows answered from a timer, and the
// texts the language switch puts on the three windows.

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qlv::test {

// The running program: the three windows created as at start-up, message boxes captured, and the
// main window on screen. No window may outlive a test.
class TRunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs fn on the next modal widget that appears (checked every 10 ms), or on expected once it is
// the active modal widget; fails the test if none appears within timeoutMs. Call it before the
// code that opens the modal widget.
void WhenModal(std::function<void(QWidget *)> fn, int timeoutMs = 5000,
               QWidget *expected = nullptr);

// While it lives, any modal widget that opens is a failure: it is reported and closed, so the test
// goes on instead of waiting for a user.
class TNoModalExpected final {
public:
    TNoModalExpected();
    ~TNoModalExpected();
    TNoModalExpected(const TNoModalExpected &) = delete;
    TNoModalExpected &operator=(const TNoModalExpected &) = delete;

private:
    QObject *m_watch;
};

// The 20 captions of the language switch as the windows show them now, in the switch's order.
std::vector<QString> InterfaceCaptions();

// The same captions as they must read in English (0) and Russian (1).
const std::vector<QString> &ExpectedCaptions(int languageIndex);

// Selects a row of MainForm's language list as the user does: arrow keys while the list has the
// focus ("keys"), or a mouse click on the row in the opened list ("mouse").
void ChooseLanguageByKeys(int row);
void ChooseLanguageByMouse(int row);

// The top-level widgets that are visible now, by object name (or class name when unnamed).
std::vector<std::string> VisibleTopLevels();

std::string ToStd(const QString &text);

} // namespace qlv::test
