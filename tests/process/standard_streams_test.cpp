// Standard streams closed at start: each gets /dev/null back under its own number.

#include "standard_streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

bool IsDevNull(int fd)
{
    struct stat stream {};
    struct stat devNull {};
    return ::fstat(fd, &stream) == 0 && ::stat("/dev/null", &devNull) == 0
           && S_ISCHR(stream.st_mode) && stream.st_rdev == devNull.st_rdev;
}

// In a child with the given standard streams closed: what ReopenClosedStandardStreams leaves.
// Returns the child's failures as bits (0 when all holds), since its own output may be gone.
int FailuresAfterReopening(const std::vector<int> &closed)
{
    const pid_t child = ::fork();
    if (child == 0) {
        struct stat before[3] {};
        for (int fd = 0; fd < 3; ++fd)
            ::fstat(fd, &before[fd]);
        for (int fd : closed)
            ::close(fd);
        qlv::ReopenClosedStandardStreams();
        int failures = 0;
        for (int fd = 0; fd < 3; ++fd) {
            const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
            struct stat now {};
            if (::fstat(fd, &now) != 0) {
                failures |= 1 << fd;
                continue;
            }
            if (!wasClosed) {
                // An open stream is left as it was.
                if (now.st_ino != before[fd].st_ino || now.st_dev != before[fd].st_dev)
                    failures |= 1 << fd;
                continue;
            }
            if (!IsDevNull(fd) || (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY)
                failures |= 1 << fd;
            char byte = 'x';
            if (fd == 0 && ::read(fd, &byte, 1) != 0)
                failures |= 1 << (fd + 3); // reads as empty
            if (fd != 0 && (::write(fd, &byte, 1) != -1 || errno != EBADF))
                failures |= 1 << (fd + 3); // a write still fails
        }
        // The next file the program opens takes a number above the streams.
        if (::open("/dev/null", O_RDONLY) <= STDERR_FILENO)
            failures |= 1 << 6;
        std::_Exit(failures);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(ReopenClosedStandardStreams, GivesEachClosedStreamDevNullUnderItsOwnNumber)
{
    const std::vector<int> cases[] = {{}, {0}, {1}, {2}, {0, 1}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const std::vector<int> &closed : cases) {
        EXPECT_EQ(FailuresAfterReopening(closed), 0)
            << "closed: " << testing::PrintToString(closed);
    }
}

} // namespace
