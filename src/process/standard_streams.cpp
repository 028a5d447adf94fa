#include "standard_streams.h"

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace qlv {

void ReopenClosedStandardStreams()
{
    // In order, since open() takes the lowest free number: by the time a stream is looked at, every
    // lower one is open, so a closed one gets its own number back.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // Without /dev/null there is nothing better to put there; the stream stays closed.
        if (::open("/dev/null", O_RDONLY | O_NOCTTY) < 0)
            return;
    }
}

} // namespace qlv
