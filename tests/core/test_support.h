#pragma once
// Shared fixture of the core tests: a fresh session, a private output folder and a
// fixed time zone for every test.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "setfile/record_text.h"
#include "session/session.h"
#include "setfile/set_file.h"

namespace testsupport {

inline void setTimeZone(const char* tz)
{
#ifdef _WIN32
    ::_putenv_s("TZ", tz);
    ::_tzset();
#else
    ::setenv("TZ", tz, 1);
    ::tzset();
#endif
}

inline void setEnv(const char* name, const char* value)
{
#ifdef _WIN32
    ::_putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

inline void unsetEnv(const char* name)
{
#ifdef _WIN32
    ::_putenv_s(name, "");  // an empty value removes the variable
#else
    ::unsetenv(name);
#endif
}

// A new private folder under the system's temporary folder.
std::filesystem::path makeTempFolder();

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Plain record bytes as the camera reads them (the file unscrambled).
std::vector<std::uint8_t> unscrambled(const std::filesystem::path& p);
// Writes plain record bytes scrambled, as this program would.
void writeScrambled(const std::filesystem::path& p, std::vector<std::uint8_t> plain);

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setfile::setRecordCodePage(std::nullopt);  // the system's code page again
        setTimeZone("UTC0");
        dir = makeTempFolder();
        ASSERT_FALSE(dir.empty());
        session.folder = dir.string();
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        setfile::setRecordCodePage(std::nullopt);  // the system's code page again
    }
    std::filesystem::path menuPath() const { return dir / "menu.dat"; }
    std::filesystem::path cfgPath() const { return dir / "CFG.BIN"; }
    // The names in the test's folder (a failed store leaves no temporary file behind).
    std::set<std::string> namesInDir() const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.insert(e.path().filename().string());
        return names;
    }

    std::filesystem::path dir;
    // What the routines under test work on: a fresh one for each test.
    Session session;
};

}  // namespace testsupport
