// The audio-file converter: the checks before an import, the unit's IR file it writes (shape,
// resampling, minimum phase, fade), the transforms it rests on, and the raw sample file.

#include "support/TestSupport.h"
#include "support/audio/IRAudioFiles.h"

#include "app/audio/IRFileConverter.h"

#include <gtest/gtest.h>

#include <cmath>

using velmo::malvor::common::IRFileConverter;
using namespace malvor::test::audio;

namespace
{
// Each test works in a folder of its own, writes its sources there and reads results back through
// JUCE's readers, so the converter's output is judged by independent code. The transform and
// shaping steps are static and are also tested alone on plain vectors.
class IRFileConverterTest : public testing::Test
{
protected:
    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    // Returns the samples of channel 0 only, however many the file has. If no reader can be made
    // the result is empty and the out parameters keep the caller's values; a null out parameter is
    // skipped.
    static std::vector<float> readAll (const juce::File& wav, double* rate = nullptr, int* channels = nullptr, int* bits = nullptr,
                                       bool* floating = nullptr)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        // createReaderFor passes ownership to the caller, hence the unique_ptr.
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (wav));
        if (reader == nullptr)
            return {};
        if (rate != nullptr)
            *rate = reader->sampleRate;
        if (channels != nullptr)
            *channels = (int) reader->numChannels;
        if (bits != nullptr)
            *bits = (int) reader->bitsPerSample;
        if (floating != nullptr)
            *floating = reader->usesFloatingPointData;
        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples() };
    }

    // Computes the sum straight from its definition in double precision, with a negative exponent
    // and no scaling. It takes n * n steps, which is fine for the small sizes used here.
    static std::vector<std::complex<double>> naiveDft (const IRFileConverter::Spectrum& x)
    {
        const auto n = x.size();
        std::vector<std::complex<double>> out (n);
        for (size_t k = 0; k < n; ++k)
            for (size_t j = 0; j < n; ++j)
                out[k] += std::complex<double> (x[j]) * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * (double) (j * k % n) / (double) n);
        return out;
    }

    // Used only for its unique path, which SetUp turns into a directory.
    juce::TemporaryFile folder;
    IRFileConverter converter;

    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    // The folder must be emptied here: TemporaryFile's destructor makes a plain delete, which does
    // not remove a directory that still has files in it.
    void TearDown() override { folder.getFile().deleteRecursively(); }
};

// One table runs every source through both validateFile and isMultichannel, so unreadable files
// are also shown to count as not multichannel.
TEST_F (IRFileConverterTest, ChecksLengthReadabilityAndChannels)
{
    // 8 kHz keeps the long files small.
    ASSERT_TRUE (writeAudioFile (file ("sixty.wav"), 1, 8000, 8000 * 60));
    // One sample past the limit: 480000 samples at 8 kHz are exactly 60 seconds and pass, 480001
    // are refused.
    ASSERT_TRUE (writeAudioFile (file ("longer.wav"), 1, 8000, 8000 * 60 + 1));
    ASSERT_TRUE (writeAudioFile (file ("sixtyOne.wav"), 1, 8000, 8000 * 61));
    ASSERT_TRUE (writeAudioFile (file ("stereo.aiff"), 2, 44100, 4410));
    ASSERT_TRUE (writeAudioFile (file ("empty.wav"), 1, 48000, 0));
    ASSERT_TRUE (writeNonAudioFile (file ("notes.wav")));
    // A file of zero bytes has no header and so no reader, unlike empty.wav, which opens but holds
    // no samples. The two give different messages.
    ASSERT_TRUE (file ("zero.wav").create());
    // A minute at 192 kHz would need a transform of 2^25 points.
    ASSERT_TRUE (writeAudioFile (file ("huge.wav"), 1, 192000, 192000 * 60, [] (int, juce::int64) { return 0.0f; }));

    // The double space belongs to the expected text, since the comparison is exact.
    const juce::String tooLong ("Audio file is longer than  60 seconds.");
    const struct
    {
        const char* name;
        juce::String expected; // "reader" stands for the no-reader text with the path
        bool multichannel;
    } cases[] = {
        { "sixty.wav", "", false },
        { "longer.wav", tooLong, false },
        { "sixtyOne.wav", tooLong, false },
        { "stereo.aiff", "", true },
        { "notes.wav", "reader", false },
        { "zero.wav", "reader", false },
        { "missing.wav", "reader", false },
        { "empty.wav", "Audio file holds no samples: ", false },
        { "huge.wav", "Audio file is too large to convert: ", false },
    };
    for (const auto& c : cases)
    {
        const auto source = file (c.name);
        const auto result = converter.validateFile (source);
        if (c.expected == "reader")
            EXPECT_EQ (result, "Cannot create an audio reader for : " + source.getFullPathName()) << c.name;
        else if (c.expected.endsWith (": "))
            EXPECT_EQ (result, c.expected + source.getFullPathName()) << c.name;
        else
            EXPECT_EQ (result, c.expected) << c.name;
        EXPECT_EQ (converter.isMultichannel (source), c.multichannel) << c.name;
    }
}

