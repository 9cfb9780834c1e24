#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <complex>
#include <optional>
#include <vector>

namespace velmo::malvor::common
{
/** Turns an audio file into the unit's impulse-response form: one channel, 48000 Hz, 1024
    samples of 32-bit float, minimum phase, the last 64 samples faded out. Only the first
    channel of at most the first 60 seconds of the source is read; the transforms work in
    single precision, and a source whose largest transform would pass maxTransformPoints is
    refused by validateFile. Runs on the calling thread; one object serves one caller at a
    time. */
class IRFileConverter
{
public:
    static constexpr int maxSeconds = 60;
    static constexpr int targetSampleRate = 48000;
    static constexpr int outputLength = 1024;
    static constexpr int fadeLength = 64;
    static constexpr int oversampling = 2;
    static constexpr float smallestMagnitude = 1.0e-9f;
    static constexpr int outputStreamBufferBytes = 16384;
    static constexpr size_t maxTransformPoints = size_t (1) << 24;

    using Complex = std::complex<float>;
    using Spectrum = std::vector<Complex>;

    /** With the basic audio formats registered (WAV, AIFF, FLAC, Ogg-Vorbis). */
    IRFileConverter();

    /** Empty when the file can be imported, else why not: no reader ("Cannot create an audio
        reader for : " and the path), longer than 60 seconds, no samples, no sample rate, or a
        conversion too large to make. */
    juce::String validateFile (const juce::File& source);

    /** Whether the file has two or more channels; false without a reader. */
    bool isMultichannel (const juce::File& source);

    /** Writes the device IR file of the source to the destination (which should not exist).
        Answers whether the 1024 samples were written. */
    bool convertToDeviceFormat (const juce::File& source, const juce::File& destination);

    /** The raw samples of the device IR file made from the file at the path, in a new
        temporary file (the file name with ".wav" turned into "_raw.wav"). No value when there
        is no file at the path or it cannot be converted; the intermediate WAV file is deleted
        either way. */
    static std::optional<juce::File> createRawFile (const juce::String& path);

    /** Every channel's samples of the WAV file in channel order, as 4-byte floats in the
        machine's byte order. Answers whether they were written. */
    static bool writeRawSamples (const juce::File& wav, const juce::File& raw);

    //==============================================================================
    /** Resample from the source rate to the target rate, then shape into the output. */
    static void processImpulseResponse (const float* samples, float* output, size_t numSamples, int outputSize, int oversamplingFactor,
                                        float sourceRate, float targetRate);
    /** The length the resampling gives: targetRate / sourceRate x n, rounded half away from zero. */
    static size_t resampledLength (size_t numSamples, float sourceRate, float targetRate);
    /** Fourier-method resampling to the new length, in place. */
    static void resampleSpectral (std::vector<float>& samples, size_t newLength);
    /** Pad to a power of two, make minimum phase, keep the output's length, fade its end. */
    static void shapeImpulseResponse (const float* samples, float* output, size_t numSamples, int outputSize, int oversamplingFactor);
    /** The minimum-phase version of a block whose length is a power of two (real cepstrum). */
    static void makeMinimumPhase (std::vector<float>& block, int oversamplingFactor);

    /** Unnormalised forward transform: radix 2 for a power of two, Bluestein otherwise. */
    static void forwardFft (Spectrum& values);
    static void fftRadix2 (Spectrum& values);
    static void fftBluestein (Spectrum& values);
    /** Conjugate, forward, conjugate, divide by the length. */
    static void inverseFft (Spectrum& values);

    /** The most points any transform of converting that many samples at that rate takes. */
    static size_t largestTransformPoints (juce::int64 numSamples, double sampleRate);

private:
    std::unique_ptr<juce::AudioFormatReader> makeReader (const juce::File& source);

    juce::AudioFormatManager formats;

    JUCE_DECLARE_NON_COPYABLE (IRFileConverter)
};
} // namespace velmo::malvor::common
