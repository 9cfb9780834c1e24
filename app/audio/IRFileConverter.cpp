/*
 * Turns the first channel of an audio file into a mono impulse response of fixed length and rate.
 * The samples are read, brought to a peak of at most one, resampled through their spectrum, made
 * minimum phase, cut or padded to length and written as a WAV file; createRawFile() goes on to
 * dump that WAV as bare floats. The transforms at the end work in place on a Spectrum and serve
 * both the resampling and the phase step. Their sizes are worked out beforehand, so that a file
 * needing too large a transform is refused before its samples are read.
 */
#include "app/audio/IRFileConverter.h"

#include <algorithm>
#include <cmath>

namespace velmo::malvor::common
{
namespace
{
// n & (n - 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8. Zero would pass that test
// too, so it is excluded first.
bool isPowerOfTwo (size_t n) noexcept { return n != 0 && (n & (n - 1)) == 0; }

size_t nextPowerOfTwo (size_t n) noexcept
{
    size_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

/** The transform size a forward or inverse transform of n points takes. */
size_t transformPoints (size_t n) noexcept
{
    if (n <= 1)
        return 1;
    // Must agree with the size fftBluestein() picks, since the size limit relies on it. For n = 6
    // it is 2 * 6 - 1 = 11, rounded up to 16.
    return isPowerOfTwo (n) ? n : nextPowerOfTwo (2 * n - 1);
}

/** Samples kept of a reader: the whole file up to 60 seconds. */
juce::int64 samplesToRead (juce::int64 length, double rate)
{
    // The rate loses its fraction before the multiplication: 44100.5 Hz counts as 44100, which
    // gives 2646000 samples for 60 seconds.
    const auto limit = (juce::int64) rate * IRFileConverter::maxSeconds;
    return std::min (length, limit);
}

/** The plain product: std::complex's operator* also mends infinities, slowly. */
inline IRFileConverter::Complex times (IRFileConverter::Complex a, IRFileConverter::Complex b) noexcept
{
    return { a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real() };
}

/** The largest magnitude of the samples; none when one of them is infinite or NaN. */
std::optional<float> peakOfFiniteSamples (const std::vector<float>& samples)
{
    // Stays 0 for an empty vector, so no samples still count as finite.
    float peak = 0.0f;
    for (const auto sample : samples)
    {
        if (! std::isfinite (sample))
            return std::nullopt;
        peak = std::max (peak, std::abs (sample));
    }
    return peak;
}

void conjugateAll (IRFileConverter::Spectrum& values)
{
    for (auto& v : values)
        v = std::conj (v);
}
} // namespace

IRFileConverter::IRFileConverter() { formats.registerBasicFormats(); }

// Null when the file does not exist or none of the registered formats can read it; callers have to
// check.
std::unique_ptr<juce::AudioFormatReader> IRFileConverter::makeReader (const juce::File& source)
{
    if (! source.existsAsFile())
        return nullptr;
    return std::unique_ptr<juce::AudioFormatReader> (formats.createReaderFor (source));
}

// An empty string means that the file is accepted; otherwise the text says why not. A file exactly
// at the time limit passes.
juce::String IRFileConverter::validateFile (const juce::File& source)
{
    const auto reader = makeReader (source);
    if (reader == nullptr)
        return "Cannot create an audio reader for : " + source.getFullPathName();

    const auto limit = (juce::int64) reader->sampleRate * maxSeconds;
    if (reader->lengthInSamples > limit)
        return "Audio file is longer than  " + juce::String (maxSeconds) + " seconds.";
    if (reader->sampleRate < 1.0)
        return "Audio file has no sample rate: " + source.getFullPathName();
    if (reader->lengthInSamples <= 0 || reader->numChannels == 0)
        return "Audio file holds no samples: " + source.getFullPathName();
    if (largestTransformPoints (reader->lengthInSamples, reader->sampleRate) > maxTransformPoints)
        return "Audio file is too large to convert: " + source.getFullPathName();
    return {};
}

bool IRFileConverter::isMultichannel (const juce::File& source)
{
    const auto reader = makeReader (source);
    return reader != nullptr && reader->numChannels >= 2;
}

// Follows the path of processImpulseResponse() without running it: the two resampling transforms,
// then the oversampled one of makeMinimumPhase(). For example, 44100 samples need 131072 points to
// be resampled, because 88199 is rounded up to a power of two. A change to the sizes used there
// has to be made here too.
size_t IRFileConverter::largestTransformPoints (juce::int64 numSamples, double sampleRate)
{
    if (numSamples <= 0 || sampleRate < 1.0)
        return 1;
    const auto n = (size_t) samplesToRead (numSamples, sampleRate);
    const auto m = resampledLength (n, (float) sampleRate, (float) targetSampleRate);
    // Stays 0 when the length does not change, because resampleSpectral() then returns without a
    // transform.
    size_t largest = 0;
    if (m != n && n > 1)
        largest = std::max ({ transformPoints (n), transformPoints (m) });
    return std::max (largest, (size_t) oversampling * nextPowerOfTwo (std::max<size_t> (m, 1)));
}

bool IRFileConverter::convertToDeviceFormat (const juce::File& source, const juce::File& destination)
{
    const auto reader = makeReader (source);
    if (reader == nullptr || reader->sampleRate < 1.0 || reader->numChannels == 0)
        return false;

    const auto n = samplesToRead (reader->lengthInSamples, reader->sampleRate);
    // A length of zero gets through here, although validateFile() refuses it; the result is then
    // silence apart from a first sample at the smallestMagnitude floor.
    if (n < 0 || largestTransformPoints (n, reader->sampleRate) > maxTransformPoints)
        return false;

    // Only the first channel is read: the others would only be dropped.
    std::vector<float> first ((size_t) n, 0.0f);
    float* channels[] = { first.data() };
    if (n > 0 && ! reader->read (channels, 1, 0, (int) n))
        return false;

    // Infinite or NaN samples are no audio. The transforms are linear in the level, so a
    // source louder than full scale is brought to a peak of one for them and the result scaled
    // back: a finite peak near the float limit converts, and only a result the unit could not
    // play is refused.
    const auto peak = peakOfFiniteSamples (first);
    if (! peak.has_value())
        return false;
    // Peaks of one or less are left alone, which also keeps a silent file from being divided by
    // zero. With a peak of 4, samples 4 and -2 become 1 and -0.5, and the output is multiplied by
    // 4.
    const bool scaled = *peak > 1.0f;
    if (scaled)
        for (auto& sample : first)
            sample /= *peak;

    std::vector<float> output ((size_t) outputLength, 0.0f);
    processImpulseResponse (first.data(), output.data(), (size_t) n, outputLength, oversampling, (float) reader->sampleRate,
                            (float) targetSampleRate);
    if (scaled)
        for (auto& sample : output)
            sample *= *peak;
    // Scaling back can overflow to infinity. The test comes before the stream is opened, so a
    // refused result leaves the destination untouched.
    if (! std::all_of (output.begin(), output.end(), [] (float sample) { return std::isfinite (sample); }))
        return false;

    auto stream = std::make_unique<juce::FileOutputStream> (destination, (size_t) outputStreamBufferBytes);
    if (! stream->openedOk())
        return false;

    juce::WavAudioFormat wav;
    // At 32 bits the WAV writer stores floating-point samples, so values above one are kept. When
    // no writer is made the stream still belongs to its unique_ptr, which is why it is released
    // only after the null check.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), targetSampleRate, 1, 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release(); // the writer owns it now

    const float* samples[] = { output.data() };
    return writer->writeFromFloatArrays (samples, 1, outputLength);
}

// The file returned is a temporary one that the caller has to delete; none is returned when the
// source is missing or a step fails.
std::optional<juce::File> IRFileConverter::createRawFile (const juce::String& path)
{
    const juce::File source (path);
    if (! source.existsAsFile())
        return std::nullopt;

    auto wav = juce::File::createTempFile (source.getFileName());
    // A FileOutputStream opens an existing file at its end, so convertToDeviceFormat() must find
    // nothing at this path.
    wav.deleteFile();
    IRFileConverter converter;
    const bool converted = converter.convertToDeviceFormat (source, wav);

    std::optional<juce::File> result;
    if (converted)
    {
        // The match is case-sensitive: "room.wav" gives a name ending in "room_raw.wav", while
        // "room.aiff" keeps its ending and still gets a temporary file of its own.
        const auto raw = juce::File::createTempFile (source.getFileName().replace (".wav", "_raw.wav", false));
        if (writeRawSamples (wav, raw))
            result = raw;
        else
            raw.deleteFile();
    }
    wav.deleteFile();
    return result;
}

bool IRFileConverter::writeRawSamples (const juce::File& wav, const juce::File& raw)
{
    juce::AudioFormatManager registry;
    registry.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (wav.existsAsFile() ? registry.createReaderFor (wav) : nullptr);
    // AudioBuffer and read() count samples in int, so a longer file is refused before the cast
    // below could cut its length.
    if (reader == nullptr || reader->lengthInSamples > std::numeric_limits<int>::max())
        return false;

    const auto length = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> buffer ((int) reader->numChannels, length);
    if (! reader->read (&buffer, 0, length, 0, true, true))
        return false;

    juce::FileOutputStream out (raw, (size_t) outputStreamBufferBytes);
    if (! out.openedOk())
        return false;
    // An existing file is opened at its end; going back to the start and truncating drops the old
    // content.
    out.setPosition (0);
    out.truncate();
    // Channels are written one after the other, not interleaved, as floats in the machine's byte
    // order and without a header. Two channels of three samples give 24 bytes: L0 L1 L2 R0 R1 R2.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        if (! out.write (buffer.getReadPointer (channel), (size_t) length * sizeof (float)))
            return false;
    // Pushes the buffered bytes out first, so that a failure such as a full disk shows in the
    // status returned.
    out.flush();
    return out.getStatus().wasOk();
}

//==============================================================================
size_t IRFileConverter::resampledLength (size_t numSamples, float sourceRate, float targetRate)
{
    if (sourceRate <= 0.0f)
        return numSamples;
    // Rounded to the nearest whole sample, halves upwards: 5 samples from 96000 to 48000 Hz give
    // 2.5, so 3.
    const float length = (targetRate / sourceRate) * (float) numSamples;
    return (size_t) std::lround (length);
}

void IRFileConverter::processImpulseResponse (const float* samples, float* output, size_t numSamples, int outputSize,
                                              int oversamplingFactor, float sourceRate, float targetRate)
{
    // A copy, because the resampling replaces the contents and changes the size; the next step
    // must therefore use block.size(), not numSamples.
    std::vector<float> block (samples, samples + numSamples);
    resampleSpectral (block, resampledLength (numSamples, sourceRate, targetRate));
    shapeImpulseResponse (block.data(), output, block.size(), outputSize, oversamplingFactor);
}

// Changes the length by cutting or zero-padding the spectrum between a forward and an inverse
// transform, which keeps the frequencies both lengths can hold.
void IRFileConverter::resampleSpectral (std::vector<float>& samples, size_t newLength)
{
    const auto n = samples.size();
    const auto m = newLength;
    if (m == n)
        return;
    if (n == 0 || m == 0)
    {
        samples.assign (m, 0.0f);
        return;
    }

    Spectrum spectrum (samples.begin(), samples.end());
    // The input now lives in the spectrum; its memory is given back before the transforms allocate
    // theirs.
    samples.clear();
    samples.shrink_to_fit();
    if (n > 1)
        forwardFft (spectrum);

    const auto k = std::min (n, m);
    const auto kept = k / 2 + 1;
    spectrum.resize (std::max (m, kept));
    // With an even k the middle bin stands alone in the shorter spectrum but is a mirrored pair in
    // the longer one. From 4 to 8 samples bin 2 is halved, since its mirror, bin 6, gets the other
    // half; from 8 to 4 it is doubled, to stand for the old bins 2 and 6.
    if (k % 2 == 0)
        spectrum[k / 2] *= (m < n) ? 2.0f : 0.5f;
    // Also removes the old mirror half: from 4 to 8 samples, bin 3 still holds the conjugate of
    // bin 1 and would sound as a frequency of its own.
    std::fill (spectrum.begin() + (std::ptrdiff_t) std::min (kept, spectrum.size()), spectrum.end(), Complex {});
    spectrum.resize (m);
    // Hermitian completion, so that the result is real.
    for (size_t j = 1; j < (m + 1) / 2; ++j)
        spectrum[m - j] = std::conj (spectrum[j]);

    if (m > 1)
        inverseFft (spectrum);

    // inverseFft() divides by m, but the spectrum was summed over n samples. Four ones give 4 in
    // bin 0; the inverse over 8 points makes 0.5 of it, and the factor 8 / 4 restores 1.
    const float scale = (float) m / (float) n;
    samples.resize (m);
    for (size_t i = 0; i < m; ++i)
        samples[i] = spectrum[i].real() * scale;
}

void IRFileConverter::shapeImpulseResponse (const float* samples, float* output, size_t numSamples, int outputSize,
                                            int oversamplingFactor)
{
    // makeMinimumPhase() leaves other lengths unchanged, so the block is padded with zeros to a
    // power of two, and to one sample when it is empty.
    const auto padded = nextPowerOfTwo (std::max<size_t> (numSamples, 1));
    std::vector<float> block (padded, 0.0f);
    std::copy (samples, samples + numSamples, block.begin());
    makeMinimumPhase (block, oversamplingFactor);

    const auto size = (size_t) std::max (outputSize, 0);
    const auto kept = std::min (padded, size);
    std::copy (block.begin(), block.begin() + (std::ptrdiff_t) kept, output);
    std::fill (output + kept, output + size, 0.0f);
    // A block shorter than the output already ends in zeros and needs no fade; an output shorter
    // than the fade would be indexed before its start.
    if (padded < size || size < (size_t) fadeLength)
        return;

    // The factor is 1 at j = 0, about 0.707 at j = 32 and would be 0 at j = 64. A fadeLength above
    // 64 would turn it negative unless the divisor changes too.
    for (int j = 0; j < fadeLength; ++j)
        output[size - (size_t) fadeLength + (size_t) j] *= std::cos ((float) j * juce::MathConstants<float>::pi / 128.0f);
}

// Keeps the magnitude of the spectrum and replaces its phase by the minimum phase that belongs to
// it, which moves the energy towards the start. The phase comes from the cepstrum, the inverse
// transform of the log magnitude.
void IRFileConverter::makeMinimumPhase (std::vector<float>& block, int oversamplingFactor)
{
    const auto length = block.size();
    if (! isPowerOfTwo (length))
        return;
    // The zeros added by oversampling give the cepstrum room to decay; on too few points its tail
    // wraps round and distorts the phase.
    const auto points = (size_t) std::max (oversamplingFactor, 1) * length;
    const auto half = points / 2;

    Spectrum values (points);
    std::copy (block.begin(), block.end(), values.begin());
    fftRadix2 (values);

    // The log magnitude, even about the middle.
    for (size_t k = 0; k <= half; ++k)
        values[k] = Complex (std::log (std::max (smallestMagnitude, std::abs (values[k]))), 0.0f);
    for (size_t k = half + 1; k < points; ++k)
        values[k] = values[points - k];

    inverseFft (values);

    // Fold the real cepstrum onto its causal half.
    values[0] = Complex (values[0].real(), 0.0f);
    if (half > 0)
        values[half] = Complex (values[half].real(), 0.0f);
    // Dropping the second half and doubling the first leaves the log magnitude as it was and makes
    // the phase appear as the imaginary part. Entries 0 and half are their own mirrors, so they
    // are not doubled.
    for (size_t k = 1; k < half; ++k)
        values[k] = Complex (2.0f * values[k].real(), 0.0f);
    for (size_t k = half + 1; k < points; ++k)
        values[k] = {};

    fftRadix2 (values);

    for (size_t k = 0; k <= half; ++k)
    {
        const auto magnitude = std::exp (values[k].real());
        const auto phase = values[k].imag();
        values[k] = Complex (magnitude * std::cos (phase), magnitude * std::sin (phase));
    }
    values[0] = Complex (values[0].real(), 0.0f);
    values[half] = Complex (values[half].real(), 0.0f);
    // The upper half has to mirror the lower one as conjugates, or the inverse transform would not
    // be real.
    for (size_t k = 1; k < half; ++k)
        values[points - k] = std::conj (values[k]);

    inverseFft (values);
    for (size_t i = 0; i < length; ++i)
        block[i] = values[i].real();
}

//==============================================================================
void IRFileConverter::forwardFft (Spectrum& values)
{
    if (values.size() <= 1)
        return;
    if (isPowerOfTwo (values.size()))
        fftRadix2 (values);
    else
        fftBluestein (values);
}

// Unscaled forward transform in place. Any length that is not a power of two comes back unchanged,
// so callers have to check or pad first.
void IRFileConverter::fftRadix2 (Spectrum& values)
{
    const auto n = values.size();
    if (n <= 1 || ! isPowerOfTwo (n))
        return;

    // Twiddle factors e^(-2 pi i k / n), worked out in double precision once.
    Spectrum twiddles (n / 2);
    for (size_t k = 0; k < n / 2; ++k)
    {
        const double angle = -2.0 * juce::MathConstants<double>::pi * (double) k / (double) n;
        twiddles[k] = Complex ((float) std::cos (angle), (float) std::sin (angle));
    }

    // Decimation in frequency: the block halves at each stage. The large stages stream
    // through the whole vector; the factors of a stage are every other one of the stage
    // before, kept packed at the front so that they are read in order.
    constexpr size_t cachedBlock = size_t (1) << 13;
    // With n = 32768, the stages of 32768 and 16384 run in the first loop and block ends at 8192;
    // up to 8192 points that loop does nothing.
    size_t block = n;
    for (; block >= 2 && block > cachedBlock; block >>= 1)
    {
        const auto half = block / 2;
        for (size_t start = 0; start < n; start += block)
            for (size_t j = 0; j < half; ++j)
            {
                const auto a = values[start + j];
                const auto b = values[start + j + half];
                values[start + j] = a + b;
                values[start + j + half] = times (a - b, twiddles[j]);
            }
        // Copying forwards in place works because entry 2k is read before it is overwritten.
        for (size_t k = 0; k < half / 2; ++k)
            twiddles[k] = twiddles[2 * k];
    }

    // The small stages, one block at a time while it is in the cache; the packed factors of
    // the first of them serve the rest by stride.
    const auto top = block;
    for (size_t start = 0; start < n && top >= 2; start += top)
        for (size_t size = top, stride = 1; size >= 2; size >>= 1, stride <<= 1)
        {
            const auto half = size / 2;
            for (size_t sub = start; sub < start + top; sub += size)
                for (size_t j = 0; j < half; ++j)
                {
                    const auto a = values[sub + j];
                    const auto b = values[sub + j + half];
                    values[sub + j] = a + b;
                    values[sub + j + half] = times (a - b, twiddles[j * stride]);
                }
        }

    // Bit-reversal reordering.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        // Adds one to j from the top bit down, so that j is i with its bits reversed: for n = 8, j
        // runs 4, 2, 6, 1 and so on. The test i < j swaps a pair once; without it the second swap
        // would undo the first.
        auto bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1)
            j ^= bit;
        j |= bit;
        if (i < j)
            std::swap (values[i], values[j]);
    }
}

