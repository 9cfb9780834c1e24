/*
 * Estimates a tempo from the gaps between taps. An accepted tap adds its time and a weight, then
 * recomputes the mean gap and the variance, and the next tap is weighed against those two values.
 * A gap outside the limits drops the series and starts again from that tap without calling
 * onTempo, so a series needs two taps before its first tempo goes out.
 */
#include "velmo_core/utils/TapTempoEstimator.h"

#include <cmath>

namespace velmo
{
namespace
{
constexpr size_t maxTaps = 10;
constexpr juce::int64 minIntervalMs = 10, maxIntervalMs = 2000;
constexpr float twoPi = 6.2831854820251465f;
constexpr float initialVarianceFactor = 0.3f;
constexpr float minimumVariance = 0.2f;
constexpr float newestIntervalFactor = 1.8f;
constexpr float factorSlope = -0.79999995f;

// The normal density at this deviation: a gap close to the mean weighs much, one far off almost
// nothing.
float weightOf (double deviation, double variance)
{
    return (float) ((1.0 / std::sqrt ((double) twoPi * variance)) * std::exp (-0.5 * deviation * deviation / variance));
}
} // namespace

std::optional<double> tempoFromMeanInterval (double meanIntervalMs)
{
    if (! (meanIntervalMs > 0.0))
        return std::nullopt;
    return 60.0 / (meanIntervalMs * 0.001);
}

TapTempoEstimator::TapTempoEstimator()
{
    tapTimes.reserve (maxTaps);
    tapWeights.reserve (maxTaps);
}

void TapTempoEstimator::tap()
{
    tap (juce::Time::currentTimeMillis());
}

void TapTempoEstimator::startSeries (juce::int64 nowMs)
{
    tapTimes.clear();
    tapWeights.clear();
    tapTimes.push_back (nowMs);
    // The first tap ends no interval, so its weight is a placeholder that keeps both lists equally
    // long.
    tapWeights.push_back (0.0f);
}

void TapTempoEstimator::tap (juce::int64 now)
{
    while (tapTimes.size() >= maxTaps)
    {
        tapTimes.erase (tapTimes.begin());
        tapWeights.erase (tapWeights.begin());
    }

    if (tapTimes.empty())
    {
        startSeries (now);
        return;
    }

    const auto interval = now - tapTimes.back();
    if (interval < minIntervalMs || interval > maxIntervalMs)
    {
        meanInterval = 0.0;
        variance = 0.0;
        startSeries (now);
        return;
    }

    const auto c = tapTimes.size();
    if (c == 1)
    {
        // One interval has no spread to measure, so the variance is assumed: 500 ms gives about
        // 500 * 0.3 = 150.
        meanInterval = (double) interval;
        variance = meanInterval * (double) initialVarianceFactor;
        tapTimes.push_back (now);
        tapWeights.push_back (weightOf (1.0, variance));
    }
    else
    {
        tapTimes.push_back (now);
        tapWeights.push_back (weightOf ((double) interval - meanInterval, variance));

        double weightedSum = 0.0, factorSum = 0.0;
        for (size_t j = 0; j < c; ++j)
        {
            const auto k = tapTimes.size() - 1 - j;
            const auto intervalJ = (float) (tapTimes[k] - tapTimes[k - 1]);
            // Newer intervals count more: with c = 2 the factors before weighting are 1.8 for the
            // newest and 1.4 for the one before.
            const float factor = (newestIntervalFactor + factorSlope * (float) j / (float) c) * tapWeights[k];
            weightedSum += (double) (intervalJ * factor);
            factorSum += (double) factor;
        }
        meanInterval = weightedSum / factorSum;

        double squares = 0.0;
        for (size_t j = 0; j < c; ++j)
        {
            const auto k = tapTimes.size() - 1 - j;
            const auto deviation = (double) (tapTimes[k] - tapTimes[k - 1]) - meanInterval;
            squares += std::trunc (deviation * deviation);
        }
        variance = squares / (double) (c - 1);
        // Perfectly even taps give a variance of 0, which weightOf would divide by on the next
        // tap.
        if (variance < (double) minimumVariance)
            variance = (double) minimumVariance;

        // Should every weight underflow to 0, 0 / 0 is no tempo; start again from
        // this tap rather than carry the NaN into every later estimate.
        if (! tempoFromMeanInterval (meanInterval))
        {
            meanInterval = 0.0;
            variance = 0.0;
            startSeries (now);
            return;
        }
    }

    if (const auto tempo = tempoFromMeanInterval (meanInterval); tempo && onTempo)
        onTempo (*tempo);
}
} // namespace velmo
