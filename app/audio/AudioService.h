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

private:
    std::unique_ptr<juce::AudioDeviceManager> deviceManager;
    std::unique_ptr<juce::AudioFormatManager> formatManager;
    std::map<juce::String, juce::File> recordings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioService)
};
} // namespace velmo::malvor
