#include "app/audio/AudioService.h"

namespace velmo::malvor
{
AudioService::AudioService()
    : deviceManager (std::make_unique<juce::AudioDeviceManager>()),
      formatManager (std::make_unique<juce::AudioFormatManager>())
{
    formatManager->registerBasicFormats();
}

AudioService::~AudioService()
{
    devices.clear();
    recordings.clear();
    formatManager.reset();
    deviceManager.reset();
}

void AudioService::addDevice (const juce::String& devicePath, const juce::String& deviceTypeName)
{
    if (devices.count (devicePath) > 0)
        return;
    DeviceRecord record;
    record.devicePath = devicePath;
    record.deviceTypeName = deviceTypeName;
    devices.emplace (devicePath, record);
}

void AudioService::removeDevice (const juce::String& devicePath)
{
    devices.erase (devicePath);
}

const AudioService::DeviceRecord* AudioService::getDevice (const juce::String& devicePath) const
{
    const auto found = devices.find (devicePath);
    return found != devices.end() ? &found->second : nullptr;
}
} // namespace velmo::malvor
