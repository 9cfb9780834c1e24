#pragma once
// Audio files the impulse-response import tests write for themselves.

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <functional>

namespace malvor::test::audio
{
/** What sample `index` of `channel` holds. */
using SampleSource = std::function<float (int channel, juce::int64 index)>;

/** A decaying noise burst, different on each channel. */
inline float decayingNoise (int channel, juce::int64 index)
{
    juce::Random random ((juce::int64) (index * 7919 + channel * 104729 + 1));
    return (random.nextFloat() * 2.0f - 1.0f) * std::exp (-(float) index / 300.0f);
}

/** Writes an audio file of the format (WAV for ".wav", AIFF for ".aiff") and answers whether
    it was written; 16-bit samples unless asked for 32 (floats in a WAV file, which keep any
    value), written in blocks. */
inline bool writeAudioFile (const juce::File& file, int numChannels, double sampleRate, juce::int64 numSamples,
                            const SampleSource& source = decayingNoise, int bitsPerSample = 16)
{
    file.deleteFile();
    std::unique_ptr<juce::AudioFormat> format;
    if (file.hasFileExtension ("aiff;aif"))
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    if (! stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bitsPerSample, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();

    constexpr int block = 65536;
    juce::AudioBuffer<float> buffer (numChannels, block);
    for (juce::int64 start = 0; start < numSamples; start += block)
    {
        const auto count = (int) std::min<juce::int64> (block, numSamples - start);
        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < count; ++i)
                buffer.setSample (channel, i, source (channel, start + i));
        if (! writer->writeFromAudioSampleBuffer (buffer, 0, count))
            return false;
    }
    return true;
}

/** Bytes that no audio format reads, under the given name. */
inline bool writeNonAudioFile (const juce::File& file)
{
    return file.replaceWithText ("These are notes, not audio.\n");
}
} // namespace malvor::test::audio
