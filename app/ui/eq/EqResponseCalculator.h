#pragma once

#include "app/ui/eq/EqFilterTypeMenuItem.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstddef>
#include <vector>

namespace velmo::malvor::common
{
/** The magnitude response of a set of EQ bands, for drawing only, on a logarithmic grid of
    frequencies with one point per pixel column of a graph.

    Each band is one second-order IIR filter designed at 48 kHz (peak, high pass, low pass,
    high shelf or low shelf; see EqFilterType). The calculator keeps every band's response in
    dB at each grid point, their sum, the sum as pixel points ready to stroke, and each band's
    handle point. A band change costs one pass over the columns for that band alone: its old
    response is taken off the sum and its new one added.

    The grid: setGraphArea (width W, height H, frequencies min..max, gains) makes
    N = trunc (W) + 1 points, point k at min * (max / min)^(k / W) and the last exactly max.
    A response r dB is drawn at row r * (-H / gain span) + H / 2: 0 dB is always the middle
    row, the gain range gives only its span. Bands add 0 dB while disabled and at grid
    frequencies outside 20 Hz to 20 kHz (both bounds evaluated).

    A band's handle point is (k, its own response at k * yScale + yOffset) at the first
    column k whose frequency reaches the band's frequency, or the last column when none does;
    so a disabled band's handle lies on the middle row.

    Until the first setGraphArea (and after one whose frequency range is not positive and
    increasing, or whose width is negative or not a number) the grid is empty: setters
    store their values and design their filters, and nothing else happens. A zero gain span
    draws everything on the middle row. A band design that has no finite response at a
    point (a low pass at 0 Hz, a Q of 0) counts as 0 dB there, so the running sum stays
    finite.

    Single precision throughout. A band index at or past the band count, and a grid index
    at or past N, throw std::out_of_range and change nothing. Message thread; no lock. */
class EqResponseCalculator
{
public:
    /** One band's filter. */
    struct BandFilter
    {
        EqFilterType type = eqFilterTypes::peak;
        /** Linear amplitude factor: 10^(dB / 20). */
        float gain = 0.5f;
        /** Hz. */
        float frequency = 0.5f;
        float q = 0.5f;
        /** b0, b1, b2, a1, a2, already divided by a0: H(z) = (b0 + b1 z^-1 + b2 z^-2) /
            (1 + a1 z^-1 + a2 z^-2). All 0 until a setter designs them. */
        std::array<float, 5> coefficients {};

        /** Designs the coefficients for the type at 48 kHz; a type outside 0..4 leaves them
            as they were. Peak and shelves are evaluated at no less than 2 Hz; high and low
            pass ignore gain and Q and have no floor. */
        void computeCoefficients();
    };

    struct Band
    {
        BandFilter filter;
        /** A disabled band contributes 0 dB everywhere. */
        bool enabled = false;
        /** The band's own response in dB at every grid point. */
        std::vector<float> response;
        /** The handle point in graph pixels (x the grid index). */
        juce::Point<float> point;
    };

    /** kind is kept with the calculator (the graphic EQ's is 1, every other panel's 0); the
        computation does not depend on it. The bands are made here, never added or removed. */
    EqResponseCalculator (int kind, std::size_t bandCount);

    int getKind() const noexcept { return kind; }
    std::size_t getNumBands() const noexcept { return bands.size(); }
    const Band& getBand (std::size_t index) const { return bands.at (index); }

    /** Rebuilds the grid for a graph of width x height pixels over the frequency range (Hz)
        and the gain range (dB) and computes every band again, in index order. */
    void setGraphArea (float width, float height, float minFrequency, float maxFrequency, float minGain, float maxGain);

    /** Stores all five values (the gain as 10^(gainDb / 20)), designs the band's filter and
        computes its response. */
    void setBand (std::size_t index, bool enabled, EqFilterType type, float gainDb, float frequencyHz, float q);
    /** Stores the flag and computes the band's response again; the filter stays. */
    void setBandEnabled (std::size_t index, bool enabled);
    void setBandGain (std::size_t index, float gainDb);
    void setBandFrequency (std::size_t index, float frequencyHz);

    /** The grid length N (0 while the grid is empty). */
    std::size_t getNumPoints() const noexcept { return frequencies.size(); }
    float getFrequencyAt (std::size_t index) const { return frequencies.at (index); }
    /** The summed response in dB at every grid point. */
    const std::vector<float>& getSummedResponse() const noexcept { return summedResponse; }
    /** The summed response as pixel points: x the grid index, y its row. */
    const std::vector<juce::Point<float>>& getResponsePoints() const noexcept { return points; }
    const juce::Point<float>& getBandPoint (std::size_t index) const { return bands.at (index).point; }

private:
    void updateBandResponse (std::size_t index);
    float toRow (float decibels) const noexcept { return decibels * yScale + yOffset; }

    int kind;
    std::vector<Band> bands;
    float ratio = 1.0f;
    float yScale = 0.0f;
    float yOffset = 0.0f;
    std::vector<float> frequencies;
    std::vector<float> summedResponse;
    std::vector<juce::Point<float>> points;

    JUCE_LEAK_DETECTOR (EqResponseCalculator)
};
} // namespace velmo::malvor::common
