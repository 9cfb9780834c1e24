/*
 * Lists made-up device names to a device manager and builds a FakeAudioDevice for the names it
 * picks. The name lists, channel counts and opening error are set by the test; the error is read
 * by each device when it opens. The live list holds plain pointers that the devices add and remove
 * themselves, and owns nothing.
 */
#include "support/audio/FakeAudioDeviceType.h"

namespace malvor::test
{
FakeAudioDeviceType::FakeAudioDeviceType (const juce::String& typeName) : juce::AudioIODeviceType (typeName) {}

FakeAudioDeviceType::~FakeAudioDeviceType()
{
    jassert (live.empty()); // the manager deletes its device before its types
}

FakeAudioDeviceType& FakeAudioDeviceType::install (juce::AudioDeviceManager& manager, const juce::String& typeName)
{
    auto made = std::make_unique<FakeAudioDeviceType> (typeName);
    // Taken before the move; the object itself stays where it is, so the reference lasts as long
    // as the manager keeps the type.
    auto& type = *made;
    manager.addAudioDeviceType (std::move (made));
    return type;
}

void FakeAudioDeviceType::setDeviceNames (const juce::StringArray& inputNames, const juce::StringArray& outputNames)
{
    inputs = inputNames;
    outputs = outputNames;
}

void FakeAudioDeviceType::setChannelCounts (int inputCount, int outputCount)
{
    // Copied into a device when it is made, so existing devices keep their old counts.
    numInputs = inputCount;
    numOutputs = outputCount;
}

FakeAudioDevice* FakeAudioDeviceType::getOpenDevice() const
{
    for (auto* device : live)
        if (device->isOpen())
            return device;
    return nullptr;
}

int FakeAudioDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    auto* fake = dynamic_cast<FakeAudioDevice*> (device);
    if (fake == nullptr)
        return -1;
    // A device whose name has since been dropped from the list answers -1.
    return asInput ? inputs.indexOf (fake->getInputName()) : outputs.indexOf (fake->getOutputName());
}

juce::AudioIODevice* FakeAudioDeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    // An empty name means that side is not wanted and passes; a name that is not listed makes no
    // device.
    if ((outputDeviceName.isNotEmpty() && ! outputs.contains (outputDeviceName)) || (inputDeviceName.isNotEmpty() && ! inputs.contains (inputDeviceName)))
        return nullptr;
    return new FakeAudioDevice (*this, outputDeviceName, inputDeviceName, numInputs, numOutputs);
}
} // namespace malvor::test
