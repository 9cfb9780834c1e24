/*
 * Implements the two curve kinds. Each initialize stores the points and installs a pair of
 * lambdas, one per direction, that read those points through this, so the functions must not be
 * called after the curve is gone.
 */
#include "velmo_mvc/mvc/curves/CurveInterpolations.h"

#include "velmo_mvc/mvc/textconversion/TextNumberForms.h"

namespace velmo::mvc
{

juce::Identifier CurveInterpolationLinear::getTypeIdentifier() const { return CurveInterpolationKeys::linear; }

void CurveInterpolationLinear::initialize (const std::vector<juce::Point<double>>& curvePoints)
{
    points = curvePoints;

    valueToUi = [this] (const double& x)
    {
        if (points.empty())
            return x;
        // With points (0,0), (10,100) and (20,120), x = 15 skips the first segment and gives 5 * 2
        // + 100 = 110, while x = -1 stays in the first and gives -10.
        for (size_t i = 0; i + 1 < points.size(); ++i)
        {
            const auto& a = points[i];
            const auto& b = points[i + 1];
            if (x <= b.x)
                return (x - a.x) * ((b.y - a.y) / (b.x - a.x)) + a.y;
        }
        // Reached beyond the last point, or for any x when there is only one point.
        return points.back().y;
    };

    uiToValue = [this] (const double& y)
    {
        if (points.empty())
            return y;
        for (size_t i = 0; i + 1 < points.size(); ++i)
        {
            const auto& a = points[i];
            const auto& b = points[i + 1];
            if (y <= b.y)
                return (y - a.y) * ((b.x - a.x) / (b.y - a.y)) + a.x;
        }
        return points.back().x;
    };
}

juce::Identifier CurveInterpolationNone::getTypeIdentifier() const { return CurveInterpolationKeys::none; }

void CurveInterpolationNone::initialize (const std::vector<juce::Point<double>>& curvePoints)
{
    points = curvePoints;

    valueToUi = [this] (const double& x)
    {
        // Input and points go through the same truncation, so fractions do not prevent a match;
        // the first matching point wins.
        const auto t = TextNumberForms::saturatingTruncate (x);
        for (const auto& point : points)
            if (TextNumberForms::saturatingTruncate (point.x) == t)
                return point.y;
        return x;
    };

    uiToValue = [this] (const double& y)
    {
        const auto t = TextNumberForms::saturatingTruncate (y);
        for (const auto& point : points)
            if (TextNumberForms::saturatingTruncate (point.y) == t)
                return point.x;
        return y;
    };
}
} // namespace velmo::mvc
