#pragma once
// Where qlvcode-cli writes: its standard output and standard error, written to straight through
// their descriptors. The first write that fails ends the command.

#include <string_view>

namespace qlv::cli {

// Thrown by TOutput when a write has failed, after the failure was reported; the command ends with
// exit status 3 (ExitIoError).
struct TWriteFailed {};

class TOutput final {
public:
    TOutput(int outFd, int errFd)
        : m_outFd(outFd)
        , m_errFd(errFd)
    {
    }

    // Writes all of text to standard output. When that fails, reports "write error: " and the
    // system's reason on standard error and throws TWriteFailed.
    void Write(std::string_view text) const;

    // The same for standard error; when standard error itself cannot be written, there is nowhere
    // to say so, and it only throws.
    void WriteError(std::string_view text) const;

    // "qlvcode-cli: ", message and a line feed on standard error.
    void Report(std::string_view message) const;

private:
    int m_outFd;
    int m_errFd;
};

} // namespace qlv::cli
