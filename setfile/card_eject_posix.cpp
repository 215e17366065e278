// Ejecting a card on Linux: the desktop's disk service unmounts it and powers its reader's slot
// off, through its command-line client, as the file manager's eject does.

#include "setfile/card_eject.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// What the tool said, in one line: its lines joined, blanks at either end dropped.
std::string oneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!out.empty() && out.back() != ' ')
                out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\t'))
        out.pop_back();
    return out;
}

// Runs udisksctl with arguments in a process group of its own (a Ctrl-C meant for the caller
// never stops an unmount half-way); nothing when it succeeded, else what it or the system said.
std::optional<std::string> udisks(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout)
{
    int out[2];
    if (::pipe(out) != 0)
        return "udisksctl: " + std::string(std::strerror(errno));
    ::fcntl(out[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> words{"udisksctl"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "udisksctl", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return spawned == ENOENT ? std::string("udisksctl: not found") : "udisksctl: " + std::string(std::strerror(spawned));
    }

    // Its output, bounded; a tool that outlives the timeout is stopped with everything it started.
    std::string said;
    bool open = true;
    int status = 0;
    const auto deadline = Clock::now() + timeout;
    const auto drain = [&]() {
        char buf[1024];
        ssize_t n = 0;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0)
            if (said.size() < 4096)
                said.append(buf, static_cast<std::size_t>(n));
        if (n == 0)
            open = false;
    };
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) {
            drain();
            break;
        }
        if (Clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            ::close(out[0]);
            return std::string("udisksctl: timed out");
        }
        if (open) {
            pollfd p{out[0], POLLIN, 0};
            ::poll(&p, 1, 50);
            drain();
        } else {
            ::usleep(50 * 1000);
        }
    }
    ::close(out[0]);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return std::nullopt;
    const std::string reason = oneLine(said);
    if (!reason.empty())
        return reason;
    return WIFEXITED(status) ? "udisksctl failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                             : std::string("udisksctl failed");
}

}  // namespace

std::optional<std::string> setfile::ejectDevice(const std::string& device, std::chrono::milliseconds timeout)
{
    if (device.empty())
        return std::string(kNoDeviceToEject);
    if (auto reason = udisks({"unmount", "--no-user-interaction", "-b", device}, timeout))
        return reason;
    // Unmounted, the card is safe to remove; a card image or a reader that cannot be powered off
    // stays as it is.
    (void)udisks({"power-off", "--no-user-interaction", "-b", device}, timeout);
    return std::nullopt;
}
