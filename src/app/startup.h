#pragma once
// Start-up: the one place that creates the program's windows and connects them.

#include "compare/compare_window.h"
#include "decoder/decoder_window.h"
#include "shell/interface_language.h"
#include "shell/main_form.h"
#include "wizard/wizard.h"

#include <functional>
#include <memory>
#include <optional>

namespace qlv {

// The program's interface language and its four long-lived windows, the main window, the wizard and
// the decoder created in this order, hidden, and connected; the compare window is made when it is
// first asked for, and lives from then on: Generate, Decode and Compare on the main window open the
// wizard from a clean start and the decoder and the compare window as they were left, and the
// decoder's Edit in wizard opens a wizard run with the code's answers, which ends back in the
// decoder. Nothing is shown. If a construction throws, what was made so far is destroyed again.
class TProgramWindows final {
public:
    TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

    // The decoder, shown modally until it is closed. A wizard run it asks for runs once it has
    // closed, and the decoder opens again when the run ends: with the run's code in place of the
    // one edited after Done, as it was after Close.
    void OpenDecoder();

    // The compare window, made on first use: few runs compare, and every start-up would pay for it.
    TFCompare &FCompare();

    TInterfaceLanguage Language;
    TMainForm MainForm;
    TFEncode FEncode;
    TFDecode FDecode;

private:
    struct TEditRequest {
        TAnswerRecords Records;
        int Page = 0;
    };
    std::optional<TEditRequest> m_editRequest;
    std::unique_ptr<TFCompare> m_compare;
};

// The program after the application object exists: creates the windows, runs started on them (if
// given), shows the main window and runs the event loop until the main window has closed. An error
// while the windows are created or in started is shown in the error box and ends the run. Always
// returns 0, the exit status.
int RunProgram(const std::function<void(TProgramWindows &)> &started = {});

} // namespace qlv
