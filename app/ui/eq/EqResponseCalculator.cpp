/*
 * Turns band settings into second-order filter coefficients, and those into dB curves and pixel
 * points for a graph. A setter stores its value, redesigns the filter with computeCoefficients
 * when the design depends on it, and calls updateBandResponse, which swaps that band's share of
 * summedResponse and rewrites points. setGraphArea rebuilds the grid and runs the same update for
 * each band. The per-column vectors must keep the length of frequencies, and summedResponse must
 * stay the sum of the stored band responses, because an update subtracts the old response before
 * it adds the new one.
 */
#include "app/ui/eq/EqResponseCalculator.h"

#include <cmath>
#include <stdexcept>

namespace velmo::malvor::common
{
namespace
{
    /** pi / 48000 and 2 pi / 48000: the filters are designed and evaluated at 48 kHz. */
    constexpr float piOverSampleRate = 6.544985e-5f;
    constexpr float twoPiOverSampleRate = 1.308997e-4f;
    constexpr float sqrtTwo = 1.4142135f;
    // ln(x) / ln2 is log2(x), the exponent that exp2 takes in setGraphArea.
    constexpr float ln2 = 0.6931472f;
    /** Peak and shelves are never designed below this. */
    constexpr float lowestShapedFrequency = 2.0f;
    constexpr float lowestEvaluated = 20.0f, highestEvaluated = 20000.0f;

    // The setters call this before they write, so a bad index throws with the band's settings and
    // curves untouched.
    void checkBand (std::size_t index, std::size_t count)
    {
        if (index >= count)
            throw std::out_of_range ("EQ band " + std::to_string (index) + " of " + std::to_string (count));
    }

    float linearGain (float gainDb)
    {
        // +6 dB gives about 1.995, 0 dB gives 1 and -20 dB gives 0.1.
        return std::pow (10.0f, gainDb / 20.0f);
    }
} // namespace

void EqResponseCalculator::BandFilter::computeCoefficients()
{
    // The bindings are references, so the assignments below write straight into coefficients.
    auto& [b0, b1, b2, a1, a2] = coefficients;
    switch (type)
    {
        case eqFilterTypes::peak:
        case eqFilterTypes::highShelf:
        case eqFilterTypes::lowShelf:
        {
            // At 0 dB, A is 1 and the numerator and denominator of all three shapes become equal,
            // which is a flat response. At +12 dB, gain is about 3.98 and A about 1.995.
            const auto A = std::sqrt (gain); // 10^(dB / 40)
            const auto w0 = 2.0f * std::max (frequency, lowestShapedFrequency) * piOverSampleRate;
            const auto s = std::sin (w0), c = std::cos (w0);
            if (type == eqFilterTypes::peak)
            {
                // alpha * A stands in the numerator and alpha / A in the denominator, so the gain
                // at the centre is A squared, the full requested factor, while the far ends stay
                // at 0 dB.
                const auto alpha = s / (2.0f * q);
                const auto a0 = 1.0f + alpha / A;
                b0 = (1.0f + alpha * A) / a0;
                b1 = -2.0f * c / a0;
                b2 = (1.0f - alpha * A) / a0;
                a1 = -2.0f * c / a0;
                a2 = (1.0f - alpha / A) / a0;
            }
            else if (type == eqFilterTypes::highShelf)
            {
                // The signs of the (A - 1) terms put the gain of A squared at the top of the
                // spectrum and leave 0 Hz at 1. The low shelf below flips them for the opposite
                // result.
                const auto beta = std::sqrt (A) * s / q;
                const auto a0 = (A + 1.0f) - (A - 1.0f) * c + beta;
                b0 = A * ((A + 1.0f) + (A - 1.0f) * c + beta) / a0;
                b1 = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * c) / a0;
                b2 = A * ((A + 1.0f) + (A - 1.0f) * c - beta) / a0;
                a1 = 2.0f * ((A - 1.0f) - (A + 1.0f) * c) / a0;
                a2 = ((A + 1.0f) - (A - 1.0f) * c - beta) / a0;
            }
            else
            {
                const auto beta = std::sqrt (A) * s / q;
                const auto a0 = (A + 1.0f) + (A - 1.0f) * c + beta;
                b0 = A * ((A + 1.0f) - (A - 1.0f) * c + beta) / a0;
                b1 = 2.0f * A * ((A - 1.0f) - (A + 1.0f) * c) / a0;
                b2 = A * ((A + 1.0f) - (A - 1.0f) * c - beta) / a0;
                a1 = -2.0f * ((A - 1.0f) + (A + 1.0f) * c) / a0;
                a2 = ((A + 1.0f) + (A - 1.0f) * c - beta) / a0;
            }
            break;
        }
        case eqFilterTypes::highPass:
        {
            // A bilinear design with a prewarped cutoff: at 1000 Hz, K is about 0.0655. sqrtTwo is
            // 1 / Q of a Butterworth section. The three b terms sum to 0, so 0 Hz is blocked.
            const auto K = std::tan (frequency * piOverSampleRate);
            const auto n = 1.0f / (1.0f + sqrtTwo * K + K * K);
            b0 = n;
            b1 = -2.0f * n;
            b2 = n;
            a1 = 2.0f * (K * K - 1.0f) * n;
            a2 = (1.0f - sqrtTwo * K + K * K) * n;
            break;
        }
        case eqFilterTypes::lowPass:
        {
            // C is the reciprocal of the high pass's K. The b terms sum to 4n and so does 1 + a1 +
            // a2, which gives 0 dB at 0 Hz.
            const auto C = 1.0f / std::tan (frequency * piOverSampleRate);
            const auto n = 1.0f / (1.0f + sqrtTwo * C + C * C);
            b0 = n;
            b1 = 2.0f * n;
            b2 = n;
            a1 = 2.0f * (1.0f - C * C) * n;
            a2 = (1.0f - sqrtTwo * C + C * C) * n;
            break;
        }
        default:
            break;
    }
}

