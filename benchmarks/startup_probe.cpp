// The program's own start-up, ending the run as soon as the main window has been painted: the
// benchmark times from starting this process to the line "shown" on standard output.

#include "application.h"
#include "startup.h"

#include <QEvent>

#include <unistd.h>

namespace {

// On the main window's first paint: says so, then closes the window as the user would, which ends
// the program's run.
class TShownReporter final : public QObject {
public:
    explicit TShownReporter(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            static constexpr char Shown[] = "shown\n";
            [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, Shown, sizeof Shown - 1);
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    bool m_reported = false;
};

} // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qlv::TApplication app;
    return qlv::RunProgram(
        [](qlv::TProgramWindows &windows) { new TShownReporter(&windows.MainForm); });
}
