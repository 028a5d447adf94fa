#include "commands.h"

#include "grammar/code_grammar.h"
#include "catalogue_output.h"
#include "item_json.h"
#include "text/joined_text.h"
#include "catalogue/program_texts.h"
#include "description/description.h"
#include "answers/code_answers.h"
#include "answers/code_composition.h"
#include "answers/code_comparison.h"
#include "compare_output.h"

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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A byte order mark at the start of a text is no character of it: an editor may put one before
// any file. This passes on a stream without the one at its start, however the reads cut it.
class TByteOrderMarkFilter final {
public:
    // The part of piece that follows the stream's byte order mark, if there is one.
    std::string_view Take(std::string_view piece)
    {
        if (m_decided)
            return piece;
        while (!piece.empty() && m_start.size() < ByteOrderMark.size()
               && piece.front() == ByteOrderMark[m_start.size()]) {
            m_start.push_back(piece.front());
            piece.remove_prefix(1);
        }
        if (m_start.size() == ByteOrderMark.size()) {
            m_decided = true;
            return piece;
        }
        if (piece.empty())
            return {}; // the mark may still go on in the next piece
        // Not a byte order mark: what was held back of it is the text's own.
        m_decided = true;
        m_start.append(piece);
        return m_start;
    }

    // What is held back when the stream ends inside the start of a byte order mark.
    std::string_view Rest() const { return m_decided ? std::string_view() : m_start; }

private:
    std::string m_start;
    bool m_decided = false;
};

std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return text;
}

// Feeds the codes, each one line, or when there are none everything that comes from inputFd, to
// buffer, and calls read() whenever it has joined text to hand out. Each code and the input lose
// their byte order mark. False (reported) when the input cannot be read.
bool FeedInput(const std::vector<std::string> &codes, int inputFd, const TOutput &output,
               TJoinedTextBuffer &buffer, const std::function<void()> &read)
{
    if (!codes.empty()) {
        for (const std::string &code : codes) {
            buffer.Append(WithoutByteOrderMark(code));
            buffer.Append("\n");
            read();
        }
    } else {
        TByteOrderMarkFilter filter;
        if (!ReadInput(inputFd, output, [&](std::string_view piece) {
                buffer.Append(filter.Take(piece));
                read();
                return true;
            }))
            return false;
        buffer.Append(filter.Rest());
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

// The answers and tidy commands: the answers of one text (or, with each line a text, of one
// line), and the notes about it on the error stream once the text has ended and its code is known.
class TAnswersCommand {
public:
    TAnswersCommand(TAnswersOutput output, TLanguage language, bool eachLine, const TOutput &out)
        : m_output(output)
        , m_language(language)
        , m_eachLine(eachLine)
        , m_out(out)
    {
        m_reader.SetPartLimit(StreamPartLimit);
    }

    TAnswersCommand(const TAnswersCommand &) = delete;
    TAnswersCommand &operator=(const TAnswersCommand &) = delete;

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
        m_out.WriteError(m_notes);
        m_notes.clear(); // keeps the capacity for the next piece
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
    const TOutput &m_out;
    TAnswerReader m_reader{m_language, [this](const TAnswerNote &note) { Note(note); }};
    std::string m_text;
    std::string m_notes;
    bool m_textOpen = false;
    bool m_hadNotes = false;
};

} // namespace

bool ReadInput(int fd, const TOutput &output, const std::function<bool(std::string_view)> &take)
{
    std::string chunk(ReadSize, '\0');
    for (;;) {
        const long count = ReadSome(fd, chunk.data());
        if (count < 0) {
            output.Report(std::string("cannot read the input: ") + std::strerror(errno));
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
// it grows. False (reported) when the input cannot be read.
template <typename Reader>
bool ReadAndWrite(Reader &reader, const std::vector<std::string> &codes, int inputFd,
                  const TOutput &output)
{
    TJoinedTextBuffer buffer;
    TSettlingFeed feed(SettleAt);
    const auto writeText = [&] {
        output.Write(reader.Text());
        reader.Text().clear(); // keeps the capacity for the next piece
    };
    const bool read = FeedInput(codes, inputFd, output, buffer, [&] {
        feed.Take(
            buffer, [&](const TJoinedTextBuffer &joined) { reader.Read(joined); },
            [&](const TJoinedTextBuffer &joined) { return reader.ReadSettled(joined); });
        writeText();
    });
    if (!read)
        return false;
    reader.Finish();
    writeText();
    return true;
}

} // namespace

int RunDecode(TDecodeOutput output, TLanguage language, const std::vector<std::string> &codes,
              int inputFd, const TOutput &out)
{
    TDecoder decoder(output, language);
    if (!ReadAndWrite(decoder, codes, inputFd, out))
        return ExitIoError;
    if (output == TDecodeOutput::ProblemsOnly && decoder.ProblemCount() > 0)
        return ExitProblemsFound;
    return ExitSuccess;
}

int RunAnswers(TAnswersOutput output, TLanguage language, bool eachLine,
               const std::vector<std::string> &codes, int inputFd, const TOutput &out)
{
    TAnswersCommand reader(output, language, eachLine, out);
    if (!ReadAndWrite(reader, codes, inputFd, out))
        return ExitIoError;
    return reader.HadNotes() ? ExitProblemsFound : ExitSuccess;
}

int RunCatalogue(TLanguage language, bool json, const TOutput &out)
{
    std::string text;
    if (json)
        AppendCatalogueJson(text, language);
    else
        AppendCatalogueText(text, language);
    out.Write(text);
    return ExitSuccess;
}

int RunCompare(TLanguage language, bool json, const std::vector<std::string> &codes, int inputFd,
               const TOutput &out)
{
    std::string notes;
    bool hadNotes = false;
    std::uint64_t linesBefore = 0; // of the second code: the lines of the first
    const auto writeNotes = [&] {
        out.WriteError(notes);
        notes.clear();
    };
    TCodeComparer comparer(language, [&](const TCompareNote &note) {
        TTextPosition position = note.Note.Position;
        if (note.Side == TCompareSide::Second)
            position.Line += linesBefore;
        AppendCompareNote(notes, note, position, language);
        notes.push_back('\n');
        hadNotes = true;
        if (notes.size() > 64 * 1024)
            writeNotes(); // the notes held back before a code may come all at once
    });
    for (std::size_t side = 0; side < 2; ++side) {
        if (codes[side] == "-") {
            TByteOrderMarkFilter filter;
            if (!ReadInput(inputFd, out, [&](std::string_view piece) {
                    comparer.Append(filter.Take(piece));
                    writeNotes();
                    return true;
                }))
                return ExitIoError;
            comparer.Append(filter.Rest());
        } else {
            // Each argument is a line of its own, as for every command.
            comparer.Append(WithoutByteOrderMark(codes[side]));
            comparer.Append("\n");
        }
        if (side == 0) {
            comparer.EndFirst();
            linesBefore = comparer.FirstLineCount();
        }
        writeNotes();
    }
    const TCodeComparison comparison = comparer.Finish();
    writeNotes();
    std::string text;
    const TAnswerRecords &first = comparer.Records(TCompareSide::First);
    const TAnswerRecords &second = comparer.Records(TCompareSide::Second);
    if (json)
        AppendComparisonJson(text, comparison, first, second);
    else
        AppendComparisonText(text, comparison, first, second, language);
    out.Write(text);
    return hadNotes ? ExitProblemsFound : ExitSuccess;
}

} // namespace qlv::cli