// Whatever the source's rate, channels or length, the result has to be 1024 mono samples of 32-bit
// float at 48 kHz. The cases cover a direct fit, resampling up and down, padding from 300 samples
// and cutting from 144000.
TEST_F (IRFileConverterTest, WritesTheUnitsFormFromTheFirstChannelOnly)
{
    const struct
    {
        const char* name;
        int channels;
        double rate;
        int samples;
    } cases[] = {
        { "mono48.wav", 1, 48000, 1024 }, { "stereo441.wav", 2, 44100, 44100 }, { "mono96.aiff", 1, 96000, 2048 },
        { "short.wav", 1, 48000, 300 },   { "long48.wav", 1, 48000, 48000 * 3 },
    };
    for (const auto& c : cases)
    {
        const auto source = file (c.name);
        ASSERT_TRUE (writeAudioFile (source, c.channels, c.rate, c.samples));
        // The source's name is kept whole, so "mono96.aiff" gives "out_mono96.aiff.wav": the
        // output is a WAV even when the source is not.
        const auto out = file (juce::String ("out_") + c.name + ".wav");
        ASSERT_TRUE (converter.convertToDeviceFormat (source, out)) << c.name;
        // The starting values differ from the expected ones, so a file that cannot be read back
        // fails the checks below.
        double rate = 0;
        int channels = 0, bits = 0;
        bool floating = false;
        const auto samples = readAll (out, &rate, &channels, &bits, &floating);
        EXPECT_EQ (samples.size(), 1024u) << c.name;
        EXPECT_EQ (rate, 48000.0) << c.name;
        EXPECT_EQ (channels, 1) << c.name;
        EXPECT_EQ (bits, 32) << c.name;
        EXPECT_TRUE (floating) << c.name;
        for (auto s : samples)
            ASSERT_TRUE (std::isfinite (s)) << c.name;
    }

    // The second channel makes no difference: only the first is converted.
    const auto left = [] (int, juce::int64 i) { return decayingNoise (0, i); };
    ASSERT_TRUE (writeAudioFile (file ("left.wav"), 1, 48000, 2000, left));
    // The second channel is a constant 0.9, so mixing even a little of it into the first would
    // change the result. The outputs are compared for exact equality, without a tolerance.
    ASSERT_TRUE (writeAudioFile (file ("both.wav"), 2, 48000, 2000, [] (int channel, juce::int64 i) { return channel == 0 ? decayingNoise (0, i) : 0.9f; }));
    ASSERT_TRUE (converter.convertToDeviceFormat (file ("left.wav"), file ("left_out.wav")));
    ASSERT_TRUE (converter.convertToDeviceFormat (file ("both.wav"), file ("both_out.wav")));
    EXPECT_EQ (readAll (file ("left_out.wav")), readAll (file ("both_out.wav")));

    // Nothing is written without a reader.
    ASSERT_TRUE (writeNonAudioFile (file ("notes.wav")));
    EXPECT_FALSE (converter.convertToDeviceFormat (file ("notes.wav"), file ("notes_out.wav")));
    EXPECT_FALSE (file ("notes_out.wav").exists());
}

TEST_F (IRFileConverterTest, TransformsMatchTheDefinition)
{
    // The sizes mix powers of two (2, 8, 64) with others (3, 12, 15, 100), since resampling also
    // needs lengths such as 44100.
    for (size_t n : { 2u, 8u, 64u, 3u, 12u, 15u, 100u })
    {
        IRFileConverter::Spectrum x (n);
        // Seeding with n gives the same input on each run, so a failure can be repeated.
        juce::Random random ((juce::int64) n);
        for (auto& v : x)
            v = { random.nextFloat() - 0.5f, random.nextFloat() - 0.5f };
        const auto expected = naiveDft (x);
        // The transforms work in place, so x is copied and stays available for the round trip.
        auto forward = x;
        IRFileConverter::forwardFft (forward);
        for (size_t k = 0; k < n; ++k)
            ASSERT_NEAR (std::abs (std::complex<double> (forward[k]) - expected[k]), 0.0, 1e-4) << "n " << n << " k " << k;
        // Starts from the forward result, which matched the unscaled definition. Getting x back
        // therefore also shows that the inverse divides by n.
        IRFileConverter::inverseFft (forward);
        for (size_t k = 0; k < n; ++k)
            ASSERT_NEAR (std::abs (forward[k] - x[k]), 0.0f, 1e-5f) << "n " << n << " k " << k;
    }
}

