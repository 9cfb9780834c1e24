/*
 * Computes three band curves in dB and one combined curve on a shared frequency grid. updateBand
 * designs one filter and fills that band's levels; updateResultant works from the stored levels,
 * so it has to run again after a band changes or is switched.
 */
#include "app/ui/eq/SevrinEqCurves.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
constexpr float q = 0.7071f;
// The design's edges: a cutoff at 0 Hz or at half the sample rate gives no filter.
constexpr double lowestCutoff = 1.0, highestCutoff = SevrinEqCurves::sampleRate / 2.0 - 1.0;
} // namespace

SevrinEqCurves::SevrinEqCurves()
    : midBandPass (juce::dsp::IIR::Coefficients<float>::makeBandPass (sampleRate, (float) midFrequency, (float) (1.0 / std::sqrt (2.0))))
{
    // Point 0 is 10 Hz, point 150 is 100 * 10^0.5, about 316 Hz, and the last is 1000 * 10^0.99,
    // about 9772 Hz.
    frequencies.reserve (numPoints);
    for (int d = 1; d <= 3; ++d)
        for (int i = 0; i < 100; ++i)
            frequencies.push_back ((float) (std::pow (10.0, d) * std::pow (10.0, 0.01 * i)));
}

double SevrinEqCurves::designCutoff (double cutoff, juce::Range<double> cutoffRange)
{
    if (! std::isfinite (cutoff))
        cutoff = cutoffRange.getStart();
    if (cutoffRange.getEnd() > cutoffRange.getStart())
        cutoff = cutoffRange.clipValue (cutoff);
    // With a range of 20 to 30000, a cutoff of 50000 is clipped to 30000 and then held at 23999.
    // The second finite check covers a range whose start is itself not finite.
    return juce::jlimit (lowestCutoff, highestCutoff, std::isfinite (cutoff) ? cutoff : lowestCutoff);
}

void SevrinEqCurves::updateBand (int band, double cutoff, double level, juce::Range<double> cutoffRange)
{
    if (band < 0 || band >= numBands)
        return;
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients = midBandPass;
    if (band == 0)
        coefficients = juce::dsp::IIR::Coefficients<float>::makeLowPass (sampleRate, (float) designCutoff (cutoff, cutoffRange), q);
    else if (band == 2)
        coefficients = juce::dsp::IIR::Coefficients<float>::makeHighPass (sampleRate, (float) designCutoff (cutoff, cutoffRange), q);

    auto& levels = bands[(size_t) band];
    levels.clear();
    levels.reserve (frequencies.size());
    // Two filters in series double the dB figure: at the cutoff one gives about -3 dB, the curve
    // about -6 dB before the level is added.
    for (const float f : frequencies)
        levels.push_back ((float) (40.0 * std::log10 (coefficients->getMagnitudeForFrequency (f, sampleRate)) + level));
}

void SevrinEqCurves::updateResultant (const std::array<bool, numBands>& on)
{
    resultant.assign (frequencies.size(), floorDb);
    for (size_t k = 0; k < frequencies.size(); ++k)
    {
        double sum = 0.0;
        for (int b = 0; b < numBands; ++b)
        {
            // Levels become linear amplitudes before they are added: two bands at 0 dB give 2,
            // about 6 dB. A band without a curve adds nothing.
            const auto& levels = bands[(size_t) b];
            if (on[(size_t) b] && k < levels.size() && levels[k] > floorDb)
                sum += std::pow (10.0, 0.05 * levels[k]);
        }
        if (sum > 0.0)
            resultant[k] = std::max ((float) (20.0 * std::log10 (sum)), floorDb);
    }
}

const std::vector<float>& SevrinEqCurves::getBandLevels (int band) const
{
    static const std::vector<float> none;
    return band >= 0 && band < numBands ? bands[(size_t) band] : none;
}
} // namespace velmo::malvor::common
