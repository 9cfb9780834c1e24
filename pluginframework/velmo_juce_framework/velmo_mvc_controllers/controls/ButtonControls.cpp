/*
 * Links JUCE buttons to a model property through two functions that the constructors store: a
 * reader giving the value a click should write, and a writer showing the property on the button.
 * The writers change the button without notification, so showing a value does not come back as an
 * edit. The momentary variant adds a gesture observer and a timer, which disconnect and the
 * destructor must both take down.
 */
#include "velmo_mvc_controllers/controls/ButtonControls.h"

namespace velmo::mvc
{
namespace
{
    // Compares as case-sensitive text, so an int 1 or a bool true matches "1", while a double 1.0
    // has the text "1.0" and does not.
    bool listed (const juce::StringArray& texts, const juce::var& value)
    {
        return texts.contains (value.toString(), false);
    }
} // namespace

ButtonOnOffControl::ButtonOnOffControl (std::shared_ptr<const WidgetControlDefinition> definitionToUse, ViewController& controller)
    : ButtonControlBase (std::move (definitionToUse), controller)
{
    // Negates the model's value and ignores the button's own toggle state, so a button that is out
    // of step still flips the property correctly.
    widgetValueReader = [this] (juce::Button&) { return juce::var (! static_cast<bool> (node->get (propertyName))); };
    widgetValueWriter = [] (juce::Button& button, juce::var value) { button.setToggleState (static_cast<bool> (value), juce::dontSendNotification); };
}

//==============================================================================
MomentaryButtonOnOffControl::MomentaryButtonOnOffControl (std::shared_ptr<const WidgetControlDefinition> definitionToUse, ViewController& controller)
    : ButtonControlBase (std::move (definitionToUse), controller)
{
    widgetValueReader = [this] (juce::Button&) { return juce::var (! static_cast<bool> (node->get (propertyName))); };
    widgetValueWriter = [this] (juce::Button& button, juce::var)
    {
        // The flag starts true and disconnect sets it again, so the first value written to a newly
        // connected button lights nothing. While held is set, the gesture callbacks govern the
        // light instead.
        if (! held && ! suppressNextFlash)
        {
            button.setToggleState (true, juce::dontSendNotification);
            startTimer (flashDurationMs);
        }
        suppressNextFlash = false;
    };
}

MomentaryButtonOnOffControl::~MomentaryButtonOnOffControl()
{
    // The observer's callbacks capture this, so they must be removed before the object goes.
    stopTimer();
    if (gestureListener != nullptr && node != nullptr)
        node->removeGestureObserver (gestureListener);
}

void MomentaryButtonOnOffControl::connect()
{
    ButtonControlBase::connect();
    if (node == nullptr || propertyDefinition == nullptr)
        return;

    gestureListener = node->addGestureObserver (
        propertyName,
        [this] (ModelNode&)
        {
            if (widget != nullptr)
                widget->setToggleState (true, juce::dontSendNotification);
        },
        [this] (ModelNode&)
        {
            if (widget != nullptr)
                widget->setToggleState (false, juce::dontSendNotification);
            held = false;
        });
}

void MomentaryButtonOnOffControl::disconnect()
{
    if (gestureListener != nullptr && node != nullptr)
        node->removeGestureObserver (gestureListener);
    gestureListener = nullptr;
    detachFromButton();
    stopTimer();
    suppressNextFlash = true;
    held = false;
    // Skips ButtonControlBase::disconnect, whose steps are repeated here around the extra ones; a
    // step added there must be added here too.
    WidgetControlBase::disconnect();
    pressed = false;
}

void MomentaryButtonOnOffControl::timerCallback()
{
    // A JUCE timer repeats until stopped, so this makes each flash a single shot.
    stopTimer();
    if (widget != nullptr)
        widget->setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
ButtonRadioControl::ButtonRadioControl (std::shared_ptr<const ButtonRadioControlDefinition> definitionToUse, ViewController& controller)
    : ButtonControlBase (std::move (definitionToUse), controller)
{
    if (! widgetDefinition->displayOnly)
        widgetValueReader = [this] (juce::Button& button) { return clickValue (button); };

    // The list replaces radioValue for lighting only. With "1,2" listed and radioValue 1, the
    // button is lit at 2 and a click still writes 1 if no reclick value is set.
    if (widgetDefinition->valuesWhenOn.isEmpty())
        widgetValueWriter = [d = widgetDefinition] (juce::Button& button, juce::var value)
        { button.setToggleState (value == d->radioValue, juce::dontSendNotification); };
    else
        widgetValueWriter = [d = widgetDefinition] (juce::Button& button, juce::var value)
        { button.setToggleState (listed (d->valuesWhenOn, value), juce::dontSendNotification); };
}

juce::var ButtonRadioControl::clickValue (const juce::Button& button) const
{
    // With radioValue 2 and reclick value 0, a click on the dark button writes 2 and on the lit
    // one 0.
    if (widgetDefinition->radioValueOnReclick.isVoid() || ! button.getToggleState())
        return widgetDefinition->radioValue;
    return widgetDefinition->radioValueOnReclick;
}

juce::var ButtonRadioControl::returnKeyValue()
{
    if (widget == nullptr)
        return widgetDefinition->radioValue;
    return clickValue (*widget);
}

//==============================================================================
ButtonTextControl::ButtonTextControl (std::shared_ptr<const WidgetControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    widgetValueWriter = [d = widgetDefinition] (juce::Button& button, juce::var value)
    {
        auto text = value.toString();
        if (const auto* texts = dynamic_cast<const ButtonTextControlDefinition*> (d.get()))
        {
            const auto& chosen = static_cast<bool> (value) ? texts->buttonOnTextValue : texts->buttonOffTextValue;
            // An empty on or off text falls back to the value's own text.
            if (chosen.isNotEmpty())
                text = chosen;
        }
        button.setButtonText (text);
    };
}

void ButtonTextControl::connect()
{
    WidgetControlBase::connect();
    updateWidget();
}
} // namespace velmo::mvc
