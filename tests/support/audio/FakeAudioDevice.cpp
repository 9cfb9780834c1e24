/*
 * Stands in for a sound card by keeping the open state, the channel masks and one callback, and by
 * running that callback synchronously in step(). The usual order is open(), start(), then any
 * number of step() calls. close(), interrupt() and a change of callback go through stop(), which
 * is where a callback hears that it has ended. Each device enters itself in its type's live list
 * and leaves it on destruction, so the type must outlive it.
 */
#include "support/audio/FakeAudioDevice.h"

#include "support/audio/FakeAudioDeviceType.h"

#include <algorithm>

namespace malvor::test
{
namespace
{
    juce::StringArray channelNames (const char* prefix, int count)
    {
        juce::StringArray names;
        for (int i = 0; i < count; ++i)
            names.add (juce::String (prefix) + juce::String (i + 1));
        return names;
    }

    /** The mask's bits that the device has. */
    juce::BigInteger within (const juce::BigInteger& mask, int count)
    {
        // With count 6, a mask with bits 0, 1 and 7 keeps only 0 and 1.
        juce::BigInteger kept;
        for (int bit = 0; bit < count; ++bit)
            if (mask[bit])
                kept.setBit (bit);
        return kept;
    }
} // namespace

FakeAudioDevice::FakeAudioDevice (FakeAudioDeviceType& owner, const juce::String& output, const juce::String& input, int inputs, int outputs)
    : juce::AudioIODevice (output.isNotEmpty() ? output : input, owner.getTypeName()),
      type (owner),
      outputName (output),
      inputName (input),
      numInputs (inputs),
      numOutputs (outputs)
{
    type.live.push_back (this);
}

FakeAudioDevice::~FakeAudioDevice()
{
    // Closed while still listed, so the callback hears the stop before the device leaves the list.
    close();
    type.live.erase (std::find (type.live.begin(), type.live.end(), this));
}

juce::StringArray FakeAudioDevice::getOutputChannelNames() { return channelNames ("Out ", numOutputs); }
juce::StringArray FakeAudioDevice::getInputChannelNames() { return channelNames ("In ", numInputs); }

juce::String FakeAudioDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double rate, int bufferSizeSamples)
{
    // Closing comes before the error check, so a refused reopening leaves the device closed and
    // its callback stopped.
    close();
    if (type.getOpeningError().isNotEmpty())
        return type.getOpeningError();
    activeInputs = within (inputChannels, numInputs);
    activeOutputs = within (outputChannels, numOutputs);
    sampleRate = rate;
    bufferSize = bufferSizeSamples;
    opened = true;
    return {};
}

void FakeAudioDevice::close()
{
    stop();
    opened = false;
}

void FakeAudioDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    // Starting again with the running callback is ignored, so it gets no second
    // audioDeviceAboutToStart.
    if (! opened || newCallback == nullptr || callback == newCallback)
        return;
    stop();
    // Called before the callback is stored, so isPlaying() is still false during the preparation.
    newCallback->audioDeviceAboutToStart (this);
    callback = newCallback;
}

void FakeAudioDevice::stop()
{
    // The field is cleared before the call, so a callback that calls stop() again from there is
    // not told twice.
    if (auto* stopped = std::exchange (callback, nullptr))
        stopped->audioDeviceStopped();
}

void FakeAudioDevice::interrupt()
{
    // The device stays open, so start() can set it going again without another open().
    stop();
}

FakeAudioDevice::Channels FakeAudioDevice::step (const Channels& inputs)
{
    const int numIn = activeInputs.countNumberOfSetBits();
    const int numOut = activeOutputs.countNumberOfSetBits();
    // At least one channel is allocated even when none is active; the callback still gets the true
    // count of 0.
    juce::AudioBuffer<float> in (std::max (1, numIn), bufferSize), out (std::max (1, numOut), bufferSize);
    in.clear();
    out.clear();
    for (int channel = 0; channel < numIn && channel < (int) inputs.size(); ++channel)
        in.copyFrom (channel, 0, inputs[(size_t) channel].data(), std::min (bufferSize, (int) inputs[(size_t) channel].size()));
    // Whatever is left in the outputs from before must not count as the callback's.
    for (int channel = 0; channel < numOut; ++channel)
        juce::FloatVectorOperations::fill (out.getWritePointer (channel), 0.5f, bufferSize);

    // Without a callback the 0.5 fill has to be cleared, or a stopped device would not read as
    // silent.
    if (callback != nullptr)
        callback->audioDeviceIOCallbackWithContext (in.getArrayOfReadPointers(), numIn, out.getArrayOfWritePointers(), numOut, bufferSize, {});
    else
        out.clear();

    Channels answered ((size_t) numOut);
    for (int channel = 0; channel < numOut; ++channel)
        answered[(size_t) channel].assign (out.getReadPointer (channel), out.getReadPointer (channel) + bufferSize);
    return answered;
}
} // namespace malvor::test
