/*
 * Feeds a rotary slider's mouse, wheel and value events into the node's actions and view model.
 * mouseDown either runs its action at once or hands startLongPress one callback for a held press
 * and one for a short one; mouseUp and mouseDoubleClick end that wait. valueChanged pushes the new
 * numbers into the view model, whose properties are the slider's. Inverted travel and drag
 * reporting come from SliderComponentBase.
 */
#include "velmo_layout/BaseKnob.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/DefaultViewModel.h"

namespace velmo::layout
{
using Event = Action::EventType;

const velmo::mvc::ViewModel::Data& BaseKnobViewModel::getData()
{
    return velmo::mvc::DefaultViewModel::sharedData (&fillData);
}

void BaseKnobViewModel::fillData (velmo::mvc::ViewModel::Data& data)
{
    // The same six properties as a slider, each with the slider's definition and functions.
    BaseSliderViewModel::fillData (data);
}

template <typename SliderBase>
BaseKnob<SliderBase>::BaseKnob (const Factory::BuilderCallbackArgs& args)
    : SliderComponentBase<SliderBase> (args, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
{
}

template <typename SliderBase>
BaseKnob<SliderBase>::~BaseKnob() = default;

template <typename SliderBase>
void BaseKnob<SliderBase>::mouseDown (const juce::MouseEvent& e)
{
    if (e.getNumberOfClicks() >= 2)
        mouseDoubleClick (e);
    SliderBase::mouseDown (e);
    if (! this->isEnabled())
        return;
    if (e.mods.isPopupMenu())
        this->triggerAction (Event::mousePopupMenu);
    else if (this->isLongPressEnabled())
        this->startLongPress ([this] { this->triggerAction (Event::mouseLongPress); },
                              [this] { this->triggerAction (Event::mouseDown); });
    else
        this->triggerAction (Event::mouseDown);
}

template <typename SliderBase>
void BaseKnob<SliderBase>::mouseUp (const juce::MouseEvent& e)
{
    this->cancelLongPress();
    SliderBase::mouseUp (e);
    if (this->isEnabled())
        this->triggerAction (Event::mouseUp);
}

template <typename SliderBase>
void BaseKnob<SliderBase>::mouseDoubleClick (const juce::MouseEvent& e)
{
    this->cancelLongPress();
    SliderBase::mouseDoubleClick (e);
}

template <typename SliderBase>
void BaseKnob<SliderBase>::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A refused wheel turn ends here: the value stays, no action runs and no parent is offered the
    // event.
    if (! this->wheelAllowed (*this, this->mouseWheelOnlyWhenFocused))
        return;
    // Listeners told of the wheel's value change may delete the knob, so the action runs only if
    // it still exists.
    juce::Component::SafePointer<juce::Component> alive (this);
    SliderBase::mouseWheelMove (e, wheel);
    if (alive != nullptr)
        this->triggerAction (Event::mouseWheel);
}

template <typename SliderBase>
void BaseKnob<SliderBase>::valueChanged()
{
    SliderBase::valueChanged();
    this->refreshValueAndRange (true);
}

template <typename SliderBase>
void BaseKnob<SliderBase>::createViewModel()
{
    this->createViewModelFrom (BaseKnobViewModel::getData());
}

// The member bodies live in this file, so another SliderBase would need its own line here.
template class BaseKnob<juce::Slider>;
} // namespace velmo::layout
