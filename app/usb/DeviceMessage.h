#pragma once

#include <juce_core/juce_core.h>

namespace velmo::malvor::usb
{
/** One protocol message between the application and a unit: the unit's path,
    the message type, the serialised payload and its transport flags. */
class DeviceMessage
{
public:
    DeviceMessage() = default;
    explicit DeviceMessage (const juce::String& path) : devicePath (path) {}

    const juce::String& getDevicePath() const noexcept { return devicePath; }
    int getType() const noexcept { return type; }
    const juce::MemoryBlock& getPayload() const noexcept { return payload; }
    bool isEncrypted() const noexcept { return encrypted; }
    bool isCompressed() const noexcept { return compressed; }

private:
    juce::String devicePath;
    juce::int32 type = 0;
    juce::MemoryBlock payload;
    bool encrypted = false;
    bool compressed = false;
};
} // namespace velmo::malvor::usb
