#pragma once

#include <juce_events/juce_events.h>

namespace velmo::malvor::usb
{
/** Process-wide logger of the link's protocol messages. Made empty at start-up; what it records
    comes with the USB link. */
class ProtobufLogger : public juce::DeletedAtShutdown
{
public:
    ~ProtobufLogger() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON (ProtobufLogger, false)

private:
    ProtobufLogger() = default;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProtobufLogger)
};
} // namespace velmo::malvor::usb
