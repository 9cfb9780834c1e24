/*
 * Pins how curves made by the factory translate a value to a ui number and back through valueToUi
 * and uiToValue. The helper curve asks the factory for a fresh instance by key, and expectMappings
 * runs a list of in and out pairs through one of the two functions. The linear curve interpolates
 * between points, while the none curve looks up whole numbers. Both hand the input back unchanged
 * when they have no points.
 */
#include <gtest/gtest.h>

#include "velmo_mvc/mvc/curves/CurveInterpolations.h"

using namespace velmo::mvc;

namespace
{
std::shared_ptr<CurveInterpolationBase> makeImpostorCurve() { return std::make_shared<CurveInterpolationNone>(); }
// Registers a second maker under the linear key during static initialisation. The factory test
// still expects two keys and a curve that calls itself linear.
const CurveInterpolationFactory::Initializer duplicateLinear { CurveInterpolationKeys::linear, makeImpostorCurve };

std::shared_ptr<CurveInterpolationBase> curve (const char* key, std::vector<juce::Point<double>> points)
{
    return CurveInterpolationFactory::getInstance()->createInterpolation (juce::Identifier (key), points);
}

struct Mapping
{
    double in;
    double out;
};

void expectMappings (const std::function<double (const double&)>& mapping, std::initializer_list<Mapping> cases, const char* what)
{
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ (mapping (c.in), c.out) << what << " of " << c.in;
}
} // namespace

TEST (CurveInterpolations, FactoryKnowsLinearAndNone)
{
    auto* factory = CurveInterpolationFactory::getInstance();
    EXPECT_EQ (factory->getRegisteredKeys().size(), 2);
    EXPECT_EQ (curve ("linear", {})->getTypeIdentifier().toString(), "linear");
    EXPECT_EQ (curve ("none", {})->getTypeIdentifier().toString(), "none");
    EXPECT_EQ (curve ("cubic", {}), nullptr);
    EXPECT_NE (curve ("linear", {}), curve ("linear", {}));
}

TEST (CurveInterpolations, LinearEndPointsMiddleExtensionAndInverse)
{
    auto twoPoints = curve ("linear", { { 0, 100 }, { 1, 1100 } });
    // The slope is 1000 per unit, so 0.5 gives 100 + 500 = 600. Below the first point the line
    // continues, -0.5 giving -400, but above the last point the result stays at 1100.
    expectMappings (twoPoints->valueToUi, { { 0, 100 }, { 0.5, 600 }, { 1, 1100 }, { -0.5, -400 }, { 2, 1100 } }, "valueToUi");
    expectMappings (twoPoints->uiToValue, { { 100, 0 }, { 600, 0.5 }, { 1100, 1 }, { 2000, 1 }, { 0, -0.1 } }, "uiToValue");
    for (double x : { 0.0, 0.25, 0.5, 0.75, 1.0 })
        EXPECT_NEAR (twoPoints->uiToValue (twoPoints->valueToUi (x)), x, 1e-12);

    auto threePoints = curve ("linear", { { 0, 0 }, { 1, 10 }, { 2, 15 } });
    // Each segment has its own slope: 1.5 lies halfway from 10 to 15 and gives 12.5.
    expectMappings (threePoints->valueToUi, { { 1, 10 }, { 1.5, 12.5 }, { 3, 15 } }, "valueToUi");
    expectMappings (threePoints->uiToValue, { { 10, 1 }, { 12.5, 1.5 }, { 20, 2 } }, "uiToValue");

    auto single = curve ("linear", { { 3, 7 } });
    expectMappings (single->valueToUi, { { -5, 7 }, { 100, 7 } }, "valueToUi");
    expectMappings (single->uiToValue, { { -5, 3 }, { 100, 3 } }, "uiToValue");

    auto falling = curve ("linear", { { 0, 10 }, { 1, 0 } });
    EXPECT_DOUBLE_EQ (falling->valueToUi (0.5), 5);
    EXPECT_DOUBLE_EQ (falling->uiToValue (5), 1);

    auto empty = curve ("linear", {});
    EXPECT_DOUBLE_EQ (empty->valueToUi (4.5), 4.5);
    EXPECT_DOUBLE_EQ (empty->uiToValue (4.5), 4.5);
}

TEST (CurveInterpolations, NoneLooksUpWholeNumbers)
{
    auto steps = curve ("none", { { 0, 20 }, { 1, 50 }, { 2, 100 } });
    // The fraction is cut towards zero, so 1.9 finds point 1 and -0.5 finds point 0. With no point
    // at 3, the input itself comes back.
    expectMappings (steps->valueToUi, { { 0, 20 }, { 1, 50 }, { 1.9, 50 }, { -0.5, 20 }, { 2, 100 }, { 3, 3 } }, "valueToUi");
    expectMappings (steps->uiToValue, { { 20, 0 }, { 50.7, 1 }, { 100, 2 }, { 60, 60 } }, "uiToValue");
    for (double x : { 0.0, 1.0, 2.0 })
        EXPECT_DOUBLE_EQ (steps->uiToValue (steps->valueToUi (x)), x);

    auto empty = curve ("none", {});
    EXPECT_DOUBLE_EQ (empty->valueToUi (1.5), 1.5);
    EXPECT_DOUBLE_EQ (empty->uiToValue (-2.5), -2.5);
}
