#include "test_support.h"

namespace testsupport {

std::vector<std::uint8_t> unscrambled(const std::filesystem::path& p)
{
    auto bytes = readBytes(p);
    SetFile_Unscramble(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

void writeScrambled(const std::filesystem::path& p, std::vector<std::uint8_t> plain)
{
    SetFile_Scramble(plain.data(), static_cast<int>(plain.size()));
    writeBytes(p, plain);
}

}  // namespace testsupport
