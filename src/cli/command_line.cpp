#include "command_line.h"

#include "commands.h"
#include "output.h"
#include "grammar/code_grammar.h"
#include "text/visible_text.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace qlv::cli {

namespace {

struct TCommandName {
    std::string_view Name;
    TCommand Command;
};

constexpr std::array<TCommandName, 7> Commands{{
    {"decode", TCommand::Decode},
    {"check", TCommand::Check},
    {"answers", TCommand::Answers},
    {"tidy", TCommand::Tidy},
    {"compose", TCommand::Compose},
    {"catalogue", TCommand::Catalogue},
    {"compare", TCommand::Compare},
}};

std::optional<TCommand> CommandNamed(std::string_view name)
{
    for (const TCommandName &command : Commands) {
        if (command.Name == name)
            return command.Command;
    }
    return std::nullopt;
}

std::string_view NameOf(TCommand command)
{
    for (const TCommandName &name : Commands) {
        if (name.Command == command)
            return name.Name;
    }
    return {};
}

std::string Visible(std::string_view text)
{
    std::string out;
    AppendVisible(out, text);
    return out;
}

constexpr std::string_view Description =
    "Reads, checks, compares and writes QLV Code 1.6 strings.\n"
    "\n"
    "Commands:\n"
    "  decode [--lang en|ru] [--json] [CODE ...]\n"
    "      Describes the codes, each argument one line, or standard input when there is none.\n"
    "      With --json, one object per item, with the line and column where it stands.\n"
    "  check [--lang en|ru] [CODE ...]\n"
    "      Prints only the messages about unknown keys and option codes, each after the\n"
    "      LINE:COLUMN of the character it quotes; exit status 1 if any.\n"
    "  answers [--lang en|ru] [--each-line] [CODE ...]\n"
    "      Reads the code back into the 22 answer records, as JSON that compose reads.\n"
    "  tidy [--lang en|ru] [--each-line] [CODE ...]\n"
    "      Prints the code cleaned of whatever could not be carried over into answers.\n"
    "      For answers and tidy, each part left out is noted on standard error as\n"
    "      LINE:COLUMN: message; exit status 1 if any. With --each-line every input line\n"
    "      is a code of its own, with one output line each.\n"
    "  compose\n"
    "      Reads a JSON array of 22 answer records from standard input and prints their code.\n"
    "  catalogue [--lang en|ru] [--json]\n"
    "      Prints the level symbols, the categories and the option lists.\n"
    "  compare [--lang en|ru] [--json] FIRST SECOND\n"
    "      Reads two codes into answers as answers does, either of them \"-\" for standard\n"
    "      input, and prints for each category its key, the verdict and both answers in\n"
    "      words, separated by tabs, then a summary line. Verdicts: = the same answers,\n"
    "      < only the first answers, > only the second, ? not comparable (a modifier ? ! #\n"
    "      on either side), ~ close or <> apart; nothing where neither answers.\n"
    "      Closeness is the mean of the parts either answer has, a part only one has\n"
    "      counting 0: levels 1 - |difference of the mean levels| / 6 (levels 0 ++++ to\n"
    "      6 --); options those both have over those either has; age\n"
    "      1 - min(|difference in years|, 20) / 20; the paid mark and the future part 1 when\n"
    "      equal. Close is 0.75 or more. The summary counts the categories both answer and\n"
    "      those the same, and gives the mean closeness of those both answer and can be\n"
    "      compared (the same counting 1) in whole percent, halves rounded up, or \"\u2014\".\n"
    "      With --json, one object per category (key, verdict, closeness, both records as\n"
    "      compose reads them) and the summary. Parts left out are noted as for answers,\n"
    "      each naming its code; exit status 1 if any. For example\n"
    "          qlvcode-cli compare 'QLV+++ A++ B+' 'QLV+++ A+ B--'\n"
    "      gives QLV =, A ~ (1 - 1/6), B <> (1 - 3/6) and\n"
    "          1 of 3 categories the same; closeness 78 %\n"
    "\n"
    "Lines are counted from 1 through all arguments (each ends a line) or the input; a line\n"
    "ends at LF, CR LF, CR, U+2028 or U+2029. Columns count characters from 1.\n"
    "\n"
    "Exit status: 0 done; 1 check found unknown keys or option codes, or answers, tidy or\n"
    "compare left something out; 2 a usage error, input to compose that is malformed or\n"
    "above 1 MiB, or out of memory; 3 the input could not be read or the output not written.\n"
    "\n"
    "Options:\n"
    "  -h, --help      Displays this help.\n"
    "  -v, --version   Displays version information.\n"
    "  --lang <en|ru>  Language of the texts: en (default) or ru.\n"
    "  --json          Prints JSON (decode, catalogue, compare).\n"
    "  --each-line     Reads every input line as a code of its own (answers, tidy).\n"
    "\n"
    "Arguments:\n"
    "  command         decode, check, answers, tidy, compose, catalogue or compare.\n"
    "  codes           Codes to read, each one line (decode, check, answers, tidy; compare\n"
    "                  reads two).\n";

// CLI11 ends a subcommand's arguments at a "++", which is a code here (the levels of an item
// whose key is on the line before). It is handed over as this instead, which no argument can be,
// and turned back afterwards.
constexpr std::string_view PlusPlus = "++";
constexpr std::string_view MaskedPlusPlus{"\0++", 3};

std::string Unmasked(std::string word)
{
    return word == MaskedPlusPlus ? std::string(PlusPlus) : word;
}

// The names an argument that is no option of the tool gives, as the message of an unknown option
// names them: a long option without its dashes and value, and each letter of short ones.
void AddUnknownNames(std::string_view argument, std::vector<std::string> &names)
{
    if (argument.starts_with("--")) {
        const std::string_view name = argument.substr(2);
        names.emplace_back(name.substr(0, name.find('=')));
        return;
    }
    for (std::size_t pos = 1; pos < argument.size();) {
        const std::size_t length = std::max<std::size_t>(Utf8CharacterLength(argument, pos), 1);
        const std::string_view letter = argument.substr(pos, length);
        if (letter != "h" && letter != "v")
            names.emplace_back(letter);
        pos += length;
    }
}

bool IsOptionLike(std::string_view word)
{
    return word.size() > 1 && word.front() == '-';
}

// Whether a flag was given a value: each use gives "true", "--json=x" gives "x".
bool AnyValueGiven(const std::vector<std::string> &values)
{
    return std::any_of(values.begin(), values.end(),
                       [](const std::string &value) { return value != "true"; });
}

TUsageError UnknownOptions(const std::vector<std::string> &names)
{
    if (names.size() == 1)
        return TUsageError{"Unknown option '" + Visible(names.front()) + "'."};
    std::string message = "Unknown options: ";
    for (std::size_t k = 0; k < names.size(); ++k)
        message += (k > 0 ? ", " : "") + Visible(names[k]);
    return TUsageError{message + "."};
}

TUsageError UnknownCommand(std::string_view word)
{
    return TUsageError{"unknown command '" + Visible(word) + "'; try 'qlvcode-cli --help'"};
}

} // namespace

