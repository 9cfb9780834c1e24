#pragma once

#include "app/usb/HidBackend.h"

#include <juce_events/juce_events.h>

namespace velmo::malvor::usb
{
/** Process-wide logger of the HID link: what happens to the connection (opened,
    failed, gone) goes to the application log, never the bytes it carries. */
class HidLogger : public juce::DeletedAtShutdown
{
public:
    ~HidLogger() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON (HidLogger, false)

    /** Writes the prefix followed by the failure's text as an ERROR line, and returns it. */
    juce::String logError (const juce::String& prefix, const HidResult& failure);

    /** The device-information text of an open device; "INVALID HID DEVICE" without one. */
    juce::String describeDevice (const HidDeviceInfo* device) const;

private:
    HidLogger() = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HidLogger)
};
} // namespace velmo::malvor::usb
