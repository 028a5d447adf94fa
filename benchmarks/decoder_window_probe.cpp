// One decode in the real decoder window, in a process of its own so that its peak memory is its own:
// the program's windows are created as at start-up, the decoder is shown, a generated text is put
// into M1, Decode is pressed, and the time until M2 holds the result and has painted it is written
// to standard output as one line of key=value pairs. It also says whether M2 holds exactly the
// description the core gives under the window's limit, and whether that stopped at the limit.
//
//     qlv_decoder_window_probe fan|junk|dense|long BYTES [en|ru]

#include "corpus.h"

#include "app/application.h"
#include "app/globals.h"
#include "app/main_form.h"
#include "app/startup.h"
#include "decoder/decoder_window.h"
#include "decoder/description.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Counts the paint events of a widget.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget *widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

long PeakMemoryKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the event loop until done() holds; false if it does not within the time allowed.
template<typename Done>
bool WaitUntil(Done done, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

int Usage()
{
    std::fprintf(stderr, "usage: qlv_decoder_window_probe fan|fanline|junk|dense|long BYTES [en|ru]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qlv::TApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return Usage();
    const std::string kind = args[1].toStdString();
    bool sizeOk = false;
    const std::size_t bytes = args[2].toULongLong(&sizeOk);
    const bool russian = args.size() > 3 && args[3] == QLatin1String("ru");
    if (!sizeOk || (kind != "fan" && kind != "fanline" && kind != "junk" && kind != "dense" && kind != "long"))
        return Usage();
    const qlv::Language language = russian ? qlv::Language::Russian : qlv::Language::English;
    std::string input;
    if (kind == "fan")
        input = qlv::bench::FanCodes(bytes);
    else if (kind == "fanline") {
        // The same codes pasted as one line, as a forum post without line breaks gives them.
        input = qlv::bench::FanCodes(bytes);
        for (char &c : input) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
    }
    else if (kind == "junk")
        input = qlv::bench::Junk(bytes);
    else if (kind == "dense")
        input = qlv::bench::DenseKeys(bytes, qlv::bench::TDenseKind::EveryKey);
    else
        input = qlv::bench::DenseKeys(bytes, qlv::bench::TDenseKind::LongestQuestion, language);

    qlv::CreateWindows();
    qlv::MainForm->show();
    if (russian) {
        // As a user's choice does: the list's row, then the switch.
        qlv::MainForm->Lng->setCurrentIndex(1);
        qlv::MainForm->LngChange();
    }
    qlv::TFDecode *decoder = qlv::FDecode;
    decoder->show();
    PaintWatch *paints = new PaintWatch(decoder->M2->viewport());
    if (!WaitUntil([&] { return paints->Count() > 0; })) {
        std::fprintf(stderr, "the decoder window was never painted\n");
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    decoder->M1->setPlainText(QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size())));
    // The box lays the pasted text out when it next handles its events.
    QCoreApplication::processEvents();
    decoder->M1->viewport()->repaint();
    const double pasteMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

    const int paintsBefore = paints->Count();
    timer.restart();
    decoder->Button1->click();
    const double decodedMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!WaitUntil([&] { return paints->Count() > paintsBefore; })) {
        std::fprintf(stderr, "M2 was not painted after Decode\n");
        return 1;
    }
    const double shownMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const long peakKiB = PeakMemoryKiB();

    // What M2 holds must be the description of the input, so the time is that of a real decode.
    std::string expected;
    qlv::CodeDescriber describer(qlv::CategoriesOf(language), qlv::OptionListsOf(language), language);
    describer.SetLimit(qlv::WindowDescriptionLimit);
    describer.Describe(qlv::JoinLines(input), expected);
    if (!expected.empty() && expected.back() == '\n')
        expected.pop_back();
    const QString shown = decoder->M2->toPlainText();
    const bool match = shown == QString::fromStdString(expected);

    std::printf("input_bytes=%zu paste_ms=%.1f decode_ms=%.1f shown_ms=%.1f peak_kib=%ld "
                "m2_chars=%lld m2_lines=%d matches=%d stopped=%d\n",
                input.size(), pasteMs, decodedMs, shownMs, peakKiB,
                static_cast<long long>(shown.size()), decoder->M2->document()->blockCount(),
                match ? 1 : 0, describer.HasStopped() ? 1 : 0);
    std::fflush(stdout);
    qlv::DestroyWindows();
    return 0;
}
