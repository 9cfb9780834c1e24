#pragma once

#include "support/audio/FakeAudioDevice.h"

#include <vector>

namespace malvor::test
{
/** A device type of the test's making, named as the test's DEVICESETUP document names it.
    Installed in a device manager before anything asks the manager for its types, it is the
    manager's only type: the platform's own are never made, so no sound card is scanned or
    opened. The test sets the input and output device names it lists and can make opening
    fail. */
class FakeAudioDeviceType : public juce::AudioIODeviceType
{
public:
    static inline const juce::String defaultName { "Fake Audio" };

    explicit FakeAudioDeviceType (const juce::String& typeName = defaultName);
    ~FakeAudioDeviceType() override;

    /** Adds a new type to the manager, which owns it; the manager must not have made its
        platform types yet. */
    static FakeAudioDeviceType& install (juce::AudioDeviceManager& manager, const juce::String& typeName = defaultName);

    void setDeviceNames (const juce::StringArray& inputNames, const juce::StringArray& outputNames);
    /** Channels each device has; six in and six out unless set. */
    void setChannelCounts (int inputs, int outputs);
    /** Opening answers this error from now on; an empty text opens again. */
    void failOpeningWith (const juce::String& error) { openingError = error; }
    const juce::String& getOpeningError() const noexcept { return openingError; }

    /** The device that is open now, or null. */
    FakeAudioDevice* getOpenDevice() const;
    int getNumScans() const noexcept { return scans; }

    void scanForDevices() override { ++scans; }
    juce::StringArray getDeviceNames (bool wantInputNames) const override { return wantInputNames ? inputs : outputs; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

private:
    friend class FakeAudioDevice;

    juce::StringArray inputs, outputs;
    int numInputs = 6, numOutputs = 6;
    juce::String openingError;
    int scans = 0;
    std::vector<FakeAudioDevice*> live;

    JUCE_DECLARE_NON_COPYABLE (FakeAudioDeviceType)
};
} // namespace malvor::test
