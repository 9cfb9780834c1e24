#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::layout
{
/** The inverted flag every slider of the framework carries: while set, the slider's travel
    is mirrored. The slider templates derive from it beside their juce::Slider. */
class InvertibleSlider
{
public:
    virtual ~InvertibleSlider() = default;

    void setInverted (bool shouldBeInverted) noexcept { inverted = shouldBeInverted; }
    bool isInverted() const noexcept { return inverted; }

    /** The flag of any slider: false for one that carries none. */
    static bool isInverted (const juce::Slider& slider);

private:
    bool inverted = false;
};

/** The slider properties' names, shared with the knobs. */
namespace SliderProperties
{
    extern const juce::Identifier value, min, max, interval, isDragging;
} // namespace SliderProperties

/** The view-model description of every slider: the generic properties, then "value", "min",
    "max", "interval", "invert" and "isDragging". */
class BaseSliderViewModel
{
public:
    static const velmo::mvc::ViewModel::Data& getData();
    static void fillData (velmo::mvc::ViewModel::Data& data);
};

/** What the sliders and the knobs share: the inverted travel, drags reaching the view
    model, the "mouseWheelOnlyWhenFocused" setup property, keyboard focus on click and the
    expression-assignment state the painters draw. Message thread only. */
template <typename SliderBase>
class SliderComponentBase : public velmo::mvc::TreeComponent<SliderBase>,
                            public InvertibleSlider
{
public:
    SliderComponentBase (const Factory::BuilderCallbackArgs& args, juce::Slider::SliderStyle style,
                         juce::Slider::TextEntryBoxPosition textBox);
    ~SliderComponentBase() override;

    // ---- JUCE ----
    void startedDragging() override;
    void stoppedDragging() override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    // ---- node ----
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;

    /** Whether a wheel turn may move the slider: always, or only while it (or a parent with
        a focus strategy) has the keyboard focus. */
    static bool wheelAllowed (juce::Component& slider, bool onlyWhenFocused);

    /** After a value change: the view model takes "value", "min" and "max" (and "interval"
        when asked) from the slider again. */
    void refreshValueAndRange (bool withInterval);

    bool mouseWheelOnlyWhenFocused = false;
    std::pair<float, float> drawnPositionLimits { 0.0f, 1.0f };
    bool assignModeEnabled = false;
    int expressionNumber = 1;
    bool expAssignmentSelected = false;
};

/** The base of the linear and bar sliders: mouse and focus events become the node's
    actions, drags and value changes reach the view model, the wheel may wait for the focus,
    and the expression-assignment state painters draw. Message thread only. */
template <typename SliderBase>
class BaseSlider : public SliderComponentBase<SliderBase>
{
public:
    BaseSlider (const Factory::BuilderCallbackArgs& args, juce::Slider::SliderStyle style,
                juce::Slider::TextEntryBoxPosition textBox);
    ~BaseSlider() override;

    // ---- JUCE ----
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void focusLost (juce::Component::FocusChangeType cause) override;
    void valueChanged() override;

    // ---- node ----
    void createViewModel() override;

private:
    JUCE_LEAK_DETECTOR (BaseSlider)
};

extern template class SliderComponentBase<juce::Slider>;
extern template class BaseSlider<juce::Slider>;
} // namespace velmo::layout
