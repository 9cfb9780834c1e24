#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

namespace velmo
{
/** Two signed indices (for example a chain and a slot); -1 means undefined.
    Travels inside a juce::var as 16 bytes of binary data, first then second. */
struct IndexPath
{
    static constexpr size_t numBytes = 2 * sizeof (juce::int64);

    juce::int64 first = -1;
    juce::int64 second = -1;

    bool operator== (const IndexPath& other) const noexcept { return first == other.first && second == other.second; }
    bool operator!= (const IndexPath& other) const noexcept { return ! operator== (other); }

    juce::var toVar() const
    {
        juce::int64 parts[2] { first, second };
        return juce::var (juce::MemoryBlock (parts, numBytes));
    }

    /** The path a value holds; (-1, -1) for anything but 16 bytes of binary data. */
    static IndexPath fromVar (const juce::var& value)
    {
        IndexPath path;
        if (auto* block = value.getBinaryData(); block != nullptr && block->getSize() == numBytes)
        {
            juce::int64 parts[2];
            std::memcpy (parts, block->getData(), numBytes);
            path.first = parts[0];
            path.second = parts[1];
        }
        return path;
    }

    static bool isIndexPathValue (const juce::var& value)
    {
        auto* block = value.getBinaryData();
        return block != nullptr && block->getSize() == numBytes;
    }
};
} // namespace velmo
