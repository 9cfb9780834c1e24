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
    recordings.clear();
    formatManager.reset();
    deviceManager.reset();
}
} // namespace velmo::malvor
