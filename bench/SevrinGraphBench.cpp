// Cost of the Sevrin graph's update: one band change (the band's filter designed, its curve of
// 300 points in dB, then the resultant over the three bands), beside the peer JUCE offers for
// the same question: a plain juce::dsp::IIR low-pass design and getMagnitudeForFrequency over
// the same 300 frequencies (magnitudes only: no decibels, no sum). Both run in one program run;
// the ratio is the band change's time over the peer's.

#include "app/ui/eq/SevrinEqCurves.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using velmo::malvor::common::SevrinEqCurves;

void BM_JuceLowPassMagnitudes (benchmark::State& state)
{
    const SevrinEqCurves grid;
    const auto& frequencies = grid.getFrequencies();
    std::vector<double> magnitudes (frequencies.size());
    float cutoff = 200.0f;
    for (auto _ : state)
    {
        cutoff = cutoff > 1900.0f ? 200.0f : cutoff + 1.0f;
        auto coefficients = juce::dsp::IIR::Coefficients<float>::makeLowPass (SevrinEqCurves::sampleRate, cutoff, 0.7071f);
        for (size_t k = 0; k < frequencies.size(); ++k)
            magnitudes[k] = coefficients->getMagnitudeForFrequency (frequencies[k], SevrinEqCurves::sampleRate);
        benchmark::DoNotOptimize (magnitudes.data());
    }
    state.counters["points"] = (double) frequencies.size();
}
BENCHMARK (BM_JuceLowPassMagnitudes)->Unit (benchmark::kMicrosecond);

void BM_SevrinBandChange (benchmark::State& state)
{
    SevrinEqCurves curves;
    for (int band = 0; band < 3; ++band)
        curves.updateBand (band, 1000.0, 0.0, { 20.0, 20000.0 });
    double cutoff = 200.0;
    for (auto _ : state)
    {
        cutoff = cutoff > 1900.0 ? 200.0 : cutoff + 1.0;
        curves.updateBand (0, cutoff, 3.0, { 20.0, 2000.0 });
        curves.updateResultant ({ true, true, true });
        benchmark::DoNotOptimize (curves.getResultantLevels().data());
    }
    state.counters["points"] = (double) curves.getResultantLevels().size();
}
BENCHMARK (BM_SevrinBandChange)->Unit (benchmark::kMicrosecond);
} // namespace
