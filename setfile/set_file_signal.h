#pragma once
// The temporary file of a store in progress, named for the signal handlers that
// setfile::installSignalCleanup installs: armed while the file exists, disarmed once it is
// renamed or removed. One store at a time is remembered.

#include <filesystem>
#include <string>

namespace setfile {

#ifdef _WIN32
void armSignalTemp(const std::filesystem::path& tmp);
#else
void armSignalTemp(int dirFd, const std::string& name);
#endif
void disarmSignalTemp();

}  // namespace setfile
