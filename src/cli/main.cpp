// qlvcode-cli: decodes, checks and composes codes from the command line.
//
// This is the program on the path. It runs the command lines that scripts and forum bots give
// most (decode, check, answers and tidy, with their options and codes) itself, without the
// toolkit: loading the toolkit's libraries takes most of a short run. Any other command line goes
// to the whole program (full_main.cpp), which takes this one's place with the same arguments: the
// help, the version, compose, catalogue, and whatever this reading does not take exactly as the
// toolkit's parser would.

#include "grammar/code_grammar.h"
#include "commands.h"
#include "exit_guards.h"
#include "standard_streams.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using namespace qlv;
using namespace qlv::cli;

// Valid UTF-8, which the toolkit's parser passes on unchanged, and no byte order mark at the start,
// which a decoder may take away.
bool PassesUnchanged(std::string_view argument)
{
    return argument.substr(0, 3) != "\xEF\xBB\xBF" && IsValidUtf8(argument);
}

struct TCommandLine {
    enum { Decode, Check, Answers, Tidy } Command = Decode;
    TLanguage Lang = TLanguage::English;
    bool Json = false;
    bool EachLine = false;
    std::vector<std::string> Codes;
};

// The command line when it is one this program runs itself: the command first, then each option
// once ("--lang en", "--lang ru", "--lang=en", "--lang=ru"; "--json" for decode; "--each-line" for
// answers and tidy) and codes, each not empty and not starting with "-". Everything else, right or
// wrong, is for the whole program.
std::optional<TCommandLine> ReadCommonCommandLine(int argc, char *argv[])
{
    if (argc < 2)
        return std::nullopt;
    TCommandLine line;
    const std::string_view command = argv[1];
    if (command == "decode")
        line.Command = TCommandLine::Decode;
    else if (command == "check")
        line.Command = TCommandLine::Check;
    else if (command == "answers")
        line.Command = TCommandLine::Answers;
    else if (command == "tidy")
        line.Command = TCommandLine::Tidy;
    else
        return std::nullopt;
    const bool readsLines = line.Command == TCommandLine::Answers || line.Command == TCommandLine::Tidy;

    bool langGiven = false;
    for (int k = 2; k < argc; ++k) {
        const std::string_view argument = argv[k];
        std::optional<std::string_view> lang;
        if (argument == "--lang" && k + 1 < argc)
            lang = argv[++k];
        else if (argument.substr(0, 7) == "--lang=")
            lang = argument.substr(7);
        if (lang) {
            if (langGiven || (*lang != "en" && *lang != "ru"))
                return std::nullopt;
            langGiven = true;
            line.Lang = *lang == "ru" ? TLanguage::Russian : TLanguage::English;
        } else if (argument == "--json" && line.Command == TCommandLine::Decode && !line.Json) {
            line.Json = true;
        } else if (argument == "--each-line" && readsLines && !line.EachLine) {
            line.EachLine = true;
        } else if (!argument.empty() && argument[0] != '-' && PassesUnchanged(argument)) {
            line.Codes.emplace_back(argument);
        } else {
            return std::nullopt;
        }
    }
    return line;
}

int Run(const TCommandLine &line)
{
    switch (line.Command) {
    case TCommandLine::Decode:
        return RunDecode(line.Json ? TDecodeOutput::Json : TDecodeOutput::Description, line.Lang,
                         line.Codes, STDIN_FILENO, stdout, stderr);
    case TCommandLine::Check:
        return RunDecode(TDecodeOutput::ProblemsOnly, line.Lang, line.Codes, STDIN_FILENO, stdout,
                         stderr);
    case TCommandLine::Answers:
    case TCommandLine::Tidy:
        break;
    }
    return RunAnswers(line.Command == TCommandLine::Answers ? TAnswersOutput::Records
                                                           : TAnswersOutput::Tidy,
                      line.Lang, line.EachLine, line.Codes, STDIN_FILENO, stdout, stderr);
}

// Starts the whole program in this one's place: it lies at QLV_WHOLE_CLI from this program's own
// file, as installed and as built. The path is found from the running file, never from the
// environment.
[[noreturn]] void StartWholeProgram(char *argv[])
{
    std::string path;
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof self) {
        path.assign(self, static_cast<std::size_t>(length));
        path.erase(path.rfind('/') + 1);
        path += QLV_WHOLE_CLI;
        ::execv(path.c_str(), argv);
        if (errno == ENOMEM)
            OutOfMemory();
    }
    std::fprintf(stderr, "qlvcode-cli: cannot start %s: %s\n",
                 path.empty() ? "the whole program" : path.c_str(), std::strerror(errno));
    std::exit(ExitUsage);
}

} // namespace

int main(int argc, char *argv[])
{
    qlv::ReopenClosedStandardStreams();
    qlv::cli::InstallExitGuards();
    // An allocation that fails ends through the guards, as one in the whole program does.
    const std::optional<TCommandLine> line = ReadCommonCommandLine(argc, argv);
    if (!line)
        StartWholeProgram(argv);
    return Run(*line);
}
