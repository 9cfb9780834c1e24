#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::usb
{
/** The text before the first "-"; the whole text when there is none. */
juce::String stripVersionSuffix (const juce::String& version);

/** The two texts differ by natural comparison (digit runs compare as numbers). */
bool versionsDiffer (const juce::String& a, const juce::String& b);

/** a sorts after b by natural comparison. */
bool isVersionNewer (const juce::String& a, const juce::String& b);
} // namespace velmo::malvor::usb
