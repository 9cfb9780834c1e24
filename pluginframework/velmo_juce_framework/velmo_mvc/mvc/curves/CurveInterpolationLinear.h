#pragma once

#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"

namespace velmo::mvc
{
/** "linear": piecewise linear between the points; the first segment extends below the first
    point, and the curve holds its last value beyond the last one. */
class CurveInterpolationLinear : public CurveInterpolationBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    void initialize (const std::vector<juce::Point<double>>& curvePoints) override;
};
} // namespace velmo::mvc
