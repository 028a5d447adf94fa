#include "output.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace qlv::cli {

namespace {

// Writes all of text, in as few write(2) calls as the descriptor takes. False with errno set when
// it fails.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            if (count == 0)
                errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

} // namespace

void TOutput::Write(std::string_view text) const
{
    if (WriteAll(m_outFd, text))
        return;
    // "write error: " and the system's reason, as cat and the other tools say it.
    Report(std::string("write error: ") + std::strerror(errno));
    throw TWriteFailed{};
}

void TOutput::WriteError(std::string_view text) const
{
    if (!WriteAll(m_errFd, text))
        throw TWriteFailed{};
}

void TOutput::Report(std::string_view message) const
{
    std::string line = "qlvcode-cli: ";
    line.append(message);
    line.push_back('\n');
    WriteError(line);
}

} // namespace qlv::cli
