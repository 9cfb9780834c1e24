#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::usb
{
/** The name of one of a unit's link threads: the prefix followed by 16 lower-case
    hexadecimal digits, a 64-bit hash of the device path's UTF-8 bytes, so the names
    depend on the path alone. */
juce::String linkThreadName (const char* prefix, const juce::String& devicePath);
} // namespace velmo::malvor::usb
