// The volume that holds a folder, on Linux and other POSIX systems: the mount table of the
// process (/proc/self/mountinfo), as the desktop's own volume list reads it.

#include "setfile/card_volume.h"
#include "setfile/card_mounts.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

#include <dirent.h>

namespace {

// The folder with every link and "." or ".." resolved; empty when it is not a folder now.
std::string canonicalFolder(const std::string& folder)
{
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real)
        return {};
    std::string out(real);
    std::free(real);
    return out;
}

bool holds(const std::string& mountPoint, const std::string& folder)
{
    if (mountPoint == "/")
        return true;
    return folder == mountPoint ||
           (folder.size() > mountPoint.size() && folder.compare(0, mountPoint.size(), mountPoint) == 0 &&
            folder[mountPoint.size()] == '/');
}

// The file system's UUID as the system lists it under /dev/disk/by-uuid (for FAT its serial).
std::string uuidOf(const std::string& device)
{
    if (device.rfind("/dev/", 0) != 0)
        return {};
    char* real = ::realpath(device.c_str(), nullptr);
    if (!real)
        return {};
    const std::string target(real);
    std::free(real);
    std::string uuid;
    if (DIR* d = ::opendir("/dev/disk/by-uuid")) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string link = std::string("/dev/disk/by-uuid/") + e->d_name;
            if (char* to = ::realpath(link.c_str(), nullptr)) {
                const bool same = target == to;
                std::free(to);
                if (same) {
                    uuid = e->d_name;
                    break;
                }
            }
        }
        ::closedir(d);
    }
    return uuid;
}

// The mount that holds the canonical folder: the longest mount point above it, the one mounted
// last where several are mounted on one folder.
std::optional<S_VOLUME_ID> fromMountTable(const std::string& folder)
{
    std::ifstream table("/proc/self/mountinfo");
    if (!table)
        return std::nullopt;
    std::optional<S_VOLUME_ID> best;
    std::string text;
    while (std::getline(table, text)) {
        const auto line = setfile::parseMountInfoLine(text);
        if (!line || !holds(line->mountPoint, folder) || (best && best->root.size() > line->mountPoint.size()))
            continue;
        best = S_VOLUME_ID{line->source, line->mountPoint, line->number};
    }
    if (best) {
        // Without a by-uuid link (no udev, a user-space driver's mount), the serial in the card's
        // own boot sector: the kernel's mount number names this mount, not the card.
        if (std::string uuid = uuidOf(best->device); !uuid.empty())
            best->serial = uuid;
        else if (best->device.rfind("/dev/", 0) == 0) {
            if (std::string serial = setfile::volumeSerialOfBootSector(setfile::bootSectorOf(best->device)); !serial.empty())
                best->serial = serial;
        }
    }
    return best;
}

// Without a mount table: the highest folder above it on the same device.
std::optional<S_VOLUME_ID> fromDevices(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return std::nullopt;
    std::string root = folder;
    while (root != "/") {
        const std::size_t cut = root.find_last_of('/');
        const std::string up = cut == 0 ? std::string("/") : root.substr(0, cut);
        struct stat above {};
        if (::stat(up.c_str(), &above) != 0 || above.st_dev != st.st_dev)
            break;
        root = up;
    }
    const std::string number = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    return S_VOLUME_ID{number, root, number};
}

}  // namespace

std::optional<S_VOLUME_ID> setfile::volumeOf(const std::string& folder)
{
    const std::string real = canonicalFolder(folder);
    if (real.empty())
        return std::nullopt;
    if (auto v = fromMountTable(real))
        return v;
    return fromDevices(real);
}

std::optional<S_VOLUME_ID> setfile::volumeMountedAt(const std::string& folder)
{
    const std::string real = canonicalFolder(folder);
    auto v = real.empty() ? std::nullopt : setfile::volumeOf(real);
    if (!v || v->root != real || real == "/")
        return std::nullopt;
    return v;
}

bool setfile::isRemovableDrive(const std::string&)
{
    return false;
}
