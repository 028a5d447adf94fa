#include "commands.h"

#include "grammar/code_grammar.h"
#include "catalogue_output.h"
#include "item_json.h"
#include "text/joined_text.h"
#include "catalogue/program_texts.h"
#include "description/description.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace qlv::cli {

namespace {

// Small enough that what a piece of input gives (for decode a description about 45 times as long)
// stays in the processor's cache until it is written, and that its growing output faults in few
// pages.
constexpr std::size_t ReadSize = 8 * 1024;

// Reads what is there, up to ReadSize bytes; 0 at the end of the input, -1 on an error.
long ReadSome(int fd, char *buffer)
{
    for (;;) {
        const ssize_t count = ::read(fd, buffer, ReadSize);
        if (count >= 0 || errno != EINTR)
            return static_cast<long>(count);
    }
}

// The reason the first write that failed gave, for the one report at the end of the command.
int firstWriteError = 0;

// Writes text and whatever out holds before it. Straight to the descriptor where out has one, in one
// write(2) for the whole text: through stdio a large text takes three (the rest of its buffer, the
// whole blocks, and the flush of the tail).
bool WriteAll(std::FILE *out, std::string_view text)
{
    if (std::fflush(out) != 0)
        return false;
    const int fd = fileno(out);
    if (fd < 0)
        return text.empty() || (std::fwrite(text.data(), 1, text.size(), out) == text.size()
                                && std::fflush(out) == 0);
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool Write(std::FILE *out, std::string_view text)
{
    errno = 0;
    const bool written = WriteAll(out, text);
    if (!written && firstWriteError == 0)
        firstWriteError = errno != 0 ? errno : EIO;
    return written;
}

bool Write(std::FILE *out, std::string &text)
{
    const bool written = Write(out, std::string_view(text));
    text.clear(); // keeps the capacity for the next piece
    return written;
}

// "write error: " and the system's reason, as cat and the other tools say it.
int ReportWriteError(std::FILE *err)
{
    const int reason = firstWriteError != 0 ? firstWriteError : EIO;
    Report(err, std::string("write error: ") + std::strerror(reason));
    firstWriteError = 0;
    return ExitIoError;
}

// Feeds the codes, each one line, or when there are none everything that comes from inputFd, to
// buffer, and calls read() whenever it has joined text to hand out. False (reported) when the
// input cannot be read.
bool FeedInput(const std::vector<std::string> &codes, int inputFd, std::FILE *err,
               TJoinedTextBuffer &buffer, const std::function<void()> &read)
{
    if (!codes.empty()) {
        for (const std::string &code : codes) {
            buffer.Append(code);
            buffer.Append("\n");
            read();
        }
    } else if (!ReadInput(inputFd, err, [&](std::string_view piece) {
                   buffer.Append(piece);
                   read();
                   return true;
               })) {
        return false;
    }
    buffer.Finish();
    read();
    return true;
}

class TDecoder {
public:
    TDecoder(TDecodeOutput output, TLanguage language)
        : m_output(output)
        , m_language(language)
        , m_describer(CategoriesOf(language), OptionListsOf(language), language)
    {
        m_describer.SetPartLimit(StreamPartLimit);
    }

    void Read(const TJoinedTextBuffer &buffer)
    {
        const std::string_view joinedText = buffer.Readable();
        if (m_output == TDecodeOutput::Description) {
            m_describer.Describe(joinedText, m_text);
            return;
        }
        TCodeScanner scanner(m_describer.Reader(), joinedText, buffer.ReadableOffset(), m_parts);
        while (scanner.Next(m_item))
            ReadItem(m_item, buffer);
        m_parts = scanner.Parts();
    }

    std::size_t ReadSettled(const TJoinedTextBuffer &buffer)
    {
        if (m_output == TDecodeOutput::Description)
            return m_describer.DescribeSettled(buffer.Held(), m_text);
        return ReadSettledItems(m_describer.Reader(), buffer.Held(), buffer.ReadableOffset(), m_item,
                                m_parts, [&](const TCodeItem &item, std::size_t) {
                                    ReadItem(item, buffer);
                                    return true;
                                });
    }

    void Finish()
    {
        if (m_output == TDecodeOutput::Json)
            m_text.append(m_itemCount == 0 ? "[]\n" : "\n]\n");
    }

    // The output so far; written out and cleared by the caller.
    std::string &Text() { return m_text; }
    std::size_t ProblemCount() const { return m_problemCount; }

private:
    void ReadItem(const TCodeItem &item, const TJoinedTextBuffer &buffer)
    {
        if (m_output == TDecodeOutput::Json) {
            if (!item.Continued) {
                m_text.append(m_itemCount == 0 ? "[\n" : ",\n");
                ++m_itemCount;
            }
            AppendItemPartJson(m_text, item, buffer.PositionOf(item.Offset), m_jsonElements);
            return;
        }
        ForEachMessage(item, [&](std::uint64_t offset, bool unknownKey, std::string_view quoted) {
            AppendPositionPrefix(m_text, buffer.PositionOf(offset));
            AppendMessage(m_text, unknownKey ? Texts::UnknownSection.In(m_language)
                                             : Texts::UnknownOption.In(m_language),
                          quoted);
            m_text.push_back('\n');
            ++m_problemCount;
        });
    }

    TDecodeOutput m_output;
    TLanguage m_language;
    TCodeDescriber m_describer;
    TCodeItem m_item;
    // Items are read in parts, so that one that never ends is not held whole.
    TItemParts m_parts{StreamPartLimit};
    std::size_t m_jsonElements = 0;
    std::string m_text;
    std::size_t m_itemCount = 0;
    std::size_t m_problemCount = 0;
};

// The answers of one text (or, with each line a text, of one line), and the notes about it on
// the error stream once the text has ended and its code is known.
class TAnswersReader {
public:
    TAnswersReader(TAnswersOutput output, TLanguage language, bool eachLine, std::FILE *err)
        : m_output(output)
        , m_language(language)
        , m_eachLine(eachLine)
        , m_err(err)
    {
        m_reader.SetPartLimit(StreamPartLimit);
    }

    TAnswersReader(const TAnswersReader &) = delete;
    TAnswersReader &operator=(const TAnswersReader &) = delete;

    void Read(const TJoinedTextBuffer &buffer)
    {
        if (!m_eachLine) {
            m_reader.Read(buffer.Readable(), buffer, buffer.ReadableOffset());
        } else {
            buffer.ForEachLinePiece([&](std::string_view piece, std::uint64_t offset,
                                        bool endsLine) {
                m_reader.Read(piece, buffer, offset);
                m_textOpen = true;
                if (endsLine)
                    EndText();
            });
        }
        WriteNotes();
    }

    // What is held past the last space is all of one line: it has no line break.
    std::size_t ReadSettled(const TJoinedTextBuffer &buffer)
    {
        const std::size_t settled = m_reader.ReadSettled(buffer.Held(), buffer, buffer.ReadableOffset());
        m_textOpen = m_textOpen || settled > 0;
        WriteNotes();
        return settled;
    }

    void Finish()
    {
        // With each line a text, a last line already ended has nothing after it.
        if (!m_eachLine || m_textOpen)
            EndText();
        WriteNotes();
    }

    std::string &Text() { return m_text; }
    bool HadNotes() const { return m_hadNotes; }
    bool WriteFailed() const { return m_writeFailed; }

private:
    // Notes are written out once per piece read (or per 64 KiB of them), not one by one.
    void Note(const TAnswerNote &note)
    {
        AppendPositionPrefix(m_notes, note.Position);
        m_notes.append(note.Message);
        m_notes.push_back('\n');
        m_hadNotes = true;
        if (m_notes.size() > 64 * 1024)
            WriteNotes(); // the notes of a text come all at once, at its end
    }

    void WriteNotes()
    {
        m_writeFailed = !Write(m_err, m_notes) || m_writeFailed;
    }

    void EndText()
    {
        m_reader.Finish();
        if (m_output == TAnswersOutput::Records)
            AppendRecordsJson(m_text, m_reader.Records(), m_eachLine);
        else
            AppendTidyCode(m_text, m_reader.Records());
        m_text.push_back('\n');
        m_reader.Restart();
        m_textOpen = false;
    }

    TAnswersOutput m_output;
    TLanguage m_language;
    bool m_eachLine;
    std::FILE *m_err;
    TAnswerReader m_reader{m_language, [this](const TAnswerNote &note) { Note(note); }};
    std::string m_text;
    std::string m_notes;
    bool m_textOpen = false;
    bool m_hadNotes = false;
    bool m_writeFailed = false;
};

} // namespace

void Report(std::FILE *err, const std::string &message)
{
    std::fprintf(err, "qlvcode-cli: %s\n", message.c_str());
}

bool ReadInput(int fd, std::FILE *err, const std::function<bool(std::string_view)> &take)
{
    std::string chunk(ReadSize, '\0');
    for (;;) {
        const long count = ReadSome(fd, chunk.data());
        if (count < 0) {
            Report(err, std::string("cannot read the input: ") + std::strerror(errno));
            return false;
        }
        if (count == 0
            || !take(std::string_view(chunk.data(), static_cast<std::size_t>(count))))
            return true;
    }
}

namespace {

// Past this much joined text without a space, what of it is read for good is taken at once, so
// that a long run of items without a space is not held whole.
constexpr std::size_t SettleAt = 64 * 1024;

// Reads the input through reader (its Read, ReadSettled, Finish and Text) and writes its output as
// it grows. ExitSuccess when all went well, else the exit status of the failure, which is reported.
template <typename Reader>
int ReadAndWrite(Reader &reader, const std::vector<std::string> &codes, int inputFd,
                 std::FILE *out, std::FILE *err)
{
    TJoinedTextBuffer buffer;
    TSettlingFeed feed(SettleAt);
    bool written = true;
    const bool read = FeedInput(codes, inputFd, err, buffer, [&] {
        feed.Take(
            buffer, [&](const TJoinedTextBuffer &joined) { reader.Read(joined); },
            [&](const TJoinedTextBuffer &joined) { return reader.ReadSettled(joined); });
        written = Write(out, reader.Text()) && written;
    });
    if (!read)
        return ExitIoError;
    reader.Finish();
    written = Write(out, reader.Text()) && written;
    if (!written)
        return ReportWriteError(err);
    return ExitSuccess;
}

} // namespace

int RunDecode(TDecodeOutput output, TLanguage language, const std::vector<std::string> &codes,
              int inputFd, std::FILE *out, std::FILE *err)
{
    TDecoder decoder(output, language);
    if (const int status = ReadAndWrite(decoder, codes, inputFd, out, err); status != ExitSuccess)
        return status;
    if (output == TDecodeOutput::ProblemsOnly && decoder.ProblemCount() > 0)
        return ExitProblemsFound;
    return ExitSuccess;
}

int RunAnswers(TAnswersOutput output, TLanguage language, bool eachLine,
               const std::vector<std::string> &codes, int inputFd, std::FILE *out, std::FILE *err)
{
    TAnswersReader reader(output, language, eachLine, err);
    if (const int status = ReadAndWrite(reader, codes, inputFd, out, err); status != ExitSuccess)
        return status;
    if (reader.WriteFailed()) // a note that did not reach the error stream
        return ReportWriteError(err);
    return reader.HadNotes() ? ExitProblemsFound : ExitSuccess;
}

int RunCatalogue(TLanguage language, bool json, std::FILE *out, std::FILE *err)
{
    std::string text;
    if (json)
        AppendCatalogueJson(text, language);
    else
        AppendCatalogueText(text, language);
    return WriteOutput(text, out, err);
}

int WriteOutput(std::string_view text, std::FILE *out, std::FILE *err)
{
    return Write(out, text) ? ExitSuccess : ReportWriteError(err);
}

} // namespace qlv::cli
