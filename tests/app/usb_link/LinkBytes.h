/*
 * Converts between hex text, byte strings and JUCE memory blocks, so tests can state frames as
 * readable hex and compare them the same way. The block form of hexOf goes through stringOf to the
 * string form. All results are copies that own their bytes.
 */
#pragma once

#include "support/HexBytes.h"

#include <juce_core/juce_core.h>

#include <string>
#include <string_view>

namespace malvor::test
{
inline juce::MemoryBlock blockOf (std::string_view hex)
{
    const auto bytes = bytesFromHex (hex);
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
