#pragma once

#include <juce_events/juce_events.h>

namespace velmo::malvor::usb
{
/** Process-wide logger of the link's HID reports. Made empty at start-up; what it records
    comes with the USB link. */
class HidLogger : public juce::DeletedAtShutdown
{
public:
    ~HidLogger() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON (HidLogger, false)

private:
    HidLogger() = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HidLogger)
};
} // namespace velmo::malvor::usb
