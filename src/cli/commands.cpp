#include "cli/commands.h"

#include "catalogue/code_grammar.h"
#include "cli/catalogue_output.h"
#include "cli/compose_input.h"
#include "cli/item_json.h"
#include "cli/joined_text_buffer.h"
#include "decoder/description.h"
#include "encoder/code_composition.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

namespace qlv::cli {

namespace {

constexpr std::size_t ReadSize = 64 * 1024;

void Report(std::FILE *err, const std::string &message)
{
    std::fprintf(err, "qlvcode-cli: %s\n", message.c_str());
}

// Reads what is there, up to ReadSize bytes; 0 at the end of the input, -1 on an error.
long ReadSome(int fd, char *buffer)
{
    for (;;) {
        const ssize_t count = ::read(fd, buffer, ReadSize);
        if (count >= 0 || errno != EINTR)
            return static_cast<long>(count);
    }
}

// Hands the input to take piece by piece, as it arrives; false (reported) when it cannot be read.
bool ReadInput(int fd, std::FILE *err, const std::function<void(std::string_view)> &take)
{
    std::string chunk(ReadSize, '\0');
    for (;;) {
        const long count = ReadSome(fd, chunk.data());
        if (count < 0) {
            Report(err, std::string("cannot read the input: ") + std::strerror(errno));
            return false;
        }
        if (count == 0)
            return true;
        take(std::string_view(chunk.data(), static_cast<std::size_t>(count)));
    }
}

// The reason the first write that failed gave, for the one report at the end of the command.
int firstWriteError = 0;

bool Write(std::FILE *out, std::string_view text)
{
    const bool written =
        (text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size())
        && std::fflush(out) == 0;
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

class Decoder {
public:
    Decoder(DecodeOutput output, Language language)
        : m_output(output)
        , m_describer(CategoriesOf(language), OptionListsOf(language), language)
    {
    }

    void Read(std::string_view joinedText)
    {
        switch (m_output) {
        case DecodeOutput::Description:
            m_describer.Describe(joinedText, m_text);
            break;
        case DecodeOutput::ProblemsOnly:
            m_describer.DescribeProblems(joinedText, m_text);
            break;
        case DecodeOutput::Json: {
            CodeScanner scanner(m_describer.Reader(), joinedText);
            while (scanner.Next(m_item)) {
                m_text.append(m_itemCount == 0 ? "[\n" : ",\n");
                AppendItemJson(m_text, m_item);
                ++m_itemCount;
            }
            break;
        }
        }
    }

    void Finish()
    {
        if (m_output == DecodeOutput::Json)
            m_text.append(m_itemCount == 0 ? "[]\n" : "\n]\n");
    }

    // The output so far; written out and cleared by the caller.
    std::string &Text() { return m_text; }
    std::size_t ProblemCount() const { return m_describer.ProblemCount(); }

private:
    DecodeOutput m_output;
    CodeDescriber m_describer;
    TCodeItem m_item;
    std::string m_text;
    std::size_t m_itemCount = 0;
};

} // namespace

int RunDecode(DecodeOutput output, Language language, const std::vector<std::string> &codes,
              int inputFd, std::FILE *out, std::FILE *err)
{
    Decoder decoder(output, language);
    JoinedTextBuffer buffer;
    bool written = true;
    const auto readBuffer = [&] {
        decoder.Read(buffer.Readable());
        buffer.Consume();
        written = Write(out, decoder.Text()) && written;
    };

    if (!codes.empty()) {
        for (const std::string &code : codes) {
            buffer.Append(code);
            buffer.Append("\n");
        }
    } else if (!ReadInput(inputFd, err, [&](std::string_view piece) {
                   buffer.Append(piece);
                   readBuffer();
               })) {
        return ExitIoError;
    }
    buffer.Finish();
    readBuffer();
    decoder.Finish();
    written = Write(out, decoder.Text()) && written;
    if (!written)
        return ReportWriteError(err);
    if (output == DecodeOutput::ProblemsOnly && decoder.ProblemCount() > 0)
        return ExitProblemsFound;
    return ExitSuccess;
}

int RunCompose(int inputFd, std::FILE *out, std::FILE *err)
{
    // Stops reading at the limit, so that an endless input ends the command too.
    std::string input;
    for (;;) {
        const std::size_t size = input.size();
        input.resize(size + ReadSize);
        const long count = ReadSome(inputFd, input.data() + size);
        if (count < 0) {
            Report(err, std::string("cannot read the input: ") + std::strerror(errno));
            return ExitIoError;
        }
        input.resize(size + static_cast<std::size_t>(count));
        if (count == 0)
            break;
        if (input.size() > ComposeInputLimit) {
            Report(err, "compose: the input is larger than 1 MiB; 22 answer records take a few "
                        "kilobytes");
            return ExitUsage;
        }
    }

    TAnswerRecords records{};
    std::string error;
    if (!ParseAnswerRecords(input, records, error)) {
        Report(err, "compose: " + error);
        return ExitUsage;
    }
    // Keys and codes are the same in both halves of the catalogue.
    std::string code = ComposeCode(records, EnglishCategories, EnglishOptionLists, LevelSymbols);
    code.push_back('\n');
    return WriteOutput(code, out, err);
}

int RunCatalogue(Language language, bool json, std::FILE *out, std::FILE *err)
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
