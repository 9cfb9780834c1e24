#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <map>
#include <memory>

namespace velmo::malvor
{
/** The computer's audio interface for capture recordings. Made and deleted by the service
    provider; no device is opened until a recording asks for one. */
class AudioService
{
public:
    AudioService();
    ~AudioService();

    juce::AudioDeviceManager& getDeviceManager() noexcept { return *deviceManager; }
    juce::AudioFormatManager& getFormatManager() noexcept { return *formatManager; }

    /** What the service keeps of one unit whose audio interface capture recordings use. */
    struct DeviceRecord
    {
        juce::String devicePath;
        juce::String deviceTypeName;
        double sampleRate = 48000.0;
        int bufferSize = 2048;
        int numChannelSets = 2;
    };

    /** Registers the unit's record; nothing when the path has one. */
    void addDevice (const juce::String& devicePath, const juce::String& deviceTypeName);
    /** Removes the unit's record; nothing when there is none. */
    void removeDevice (const juce::String& devicePath);
    /** Null when the path has no record. */
    const DeviceRecord* getDevice (const juce::String& devicePath) const;

private:
    std::unique_ptr<juce::AudioDeviceManager> deviceManager;
    std::unique_ptr<juce::AudioFormatManager> formatManager;
    std::map<juce::String, juce::File> recordings;
    std::map<juce::String, DeviceRecord> devices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioService)
};
} // namespace velmo::malvor
