#include "setfile/set_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "setfile/set_file_fault.h"
#include "setfile/set_file_io.h"
#include "setfile/set_file_signal.h"

// Loading and storing on POSIX systems: descriptors, fsync, renameat in the target's folder.

namespace setfile {

long nameMaxIn(const std::string& folder)
{
    const long pc = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return pc > 0 ? pc : 0;
}

int openRegular(const std::string& path, std::string& why, std::int64_t& size)
{
    if (const int e = injected(SetFileStep::OpenRead, path)) {
        why = openReason(e);
        return -1;
    }
    // Look first, so a device is never even opened; then check the descriptor itself (the
    // path may have changed in between), opened non-blocking so a FIFO cannot stop us.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = openReason(errno);
        return -1;
    }
    if (S_ISDIR(st.st_mode)) {
        why = kIsFolder;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = kNotRegular;
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = openReason(errno);
        return -1;
    }
    int statErr = injected(SetFileStep::StatOpened, path);
    if (!statErr && ::fstat(fd, &st) != 0)
        statErr = errno;
    if (statErr || !S_ISREG(st.st_mode)) {
        why = statErr ? errnoText(statErr) : S_ISDIR(st.st_mode) ? kIsFolder : kNotRegular;
        ::close(fd);
        return -1;
    }
    size = static_cast<std::int64_t>(st.st_size);
    return fd;
}

int readSome(int fd, std::uint8_t* buffer, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, n);
        if (got < 0 && errno == EINTR)
            continue;
        return static_cast<int>(got);
    }
}
void closeFd(int fd) { ::close(fd); }

}  // namespace setfile

namespace {

using namespace setfile;

int writeAll(int fd, const std::vector<std::uint8_t>& bytes, bool atStart)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = atStart ? ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done))
                                  : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

int readAll(int fd, std::uint8_t* buffer, std::size_t n, std::size_t& done)
{
    done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, buffer + done, n - done, static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return 0;
}

// Reads name back from the card and compares it with want: 0 when it could be read (differsAt
// then the first byte the card did not keep, or -1), else the errno. The file's pages are
// clean after fsync and are dropped here, so what is read comes from the card, not the cache.
int readBack(int dirFd, const std::string& name, const std::string& path, const std::vector<std::uint8_t>& want,
             std::int64_t& differsAt)
{
    differsAt = -1;
    if (const int e = injected(SetFileStep::ReadBack, path))
        return e;
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    std::vector<std::uint8_t> got(want.size() + 1);  // one more: a longer file differs too
    std::size_t n = 0;
    const int err = readAll(fd, got.data(), got.size(), n);
    ::close(fd);
    if (err)
        return err;
    if (const int flip = injected(SetFileStep::ReadBackData, path); flip > 0 && static_cast<std::size_t>(flip) <= n)
        got[static_cast<std::size_t>(flip) - 1] ^= 1;
    differsAt = firstDifference(got.data(), n, want);
    return 0;
}

// How a write over the old file went.
struct InPlaceOutcome {
    std::string why;  // empty when the record is on the card
    std::int64_t differsAt = -1;
    bool damaged = false;
};

// The record written over the old file of the same size (no room for a temporary file). The
// old bytes are kept until the new ones read back from the card equal the record, and are
// written back when they do not.
InPlaceOutcome writeInPlace(int dirFd, const std::string& name, const std::string& path,
                            const std::vector<std::uint8_t>& bytes, bool privateFile)
{
    InPlaceOutcome out;
    if (const int e = injected(SetFileStep::OpenInPlace, path)) {
        out.why = errnoText(e);
        return out;
    }
    // Never through a symbolic link: the file it names may be anywhere, not on the card.
    const int fd = ::openat(dirFd, name.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        out.why = errno == ELOOP ? std::string(kSymlink) : errnoText(errno);
        return out;
    }
    struct stat st {};
    int err = injected(SetFileStep::StatOpened, path);
    if (!err && ::fstat(fd, &st) != 0)
        err = errno;
    if (err)
        out.why = errnoText(err);
    else if (!S_ISREG(st.st_mode))
        out.why = kNotRegular;
    else if (st.st_size != static_cast<off_t>(bytes.size()))
        out.why = wrongSize(static_cast<std::int64_t>(st.st_size), static_cast<int>(bytes.size()));
    std::vector<std::uint8_t> old(bytes.size());
    if (out.why.empty()) {
        std::size_t n = 0;
        err = readAll(fd, old.data(), old.size(), n);
        if (err || n != old.size())
            out.why = "the old file cannot be read, so it is not written over: " +
                      (err ? errnoText(err) : std::string("it became shorter"));
    }
    if (!out.why.empty()) {
        ::close(fd);
        return out;
    }
    // A file with passwords is private, as a fresh one is created (FAT keeps no such modes).
    if (privateFile && (st.st_mode & 07777) != 0600)
        (void)::fchmod(fd, 0600);

    err = injected(SetFileStep::WriteInPlace, path);
    if (!err)
        err = writeAll(fd, bytes, true);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (!err)
        err = readBack(dirFd, name, path, bytes, out.differsAt);
    if (!err && out.differsAt < 0) {
        (void)::close(fd);  // written, synced and read back: nothing left to lose
        return out;
    }
    out.why = err ? errnoText(err) : cardDidNotKeep(out.differsAt, false);
    // Put the old file back, and make sure the card holds it.
    int restore = writeAll(fd, old, true);
    if (!restore && ::fsync(fd) != 0)
        restore = errno;
    std::int64_t oldDiffers = -1;
    if (!restore)
        restore = readBack(dirFd, name, path, old, oldDiffers);
    out.damaged = restore != 0 || oldDiffers >= 0;
    ::close(fd);
    return out;
}

}  // namespace

