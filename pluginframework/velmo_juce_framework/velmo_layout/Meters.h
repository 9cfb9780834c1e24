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

    /** Stores the value and, unless told otherwise, repaints when it changed. */
    void setValue (float newValue, bool repaintWhenChanged = true);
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

    /** Stores the second value and its proportion; unless told otherwise, repaints when the
        value changed. */
    void setSecondValue (float newValue, float proportion, bool repaintWhenChanged = true);
    float getSecondValue() const noexcept { return secondValue; }
    float getSecondProportion() const noexcept { return secondProportion; }

    float secondMinimum = 0.0f;
    float secondMaximum = 1.0f;

protected:
    float secondValue = 0.0f;
    float secondProportion = 0.0f;

    JUCE_LEAK_DETECTOR (DualPropertyMeter)
};

/** The "barMeter" layout type: a level, gain-reduction, progress or symmetric bar with a
    setpoint marker and, for a vertical gain-reduction bar, a held peak. */
class BarMeter final : public BaseMeter
{
public:
    explicit BarMeter (const Factory::BuilderCallbackArgs& args);
    ~BarMeter() override;

    void setSetpoint (float newSetpoint);
    float getSetpoint() const noexcept { return setpoint; }
    juce::Rectangle<float> getPeakRectangle() const noexcept { return peakRectangle; }
    /** Only a styled vertical gain-reduction meter holding its peak resets it. */
    void resetPeak();

    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    static void paintBar (juce::Graphics& g, BarMeter& meter);

private:
    float setpoint = 0.0f;
    juce::Rectangle<float> peakRectangle;

    JUCE_LEAK_DETECTOR (BarMeter)
};

/** The "ellipseMeter" layout type: a disc whose opacity follows the value. */
class EllipseMeter final : public BaseMeter
{
public:
    explicit EllipseMeter (const Factory::BuilderCallbackArgs& args);
    ~EllipseMeter() override;
    /** The meter colour's opacity for the current value. */
    float meterOpacity() const;

    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    JUCE_LEAK_DETECTOR (EllipseMeter)
};

/** The "opacityModulatedMeter" layout type: a bitmap faded in over another by the value. */
class OpacityModulatedMeter final : public BaseMeter
{
public:
    explicit OpacityModulatedMeter (const Factory::BuilderCallbackArgs& args);
    ~OpacityModulatedMeter() override;

    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

    juce::Image baseImage, fullBrightnessImage;

    JUCE_LEAK_DETECTOR (OpacityModulatedMeter)
};

/** The "meter" layout type: a row of blocks lit by the cube root of the level. */
class Meter final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit Meter (const Factory::BuilderCallbackArgs& args);
    ~Meter() override;

    void setLevel (float newLevel);
    float getLevel() const noexcept { return level; }
    /** How many of the blocks the level lights. */
    static int litBlocks (float level, int numBlocks);

    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    float level = 0.0f;

    JUCE_LEAK_DETECTOR (Meter)
};

/** The "drawableLed" layout type: a disc switched on and off with a 400 ms fade. */
class DrawableLed final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit DrawableLed (const Factory::BuilderCallbackArgs& args);
    ~DrawableLed() override;

    void setState (bool newState);
    bool getState() const noexcept { return state; }

    void styleApplied (bool usesDefaultPainter) override;
    std::shared_ptr<StylePainter> createDefaultStylePainter() override;

private:
    bool state = false;

    JUCE_LEAK_DETECTOR (DrawableLed)
};
} // namespace velmo::layout
