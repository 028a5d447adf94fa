#include "startup.h"

#include "application.h"
#include "controls/message_box.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "decoder/decoder_window.h"
#include "wizard/wizard.h"

#include <memory>
#include <stdexcept>

namespace qlv {

namespace {

// The owners of the three windows; MainForm, FEncode and FDecode only refer to them.
std::unique_ptr<TMainForm> OwnedMainForm;
std::unique_ptr<TFEncode> OwnedWizard;
std::unique_ptr<TFDecode> OwnedDecoder;

} // namespace

void CreateWindows()
{
    if (MainForm || FEncode || FDecode || OwnedMainForm || OwnedWizard || OwnedDecoder)
        throw std::logic_error("The program's windows already exist.");
    try {
        OwnedMainForm = std::make_unique<TMainForm>();
        OwnedWizard = std::make_unique<TFEncode>();
        OwnedDecoder = std::make_unique<TFDecode>();
    } catch (...) {
        // Each window sets its reference as its construction starts (the decoder's construction
        // reaches its own controls through FDecode), so a construction that throws leaves a
        // reference to a window that no longer exists.
        if (MainForm != OwnedMainForm.get())
            MainForm = nullptr;
        if (FEncode != OwnedWizard.get())
            FEncode = nullptr;
        if (FDecode != OwnedDecoder.get())
            FDecode = nullptr;
        DestroyWindows();
        throw;
    }
}

void DestroyWindows()
{
    // In the reverse order of their creation: the decoder's construction used the other two.
    OwnedDecoder.reset();
    FDecode = nullptr;
    OwnedWizard.reset();
    FEncode = nullptr;
    OwnedMainForm.reset();
    MainForm = nullptr;
}

int RunProgram(const std::function<void()> &createWindows)
{
    try {
        createWindows();
        // The main window is a dialog: closing it (Close, Escape, the close box) finishes it, and
        // that ends the run even if some other top-level window were still open.
        QObject::connect(MainForm, &QDialog::finished, qApp, &QCoreApplication::quit);
        MainForm->show();
        QApplication::exec();
    } catch (...) {
        ShowCurrentException();
    }
    DestroyWindows();
    return 0;
}

} // namespace qlv
