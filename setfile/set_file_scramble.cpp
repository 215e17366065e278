/*
 * Scrambles a byte by XOR with a fixed value, then a rotation right by two. Unscrambling rotates
 * left and XORs again, so 0x00 becomes 0xBB and back. A null buffer or a length of zero or less
 * changes nothing.
 */
#include "setfile/set_file.h"

// The scrambling of every byte of both files: each function undoes the other.

std::uint8_t setfile::scrambleByte(std::uint8_t b)
{
    b ^= 0xEE;
    return static_cast<std::uint8_t>((b >> 2) | (b << 6));
}

std::uint8_t setfile::unscrambleByte(std::uint8_t b)
{
    b = static_cast<std::uint8_t>((b << 2) | (b >> 6));
    return b ^ 0xEE;
}

void setfile::scramble(std::uint8_t* buffer, int length)
{
    if (!buffer || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = setfile::scrambleByte(buffer[i]);
}

void setfile::unscramble(std::uint8_t* buffer, int length)
{
    if (!buffer || length <= 0)
        return;
    for (int i = 0; i < length; ++i)
        buffer[i] = setfile::unscrambleByte(buffer[i]);
}
