#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** One row of a capture version's table of capture types. */
struct CaptureTypeInfo
{
    /** The value of the capture model's "captureType". */
    int type = 0;
    /** Names the type's button ("capture" + key + "Button") and its icon files. */
    juce::String key;
    /** The upper-case text shown for the type. */
    juce::String label;
    /** Where the "captureTypeArray" strip's left edge goes, in pixels, while the type is selected. */
    int arrayOffset = 0;
    /** The style of the type's button. */
    juce::String styleName;
};
} // namespace velmo::malvor::common
