#include "velmo_mvc_controllers/controls/SwitchControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
namespace
{
    /** An enum with fewer than two entries: its one entry (or nothing) stands for both states. */
    const juce::var& entryValue (const std::vector<EnumValueInfo>& entries, size_t index)
    {
        static const juce::var none;
        if (entries.empty())
            return none;
        return entries[juce::jmin (index, entries.size() - 1)].value;
    }
} // namespace

SwitchControl::SwitchControl (std::shared_ptr<const SwitchControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    const auto type = propertyType();
    if (type == PropertyTypeKeys::boolProperty)
    {
        widgetValueReader = [this] (velmo::layout::Switch&) { return juce::var (! static_cast<bool> (node->get (propertyName))); };
        widgetValueWriter = [] (velmo::layout::Switch& sw, juce::var value) { sw.setState (static_cast<bool> (value)); };
        return;
    }

    if (type == PropertyTypeKeys::enumProperty)
    {
        auto entries = getEnumValues (propertyDefinition);
        if (widgetDefinition->valuesWhenOn.isEmpty())
        {
            widgetValueReader = [this, entries] (velmo::layout::Switch&) { return nextValue (node->get (propertyName), entries); };
            widgetValueWriter = [entries] (velmo::layout::Switch& sw, juce::var value) { sw.setState (! entries.empty() && value == entryValue (entries, 1)); };
            return;
        }
        widgetValueReader = [this, d = widgetDefinition] (velmo::layout::Switch&) { return nextValue (node->get (propertyName), {}); };
        widgetValueWriter = [d = widgetDefinition] (velmo::layout::Switch& sw, juce::var value) { sw.setState (d->valuesWhenOn.contains (value.toString(), false)); };
        return;
    }

    widgetValueReader = [this] (velmo::layout::Switch&) { return nextValue (node->get (propertyName), {}); };
    widgetValueWriter = [] (velmo::layout::Switch& sw, juce::var value) { sw.setState (static_cast<int> (value) != 0); };
}

SwitchControl::~SwitchControl()
{
    detachFromSwitch();
}

juce::var SwitchControl::nextValue (const juce::var& current, const std::vector<EnumValueInfo>& entries) const
{
    const auto type = propertyType();
    if (type == PropertyTypeKeys::boolProperty)
        return juce::var (! static_cast<bool> (current));

    if (type == PropertyTypeKeys::enumProperty)
    {
        if (widgetDefinition->valuesWhenOn.isEmpty())
            return current == entryValue (entries, 0) ? entryValue (entries, 1) : entryValue (entries, 0);
        return juce::var (widgetDefinition->valuesWhenOn.contains (current.toString(), false) ? widgetDefinition->valueOff
                                                                                              : widgetDefinition->valueOn);
    }
    return juce::var (static_cast<int> (current) == 0 ? 1 : 0);
}

void SwitchControl::connect()
{
    WidgetControlBase::connect();
    if (widget == nullptr)
        return;
    applyControlFocusRule (*widget);
    widget->addListener (this);
    widget->addKeyListener (this);
    updateWidget();
}

void SwitchControl::detachFromSwitch()
{
    if (widget != nullptr)
    {
        widget->removeKeyListener (this);
        widget->removeListener (this);
    }
}

void SwitchControl::disconnect()
{
    detachFromSwitch();
    WidgetControlBase::disconnect();
}

void SwitchControl::switchClicked (velmo::layout::Switch*)
{
    if (widgetDefinition->displayOnly)
        return;
    beginValueGesture();
    applyWidgetValue();
    endValueGesture();
}

bool SwitchControl::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (node == nullptr || propertyDefinition == nullptr || widgetDefinition->displayOnly)
        return false;

    if (key.getKeyCode() == juce::KeyPress::deleteKey)
    {
        runPreAction();
        node->resetProperty (propertyName);
        runPostAction();
        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        auto value = nextValue (node->get (propertyName), getEnumValues (propertyDefinition));
        runPreAction();
        node->set (propertyName, value);
        runPostAction();
        return true;
    }
    return false;
}
} // namespace velmo::mvc
