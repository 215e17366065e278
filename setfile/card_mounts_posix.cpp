// The cards mounted now on Linux: the process's mount table, the kernel's view of each device
// (/sys/class/block) and the volume's own facts (statvfs, its boot sector).

#include "setfile/card_mounts.h"

#include <climits>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <sys/statvfs.h>

namespace {

std::string realPath(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return {};
    std::string out(real);
    std::free(real);
    return out;
}

// The first line of a small file of the kernel's; empty when it cannot be read.
std::string firstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The label the system lists for device; else the one its boot sector holds (readable by a user
// with access to the device); empty when neither names one.
std::string labelOf(const std::string& device)
{
    const std::string real = realPath(device);
    if (real.empty())
        return {};
    std::error_code ec;
    std::filesystem::directory_iterator it("/dev/disk/by-label", ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (realPath(it->path().string()) == real)
            return setfile::unescapeLabelLink(it->path().filename().string());
    }
    const std::string sector = setfile::bootSectorOf(real);
    if (const auto root = setfile::exfatRootFolder(sector)) {
        std::ifstream in(real, std::ios::binary);
        std::string folder(std::min<std::uint32_t>(root->bytes, 64 * 1024), '\0');
        in.seekg(static_cast<std::streamoff>(root->offset));
        in.read(folder.data(), static_cast<std::streamsize>(folder.size()));
        folder.resize(in ? folder.size() : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        return setfile::exfatLabelOfRootFolder(folder);
    }
    return setfile::fatLabelOfBootSector(sector);
}

}  // namespace

std::string setfile::bootSectorOf(const std::string& device)
{
    std::ifstream in(device, std::ios::binary);
    if (!in)
        return {};
    std::string sector(512, '\0');
    in.read(sector.data(), static_cast<std::streamsize>(sector.size()));
    sector.resize(static_cast<std::size_t>(in.gcount()));
    return sector;
}

bool setfile::isRemovableDisk(const std::string& device)
{
    const std::string real = realPath(device);
    if (real.rfind("/dev/", 0) != 0)
        return false;
    const std::string name = real.substr(real.find_last_of('/') + 1);
    // A card image the user opened.
    if (name.rfind("loop", 0) == 0)
        return true;
    std::string disk = realPath("/sys/class/block/" + name);
    if (disk.empty())
        return false;
    if (!firstLine(disk + "/partition").empty())
        disk = disk.substr(0, disk.find_last_of('/'));
    if (firstLine(disk + "/removable") == "1")
        return true;
    // A built-in SD slot lists its card as not removable; the card itself says it is one.
    return firstLine(disk + "/device/type") == "SD";
}

std::vector<S_CARD_MOUNT> setfile::cardMounts()
{
    std::vector<S_CARD_MOUNT> cards;
    std::ifstream table("/proc/self/mountinfo");
    std::string text;
    while (std::getline(table, text)) {
        const auto line = parseMountInfoLine(text);
        if (!line || !isCardMount(*line, isRemovableDisk))
            continue;
        S_CARD_MOUNT card{line->source, line->mountPoint, line->type, {}, 0, {}};
        if (card.device.rfind("/dev/", 0) == 0)
            card.label = labelOf(card.device);
        struct statvfs st {};
        const bool sized = ::statvfs(card.root.c_str(), &st) == 0;
        if (sized)
            card.bytes = static_cast<std::uint64_t>(st.f_blocks) * st.f_frsize;
        if (line->type == "exfat" || line->type == "fuse.exfat")
            card.fileSystem = "exFAT";
        else if (line->type.rfind("fuse", 0) != 0 || line->type == "fuse.fusefat")
            // FAT reports its clusters as the blocks of the file system: their count is its kind.
            card.fileSystem = sized && st.f_blocks > 0 ? fatKind(st.f_blocks) : std::string();
        else
            card.fileSystem = fileSystemOfBootSector(bootSectorOf(card.device));
        cards.push_back(card);
    }
    return cards;
}
