#include "startup.h"

#include "controls/message_box.h"

#include <QApplication>

#include <memory>

namespace qlv {

TProgramWindows::TProgramWindows()
    : MainForm(Language)
    , FEncode(Language)
    , FDecode(Language)
    , FCompare(Language)
{
    // Each run starts from a clean wizard; the modal windows run before these handlers return.
    QObject::connect(&MainForm, &TMainForm::GenerateRequested, &FEncode,
                     [this] { FEncode.Run(TAnswerRecords{}, 0); });
    QObject::connect(&MainForm, &TMainForm::DecodeRequested, &FDecode, &QDialog::exec);
    QObject::connect(&MainForm, &TMainForm::CompareRequested, &FCompare, &QDialog::exec);
    QObject::connect(&FDecode, &TFDecode::EditRequested, &FEncode, &TFEncode::Run);
    FEncode.SetFutureDialogAnchor(&MainForm);
}

int RunProgram(const std::function<void(TProgramWindows &)> &started)
{
    // Destroyed after an error box, as the program ends.
    std::unique_ptr<TProgramWindows> windows;
    try {
        windows = std::make_unique<TProgramWindows>();
        if (started)
            started(*windows);
        // The main window is a dialog: closing it (Close, Escape, the close box) finishes it, and
        // that ends the run even if some other top-level window were still open.
        QObject::connect(&windows->MainForm, &QDialog::finished, qApp, &QCoreApplication::quit);
        windows->MainForm.show();
        QApplication::exec();
    } catch (...) {
        ShowCurrentException();
    }
    return 0;
}

} // namespace qlv
