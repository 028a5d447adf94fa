#pragma once
// Helpers for tests that drive the program's windows: modal windows answered from a timer, and the
// captions that each window takes from the interface language.

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qlv {

class TFCompare;
class TFDecode;
class TFEncode;
class TMainForm;

namespace test {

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

// The captions of the language switch as a window shows them now, in the switch's order: the main
// window's seven (Compare last), the wizard's ten, the decoder's four, the compare window's five.
std::vector<QString> Captions(const TMainForm &window);
std::vector<QString> Captions(const TFEncode &window);
std::vector<QString> Captions(const TFDecode &window);
std::vector<QString> Captions(const TFCompare &window);

// The same captions as they must read in English (0) and Russian (1), of one window or of all
// four.
enum class TCaptionsOf { MainForm, Wizard, Decoder, Compare, All };
std::vector<QString> ExpectedCaptions(int languageIndex, TCaptionsOf window = TCaptionsOf::All);

// Selects a row of the main window's language list as the user does: arrow keys while the list has
// the focus ("keys"), or a mouse click on the row in the opened list ("mouse").
void ChooseLanguageByKeys(TMainForm &window, int row);
void ChooseLanguageByMouse(TMainForm &window, int row);

// The top-level widgets that are visible now, by object name (or class name when unnamed).
std::vector<std::string> VisibleTopLevels();

// Whether a push button's caption stands whole, on one line, in the room its style gives it.
testing::AssertionResult CaptionFits(const QPushButton &button);

std::string ToStd(const QString &text);

} // namespace test
} // namespace qlv
