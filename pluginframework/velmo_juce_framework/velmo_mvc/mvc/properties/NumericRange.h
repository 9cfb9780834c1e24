#pragma once

#include <algorithm>
#include <cmath>

namespace velmo::mvc
{
/** The range arithmetic of the number properties: a start, an end, a snapping interval and a skew.
    Written out rather than taken from juce::NormalisableRange, which asserts on the empty and
    unbounded ranges that property definitions may legally have. */
struct NumericRange
{
    double start = 0.0;
    double end = 1.0;
    double interval = 0.0;
    double skew = 1.0;

    /** A span that normalisation can divide by: finite and positive. */
    bool hasUsableSpan() const noexcept
    {
        const auto span = end - start;
        return std::isfinite (span) && span > 0.0;
    }

    /** The value's position in 0..1. An unbounded or empty range has no positions: 0. */
    double convertTo0to1 (double value) const noexcept
    {
        if (! hasUsableSpan())
            return 0.0;

        const auto proportion = (value - start) / (end - start);
        if (std::isnan (proportion))
            return 0.0;

        const auto clamped = std::clamp (proportion, 0.0, 1.0);
        return skew == 1.0 ? clamped : std::pow (clamped, skew);
    }

    double convertFrom0to1 (double position) const noexcept
    {
        auto proportion = std::isnan (position) ? 0.0 : std::clamp (position, 0.0, 1.0);
        if (skew != 1.0 && proportion > 0.0)
            proportion = std::exp (std::log (proportion) / skew);

        const auto span = end - start;
        if (std::isfinite (span))
            return start + span * proportion;

        // The span overflows a double: interpolate the ends separately.
        return start * (1.0 - proportion) + end * proportion;
    }

    double snapToLegalValue (double value) const noexcept
    {
        if (interval > 0.0)
        {
            // Over an unbounded range the grid counted from the lowest double is lost to
            // rounding (and overflows); count it from zero instead.
            const auto origin = std::isfinite (end - start) ? start : 0.0;
            value = origin + interval * std::floor ((value - origin) / interval + 0.5);
        }

        if (value <= start || end <= start)
            return start;
        if (value >= end)
            return end;
        return value;
    }
};
} // namespace velmo::mvc
