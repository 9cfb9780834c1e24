#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

namespace velmo::malvor::common
{
/** The curves of the Sevrin block's three-band graph on a fixed grid of 300 frequencies (10 Hz
    to about 9.8 kHz, 100 points a decade): band 0 a low-pass, band 1 a band-pass at 400 Hz,
    band 2 a high-pass, each designed at 48 kHz with Q 0.7071 and drawn as two such filters in
    series (40 log10 |H|) shifted by the band's level in dB; and the resultant, the power sum of
    the bands that are on, never below -100 dB. A band change redesigns that band and its
    curve only. Message thread. */
class SevrinEqCurves
{
public:
    static constexpr int numPoints = 300;
    static constexpr double sampleRate = 48000.0;
    static constexpr double midFrequency = 400.0;
    static constexpr float floorDb = -100.0f;
    static constexpr int numBands = 3;

    SevrinEqCurves();

    /** The grid: point (d - 1) * 100 + i is 10^d * 10^(0.01 i) for d = 1 to 3. */
    const std::vector<float>& getFrequencies() const noexcept { return frequencies; }

    /** Rebuilds the band's curve for the cutoff (ignored for the mid band) and the level; the
        cutoff is first held in the parameter's range and inside the design's (0, 24000) Hz. A
        band outside 0 to 2 changes nothing. */
    void updateBand (int band, double cutoff, double level, juce::Range<double> cutoffRange);
    /** Rebuilds the resultant from the bands that are on. */
    void updateResultant (const std::array<bool, numBands>& on);

    /** The band's levels in dB, one per grid point (empty before its first update). */
    const std::vector<float>& getBandLevels (int band) const;
    const std::vector<float>& getResultantLevels() const noexcept { return resultant; }

    /** The cutoff the filter is designed with: in the range (when it is one), then strictly
        inside (0, 24000) Hz; a cutoff that is no number reads as the range's start. */
    static double designCutoff (double cutoff, juce::Range<double> cutoffRange);

private:
    std::vector<float> frequencies;
    juce::dsp::IIR::Coefficients<float>::Ptr midBandPass;
    std::array<std::vector<float>, numBands> bands;
    std::vector<float> resultant;
};
} // namespace velmo::malvor::common
