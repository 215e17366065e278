/*
 * Gives each test a fresh private folder under the temporary folder, and converts between plain
 * record bytes and their scrambled form on disk with the same setfile routines the code under test
 * uses.
 */
#include "test_support.h"

#ifdef _WIN32
#include <random>
#else
#include <cstdlib>
#endif

namespace testsupport {

std::filesystem::path makeTempFolder()
{
#ifdef _WIN32
    std::random_device seed;
    std::mt19937_64 gen(seed());
    const auto base = std::filesystem::temp_directory_path();
    // Random names are tried up to 100 times; create_directory returns false for a name that
    // already exists, so a clash draws again, and an empty path reports failure.
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = base / ("trailcfg-test-" + std::to_string(gen() % 1000000000ULL));
        std::error_code ec;
        if (std::filesystem::create_directory(p, ec))
            return p;
    }
    return {};
#else
    char tmpl[] = "/tmp/trailcfg-test-XXXXXX";
    if (!::mkdtemp(tmpl))
        return {};
    return tmpl;
#endif
}

std::vector<std::uint8_t> unscrambled(const std::filesystem::path& p)
{
    auto bytes = readBytes(p);
    setfile::unscramble(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

void writeScrambled(const std::filesystem::path& p, std::vector<std::uint8_t> plain)
{
    setfile::scramble(plain.data(), static_cast<int>(plain.size()));
    writeBytes(p, plain);
}

}  // namespace testsupport
