#pragma once
// The commands of qlvcode-cli, apart from the parsing of the command line.

#include "catalogue/catalogue.h"

#include <cstdio>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qlv::cli {

enum TExitStatus : int {
    ExitSuccess = 0,
    ExitProblemsFound = 1, // check: unknown keys or option codes; answers, tidy: notes
    ExitUsage = 2,         // a usage error, or malformed input to compose
    ExitIoError = 3,       // the input could not be read or the output not written
};

enum class TDecodeOutput { Description, Json, ProblemsOnly };

// Decodes codes, each one line, or when there are none everything that comes from inputFd, and
// writes the result to out as it goes. Returns the exit status.
int RunDecode(TDecodeOutput output, TLanguage language, const std::vector<std::string> &codes,
              int inputFd, std::FILE *out, std::FILE *err);

enum class TAnswersOutput { Records, Tidy };

// Reads the codes (or the input, as RunDecode does) into answer records and writes them as JSON
// in the form RunCompose reads, or as the tidied code; with eachLine every line is a text of its
// own, with one output line each. Every note goes to err as "LINE:COLUMN: message". Exit status 1
// when there was a note.
int RunAnswers(TAnswersOutput output, TLanguage language, bool eachLine,
               const std::vector<std::string> &codes, int inputFd, std::FILE *out, std::FILE *err);

// The most compose reads: far more than any 22 answer records take.
inline constexpr std::size_t ComposeInputLimit = 1024 * 1024;

// Reads the 22 answer records as JSON from inputFd and writes their code string and a line feed.
// An input above ComposeInputLimit is refused unread past the limit. Defined with the JSON reading
// of the records (cli/compose_input.cpp), which takes the toolkit.
int RunCompose(int inputFd, std::FILE *out, std::FILE *err);

int RunCatalogue(TLanguage language, bool json, std::FILE *out, std::FILE *err);

// Writes "qlvcode-cli: ", message and a line feed to err.
void Report(std::FILE *err, const std::string &message);

// Hands the input to take piece by piece, as it arrives, until its end or until take returns false;
// false (reported) when it cannot be read.
bool ReadInput(int fd, std::FILE *err, const std::function<bool(std::string_view)> &take);

// Writes text to out and flushes it. On failure reports "write error: " and the system's reason on
// err and returns ExitIoError, as every command does when its output cannot be written.
int WriteOutput(std::string_view text, std::FILE *out, std::FILE *err);

} // namespace qlv::cli
