#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::common
{
/** What the capture filter judges of one capture: its version, type, author and preferred
    instrument (0 and empty texts where the capture has none). */
struct CaptureFilterInfo
{
    int version = 0;
    juce::String type;
    juce::String author;
    juce::String instrument;
};
} // namespace velmo::malvor::common
