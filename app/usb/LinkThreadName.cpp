#include "app/usb/LinkThreadName.h"

#include <cstdint>

namespace velmo::malvor::usb
{
juce::String linkThreadName (const char* prefix, const juce::String& devicePath)
{
    // FNV-1a, 64 bits.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const auto* p = devicePath.toRawUTF8(); *p != 0; ++p)
    {
        hash ^= static_cast<std::uint8_t> (*p);
        hash *= 0x100000001b3ull;
    }
    return juce::String (prefix) + juce::String::toHexString (static_cast<juce::int64> (hash)).paddedLeft ('0', 16);
}
} // namespace velmo::malvor::usb
