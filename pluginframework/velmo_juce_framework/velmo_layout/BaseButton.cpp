/*
 * Turns the mouse, key, focus and state events of a JUCE button into actions of its layout node.
 * Most handlers let the JUCE base class act first and then trigger the action, so that a toggle
 * value sent along is the one after the click. A press takes one of two paths: the button clicks
 * at once and reports mouseDown, or it waits for the release and may become a long press, which
 * then swallows that release. State changes also refresh the view model, whose shared property
 * table is filled here.
 */
#include "velmo_layout/BaseButton.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier mainKeyCode ("mainKeyCode");
const juce::Identifier mainKeyTriggersClick ("mainKeyTriggersClick");
const juce::Identifier mouseCursor ("mouseCursor");
const juce::Identifier rightClickEnabled ("rightClickEnabled");
const juce::Identifier toggle ("toggle");
const juce::Identifier triggerOnMouseDown ("triggerOnMouseDown");
} // namespace setupKeys
} // namespace

using Event = Action::EventType;

const velmo::mvc::ViewModel::Data& BaseButtonViewModel::getData()
{
    return velmo::mvc::DefaultViewModel::sharedData (&fillData);
}

void BaseButtonViewModel::fillData (velmo::mvc::ViewModel::Data& data)
{
    using B = juce::Button;
    // The accessors capture nothing and receive the button as an argument, which lets one table
    // serve every button.
    data.addProperty<B> (
        "text", velmo::mvc::PropertyTypeString::createDefinition ({}),
        [] (B& b, NodeComponent&, const juce::var& v) { b.setButtonText (v.toString()); },
        [] (B& b, NodeComponent&) -> juce::var { return b.getButtonText(); });
    data.addProperty<B> (
        "toggle", velmo::mvc::PropertyTypeBool::createDefinition (false),
        [] (B& b, NodeComponent&, const juce::var& v) { b.setClickingTogglesState (static_cast<bool> (v)); },
        [] (B& b, NodeComponent&) -> juce::var { return b.getClickingTogglesState(); });
    data.addProperty<B> (
        "triggerOnMouseDown", velmo::mvc::PropertyTypeBool::createDefinition (false),
        [] (B& b, NodeComponent&, const juce::var& v) { b.setTriggeredOnMouseDown (static_cast<bool> (v)); },
        [] (B& b, NodeComponent&) -> juce::var { return b.getTriggeredOnMouseDown(); });
    // Writing this property notifies JUCE's click and state listeners as a user's click would.
    // That leads back through buttonStateChanged to a refresh of the same property; JUCE ignores a
    // write of the current value, so the round ends there.
    data.addProperty<B> (
        "toggleState", velmo::mvc::PropertyTypeBool::createDefinition (false),
        [] (B& b, NodeComponent&, const juce::var& v) { b.setToggleState (static_cast<bool> (v), juce::sendNotification); },
        [] (B& b, NodeComponent&) -> juce::var { return b.getToggleState(); });
}