SetFileStoreResult setfile::storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, bool privateFile)
{
    SetFileStoreResult r;
    r.path = path;
    const std::string folder = setfile::folderOf(path);
    const std::string name = baseNameOf(path);
    if (name.empty() || name == "." || name == "..") {
        r.error = "no file name";
        return r;
    }
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        r.error = errnoText(errno);
        return r;
    }
    auto finish = [&](int err, const std::string& why = {}) {
        ::close(dirFd);
        if (err || !why.empty())
            r.error = why.empty() ? errnoText(err) : why;
        else
            r.ok = true;
        if (why.empty())
            markCardFault(r, err == EROFS, err == ENOSPC || err == EDQUOT);
        return r;
    };

    // Only "no such file" means there is no file: any other error leaves the write-protection
    // unknown, and nothing is written.
    struct stat target {};
    int statErr = injected(SetFileStep::StatTarget, path);
    if (!statErr && ::fstatat(dirFd, name.c_str(), &target, 0) != 0)
        statErr = errno;
    if (statErr && statErr != ENOENT)
        return finish(statErr);
    const bool exists = statErr == 0;
    if (exists) {
        if (S_ISDIR(target.st_mode))
            return finish(EISDIR);
        if (!S_ISREG(target.st_mode))
            return finish(0, kNotRegular);
        // Root may write anything; the mode bits are what the user set.
        if (!(target.st_mode & S_IWUSR))
            return finish(0, kWriteProtected);
    }

    long nameMax = ::fpathconf(dirFd, _PC_NAME_MAX);
    const std::string tmpName = tempNameOf(name, nameMax);
    // Only a temporary file that is there is removed (a read-only card refuses even the
    // attempt, and must be reported as read-only, not as a stale file).
    struct stat stale {};
    const bool staleThere = ::fstatat(dirFd, tmpName.c_str(), &stale, AT_SYMLINK_NOFOLLOW) == 0;
    if (int e = injected(SetFileStep::RemoveStale, path);
        e || (staleThere && ::unlinkat(dirFd, tmpName.c_str(), 0) != 0 && errno != ENOENT)) {
        if (!e)
            e = errno;
        markCardFault(r, e == EROFS, false);
        return finish(0, "a stale temporary file \"" + tmpName + "\" cannot be removed: " + errnoText(e));
    }

    armSignalTemp(dirFd, tmpName);
    int fd = -1;
    int err = injected(SetFileStep::CreateTemp, path);
    if (!err) {
        // The kernel applies the umask to 0666; a file with passwords is 0600 from its creation.
        fd = ::openat(dirFd, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      privateFile ? 0600 : 0666);
        if (fd < 0)
            err = errno;
    }
    if (fd < 0) {
        ::unlinkat(dirFd, tmpName.c_str(), 0);
        disarmSignalTemp();
        if ((err == ENOSPC || err == EDQUOT) && exists && target.st_size == static_cast<off_t>(bytes.size())) {
            const InPlaceOutcome inPlace = writeInPlace(dirFd, name, path, bytes, privateFile);
            if (inPlace.why.empty()) {
                r.inPlace = true;
                return finish(0);
            }
            r.differsAt = inPlace.differsAt;
            r.damaged = inPlace.damaged;
            std::string why = inPlace.differsAt >= 0 ? inPlace.why
                                                     : errnoText(err) + "; writing in place failed too: " + inPlace.why;
            if (inPlace.damaged)
                why += " The old file could not be put back either: the card holds neither file for sure.";
            return finish(0, why);
        }
        return finish(err);
    }
    // A replaced menu.dat keeps the mode the user gave it.
    if (exists && !privateFile && (target.st_mode & 07777) != 0)
        ::fchmod(fd, target.st_mode & 07777);
    err = injected(SetFileStep::Write, path);
    if (!err)
        err = writeAll(fd, bytes, false);
    if (!err)
        err = injected(SetFileStep::Sync, path);
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    // What the card holds, compared before it replaces the old file.
    std::string why;
    if (!err) {
        err = readBack(dirFd, tmpName, path, bytes, r.differsAt);
        if (err)
            why = "the file written cannot be read back: " + errnoText(err);
        else if (r.differsAt >= 0)
            why = cardDidNotKeep(r.differsAt, false);
    }
    if (!err && why.empty())
        err = injected(SetFileStep::Rename, path);
    if (!err && why.empty() && ::renameat(dirFd, tmpName.c_str(), dirFd, name.c_str()) != 0)
        err = errno;
    if (err || !why.empty()) {
        ::unlinkat(dirFd, tmpName.c_str(), 0);
        disarmSignalTemp();
        return finish(err, why);
    }
    disarmSignalTemp();
    // Make the rename itself durable: sync the folder that holds the file.
    ::fsync(dirFd);
    return finish(0);
}

std::string setfile::storeProblem(const std::string& path)
{
    using namespace setfile;
    struct stat st {};
    int err = injected(SetFileStep::StatTarget, path);
    if (!err && ::stat(path.c_str(), &st) != 0)
        err = errno;
    if (err == ENOENT)
        return {};
    if (err)
        return errnoText(err);
    if (S_ISDIR(st.st_mode))
        return errnoText(EISDIR);
    if (!S_ISREG(st.st_mode))
        return kNotRegular;
    if (!(st.st_mode & S_IWUSR))
        return kWriteProtected;
    return {};
}