EqResponseCalculator::EqResponseCalculator (int kindValue, std::size_t bandCount) : kind (kindValue), bands (bandCount) {}

void EqResponseCalculator::setGraphArea (float width, float height, float minFrequency, float maxFrequency, float minGain, float maxGain)
{
    // A range that is not positive and increasing (or not a number) has no log grid, and a
    // negative width no columns: the grid stays empty rather than filling with nonsense.
    const auto hasGrid = minFrequency > 0.0f && maxFrequency > minFrequency && std::isfinite (maxFrequency) && width >= 0.0f
                         && std::isfinite (width);
    // A width of 300.7 gives 301 points, for columns 0 to 300.
    const auto count = hasGrid ? (std::size_t) width + 1 : 0;

    // The factor between neighbouring columns: 20 Hz to 20 kHz over 300 pixels gives about 1.0233.
    ratio = width > 0.0f && hasGrid ? std::exp2 (std::log (maxFrequency / minFrequency) / (ln2 * width)) : 1.0f;
    const auto span = maxGain - minGain;
    // Rows grow downwards, hence the minus sign: 200 pixels over -18 to +18 dB gives about -5.56,
    // which puts +18 dB on row 0 and -18 dB on row 200.
    yScale = span != 0.0f && std::isfinite (span) ? -height / span : 0.0f;
    yOffset = height * 0.5f;

    for (auto& band : bands)
    {
        // The band responses and the sum are zeroed together, so the subtraction in
        // updateBandResponse starts from a matching pair.
        band.response.assign (count, 0.0f);
        band.point = {};
    }
    frequencies.resize (count);
    for (std::size_t k = 0; k + 1 < count; ++k)
        frequencies[k] = minFrequency * std::pow (ratio, (float) k);
    // With a fractional width the power formula would stop just short of maxFrequency.
    if (count > 0)
        frequencies.back() = maxFrequency;
    summedResponse.assign (count, 0.0f);
    points.assign (count, {});

    for (std::size_t i = 0; i < bands.size(); ++i)
        updateBandResponse (i);
}

void EqResponseCalculator::setBand (std::size_t index, bool enabled, EqFilterType type, float gainDb, float frequencyHz, float q)
{
    checkBand (index, bands.size());
    auto& band = bands[index];
    band.enabled = enabled;
    band.filter.type = type;
    band.filter.gain = linearGain (gainDb);
    band.filter.frequency = frequencyHz;
    band.filter.q = q;
    band.filter.computeCoefficients();
    updateBandResponse (index);
}

void EqResponseCalculator::setBandEnabled (std::size_t index, bool enabled)
{
    checkBand (index, bands.size());
    bands[index].enabled = enabled;
    updateBandResponse (index);
}

void EqResponseCalculator::setBandGain (std::size_t index, float gainDb)
{
    checkBand (index, bands.size());
    auto& filter = bands[index].filter;
    filter.gain = linearGain (gainDb);
    filter.computeCoefficients();
    updateBandResponse (index);
}

void EqResponseCalculator::setBandFrequency (std::size_t index, float frequencyHz)
{
    checkBand (index, bands.size());
    auto& filter = bands[index].filter;
    filter.frequency = frequencyHz;
    filter.computeCoefficients();
    updateBandResponse (index);
}

void EqResponseCalculator::updateBandResponse (std::size_t index)
{
    auto& band = bands[index];
    const auto count = frequencies.size();
    const auto& [b0, b1, b2, a1, a2] = band.filter.coefficients;
    auto pointSet = false;
    for (std::size_t k = 0; k < count; ++k)
    {
        // The stored response is still the one contained in the sum. Overwriting it before this
        // step would leave its old share in the sum for good.
        summedResponse[k] -= band.response[k];
        auto r = 0.0f;
        const auto f = frequencies[k];
        if (band.enabled && f >= lowestEvaluated && f <= highestEvaluated)
        {
            const auto w = f * twoPiOverSampleRate;
            const auto cosW = std::cos (w), sinW = std::sin (w), cos2W = std::cos (2.0f * w), sin2W = std::sin (2.0f * w);
            const auto nr = b0 + b1 * cosW + b2 * cos2W;
            // The imaginary parts are really negative, but they are only squared below, so the
            // sign is dropped here and in di.
            const auto ni = b1 * sinW + b2 * sin2W;
            const auto dr = 1.0f + a1 * cosW + a2 * cos2W;
            const auto di = a1 * sinW + a2 * sin2W;
            r = 20.0f * std::log10 (std::sqrt ((nr * nr + ni * ni) / (dr * dr + di * di)));
            // A design with no finite answer here must not poison the running sum.
            if (! std::isfinite (r))
                r = 0.0f;
        }
        band.response[k] = r;
        summedResponse[k] += r;
        points[k] = { (float) k, toRow (summedResponse[k]) };
        // Frequencies rise with k, so the first match is the nearest column at or above the band's
        // frequency, and pointSet keeps later columns from moving the handle.
        if (! pointSet && (k + 1 == count || f >= band.filter.frequency))
        {
            band.point = { (float) k, toRow (r) };
            pointSet = true;
        }
    }
}
} // namespace velmo::malvor::common
