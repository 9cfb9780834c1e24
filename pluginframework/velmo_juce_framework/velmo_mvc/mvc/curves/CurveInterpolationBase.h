#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <vector>

namespace velmo::mvc
{
/** Maps a stored property value (x) to the number shown to the user (y) and back, along a list
    of points given in increasing x (and, for reading back, increasing y). */
class CurveInterpolationBase
{
public:
    CurveInterpolationBase() = default;

    virtual juce::Identifier getTypeIdentifier() const = 0;
    virtual ~CurveInterpolationBase() = default;
    /** Takes the points and installs the two mappings. */
    virtual void initialize (const std::vector<juce::Point<double>>& curvePoints) = 0;

    std::function<double (const double&)> valueToUi;
    std::function<double (const double&)> uiToValue;
    std::vector<juce::Point<double>> points;

private:
    JUCE_DECLARE_NON_COPYABLE (CurveInterpolationBase)
    JUCE_LEAK_DETECTOR (CurveInterpolationBase)
};
} // namespace velmo::mvc
