#include "application.h"

#include "controls/dialog_font.h"
#include "controls/message_box.h"
#include "shell/interface_language.h"

#include <QIcon>

#include <exception>

// Outside any namespace, as Q_INIT_RESOURCE requires: the icon lives in this static library.
static void InitResources()
{
    Q_INIT_RESOURCE(qlvcode);
}

namespace qlv {

namespace {

// What QApplication sees as the command line, for the program's whole run (it keeps a reference).
int argumentCount = 1;
char programName[] = "qlvcode";
char *commandLine[] = {programName, nullptr};

} // namespace

TApplication::TApplication()
    : QApplication(argumentCount, commandLine)
{
    InitResources();
    setApplicationName(QStringLiteral("qlvcode"));
    setApplicationVersion(QStringLiteral(QLV_VERSION));
    // Deliberately no application display name: on xcb and Wayland Qt appends it to every window
    // title ("Decode — QLV Code 1.6"), and the windows must carry their titles exactly. The task bar
    // takes the program's name from the desktop file, which the window class "qlvcode" selects.
    setDesktopFileName(QStringLiteral("org.qlvcode.QLVCode"));
    setStyle(QStringLiteral("Fusion"));
    setFont(DialogFont());
    setWindowIcon(QIcon(QStringLiteral(":/qlvcode/qlvcode.png")));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException(m_language ? m_language->Language() : TLanguage::English);
    }
    return false;
}

void TApplication::SetInterfaceLanguage(TInterfaceLanguage *language)
{
    m_language = language;
}

} // namespace qlv
