#pragma once
// Shared by the fuzz targets: a scratch folder per input, removed when the input is done (no
// folder is left in the temp dir), and small helpers to pick options from the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "base/diag.h"
#include "catalogue/cam_model.h"
#include "session/session.h"
#include "setfile/record_text.h"

namespace fuzzsupport {

class Scratch {
public:
    Scratch()
    {
        // Memory-backed when there is /dev/shm (a store syncs every file), else /tmp.
        std::error_code ec;
        std::string tmpl = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/trailcfg-fuzz-XXXXXX"
                                                                        : "/tmp/trailcfg-fuzz-XXXXXX";
        if (::mkdtemp(tmpl.data()))
            m_dir = tmpl;
    }
    ~Scratch()
    {
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    bool ok() const { return !m_dir.empty(); }
    const std::string& dir() const { return m_dir; }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

inline void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Bytes of the input, taken one by one from the front (zero once it is used up).
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // The next n bytes, zero-padded.
    std::vector<std::uint8_t> bytes(std::size_t n)
    {
        std::vector<std::uint8_t> out(n, 0);
        for (std::size_t i = 0; i < n && m_pos < m_size; ++i)
            out[i] = m_data[m_pos++];
        return out;
    }
    const std::uint8_t* rest() const { return m_data + m_pos; }
    std::size_t restSize() const { return m_size - m_pos; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The code page chosen by the input (each run builds its own session).
inline void reset(std::uint8_t codePageByte)
{
    setfile::setRecordCodePage((codePageByte & 1) ? RecordCodePage::Gbk : RecordCodePage::Windows1252);
}

// An offered model chosen by the input.
inline void selectModel(ModelChoice& model, std::uint8_t b)
{
    session::selectModel(model, b % catalogue::modelCount(CAM_OFFERED_SERIES));
}

inline void quiet()
{
    base::setDiagSink(base::diagDiscardSink());
}

// For targets that run the CLI's verbs: what they print on standard output goes nowhere.
inline void discardStandardOutput()
{
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, 1);
        ::close(null);
    }
}

}  // namespace fuzzsupport
