#include "startup.h"

#include "application.h"
#include "controls/message_box.h"

#include <QApplication>

#include <memory>
#include <utility>

namespace qlv {

TProgramWindows::TProgramWindows()
    : MainForm(Language)
    , FEncode(Language)
    , FDecode(Language)
{
    // Each run starts from a clean wizard; the modal windows run before these handlers return.
    QObject::connect(&MainForm, &TMainForm::GenerateRequested, &FEncode,
                     [this] { FEncode.Run(TAnswerRecords{}, 0); });
    QObject::connect(&MainForm, &TMainForm::DecodeRequested, &FDecode, [this] { OpenDecoder(); });
    // The decoder closes as it asks; the run starts once its modal showing has ended.
    QObject::connect(&FDecode, &TFDecode::EditRequested, &FEncode,
                     [this](const TAnswerRecords &records, int page) {
                         m_editRequest = TEditRequest{records, page};
                     });
    QObject::connect(&MainForm, &TMainForm::CompareRequested, &MainForm,
                     [this] { FCompare().exec(); });
    FEncode.SetFutureDialogAnchor(&MainForm);
    // The error box of a handler speaks the interface language too.
    if (auto *app = qobject_cast<TApplication *>(QCoreApplication::instance()))
        app->SetInterfaceLanguage(&Language);
}

void TProgramWindows::OpenDecoder()
{
    m_editRequest.reset();
    FDecode.exec();
    while (m_editRequest) {
        const TEditRequest edit = *std::exchange(m_editRequest, std::nullopt);
        if (const std::optional<QString> code = FEncode.Run(edit.Records, edit.Page))
            FDecode.PutEditedCode(*code);
        FDecode.exec();
    }
}

TFCompare &TProgramWindows::FCompare()
{
    if (!m_compare)
        m_compare = std::make_unique<TFCompare>(Language);
    return *m_compare;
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
        ShowCurrentException(windows ? windows->Language.Language() : TLanguage::English);
    }
    return 0;
}

} // namespace qlv