// The length scales with the ratio of the rates: 2048 samples at 96 kHz become 2048 * 48000 /
// 96000 = 1024.
TEST_F (IRFileConverterTest, ResamplesToTheTargetLength)
{
    EXPECT_EQ (IRFileConverter::resampledLength (44100, 44100.0f, 48000.0f), 48000u);
    EXPECT_EQ (IRFileConverter::resampledLength (2048, 96000.0f, 48000.0f), 1024u);
    EXPECT_EQ (IRFileConverter::resampledLength (1024, 48000.0f, 48000.0f), 1024u);

    // A slow sine keeps its shape across the change of rate.
    const struct
    {
        // One case goes up, one goes down, and 300 to 301 changes the length by a single sample
        // with neither size a power of two.
        size_t from, to;
    } cases[] = { { 44100, 48000 }, { 2048, 1024 }, { 300, 301 } };
    for (const auto& c : cases)
    {
        std::vector<float> samples (c.from);
        // A whole number of cycles makes the block join up end to start. A transform treats the
        // block as periodic, so a broken cycle would ring at the edges and exceed the tolerance.
        const double cycles = 3.0;
        for (size_t i = 0; i < c.from; ++i)
            samples[i] = (float) std::sin (2.0 * juce::MathConstants<double>::pi * cycles * (double) i / (double) c.from);
        IRFileConverter::resampleSpectral (samples, c.to);
        ASSERT_EQ (samples.size(), c.to);
        // The step checks 18 points spread over the block; for 1024 samples it is 60, giving 0, 60
        // and so on up to 1020. The sine's height must stay the same although the number of
        // samples changes.
        for (size_t i = 0; i < c.to; i += c.to / 17)
            EXPECT_NEAR (samples[i], std::sin (2.0 * juce::MathConstants<double>::pi * cycles * (double) i / (double) c.to), 2e-3)
                << c.from << " to " << c.to << " at " << i;
    }
}

TEST_F (IRFileConverterTest, ShapesIntoAMinimumPhaseBlockWithAFadedEnd)
{
    // A delayed impulse has a flat magnitude: its minimum-phase form is the impulse at 0.
    std::vector<float> delayed (1024, 0.0f);
    // The delay affects only the phase, so the expected result does not depend on the position
    // 100.
    delayed[100] = 1.0f;
    auto block = delayed;
    IRFileConverter::makeMinimumPhase (block, 2);
    EXPECT_NEAR (block[0], 1.0f, 1e-3f);
    for (size_t i = 1; i < block.size(); ++i)
        ASSERT_NEAR (block[i], 0.0f, 1e-3f) << i;

    // Any block keeps its magnitude and moves its energy to the front.
    std::vector<float> noise (1024);
    // Reading the decaying noise backwards puts its loud part last, the opposite of what minimum
    // phase gives, so the shift of energy is easy to measure.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = decayingNoise (0, (juce::int64) (1023 - i)); // grows towards the end
    auto minimum = noise;
    IRFileConverter::makeMinimumPhase (minimum, 2);
    const auto energy = [] (const std::vector<float>& v, size_t count)
    {
        double sum = 0;
        for (size_t i = 0; i < count; ++i)
            sum += (double) v[i] * v[i];
        return sum;
    };
    // Equal magnitudes mean equal total energy, here within 2 percent. The next check then looks
    // at where it lies: the first 128 samples must hold over ten times what they held before.
    EXPECT_NEAR (energy (minimum, 1024), energy (noise, 1024), 0.02 * energy (noise, 1024));
    EXPECT_GT (energy (minimum, 128), 10.0 * energy (noise, 128));

    // 1024 samples: the last 64 are faded by cos(j pi / 128).
    std::vector<float> output (1024);
    // Uses the same last argument as the makeMinimumPhase call above, so the output can be
    // compared with that block sample by sample.
    IRFileConverter::shapeImpulseResponse (noise.data(), output.data(), noise.size(), 1024, 2);
    for (int j = 0; j < 1024; ++j)
    {
        // The fade starts at 1 for j = 960, is about 0.71 at 992 and about 0.025 at 1023, so the
        // block ends close to zero without a step at its start.
        const float fade = j < 960 ? 1.0f : std::cos ((float) (j - 960) * juce::MathConstants<float>::pi / 128.0f);
        ASSERT_FLOAT_EQ (output[(size_t) j], minimum[(size_t) j] * fade) << j;
    }

    // 300 samples pad to 512: the rest is zero and nothing is faded.
    std::vector<float> shortBlock (noise.begin(), noise.begin() + 300);
    // 512 is the next power of two above 300. The expected block is built by hand the same way:
    // samples first, zeros after.
    std::vector<float> padded (512, 0.0f);
    std::copy (shortBlock.begin(), shortBlock.end(), padded.begin());
    IRFileConverter::makeMinimumPhase (padded, 2);
    // The output vector still holds the earlier block, so the zeros expected from 512 on have to
    // be written by this call.
    IRFileConverter::shapeImpulseResponse (shortBlock.data(), output.data(), shortBlock.size(), 1024, 2);
    for (size_t j = 0; j < 1024; ++j)
        ASSERT_FLOAT_EQ (output[j], j < 512 ? padded[j] : 0.0f) << j;

    // Silence stays finite: the magnitude floor gives about 1e-9 first, zeros after it.
    std::vector<float> silence (1024, 0.0f);
    IRFileConverter::shapeImpulseResponse (silence.data(), output.data(), silence.size(), 1024, 2);
    // A flat magnitude is an impulse at 0, as with the delayed impulse above; here its height is
    // the floor itself.
    EXPECT_NEAR (output[0], 1e-9f, 1e-10f);
    for (size_t j = 1; j < output.size(); ++j)
        ASSERT_NEAR (output[j], 0.0f, 1e-12f) << j;
}