template <typename ButtonBase>
BaseButton<ButtonBase>::BaseButton (const Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<ButtonBase> (args, juce::String())
{
    // Buttons click on the press and do not toggle unless the layout's attributes or the view
    // model say otherwise.
    this->setTriggeredOnMouseDown (true);
    this->setClickingTogglesState (false);
}

template <typename ButtonBase>
BaseButton<ButtonBase>::~BaseButton() = default;

template <typename ButtonBase>
void BaseButton<ButtonBase>::mouseEnter (const juce::MouseEvent& e)
{
    ButtonBase::mouseEnter (e);
    this->triggerAction (Event::mouseEnter);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::mouseExit (const juce::MouseEvent& e)
{
    ButtonBase::mouseExit (e);
    this->triggerAction (Event::mouseExit);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::mouseDown (const juce::MouseEvent& e)
{
    if (! this->isEnabled())
        return;
    // A right click never reaches the JUCE base class, so it neither clicks nor shows the pressed
    // look. mouseUp leaves it out in the same way.
    if (e.mods.isPopupMenu())
    {
        if (rightClickEnabled)
            this->triggerAction (Event::mousePopupMenu);
        return;
    }

    ButtonBase::mouseDown (e);

    // In this mode the base class has already clicked, so the toggle state read here is the new
    // one: a toggle that was off reports true.
    if (this->getTriggeredOnMouseDown())
    {
        if (this->getClickingTogglesState())
            this->triggerActionWithValue (Event::mouseDown, this->getToggleState());
        else
            this->triggerAction (Event::mouseDown);
    }
    else if (this->isLongPressEnabled())
    {
        // Only buttons that click on release get here, since otherwise the click would come before
        // the long press could be told apart. They send no mouseDown action.
        this->startLongPress ([this] { this->triggerAction (Event::mouseLongPress); }, nullptr);
    }
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::mouseUp (const juce::MouseEvent& e)
{
    if (! this->isEnabled())
        return;
    if (this->isLongPressTriggered())
    {
        // The long press took this press: no click, and no pressed look left behind.
        this->setLongPressTriggered (false);
        // The base class does not see this release, so the state that its mouseUp would have reset
        // is set by hand.
        this->setState (this->isMouseOver (true) ? juce::Button::buttonOver : juce::Button::buttonNormal);
        return;
    }
    // Comes before the right-button test, so that the release of any button ends a pending long
    // press.
    this->cancelLongPress();
    if (e.mods.isPopupMenu())
        return;

    ButtonBase::mouseUp (e);

    // Sent for every release that gets this far, even one outside the button that did not click,
    // and also for buttons that clicked on the press.
    if (this->getClickingTogglesState())
        this->triggerActionWithValue (Event::mouseUp, this->getToggleState());
    else
        this->triggerAction (Event::mouseUp);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::mouseDoubleClick (const juce::MouseEvent&)
{
    this->triggerAction (Event::mouseDoubleClick);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::enablementChanged()
{
    ButtonBase::enablementChanged();
    // A button disabled while held down returns early from mouseUp, so the pending long press has
    // to be ended here or it could still fire.
    this->cancelLongPress();
}

template <typename ButtonBase>
bool BaseButton<ButtonBase>::keyPressed (const juce::KeyPress& key)
{
    if (! this->isEnabled())
        return false;

    // Actions receive the key as an array of code, raw modifier flags and text: key code 65
    // without modifiers and with the character 'a' arrives as [65, 0, "a"].
    const juce::var description (juce::Array<juce::var> { key.getKeyCode(), key.getModifiers().getRawFlags(),
                                                          juce::String::charToString (key.getTextCharacter()) });
    const bool ran = this->triggerActionWithValue (Event::keyPress, description);

    bool clickedByKey = false;
    // JUCE's button clicks on the return key, so the configured key is passed on as a plain
    // return; handing over the original key would not click. Only the code is compared, so
    // modifiers do not matter, and -1 turns the click off. The action above has run by then, so
    // one key can do both.
    if (clickKeyCode != -1 && key.getKeyCode() == clickKeyCode && mainKeyTriggersClick)
        clickedByKey = ButtonBase::keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    return ran || clickedByKey;
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    if (this->isEnabled())
        this->triggerAction (Event::modifierKeysChanged);
    juce::Component::modifierKeysChanged (modifiers);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::focusLost (juce::Component::FocusChangeType cause)
{
    this->triggerActionWithValue (Event::focusLost, static_cast<int> (cause));
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::clicked()
{
    // A click made by a key or by code can come while the pointer is elsewhere; the button must
    // not stay in its pressed look then.
    if (! this->isMouseOverOrDragging (true))
        this->setState (juce::Button::buttonNormal);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::buttonStateChanged()
{
    ButtonBase::buttonStateChanged();
    if (this->viewModel != nullptr)
    {
        // JUCE calls this hook for hover and press changes as well as toggles, so the identifier
        // is made once instead of being looked up each time.
        static const juce::Identifier toggleState { "toggleState" };
        this->viewModel->refreshProperty (toggleState);
    }
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::createViewModel()
{
    this->createViewModelFrom (BaseButtonViewModel::getData());
}

template <typename ButtonBase>
NodeComponent::SetupPropertyMap BaseButton<ButtonBase>::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    map[setupKeys::triggerOnMouseDown] = [this] (const juce::var& v) { this->setTriggeredOnMouseDown (static_cast<bool> (v)); };
    map[setupKeys::toggle] = [this] (const juce::var& v) { this->setClickingTogglesState (static_cast<bool> (v)); };
    map[setupKeys::mouseCursor] = [this] (const juce::var& v) {
        this->setMouseCursor (juce::MouseCursor (static_cast<juce::MouseCursor::StandardCursorType> (mouseCursorFromString (v.toString()))));
    };
    map[setupKeys::rightClickEnabled] = [this] (const juce::var& v) { rightClickEnabled = static_cast<bool> (v); };
    map[setupKeys::mainKeyCode] = [this] (const juce::var& v) { clickKeyCode = mainKeyCodeFromString (v.toString()); };
    map[setupKeys::mainKeyTriggersClick] = [this] (const juce::var& v) { mainKeyTriggersClick = static_cast<bool> (v); };
    return map;
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::propertiesLoaded()
{
    // The generic "mainKeyCode" is applied before the class's own map could see it; the
    // click key follows the same attribute.
    if (this->nodeData.hasProperty ("mainKeyCode"))
        clickKeyCode = mainKeyCodeFromString (this->nodeData.getProperty ("mainKeyCode").toString());

    // The conditions are tested at each change, not when the handler is installed. The value is
    // JUCE's state number: 0 normal, 1 over, 2 down.
    this->onStateChange = [this] {
        if (this->isEnabled() && ! assignModeEnabled)
            this->triggerActionWithValue (Event::stateChange, static_cast<int> (this->getState()));
    };
    if (this->getWantsKeyboardFocus())
        this->setMouseClickGrabsKeyboardFocus (true);
}

template <typename ButtonBase>
void BaseButton<ButtonBase>::styleApplied (bool)
{
    this->repaint();
}

// The member bodies are visible only here, and the header declares these two instantiations
// extern. Another button base needs a line in both places.
template class BaseButton<juce::Button>;
template class BaseButton<juce::TextButton>;
} // namespace velmo::layout
