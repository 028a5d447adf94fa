// One decode in the real decoder window, in a process of its own so that its peak memory is its own:
// the program's windows are created as at start-up, the decoder is shown, a generated text is put
// into M1, Decode is pressed, and the time until M2 holds the result and has painted it is written
// to standard output as one line of key=value pairs. It also says whether M2 holds exactly the
// description the core gives under the window's limit, and whether that stopped at the limit.
//
//     qlv_decoder_window_probe fan|fanline|unbroken|junk|dense|long BYTES [en|ru]
//     qlv_decoder_window_probe unknown|levels|occupation|age BYTES [en|ru]
//
// The second form decodes one item that goes on to the end of the text (corpus.h, OneLongItem).
//
// With "paste" first it measures instead how the window answers a paste into M1 of a text that is
// one unbroken line, many short lines or a mix of both: the time from Ctrl+V until M1 has painted
// the text, the time of each typed key until M1 has painted it (at the end and in the middle of
// the text), the time until Escape has closed the window, and the processor time the program takes
// in two idle seconds after all that.
//
//     qlv_decoder_window_probe paste unbroken|lines|mix BYTES [en|ru]
//
// With "live" first it measures the decoding as the fan types, with a pause of nothing: the time
// from putting a generated text into M1 (cut to as much as is decoded so, less room for the keys)
// until M2 shows its description, and from each key typed at the end of the text and in its
// middle until M2 has followed it. It also says whether M2 then holds the description of what M1
// holds.
//
//     qlv_decoder_window_probe live fan|fanline|unbroken|junk|dense|long BYTES [en|ru]

#include "corpus.h"

#include "application.h"
#include "decoder/decoder_window.h"
#include "description/description.h"
#include "startup.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the paint events of a widget.
class TPaintWatch final : public QObject {
public:
    explicit TPaintWatch(QWidget *widget)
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

double CpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: qlv_decoder_window_probe fan|fanline|unbroken|junk|dense|long BYTES [en|ru]\n"
                 "       qlv_decoder_window_probe unknown|levels|occupation|age BYTES [en|ru]\n"
                 "       qlv_decoder_window_probe paste unbroken|lines|mix BYTES [en|ru]\n"
                 "       qlv_decoder_window_probe live fan|fanline|unbroken|junk|dense|long BYTES "
                 "[en|ru]\n");
    return 2;
}

// Exactly size bytes of fans' codes with every space and line break taken out: one line that a
// text box cannot wrap at a word.
std::string UnbrokenCodes(std::size_t size)
{
    std::string codes = qlv::bench::FanCodes(size + size / 2);
    codes.erase(std::remove_if(codes.begin(), codes.end(),
                               [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }),
                codes.end());
    codes.resize(std::min(codes.size(), size));
    while (!codes.empty() && (static_cast<unsigned char>(codes.back()) & 0xC0) == 0x80)
        codes.pop_back(); // no character cut in two at the end
    if (!codes.empty() && static_cast<unsigned char>(codes.back()) >= 0xC0)
        codes.pop_back();
    return codes;
}

// Fans' codes in which runs of 64 lines alternate with runs of 2000 lines joined without a break
// (about 100 KiB each), the breaks cycling through LF, CR LF, CR and U+2028.
std::string MixedCodes(std::size_t size)
{
    const std::string codes = qlv::bench::FanCodes(size);
    const char *const breaks[] = {"\n", "\r\n", "\r", "\xE2\x80\xA8"};
    std::string out;
    out.reserve(size + size / 8);
    std::size_t line = 0;
    for (std::size_t pos = 0; pos < codes.size();) {
        std::size_t end = codes.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = codes.size();
        out.append(codes, pos, end - pos);
        pos = end;
        while (pos < codes.size() && (codes[pos] == '\r' || codes[pos] == '\n'))
            ++pos;
        const bool joined = line % 2064 >= 64;
        if (!joined)
            out += breaks[(line / 64) % 4];
        ++line;
    }
    return out;
}

