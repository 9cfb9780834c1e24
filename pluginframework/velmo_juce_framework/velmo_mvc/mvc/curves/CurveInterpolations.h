/*
 * Defines the curve keys and queues one creator for each during static initialisation. The
 * variables are inline, so including this header in several sources still registers each kind
 * once.
 */
#pragma once

// Every curve kind with its registration, in registration order.
#include "velmo_mvc/mvc/curves/CurveInterpolationLinear.h"
#include "velmo_mvc/mvc/curves/CurveInterpolationNone.h"

namespace velmo::mvc
{
namespace CurveInterpolationKeys
{
    inline const juce::Identifier linear { "linear" };
    inline const juce::Identifier none { "none" };
} // namespace CurveInterpolationKeys

// Must stay below the keys, because the initializer reads the key's text while it is constructed.
inline const CurveInterpolationFactory::Initializer curveInterpolationLinearInitializer {
    CurveInterpolationKeys::linear, [] () -> std::shared_ptr<CurveInterpolationBase> { return std::make_shared<CurveInterpolationLinear>(); }
};
inline const CurveInterpolationFactory::Initializer curveInterpolationNoneInitializer {
    CurveInterpolationKeys::none, [] () -> std::shared_ptr<CurveInterpolationBase> { return std::make_shared<CurveInterpolationNone>(); }
};
} // namespace velmo::mvc
