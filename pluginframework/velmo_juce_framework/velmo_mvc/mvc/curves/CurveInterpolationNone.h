#pragma once

#include "velmo_mvc/mvc/curves/CurveInterpolationFactory.h"

namespace velmo::mvc
{
/** "none": a look-up of whole-number matches without interpolation; a value matching no point
    passes unchanged. */
class CurveInterpolationNone : public CurveInterpolationBase
{
public:
    juce::Identifier getTypeIdentifier() const override;
    void initialize (const std::vector<juce::Point<double>>& curvePoints) override;
};
} // namespace velmo::mvc
