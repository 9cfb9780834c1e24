#pragma once

// Bytes written as hex in tests ("08 03 1A 00") and back, for golden-bytes tables.
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace malvor::test
{
/** "08 03 1A 00" to its bytes; spaces are ignored. */
inline std::string bytesFromHex (std::string_view hex)
{
    std::string bytes;
    int high = -1;
    for (const char c : hex)
    {
        if (std::isspace (static_cast<unsigned char> (c)))
            continue;
        if (! std::isxdigit (static_cast<unsigned char> (c)))
            throw std::invalid_argument ("not a hex digit");
        const int nibble = std::isdigit (static_cast<unsigned char> (c)) ? c - '0' : std::toupper (c) - 'A' + 10;
        if (high < 0)
            high = nibble;
        else
        {
            bytes.push_back (static_cast<char> ((high << 4) | nibble));
            high = -1;
        }
    }
    if (high >= 0)
        throw std::invalid_argument ("odd number of hex digits");
    return bytes;
}

/** Bytes as upper-case hex pairs separated by spaces, for readable failures. */
inline std::string hexOf (std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes)
    {
        if (! hex.empty())
            hex.push_back (' ');
        const auto b = static_cast<unsigned char> (c);
        hex.push_back (digits[b >> 4]);
        hex.push_back (digits[b & 15]);
    }
    return hex;
}
} // namespace malvor::test
