#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The family base of the level displays: a value inside a range, written by the meter
    controls; the painters show it normalised to 0..1. */
class BaseMeter : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit BaseMeter (const Factory::BuilderCallbackArgs& args);
    ~BaseMeter() override;

    /** Stores the value and repaints when it changed. */
    void setValue (float newValue);
    float getValue() const noexcept { return value; }
    /** The value as a proportion of the range: 0 at or below minimum (and for an empty or
        reversed range), 1 at or above maximum. */
    float getNormalisedValue() const noexcept { return normalise (value); }
    float normalise (float v) const noexcept;

    float minimum = 0.0f;
    float maximum = 1.0f;

protected:
    float value = 0.0f;

    JUCE_LEAK_DETECTOR (BaseMeter)
};

/** A meter of two values, each with its range; the second property's proportion is kept as
    received as well. */
class DualPropertyMeter : public BaseMeter
{
public:
    explicit DualPropertyMeter (const Factory::BuilderCallbackArgs& args);
    ~DualPropertyMeter() override;

    /** Stores the second value and its proportion; repaints when the value changed. */
    void setSecondValue (float newValue, float proportion);
    float getSecondValue() const noexcept { return secondValue; }
    float getSecondProportion() const noexcept { return secondProportion; }

    float secondMinimum = 0.0f;
    float secondMaximum = 1.0f;

protected:
    float secondValue = 0.0f;
    float secondProportion = 0.0f;

    JUCE_LEAK_DETECTOR (DualPropertyMeter)
};
} // namespace velmo::layout
