#pragma once

#include <juce_core/juce_core.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

namespace malvor::test
{
/** "08 01 10 00" to its bytes; spaces are ignored. */
inline std::string bytesOf (std::string_view hex)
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

inline juce::MemoryBlock blockOf (std::string_view hex)
{
    const auto bytes = bytesOf (hex);
    return { bytes.data(), bytes.size() };
}

inline juce::MemoryBlock blockOfBytes (const std::string& bytes)
{
    return { bytes.data(), bytes.size() };
}

inline std::string stringOf (const juce::MemoryBlock& block)
{
    return { static_cast<const char*> (block.getData()), block.getSize() };
}

/** Upper-case hex pairs separated by spaces, for readable failures. */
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

inline std::string hexOf (const juce::MemoryBlock& block)
{
    return hexOf (stringOf (block));
}

/** A frame body of n bytes counting up from 0 (mod 256). */
inline std::string countingBytes (std::size_t n)
{
    std::string bytes (n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char> (i & 0xff);
    return bytes;
}
} // namespace malvor::test
