#pragma once

#include <juce_core/juce_core.h>

namespace malvor::test
{
/** Sends the standard error stream to a file (emptied first) for the lifetime of the object. */
class ScopedStandardErrorCapture
{
public:
    explicit ScopedStandardErrorCapture (const juce::File& file);
    ~ScopedStandardErrorCapture();

private:
    int savedDescriptor = -1;
    JUCE_DECLARE_NON_COPYABLE (ScopedStandardErrorCapture)
};
} // namespace malvor::test