TParsedCommandLine ParseCommandLine(int argc, const char *const argv[])
{
    std::vector<std::string> words;
    for (int k = 1; k < argc; ++k)
        words.emplace_back(argv[k] == PlusPlus ? MaskedPlusPlus : std::string_view(argv[k]));
    // After "--" nothing is an option; those words are not CLI11's to read.
    std::vector<std::string> afterDashes;
    if (const auto dashes = std::find(words.begin(), words.end(), "--"); dashes != words.end()) {
        for (auto it = dashes + 1; it != words.end(); ++it)
            afterDashes.push_back(Unmasked(*it));
        words.erase(dashes, words.end());
    }

    // Every option belongs to the whole command line, so that it may stand before or after the
    // command; which command takes which is checked below. Whatever is not an option of the tool
    // stays over, to be named in our own message.
    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    app.require_subcommand(0, 1); // a second command word is a code
    std::vector<std::string> help, version, lang, json, eachLine, codes;
    app.add_flag("-h,--help", help);
    app.add_flag("-v,--version", version);
    app.add_option("--lang", lang)
        ->expected(0, 1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--json", json);
    app.add_flag("--each-line", eachLine);
    for (const TCommandName &command : Commands) {
        CLI::App *subcommand = app.add_subcommand(std::string(command.Name));
        subcommand->fallthrough();
        subcommand->allow_extras();
        subcommand->add_option("codes", codes);
    }
    std::reverse(words.begin(), words.end()); // CLI11 takes them last first
    try {
        app.parse(words);
    } catch (const CLI::ParseError &error) {
        // None of the tool's options gives one; should CLI11 find something else, it is said
        // here, in one line.
        return TUsageError{"cannot read the command line: " + Visible(error.what())};
    }

    // The checks come in the order the tool has always made them: values first, then unknown
    // options, then the help and the version, then the command and what applies to it.
    for (const std::string &value : lang) {
        if (value.empty())
            return TUsageError{"Missing value after '--lang'."};
    }
    const std::pair<std::string_view, const std::vector<std::string> *> flags[] = {
        {"--help", &help}, {"--version", &version}, {"--json", &json}, {"--each-line", &eachLine}};
    for (const auto &[name, values] : flags) {
        if (AnyValueGiven(*values))
            return TUsageError{"Unexpected value after '" + std::string(name) + "'."};
    }

    std::vector<std::string> unknownNames;
    std::vector<std::string> otherWords; // before the command, or instead of one
    for (const std::string &word : app.remaining(true)) {
        if (IsOptionLike(word))
            AddUnknownNames(word, unknownNames);
        else
            otherWords.push_back(Unmasked(word));
    }
    // CLI11 takes a negative number or "---x" for a code; for the tool it is an option.
    std::vector<std::string> givenCodes;
    for (std::string &code : codes) {
        if (IsOptionLike(code))
            AddUnknownNames(code, unknownNames);
        else
            givenCodes.push_back(Unmasked(std::move(code)));
    }
    if (!unknownNames.empty())
        return UnknownOptions(unknownNames);
    if (lang.size() > 1)
        return TUsageError{"--lang may be given only once"};

    if (!help.empty())
        return THelpRequest{};
    if (!version.empty())
        return TVersionRequest{};

    if (!otherWords.empty())
        return UnknownCommand(otherWords.front());
    TCommandLine line;
    if (const std::vector<CLI::App *> given = app.get_subcommands(); !given.empty()) {
        line.Command = *CommandNamed(given.front()->get_name());
    } else if (!afterDashes.empty()) {
        const std::optional<TCommand> command = CommandNamed(afterDashes.front());
        if (!command)
            return UnknownCommand(afterDashes.front());
        line.Command = *command;
        afterDashes.erase(afterDashes.begin());
    } else {
        return TUsageError{"no command given; try 'qlvcode-cli --help'"};
    }
    givenCodes.insert(givenCodes.end(), afterDashes.begin(), afterDashes.end());
    const std::string command(NameOf(line.Command));

    if (!lang.empty()) {
        if (line.Command == TCommand::Compose)
            return TUsageError{"--lang does not apply to compose"};
        const std::string value = Unmasked(lang.front());
        if (value == "ru")
            line.Language = TLanguage::Russian;
        else if (value != "en")
            return TUsageError{"--lang must be en or ru, not '" + Visible(value) + "'"};
    }
    line.Json = !json.empty();
    if (line.Json && line.Command != TCommand::Decode && line.Command != TCommand::Catalogue
        && line.Command != TCommand::Compare)
        return TUsageError{"--json does not apply to " + command};
    line.EachLine = !eachLine.empty();
    if (line.EachLine && line.Command != TCommand::Answers && line.Command != TCommand::Tidy)
        return TUsageError{"--each-line does not apply to " + command};
    if ((line.Command == TCommand::Compose || line.Command == TCommand::Catalogue)
        && !givenCodes.empty())
        return TUsageError{command + " takes no arguments, but got '" + Visible(givenCodes.front())
                           + "'"};

    if (line.Command == TCommand::Compare) {
        if (givenCodes.size() != 2)
            return TUsageError{"compare takes two codes, FIRST and SECOND, but got "
                               + std::to_string(givenCodes.size())};
        if (givenCodes[0] == "-" && givenCodes[1] == "-")
            return TUsageError{"only one of the two codes of compare can be standard input"};
        line.Codes = std::move(givenCodes);
        return line;
    }
    // "-" alone stands for standard input, as it does for other tools.
    if (givenCodes.size() == 1 && givenCodes.front() == "-")
        givenCodes.clear();
    line.Codes = std::move(givenCodes);
    return line;
}

std::string HelpText(std::string_view programName)
{
    std::string text = "Usage: ";
    AppendVisible(text, programName);
    text.append(" [options] command [CODE ...]\n");
    text.append(Description);
    return text;
}

namespace {

int Run(const TCommandLine &line, int inputFd, const TOutput &out)
{
    switch (line.Command) {
    case TCommand::Decode:
        return RunDecode(line.Json ? TDecodeOutput::Json : TDecodeOutput::Description,
                         line.Language, line.Codes, inputFd, out);
    case TCommand::Check:
        return RunDecode(TDecodeOutput::ProblemsOnly, line.Language, line.Codes, inputFd, out);
    case TCommand::Answers:
        return RunAnswers(TAnswersOutput::Records, line.Language, line.EachLine, line.Codes,
                          inputFd, out);
    case TCommand::Tidy:
        return RunAnswers(TAnswersOutput::Tidy, line.Language, line.EachLine, line.Codes, inputFd,
                          out);
    case TCommand::Compose:
        return RunCompose(inputFd, out);
    case TCommand::Catalogue:
        return RunCatalogue(line.Language, line.Json, out);
    case TCommand::Compare:
        return RunCompare(line.Language, line.Json, line.Codes, inputFd, out);
    }
    return ExitUsage;
}

} // namespace

int RunCommandLine(int argc, const char *const argv[], int inputFd, int outFd, int errFd)
{
    const TOutput out(outFd, errFd);
    try {
        const TParsedCommandLine parsed = ParseCommandLine(argc, argv);
        if (const auto *line = std::get_if<TCommandLine>(&parsed))
            return Run(*line, inputFd, out);
        if (std::holds_alternative<THelpRequest>(parsed)) {
            out.Write(HelpText(argc > 0 ? argv[0] : "qlvcode-cli"));
        } else if (std::holds_alternative<TVersionRequest>(parsed)) {
            out.Write("qlvcode-cli " QLV_VERSION "\n");
        } else {
            out.Report(std::get<TUsageError>(parsed).Message);
            return ExitUsage;
        }
        return ExitSuccess;
    } catch (const TWriteFailed &) {
        return ExitIoError;
    }
}

} // namespace qlv::cli
