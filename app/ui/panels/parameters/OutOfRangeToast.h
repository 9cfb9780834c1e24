#pragma once
// The warning a parameter control shows when typed text is no value of its parameter.

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class ViewController;
}

namespace velmo::malvor::common
{
/** "%p1" and "%p2" stand for the parameter's minimum and maximum texts. */
inline constexpr const char* outOfRangeToastText = "Value out of range. Please enter values from %p1 to %p2.";

/** Posts the "Grid" toast with the limits filled in, at the warning level, as the sender's
    notification. */
void postOutOfRangeToast (velmo::mvc::ViewController& sender, const juce::String& minText, const juce::String& maxText);
} // namespace velmo::malvor::common
