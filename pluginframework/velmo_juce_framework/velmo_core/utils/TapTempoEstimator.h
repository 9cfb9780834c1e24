#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <vector>

namespace velmo
{
/** Beats per minute for a mean tap interval in milliseconds; none unless the
    mean is above 0 (a NaN mean included). */
std::optional<double> tempoFromMeanInterval (double meanIntervalMs);

/** Turns taps on a tempo button into beats per minute. At most the last ten taps
    count; a pause over 2 s (or a tap within 10 ms) starts a new series, and
    intervals that fit the running estimate weigh more than outliers. */
class TapTempoEstimator
{
public:
    TapTempoEstimator();

    /** Called with the new tempo in beats per minute. */
    std::function<void (double)> onTempo;

    /** A tap now. */
    void tap();
    /** A tap at the given time in milliseconds. */
    void tap (juce::int64 nowMs);

    double getMeanInterval() const noexcept { return meanInterval; }
    double getVariance() const noexcept { return variance; }
    size_t getNumTaps() const noexcept { return tapTimes.size(); }

private:
    void startSeries (juce::int64 nowMs);

    std::vector<juce::int64> tapTimes;
    std::vector<float> tapWeights;
    double meanInterval = 0.0;
    double variance = 0.0;
};
} // namespace velmo
