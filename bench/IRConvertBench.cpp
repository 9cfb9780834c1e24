// Converting stereo 48 kHz files of 1 s, 10 s and 60 s into the unit's impulse-response form:
// time, and the peak of heap memory the conversion takes (counter "peakMiB"). The peer is
// JUCE's own FFT over the largest transform the conversion makes, beside our transform of the
// same size.

#include "app/audio/IRFileConverter.h"
#include "support/audio/IRAudioFiles.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long long> liveBytes { 0 }, peakBytes { 0 };

void noteAllocation (long long bytes)
{
    const auto now = liveBytes.fetch_add (bytes) + bytes;
    auto peak = peakBytes.load();
    while (now > peak && ! peakBytes.compare_exchange_weak (peak, now))
    {
    }
}
} // namespace

// Every heap block carries its size in front, so that the peak can be followed.
void* operator new (std::size_t size)
{
    auto* block = static_cast<std::size_t*> (std::malloc (size + sizeof (std::max_align_t)));
    if (block == nullptr)
        throw std::bad_alloc();
    *block = size;
    noteAllocation ((long long) size);
    return reinterpret_cast<char*> (block) + sizeof (std::max_align_t);
}

void operator delete (void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    auto* block = reinterpret_cast<std::size_t*> (static_cast<char*> (pointer) - sizeof (std::max_align_t));
    liveBytes.fetch_sub ((long long) *block);
    std::free (block);
}

void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete[] (void* pointer) noexcept { operator delete (pointer); }
void operator delete (void* pointer, std::size_t) noexcept { operator delete (pointer); }
void operator delete[] (void* pointer, std::size_t) noexcept { operator delete (pointer); }

namespace
{
using velmo::malvor::common::IRFileConverter;

juce::File stereoFile (int seconds)
{
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("ir_bench_" + juce::String (seconds) + "s.wav");
    if (! file.existsAsFile())
        malvor::test::audio::writeAudioFile (file, 2, 48000, (juce::int64) seconds * 48000);
    return file;
}

void convertStereo (benchmark::State& state)
{
    const auto seconds = (int) state.range (0);
    const auto source = stereoFile (seconds);
    const auto destination = source.getSiblingFile ("ir_bench_out.wav");
    IRFileConverter converter;
    long long peak = 0;
    for (auto _ : state)
    {
        destination.deleteFile();
        const auto before = liveBytes.load();
        peakBytes = before;
        benchmark::DoNotOptimize (converter.convertToDeviceFormat (source, destination));
        peak = std::max (peak, peakBytes.load() - before);
    }
    state.counters["peakMiB"] = (double) peak / (1024.0 * 1024.0);
    destination.deleteFile();
}

// The largest transform of a 60 s file at 48 kHz: 2^23 points.
void ownTransform (benchmark::State& state)
{
    IRFileConverter::Spectrum values ((size_t) 1 << state.range (0));
    for (auto _ : state)
    {
        IRFileConverter::fftRadix2 (values);
        benchmark::DoNotOptimize (values.data());
    }
}

void juceTransform (benchmark::State& state)
{
    juce::dsp::FFT fft ((int) state.range (0));
    std::vector<juce::dsp::Complex<float>> in ((size_t) 1 << state.range (0)), out (in.size());
    for (auto _ : state)
    {
        fft.perform (in.data(), out.data(), false);
        benchmark::DoNotOptimize (out.data());
    }
}
} // namespace

BENCHMARK (convertStereo)->Arg (1)->Arg (10)->Arg (60)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (ownTransform)->Arg (13)->Arg (23)->Unit (benchmark::kMillisecond);
BENCHMARK (juceTransform)->Arg (13)->Arg (23)->Unit (benchmark::kMillisecond);
