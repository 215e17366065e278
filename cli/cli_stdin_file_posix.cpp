#include "cli/cli_stdin_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A file with no name in any folder: nothing is left behind however the program ends (Ctrl-C,
// kill, a crash). Where the file system has no unnamed files, a named one loses its name at once.
int unnamedTempFile()
{
    const char* dir = std::getenv("TMPDIR");
    const std::string folder = dir && *dir ? dir : "/tmp";
#ifdef O_TMPFILE
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
#endif
    std::string name = folder + "/trailcfg-show-XXXXXX";
    const int named = ::mkstemp(name.data());
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

CliStdinFile::CliStdinFile()
{
    m_fd = unnamedTempFile();
    if (m_fd < 0) {
        m_error = "cannot make a temporary file";
        return;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || (n > 0 && !writeAll(m_fd, buf, static_cast<std::size_t>(n)))) {
            m_error = "cannot be copied";
            return;
        }
        if (n == 0)
            break;
    }
    // The loaders open it again through the descriptor's name.
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

CliStdinFile::~CliStdinFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
