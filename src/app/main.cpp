#include "application.h"
#include "startup.h"
#include "standard_streams.h"

#include <QByteArray>
#include <QMessageLogger>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

// A message of the toolkit's start, held back until it is known whether the start succeeds.
struct THeldMessage {
    QtMsgType Type;
    QByteArray Category;
    QString Text;
};

std::vector<THeldMessage> heldMessages;

// Without a display the toolkit ends the program with several lines of its own and an abort;
// one line of ours says what to do instead.
void HoldStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        static constexpr char Message[] =
            "qlvcode: no display found; start it from a desktop session\n";
        [[maybe_unused]] const ssize_t written =
            ::write(STDERR_FILENO, Message, sizeof Message - 1);
        // The application object is half built: nothing may be destroyed on the way out.
        std::_Exit(1);
    }
    heldMessages.push_back({type, QByteArray(context.category), text});
}

// The held messages of a start that succeeded, passed on as if they had never been held.
void ReleaseStartMessages()
{
    qInstallMessageHandler(nullptr);
    for (const THeldMessage &message : heldMessages) {
        const QMessageLogger logger(nullptr, 0, nullptr, message.Category.constData());
        const QByteArray text = message.Text.toUtf8(); // "%s" takes UTF-8
        switch (message.Type) {
        case QtDebugMsg: logger.debug("%s", text.constData()); break;
        case QtInfoMsg: logger.info("%s", text.constData()); break;
        case QtWarningMsg: logger.warning("%s", text.constData()); break;
        case QtCriticalMsg:
        case QtFatalMsg: logger.critical("%s", text.constData()); break;
        }
    }
    heldMessages.clear();
}

} // namespace

// The program takes no arguments: see TApplication.
int main()
{
    qlv::ReopenClosedStandardStreams();
    qInstallMessageHandler(HoldStartMessage);
    qlv::TApplication app;
    ReleaseStartMessages();
    return qlv::RunProgram();
}
