// The volume that holds a folder, on Linux and other POSIX systems: the mount table of the
// process (/proc/self/mountinfo), as the desktop's own volume list reads it.

#include "setfile/card_volume.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

// A field of the mount table with its octal escapes ("\040" for a blank) decoded.
std::string unescape(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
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
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, number, root, mountPoint, options, f;
        if (!(fields >> id >> parent >> number >> root >> mountPoint >> options))
            continue;
        while (fields >> f && f != "-") {
        }
        std::string type, source;
        if (f != "-" || !(fields >> type >> source))
            continue;
        mountPoint = unescape(mountPoint);
        if (!holds(mountPoint, folder) || (best && best->root.size() > mountPoint.size()))
            continue;
        best = S_VOLUME_ID{unescape(source), mountPoint, number};
    }
    if (best) {
        if (std::string uuid = uuidOf(best->device); !uuid.empty())
            best->serial = uuid;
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
