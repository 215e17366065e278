#pragma once
// Windows pieces shared by setfile/'s Windows files.

#include <filesystem>
#include <string>
#include <windows.h>

namespace setfile {

// The program's UTF-8 path as Windows names it. Never throws: bytes that are not UTF-8 become
// U+FFFD, which no file name holds, so such a path is reported as not found.
std::filesystem::path toFsPath(const std::string& utf8);

// A text Windows gives (zero-terminated UTF-16) in UTF-8; empty for null.
std::string fromWide(const wchar_t* text);

// The system's text for a Win32 error code, in UTF-8 like every other text of the program
// (the C++ library's system_category gives the ANSI code page's bytes, or a C library text
// for the same number), without the closing period and line break.
std::string windowsErrorText(DWORD code);

}  // namespace setfile
