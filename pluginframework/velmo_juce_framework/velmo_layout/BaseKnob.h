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
class BaseKnob : public SliderComponentBase<SliderBase>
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
    void valueChanged() override;

    // ---- node ----
    void createViewModel() override;

private:
    JUCE_LEAK_DETECTOR (BaseKnob)
};

extern template class BaseKnob<juce::Slider>;
} // namespace velmo::layout