void SendKey(QWidget *to, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

// The time until the box has handled what was sent and painted itself again.
double Settle(QWidget *box, const QElapsedTimer &since)
{
    QCoreApplication::processEvents();
    box->repaint();
    return static_cast<double>(since.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string DecodeInput(const std::string &kind, std::size_t bytes, qlv::TLanguage language)
{
    if (kind == "fan")
        return qlv::bench::FanCodes(bytes);
    if (kind == "fanline") {
        // The same codes pasted as one line, as a forum post without line breaks gives them.
        std::string input = qlv::bench::FanCodes(bytes);
        for (char &c : input) {
            if (c == '\n' || c == '\r')
                c = ' ';
        }
        return input;
    }
    if (kind == "unbroken")
        return UnbrokenCodes(bytes);
    if (kind == "junk")
        return qlv::bench::Junk(bytes);
    if (kind == "dense")
        return qlv::bench::DenseKeys(bytes, qlv::bench::TDenseKind::EveryKey);
    using qlv::bench::TLongItemKind;
    if (kind == "unknown")
        return qlv::bench::OneLongItem(bytes, TLongItemKind::UnknownOptions);
    if (kind == "levels")
        return qlv::bench::OneLongItem(bytes, TLongItemKind::Levels);
    if (kind == "occupation")
        return qlv::bench::OneLongItem(bytes, TLongItemKind::Occupation);
    if (kind == "age")
        return qlv::bench::OneLongItem(bytes, TLongItemKind::AgeDigits);
    return qlv::bench::DenseKeys(bytes, qlv::bench::TDenseKind::LongestQuestion, language);
}

int Paste(qlv::TFDecode *decoder, const std::string &kind, std::size_t bytes)
{
    std::string input;
    if (kind == "unbroken")
        input = UnbrokenCodes(bytes);
    else if (kind == "lines")
        input = qlv::bench::FanCodes(bytes);
    else if (kind == "mix")
        input = MixedCodes(bytes);
    else
        return Usage();
    const QString text = QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()));
    QApplication::clipboard()->setText(text);
    qlv::TCodeInputBox *box = decoder->M1;
    box->setFocus();

    QElapsedTimer timer;
    timer.start();
    SendKey(box, Qt::Key_V, Qt::ControlModifier);
    const double pasteMs = Settle(box->viewport(), timer);
    if (box->LogicalText().size() != text.size() && kind == "unbroken") {
        std::fprintf(stderr, "the paste did not arrive whole\n");
        return 1;
    }

    // Keys at the end, where the paste leaves the cursor, then in the middle of the text.
    std::vector<double> keyMs;
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(box->document()->characterCount() / 2);
            box->setTextCursor(cursor);
        }
        for (int i = 0; i < 20; ++i) {
            timer.restart();
            if (i % 4 == 3)
                SendKey(box, Qt::Key_Backspace, Qt::NoModifier);
            else
                SendKey(box, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
            keyMs.push_back(Settle(box->viewport(), timer));
        }
    }

    // The first mapping after a change builds the box's table of block starts; later ones look up.
    timer.restart();
    const qlv::TLogicalPosition middle =
        box->LogicalPosition(box->document()->characterCount() / 2, qlv::TOffsetUnit::CodePoints);
    const double firstMapMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const int back = box->DocumentPosition(middle, qlv::TOffsetUnit::CodePoints);
    const double nextMapUs = static_cast<double>(timer.nsecsElapsed()) / 1e3;
    // The end of a display block and the start of the next are one place; the start comes back.
    const int asked = box->document()->characterCount() / 2;
    if (back != asked
        && !(back == asked + 1
             && qlv::TCodeInputBox::ContinuesLine(box->document()->findBlock(back)))) {
        std::fprintf(stderr, "the position did not map back\n");
        return 1;
    }
    const int blocks = box->document()->blockCount();
    const qsizetype lines = box->LogicalLineCount();
    // Idle: nothing may run in the background once the box has settled.
    QEventLoop idle;
    const double cpuBefore = CpuMilliseconds();
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    const double idleCpuMs = CpuMilliseconds() - cpuBefore;

    timer.restart();
    SendKey(box, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::processEvents();
    const double escapeMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const bool closed = !decoder->isVisible();

    std::printf("input_bytes=%zu paste_ms=%.1f key_median_ms=%.2f key_max_ms=%.2f escape_ms=%.1f "
                "closed=%d idle_cpu_ms=%.1f peak_kib=%ld blocks=%d lines=%lld first_map_ms=%.2f "
                "next_map_us=%.1f\n",
                input.size(), pasteMs, Median(keyMs), *std::max_element(keyMs.begin(), keyMs.end()),
                escapeMs, closed ? 1 : 0, idleCpuMs, PeakMemoryKiB(), blocks,
                static_cast<long long>(lines), firstMapMs, nextMapUs);
    std::fflush(stdout);
    return closed ? 0 : 1;
}

// What M2 must show for text: the core's description under the window's limit.
std::string WindowDescription(const std::string &text, qlv::TLanguage language,
                              bool *stopped = nullptr)
{
    std::string expected;
    qlv::TCodeDescriber describer(qlv::CategoriesOf(language), qlv::OptionListsOf(language), language);
    describer.SetLimit(qlv::WindowDescriptionLimit);
    describer.Describe(qlv::JoinLines(text), expected);
    if (!expected.empty() && expected.back() == '\n')
        expected.pop_back();
    if (stopped)
        *stopped = describer.HasStopped();
    return expected;
}

// Runs the event loop until the change waiting for its pause has been decoded, then paints M2.
double UntilDecoded(qlv::TFDecode *decoder, const QElapsedTimer &since)
{
    while (decoder->IsDecodePending())
        QCoreApplication::processEvents();
    return Settle(decoder->M2->viewport(), since);
}

// The most of input that M1 holds in at most bytes bytes of UTF-8 (as the decoder counts them:
// a line break one byte, a byte that is not UTF-8 the three of U+FFFD).
QString FitToBytes(const std::string &input, std::size_t bytes)
{
    QString text = QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::size_t size = static_cast<std::size_t>(text.toUtf8().size());
    while (size > bytes && !text.isEmpty()) {
        const qsizetype last = text.size() - (text.back().isLowSurrogate() ? 2 : 1);
        size -= static_cast<std::size_t>(text.sliced(last).toUtf8().size());
        text.truncate(last);
    }
    return text;
}

int Live(qlv::TFDecode *decoder, const std::string &input, std::size_t bytes,
         qlv::TLanguage language)
{
    decoder->SetDecodePause(std::chrono::milliseconds(0));
    qlv::TCodeInputBox *box = decoder->M1;
    box->setFocus();
    // Room for the keys below, which add a byte each but the Backspaces.
    const QString text = FitToBytes(input, std::min(bytes, qlv::TFDecode::LiveDecodeLimit) - 12);
    QElapsedTimer timer;
    timer.start();
    box->setPlainText(text);
    const double firstMs = UntilDecoded(decoder, timer);
    if (!decoder->LongTextNotice->isHidden()) {
        std::fprintf(stderr, "the text is too long to be decoded as it is typed\n");
        return 1;
    }

    // Keys at the end, where a fan goes on typing, then in the middle of the text.
    std::vector<double> endMs, middleMs;
    for (std::vector<double> *keyMs : {&endMs, &middleMs}) {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(keyMs == &endMs ? box->document()->characterCount() - 1
                                           : box->document()->characterCount() / 2);
        box->setTextCursor(cursor);
        for (int i = 0; i < 10; ++i) {
            timer.restart();
            if (i % 4 == 3)
                SendKey(box, Qt::Key_Backspace, Qt::NoModifier);
            else
                SendKey(box, Qt::Key_M, Qt::NoModifier, QStringLiteral("M"));
            keyMs->push_back(UntilDecoded(decoder, timer));
        }
    }
    const bool match = decoder->M2->toPlainText()
        == QString::fromStdString(WindowDescription(box->LogicalText().toStdString(), language));

    std::printf("text_bytes=%lld first_ms=%.1f end_key_median_ms=%.1f end_key_max_ms=%.1f "
                "middle_key_median_ms=%.1f middle_key_max_ms=%.1f peak_kib=%ld m2_lines=%zu "
                "matches=%d\n",
                static_cast<long long>(text.toUtf8().size()), firstMs, Median(endMs), *std::max_element(endMs.begin(), endMs.end()),
                Median(middleMs), *std::max_element(middleMs.begin(), middleMs.end()),
                PeakMemoryKiB(), decoder->M2->LineCount(), match ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qlv::TApplication app;

    // The program's application object takes no command line, so the probe reads its own.
    QStringList args;
    for (int k = 0; k < argc; ++k)
        args << QString::fromLocal8Bit(argv[k]);
    const bool paste = args.size() > 1 && args[1] == QLatin1String("paste");
    const bool live = args.size() > 1 && args[1] == QLatin1String("live");
    if (paste || live)
        args.removeAt(1);
    if (args.size() < 3)
        return Usage();
    const std::string kind = args[1].toStdString();
    bool sizeOk = false;
    const std::size_t bytes = args[2].toULongLong(&sizeOk);
    const bool russian = args.size() > 3 && args[3] == QLatin1String("ru");
    if (!sizeOk)
        return Usage();
    const char *const kinds[] = {"fan",  "fanline", "unbroken", "junk",      "dense",
                                 "long", "unknown", "levels",   "occupation", "age"};
    if (!paste && std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds))
        return Usage();
    const qlv::TLanguage language = russian ? qlv::TLanguage::Russian : qlv::TLanguage::English;
    const std::string input = paste ? std::string() : DecodeInput(kind, bytes, language);

    const auto windows = std::make_unique<qlv::TProgramWindows>();
    windows->MainForm.show();
    if (russian) {
        // As a user's choice does: the list's row, then the switch.
        windows->MainForm.Lng->setCurrentIndex(1);
        windows->MainForm.LngChange();
    }
    qlv::TFDecode *decoder = &windows->FDecode;
    decoder->show();
    TPaintWatch *paints = new TPaintWatch(decoder->M2->viewport());
    if (!WaitUntil([&] { return paints->Count() > 0; })) {
        std::fprintf(stderr, "the decoder window was never painted\n");
        return 1;
    }
    if (paste)
        return Paste(decoder, kind, bytes);
    if (live)
        return Live(decoder, input, bytes, language);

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
    bool stopped = false;
    const std::string expected = WindowDescription(input, language, &stopped);
    const QString shown = decoder->M2->toPlainText();
    const bool match = shown == QString::fromStdString(expected);

    std::printf("input_bytes=%zu paste_ms=%.1f decode_ms=%.1f shown_ms=%.1f peak_kib=%ld "
                "m2_chars=%lld m2_lines=%zu matches=%d stopped=%d\n",
                input.size(), pasteMs, decodedMs, shownMs, peakKiB,
                static_cast<long long>(shown.size()), decoder->M2->LineCount(),
                match ? 1 : 0, stopped ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
