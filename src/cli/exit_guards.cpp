#include "exit_guards.h"

#include "commands.h"
#include "output.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <unistd.h>

namespace qlv::cli {

namespace {

// An exception that nothing catches, also one thrown where none may pass (a destructor, a noexcept
// function): out of memory for std::bad_alloc, the end of a command whose write failed for
// TWriteFailed, otherwise the usual abort.
[[noreturn]] void Terminate()
{
    if (const std::exception_ptr exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::bad_alloc &) {
            OutOfMemory();
        } catch (const TWriteFailed &) {
            std::_Exit(ExitIoError); // already reported
        } catch (...) {
        }
    }
    static constexpr char Message[] = "qlvcode-cli: internal error\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Message, sizeof Message - 1);
    std::abort();
}

} // namespace

void OutOfMemory()
{
    static constexpr char Message[] = "qlvcode-cli: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Message, sizeof Message - 1);
    std::_Exit(ExitUsage);
}

void InstallExitGuards()
{
    std::set_new_handler(OutOfMemory);
    std::set_terminate(Terminate);
}

} // namespace qlv::cli