TEST_F (IRFileConverterTest, RawFilesHoldTheDeviceSamples)
{
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    // Counts files directly in the temp folder by the end of their name, without going into
    // subfolders. That folder is shared with other programs, so the test compares counts before
    // and after and does not expect zero.
    const auto leftovers = [&temp] (const juce::String& ending) { return temp.findChildFiles (juce::File::findFiles, false, "*" + ending).size(); };

    ASSERT_TRUE (writeAudioFile (file ("My.wav"), 2, 44100, 5000));
    ASSERT_TRUE (writeAudioFile (file ("MY.WAV"), 1, 48000, 1024));
    ASSERT_TRUE (writeNonAudioFile (file ("Bad.wav")));
    const auto wavsBefore = leftovers ("My.wav");

    const auto raw = IRFileConverter::createRawFile (file ("My.wav").getFullPathName());
    ASSERT_TRUE (raw.has_value());
    EXPECT_TRUE (raw->getFileName().endsWith ("My_raw.wav")) << raw->getFileName();
    // 1024 samples of 4 bytes each, which leaves no room for a header.
    EXPECT_EQ (raw->getSize(), 4096);
    EXPECT_EQ (leftovers ("My.wav"), wavsBefore); // the intermediate WAV is gone

    // The raw bytes are the device file's samples.
    ASSERT_TRUE (converter.convertToDeviceFormat (file ("My.wav"), file ("device.wav")));
    const auto device = readAll (file ("device.wav"));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (raw->loadFileAsData (bytes));
    // Sizes are asserted first so that memcmp stays within both buffers.
    ASSERT_EQ (bytes.getSize(), device.size() * sizeof (float));
    EXPECT_EQ (std::memcmp (bytes.getData(), device.data(), bytes.getSize()), 0);
    // The raw file remains after createRawFile returns, so its caller has to delete it.
    raw->deleteFile();

    const auto upper = IRFileConverter::createRawFile (file ("MY.WAV").getFullPathName());
    ASSERT_TRUE (upper.has_value());
    // The "_raw" suffix depends on the case of the extension: "My.wav" becomes "My_raw.wav", while
    // "MY.WAV" keeps its name. The raw file is still made.
    EXPECT_TRUE (upper->getFileName().endsWith ("MY.WAV")) << upper->getFileName();
    EXPECT_FALSE (upper->getFileName().contains ("_raw"));
    upper->deleteFile();

    // No file, or no audio in it: no raw file, nothing left behind.
    EXPECT_FALSE (IRFileConverter::createRawFile (file ("missing.wav").getFullPathName()).has_value());
    // Both endings are counted, since a file ending in "Bad_raw.wav" does not match "*Bad.wav". A
    // leftover of either kind would raise the sum.
    const auto badBefore = leftovers ("Bad.wav") + leftovers ("Bad_raw.wav");
    EXPECT_FALSE (IRFileConverter::createRawFile (file ("Bad.wav").getFullPathName()).has_value());
    EXPECT_EQ (leftovers ("Bad.wav") + leftovers ("Bad_raw.wav"), badBefore);
}
} // namespace
