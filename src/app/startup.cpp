#include "app/startup.h"

#include "app/application.h"
#include "app/globals.h"
#include "app/main_form.h"
#include "decoder/decoder_window.h"
#include "encoder/wizard.h"

#include <stdexcept>

namespace qlv {

void CreateWindows()
{
    if (MainForm || FEncode || FDecode)
        throw std::logic_error("The program's windows already exist.");
    // Each window sets its reference as its construction starts (the decoder's construction
    // reaches its own controls through FDecode), so a construction that throws leaves a reference
    // to a window that no longer exists.
    TMainForm *mainForm = nullptr;
    TFEncode *wizard = nullptr;
    TFDecode *decoder = nullptr;
    try {
        mainForm = new TMainForm;
        wizard = new TFEncode;
        decoder = new TFDecode;
    } catch (...) {
        if (MainForm != mainForm)
            MainForm = nullptr;
        if (FEncode != wizard)
            FEncode = nullptr;
        if (FDecode != decoder)
            FDecode = nullptr;
        DestroyWindows();
        throw;
    }
}

void DestroyWindows()
{
    delete FDecode;
    FDecode = nullptr;
    delete FEncode;
    FEncode = nullptr;
    delete MainForm;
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
