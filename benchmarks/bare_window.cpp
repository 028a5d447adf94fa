// The yardstick for start-up: a Qt program that shows one empty window and nothing else, ending as
// soon as the window has been painted, after saying "shown" on standard output. With --label the
// window holds one line of text in the program's font, so that the cost of loading a font shows.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <unistd.h>

namespace {

class TBareWindow final : public QWidget {
protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            static constexpr char Shown[] = "shown\n";
            [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, Shown, sizeof Shown - 1);
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
        return handled;
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool withLabel = argc > 1 && qstrcmp(argv[1], "--label") == 0;
    if (withLabel) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        QApplication::setFont(font);
    }
    TBareWindow window;
    if (withLabel)
        new QLabel(QStringLiteral("QLV Code 1.6"), &window);
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(143, 184); // the size of the main window
    window.show();
    return QApplication::exec();
}
