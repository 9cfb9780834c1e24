#include "app/ui/layout/EqResponse.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    constexpr double lowestFrequency = 20.0;
    constexpr double highestFrequency = 20000.0;
    /** Range of a band's gain: normalised 0..1 maps to -12..+12 dB. */
    constexpr double gainRangeDb = 12.0;
    constexpr int curvePoints = 128;
} // namespace

void EqResponse::updateResponseCurve()
{
    bands = dataSource != nullptr ? dataSource->getEqBands() : std::vector<EqResponseCalculator::Band>();
    ++curveGeneration;
    rebuildCurve();
    repaint();
}

double EqResponse::responseAt (double frequency) const
{
    double sum = 0.0;
    for (const auto& band : bands)
    {
        if (! band.on)
            continue;
        const auto centre = lowestFrequency * std::pow (highestFrequency / lowestFrequency, juce::jlimit (0.0, 1.0, band.frequency));
        const auto gain = (juce::jlimit (0.0, 1.0, band.gain) * 2.0 - 1.0) * gainRangeDb;
        const auto width = 0.25 + juce::jlimit (0.0, 1.0, band.q) * 2.0; // octaves
        const auto distance = std::log2 (frequency / centre) / width;
        sum += gain * std::exp (-distance * distance);
    }
    return sum;
}

void EqResponse::rebuildCurve()
{
    curve.clear();
    const auto area = getLocalBounds().toDouble();
    if (area.isEmpty())
        return;
    for (int i = 0; i < curvePoints; ++i)
    {
        const auto proportion = (double) i / (curvePoints - 1);
        const auto frequency = lowestFrequency * std::pow (highestFrequency / lowestFrequency, proportion);
        const auto decibels = juce::jlimit (-gainRangeDb, gainRangeDb, responseAt (frequency));
        const auto x = (float) (area.getX() + proportion * area.getWidth());
        const auto y = (float) (area.getCentreY() - decibels / gainRangeDb * area.getHeight() * 0.5);
        if (i == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
}

void EqResponse::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Label::textColourId));
    g.strokePath (curve, juce::PathStrokeType (1.5f));
}
} // namespace velmo::malvor::common::layout
