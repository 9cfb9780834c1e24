#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <vector>

namespace malvor::test
{
class FakeAudioDeviceType;

/** An audio device that exists only in the test: no sound card is asked. It opens with
    whatever the manager asks (rates 44100 and 48000, buffers up to 4096), and its callback
    runs only when the test steps it, on the test's thread, one block of the open buffer
    size at a time. */
class FakeAudioDevice : public juce::AudioIODevice
{
public:
    FakeAudioDevice (FakeAudioDeviceType& type, const juce::String& outputName, const juce::String& inputName, int numInputs, int numOutputs);
    ~FakeAudioDevice() override;

    using Channels = std::vector<std::vector<float>>;

    /** Runs the callback once with these samples on the active input channels (in channel
        order; missing samples are silence) and answers what it left on the active output
        channels. Silence when the device does not play. */
    Channels step (const Channels& inputs);
    /** Stops the device as a driver that goes away does: the callback hears it stopped. */
    void interrupt();

    const juce::String& getInputName() const noexcept { return inputName; }
    const juce::String& getOutputName() const noexcept { return outputName; }

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override { return { 44100.0, 48000.0 }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 256, 512, 1024, 2048, 4096 }; }
    int getDefaultBufferSize() override { return 512; }
    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate, int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override { return opened; }
    void start (juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return bufferSize; }
    double getCurrentSampleRate() override { return sampleRate; }
    int getCurrentBitDepth() override { return 24; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    FakeAudioDeviceType& type;
    const juce::String outputName, inputName;
    const int numInputs, numOutputs;
    bool opened = false;
    double sampleRate = 0.0;
    int bufferSize = 0;
    juce::BigInteger activeInputs, activeOutputs;
    juce::AudioIODeviceCallback* callback = nullptr;

    JUCE_DECLARE_NON_COPYABLE (FakeAudioDevice)
};
} // namespace malvor::test
