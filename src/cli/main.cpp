// qlvcode-cli: decodes, checks and composes codes from the command line.

#include "command_line.h"
#include "exit_guards.h"
#include "standard_streams.h"

#include <unistd.h>

namespace {

// The guards go in before the program's other static objects are made (the command-line parser
// has a few), so that an allocation that fails there ends as one in main does.
struct TEarlyExitGuards {
    TEarlyExitGuards() { qlv::cli::InstallExitGuards(); }
};
[[gnu::init_priority(101)]] const TEarlyExitGuards earlyExitGuards;

} // namespace

int main(int argc, char *argv[])
{
    qlv::ReopenClosedStandardStreams();
    return qlv::cli::RunCommandLine(argc, argv, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
}