// Transforms any length by writing jk as (j^2 + k^2 - (k - j)^2) / 2, which turns the sum into a
// convolution with a chirp that power-of-two transforms can do.
void IRFileConverter::fftBluestein (Spectrum& values)
{
    const auto n = values.size();
    if (n <= 1)
        return;
    const auto points = nextPowerOfTwo (2 * n - 1);

    // The chirp e^(-i pi j^2 / n); j^2 is taken modulo 2n so that the angle stays exact.
    auto chirp = [n] (size_t j)
    {
        // For n = 6 and j = 5, 25 modulo 12 is 1: the angle is -pi / 6, the same direction as -25
        // pi / 6.
        const auto square = (unsigned long long) j * (unsigned long long) j % (2ull * n);
        const double angle = -juce::MathConstants<double>::pi * (double) square / (double) n;
        return Complex ((float) std::cos (angle), (float) std::sin (angle));
    };

    Spectrum a (points), b (points);
    for (size_t j = 0; j < n; ++j)
    {
        const auto w = chirp (j);
        a[j] = times (values[j], w);
        b[j] = std::conj (w);
        // The convolution also needs negative distances, which wrap to the end: with n = 6 and 16
        // points, b[15] equals b[1]. At least 2n - 1 points keep the two ends apart.
        if (j > 0)
            b[points - j] = b[j];
    }

    fftRadix2 (a);
    fftRadix2 (b);
    for (size_t k = 0; k < points; ++k)
        a[k] = times (a[k], b[k]);
    b.clear();
    b.shrink_to_fit();
    inverseFft (a);

    for (size_t k = 0; k < n; ++k)
        values[k] = times (a[k], chirp (k));
}

// Conjugating before and after a forward transform reverses its direction, so lengths that are not
// powers of two work here as well. The division by n makes it undo forwardFft().
void IRFileConverter::inverseFft (Spectrum& values)
{
    const auto n = values.size();
    if (n == 0)
        return;
    conjugateAll (values);
    forwardFft (values);
    const float scale = 1.0f / (float) n;
    for (auto& v : values)
        v = std::conj (v) * scale;
}
} // namespace velmo::malvor::common
