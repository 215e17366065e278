#pragma once
// Standard input as a file the loaders can read by its path (they take paths, and a pipe has
// no size).

#include <string>

class CliStdinFile {
public:
    // Copies all of standard input; Path() is empty when that failed (Error() says why).
    CliStdinFile();
    ~CliStdinFile();
    CliStdinFile(const CliStdinFile&) = delete;
    CliStdinFile& operator=(const CliStdinFile&) = delete;

    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_error;
};
