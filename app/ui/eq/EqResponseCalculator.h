#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <vector>

namespace velmo::malvor::common
{
/** The bands of an EQ whose response curve a response graph draws. Each band starts switched
    off as a peak filter with 0.5 as its linear gain, frequency and Q; the curve itself is
    computed once the graph gives its area. A band is evaluated as a second-order filter at
    48 kHz on a log-spaced grid of frequencies, one per pixel column; it adds 0 dB while it is
    off and at grid frequencies outside 20 Hz to 20 kHz. */
class EqResponseCalculator
{
public:
    struct Band
    {
        bool on = false;
        /** 0 peak, 1 high pass, 2 low pass, 3 high shelf, 4 low shelf. */
        int type = 0;
        /** Linear: 10^(dB / 20). */
        double gain = 0.5;
        double frequency = 0.5;
        double q = 0.5;
    };

    EqResponseCalculator (int modeValue, int numBands);

    int getMode() const noexcept { return mode; }
    int getNumBands() const noexcept { return static_cast<int> (bands.size()); }
    const Band& getBand (int index) const { return bands.at (static_cast<std::size_t> (index)); }

    /** A grid of width + 1 frequencies from the lowest, each the previous times
        (highest / lowest)^(1 / width); decibels map to y = dB * (-height / gain span) +
        height / 2. Every band is computed again. */
    void setGraphArea (int width, int height, double lowestFrequency, double highestFrequency, double lowestGain, double highestGain);

    int getNumPoints() const noexcept { return static_cast<int> (frequencies.size()); }
    /** The frequency of a grid index; an index outside the grid throws std::out_of_range. */
    double getFrequencyAt (int index) const { return frequencies.at (static_cast<std::size_t> (index)); }

    /** Sets every field of the band and computes it and the summed response again; a band
        outside the set is ignored. */
    void setBand (int band, bool on, int type, double gainDb, double frequency, double q);
    void setBandEnabled (int band, bool on);
    void setBandGain (int band, double gainDb);
    void setBandFrequency (int band, double frequency);

    /** The band's point in graph pixels: x the first grid index at or above its frequency
        (the last index when none is), y its own response there; (0, 0) before the grid is
        made and for a band outside the set. */
    juce::Point<float> getBandPoint (int band) const;
    /** The summed response, one point per grid frequency, in graph pixels. */
    const std::vector<juce::Point<float>>& getResponsePoints() const noexcept { return response; }

private:
    /** The band's response in dB at every grid frequency. */
    void computeBand (std::size_t band);
    void sumResponse();
    float toPixelY (double decibels) const noexcept { return (float) (decibels * pixelsPerDb + graphHeight * 0.5); }

    int mode;
    std::vector<Band> bands;
    std::vector<std::vector<double>> bandResponses;
    std::vector<double> frequencies;
    std::vector<juce::Point<float>> response;
    double graphHeight = 0.0;
    double pixelsPerDb = 0.0;
};
} // namespace velmo::malvor::common
