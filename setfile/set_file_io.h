#pragma once
// Shared by the load and store code of setfile/: the reasons it gives, the path pieces it
// works with, and what each operating system's file (set_file_posix.cpp,
// set_file_windows.cpp) provides.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "setfile/set_file.h"

namespace setfile {

// Where a path's folder ends: Windows takes either slash, and a folder there may be a drive's
// root ("C:\").
#ifdef _WIN32
inline constexpr std::string_view kPathSeparators = "\\/";
inline constexpr bool kDriveLetters = true;
inline constexpr std::string_view kRootFolder = "C:\\";
#else
inline constexpr std::string_view kPathSeparators = "/";
inline constexpr bool kDriveLetters = false;
inline constexpr std::string_view kRootFolder = "/";
#endif

inline constexpr const char* kNotRegular = "not a regular file";
inline constexpr const char* kIsFolder = "is a folder, not a settings file";
inline constexpr const char* kWriteProtected = "the file is write-protected (read-only); it was left as it is";
inline constexpr const char* kSymlink = "is a symbolic link, not a settings file; it was left as it is";

std::string errnoText(int err);
// A loader's reason for an open that failed with err.
std::string openReason(int err);
std::string wrongSize(std::int64_t size, int length);
// What a store says when the bytes read back from the card differ from the ones written.
std::string cardDidNotKeep(std::int64_t at, bool chinese);
// The first position where got (n bytes read back) and want differ, or -1 when they are equal.
std::int64_t firstDifference(const std::uint8_t* got, std::size_t n, const std::vector<std::uint8_t>& want);

// Marks r as failed on a read-only card or a full one when the system's error says so
// (isReadOnly, isFull: the system's own codes for these).
inline void markCardFault(SetFileStoreResult& r, bool isReadOnly, bool isFull)
{
    if (isReadOnly)
        r.fault = SetFileStoreFault::ReadOnlyCard;
    else if (isFull)
        r.fault = SetFileStoreFault::CardFull;
}

// The file name part of a path.
std::string baseNameOf(const std::string& path);
// NAME.tmp when it fits nameMax bytes, else a name of the target's own length (its last
// character replaced), so the temporary path is never longer than the target's.
std::string tempNameOf(const std::string& name, long nameMax);

// Per operating system.

// The longest file name folder takes, 0 when unknown.
long nameMaxIn(const std::string& folder);
// Opens a regular file for reading, or says why not (why). -1 on failure, else a descriptor
// for readSome and closeFd, with size the file's size.
int openRegular(const std::string& path, std::string& why, std::int64_t& size);
// Reads up to n bytes: the count read, 0 at the end, -1 with errno set on an error.
int readSome(int fd, std::uint8_t* buffer, std::size_t n);
void closeFd(int fd);
// The store itself, under the folder's lock: bytes are the scrambled record.
SetFileStoreResult storeAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, bool privateFile);

}  // namespace setfile
