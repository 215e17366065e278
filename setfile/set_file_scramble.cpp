#include "setfile/set_file.h"

// The scrambling of every byte of both files: each function undoes the other.

std::uint8_t SetFile_ScrambleByte(std::uint8_t b)
{
    b ^= 0xEE;
    return static_cast<std::uint8_t>((b >> 2) | (b << 6));
}

std::uint8_t SetFile_UnscrambleByte(std::uint8_t b)
{
    b = static_cast<std::uint8_t>((b << 2) | (b >> 6));
    return b ^ 0xEE;
}

void SetFile_Scramble(std::uint8_t* buffer, int length)
{
    if (!buffer || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = SetFile_ScrambleByte(buffer[i]);
}

void SetFile_Unscramble(std::uint8_t* buffer, int length)
{
    if (!buffer || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = SetFile_UnscrambleByte(buffer[i]);
}
