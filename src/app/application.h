#pragma once
// The application object: the program's identity and look, and the error box for anything that
// escapes an event handler.

#include <QApplication>
#include <QPointer>

namespace qlv {

class TInterfaceLanguage;

class TApplication final : public QApplication {
    Q_OBJECT

public:
    // Sets the program's identity (name, version, desktop file), the Fusion style, the dialog font
    // and the icon. The program takes no arguments and Qt is given none, so that its own options
    // (-platform, -style, -stylesheet, -reverse ...) have no effect; the environment works as usual
    // (QT_QPA_PLATFORM and the like).
    TApplication();

    // Delivers the event; an exception that a handler lets out is shown in an error box and the
    // event counts as not handled, so the program goes on.
    bool notify(QObject *receiver, QEvent *event) override;

    // The error box speaks language's language while it exists, English otherwise.
    void SetInterfaceLanguage(TInterfaceLanguage *language);

private:
    QPointer<TInterfaceLanguage> m_language;
};

} // namespace qlv
