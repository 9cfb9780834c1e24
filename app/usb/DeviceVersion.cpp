/*
 * Works on version texts with juce's natural ordering, so 1.10 counts as newer than 1.9, and
 * 1.2-beta is cut to 1.2.
 */
#include "app/usb/DeviceVersion.h"

namespace velmo::malvor::usb
{
juce::String stripVersionSuffix (const juce::String& version)
{
    return version.upToFirstOccurrenceOf ("-", false, true);
}

bool versionsDiffer (const juce::String& a, const juce::String& b)
{
    return a.compareNatural (b) != 0;
}

bool isVersionNewer (const juce::String& a, const juce::String& b)
{
    return a.compareNatural (b) > 0;
}
} // namespace velmo::malvor::usb
