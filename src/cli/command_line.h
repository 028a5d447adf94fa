#pragma once
// The command line of qlvcode-cli: reading it and running what it asks for.

#include "catalogue/catalogue.h"

#include <string>
#include <variant>
#include <vector>

namespace qlv::cli {

enum class TCommand { Decode, Check, Answers, Tidy, Compose, Catalogue, Compare };

// A command line that asks for a command: the command, its options and its codes. No codes means
// standard input ("-" as the only code says so too). compare has exactly two codes, either of
// which may be "-".
struct TCommandLine {
    TCommand Command = TCommand::Decode;
    TLanguage Language = TLanguage::English;
    bool Json = false;
    bool EachLine = false;
    std::vector<std::string> Codes;
};

struct THelpRequest {};
struct TVersionRequest {};

// A usage error: its one-line message, without the program's name before it.
struct TUsageError {
    std::string Message;
};

using TParsedCommandLine = std::variant<TCommandLine, THelpRequest, TVersionRequest, TUsageError>;

// Reads argv[1] to argv[argc - 1]. Options go before or after the command, "--lang=ru" as
// "--lang ru"; after "--" every argument is a code (or the command, when none came before). What
// a usage error quotes of the arguments is shown visibly.
TParsedCommandLine ParseCommandLine(int argc, const char *const argv[]);

// What --help prints; programName (argv[0]) heads its usage line.
std::string HelpText(std::string_view programName);

// Reads the command line and runs what it asks for, with inputFd, outFd and errFd as standard
// input, output and error. Returns the exit status; a write that fails ends it at once with 3.
int RunCommandLine(int argc, const char *const argv[], int inputFd, int outFd, int errFd);

} // namespace qlv::cli
