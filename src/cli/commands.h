#pragma once
// The commands of qlvcode-cli, apart from the parsing of the command line.

#include "catalogue/catalogue.h"
#include "output.h"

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

// Each command writes through out as it goes. A write that fails ends it at once: the failure is
// reported and TWriteFailed thrown (see output.h).

// Decodes codes, each one line, or when there are none everything that comes from inputFd. Each
// code and the input are read without a byte order mark at their start. Returns the exit status.
int RunDecode(TDecodeOutput output, TLanguage language, const std::vector<std::string> &codes,
              int inputFd, const TOutput &out);

enum class TAnswersOutput { Records, Tidy };

// Reads the codes (or the input, as RunDecode does) into answer records and writes them as JSON
// in the form RunCompose reads, or as the tidied code; with eachLine every line is a text of its
// own, with one output line each. Every note goes to the error stream as "LINE:COLUMN: message".
// Exit status 1 when there was a note.
int RunAnswers(TAnswersOutput output, TLanguage language, bool eachLine,
               const std::vector<std::string> &codes, int inputFd, const TOutput &out);

// The most compose reads: far more than any 22 answer records take.
inline constexpr std::size_t ComposeInputLimit = 1024 * 1024;

// Reads the 22 answer records as JSON from inputFd and writes their code string and a line feed.
// An input above ComposeInputLimit is refused unread past the limit. Defined with the JSON reading
// of the records (compose_input.cpp).
int RunCompose(int inputFd, const TOutput &out);

int RunCatalogue(TLanguage language, bool json, const TOutput &out);

// Reads the two codes, either of them "-" for everything that comes from inputFd, into answers as
// RunAnswers reads one, and writes their comparison, as lines or as JSON. Each note goes to the
// error stream as "LINE:COLUMN: First code: message" (or Second code), its line counted through
// both codes as one input. Exit status 1 when there was a note.
int RunCompare(TLanguage language, bool json, const std::vector<std::string> &codes, int inputFd,
               const TOutput &out);

// Hands the input to take piece by piece, as it arrives, until its end or until take returns false;
// false (reported) when it cannot be read.
bool ReadInput(int fd, const TOutput &out, const std::function<bool(std::string_view)> &take);

} // namespace qlv::cli
