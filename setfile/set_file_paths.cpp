/*
 * Builds and takes apart the paths of the settings files, and names the temporary file a store
 * writes beside its target, keeping that name within the folder's limit on name length.
 */
#include "setfile/set_file.h"

#include "setfile/set_file_io.h"

std::string setfile::initialSavePath() { return std::string(setfile::kRootFolder); }

std::string setfile::buildPath(std::string_view folder, std::string_view name)
{
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back(SETFILE_PATH_SEPARATOR);
    path.append(name);
    return path;
}

std::string setfile::folderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of(setfile::kPathSeparators);
    if (cut == std::string::npos)
        return ".";
    // "/menu.dat" gives "/", so the root stays a folder rather than an empty string.
    if (cut == 0)
        return path.substr(0, 1);
    if (setfile::kDriveLetters && cut == 2 && path[1] == ':')  // "C:\menu.dat"
        return path.substr(0, 3);
    return path.substr(0, cut);
}

std::string setfile::baseNameOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of(kPathSeparators);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string setfile::tempNameOf(const std::string& name, long nameMax)
{
    if (nameMax <= 0)
        nameMax = 255;
    if (static_cast<long>(name.size()) + 4 <= nameMax)
        return name + ".tmp";
    std::string t = name;
    // Replace the last whole UTF-8 character by one byte, and pad to the same length.
    std::size_t last = t.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(t[last]) & 0xC0) == 0x80)
        --last;
    // A name already ending in '~' gets '#', so the temporary name never equals the name.
    const char mark = t[last] == '~' ? '#' : '~';
    // Every byte of the last character becomes the mark, so the length stays the same. With a
    // limit of 255, a 255-byte name ending in a 2-byte character ends in "~~".
    t.replace(last, std::string::npos, t.size() - last, mark);
    return t;
}

std::string setfile::tempPathOf(const std::string& path)
{
    const std::string name = setfile::baseNameOf(path);
    long nameMax = setfile::nameMaxIn(setfile::folderOf(path));
    if (nameMax <= 0)
        nameMax = 255;
    if (name.empty())
        return path + ".tmp";
    return path.substr(0, path.size() - name.size()) + setfile::tempNameOf(name, nameMax);
}
