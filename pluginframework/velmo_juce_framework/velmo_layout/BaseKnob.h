#pragma once

#include "velmo_layout/BaseSlider.h"

namespace velmo::layout
{
/** The view-model description of every knob: the slider's six properties, in a
    description of its own. */
class BaseKnobViewModel
{
public:
    static const velmo::mvc::ViewModel::Data& getData();
    static void fillData (velmo::mvc::ViewModel::Data& data);
};

/** The base of the rotary knobs: like the slider's, with long presses (a press with long
    presses enabled ends in "mouseLongPress" when held, else in "mouseDown" on release or a
    second click), "mouseWheel" actions after a wheel turn, "interval" refreshed on value
    changes and no "focusLost" actions. Message thread only. */
template <typename SliderBase>
class BaseKnob : public velmo::mvc::TreeComponent<SliderBase>,
                 public InvertibleSlider
{
public:
    explicit BaseKnob (const Factory::BuilderCallbackArgs& args);
    ~BaseKnob() override;

    // ---- JUCE ----
    void mouseDown (const juce::MouseEvent& e) override;
    /** Also ends a pending long press: a short press runs "mouseDown" before "mouseUp". */
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void startedDragging() override;
    void stoppedDragging() override;
    void valueChanged() override;
    double proportionOfLengthToValue (double proportion) override;
    double valueToProportionOfLength (double value) override;

    // ---- node ----
    void createViewModel() override;
    NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    void propertiesLoaded() override;
    void styleApplied (bool usesDefaultPainter) override;

    bool mouseWheelOnlyWhenFocused = false;
    std::pair<float, float> drawnPositionLimits { 0.0f, 1.0f };
    bool assignModeEnabled = false;
    int expressionNumber = 1;
    bool expAssignmentSelected = false;

private:
    JUCE_LEAK_DETECTOR (BaseKnob)
};

extern template class BaseKnob<juce::Slider>;
} // namespace velmo::layout
