/*
 * Copies all of standard input into a uniquely named temporary file that the loaders open by path,
 * and removes that file in the destructor.
 */
#include "cli/cli_stdin_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <unistd.h>

CliStdinFile::CliStdinFile()
{
    char name[] = "/tmp/trailcfg-show-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) {
        m_error = "cannot make a temporary file";
        return;
    }
    ::close(fd);
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    const std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The path is set even when the write failed, so the destructor still removes the file.
    m_path = name;
    if (!out)
        m_error = "cannot be copied";
}

CliStdinFile::~CliStdinFile()
{
    if (!m_path.empty())
        std::filesystem::remove(m_path);
}
