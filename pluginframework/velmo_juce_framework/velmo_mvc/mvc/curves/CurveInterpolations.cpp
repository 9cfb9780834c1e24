#include "velmo_mvc/mvc/curves/CurveInterpolations.h"

#include <limits>

namespace velmo::mvc
{
namespace
{
    int truncateToInt (double v)
    {
        // Truncation toward zero into 32 bits, saturating rather than overflowing.
        if (std::isnan (v))
            return 0;
        if (v >= (double) std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (v <= (double) std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return (int) v;
    }
} // namespace

juce::Identifier CurveInterpolationLinear::getTypeIdentifier() const { return CurveInterpolationKeys::linear; }

void CurveInterpolationLinear::initialize (const std::vector<juce::Point<double>>& curvePoints)
{
    points = curvePoints;

    valueToUi = [this] (const double& x)
    {
        if (points.empty())
            return x;
        for (size_t i = 0; i + 1 < points.size(); ++i)
        {
            const auto& a = points[i];
            const auto& b = points[i + 1];
            if (x <= b.x)
                return (x - a.x) * ((b.y - a.y) / (b.x - a.x)) + a.y;
        }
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
        const auto t = truncateToInt (x);
        for (const auto& point : points)
            if (truncateToInt (point.x) == t)
                return point.y;
        return x;
    };

    uiToValue = [this] (const double& y)
    {
        const auto t = truncateToInt (y);
        for (const auto& point : points)
            if (truncateToInt (point.y) == t)
                return point.x;
        return y;
    };
}
} // namespace velmo::mvc
