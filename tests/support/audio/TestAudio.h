#pragma once
// Audio files and device documents of the capture tests.

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <vector>

namespace malvor::test::audio
{
/** A deterministic test signal in -0.9..0.9, different for every seed. */
inline std::vector<float> signal (int numSamples, int seed)
{
    std::vector<float> samples ((size_t) numSamples);
    juce::Random random (seed);
    for (auto& sample : samples)
        sample = (random.nextFloat() * 1.8f) - 0.9f;
    return samples;
}

/** The samples as a mono file of the format (WAV unless given), 48000 Hz and 24 bits. */
inline juce::MemoryBlock fileOf (const std::vector<float>& samples, juce::AudioFormat&& format = juce::WavAudioFormat())
{
    juce::MemoryBlock bytes;
    {
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::MemoryOutputStream (bytes, false), 48000.0, 1, 24, {}, 0));
        const float* channels[] = { samples.data() };
        writer->writeFromFloatArrays (channels, 1, (int) samples.size());
    }
    return bytes;
}

/** A WAV file read back: its shape and its samples by channel. */
struct Recording
{
    double sampleRate = 0.0;
    int numChannels = 0;
    int bitsPerSample = 0;
    bool floatingPoint = false;
    std::vector<std::vector<float>> channels;
};

inline Recording read (const juce::MemoryBlock& wav)
{
    Recording recording;
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (new juce::MemoryInputStream (wav, false), true));
    if (reader == nullptr)
        return recording;
    recording.sampleRate = reader->sampleRate;
    recording.numChannels = (int) reader->numChannels;
    recording.bitsPerSample = (int) reader->bitsPerSample;
    recording.floatingPoint = reader->usesFloatingPointData;
    juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        recording.channels.emplace_back (buffer.getReadPointer (channel), buffer.getReadPointer (channel) + buffer.getNumSamples());
    return recording;
}

/** A device-configuration document; an empty attribute value leaves the attribute out. */
inline juce::String deviceSetup (const juce::String& deviceType, const juce::String& nameExpression, const juce::String& inputMask = "110000",
                                 const juce::String& outputMask = "110000", const juce::String& bufferSize = "2048")
{
    juce::XmlElement setup ("DEVICESETUP");
    setup.setAttribute ("deviceType", deviceType);
    setup.setAttribute ("deviceNameRegexp", nameExpression);
    setup.setAttribute ("audioDeviceRate", "48000.0");
    if (bufferSize.isNotEmpty())
        setup.setAttribute ("audioDeviceBufferSize", bufferSize);
    if (inputMask.isNotEmpty())
        setup.setAttribute ("audioDeviceInChans", inputMask);
    if (outputMask.isNotEmpty())
        setup.setAttribute ("audioDeviceOutChans", outputMask);
    return setup.toString();
}
} // namespace malvor::test::audio
