// Each case runs in a child process, since it closes standard descriptors and changes
// signal dispositions; the child's exit status carries the verdict.

#include "platform/ProcessGuards.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 0 when `check` held in the child, its failure code otherwise; 100 for a signal.
int inChild(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(check());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// With the given descriptors closed: afterwards all three are open, writing to a closed one
// still fails, and a newly opened file lands above them.
int closedDescriptorsAreTaken(std::initializer_list<int> closed) {
    for (int fd : closed)
        ::close(fd);
    if (!ensureStandardDescriptorsOpen())
        return 1;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1)
            return 2;
    }
    for (int fd : closed) {
        if (fd > 0 && (::write(fd, "x", 1) != -1 || errno != EBADF))
            return 3;
    }
    const int file = ::open("/dev/null", O_WRONLY);
    return file > 2 ? 0 : 4;
}

} // namespace

TEST(ProcessGuards, ClosedStandardDescriptorsAreTakenAndStayUnwritable) {
    const std::initializer_list<int> cases[] = {{1}, {2}, {0}, {0, 1, 2}, {1, 2}};
    for (const auto& closed : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(closed)));
        EXPECT_EQ(inChild([&] { return closedDescriptorsAreTaken(closed); }), 0);
    }
}

TEST(ProcessGuards, OpenStandardDescriptorsAreLeftAlone) {
    EXPECT_EQ(inChild([] {
                  struct stat before[3]{};
                  struct stat after[3]{};
                  for (int fd = 0; fd <= 2; ++fd)
                      ::fstat(fd, &before[fd]);
                  if (!ensureStandardDescriptorsOpen())
                      return 1;
                  for (int fd = 0; fd <= 2; ++fd) {
                      if (::fstat(fd, &after[fd]) != 0 || after[fd].st_ino != before[fd].st_ino ||
                          after[fd].st_dev != before[fd].st_dev)
                          return 2;
                  }
                  return 0;
              }),
              0);
}

TEST(ProcessGuards, WriteToAPipeWithoutReaderFailsInsteadOfEndingTheProcess) {
    EXPECT_EQ(inChild([] {
                  int ends[2];
                  if (::pipe(ends) != 0)
                      return 1;
                  ::close(ends[0]);
                  ignoreWriteSignals();
                  return ::write(ends[1], "x", 1) == -1 && errno == EPIPE ? 0 : 2;
              }),
              0);
}
