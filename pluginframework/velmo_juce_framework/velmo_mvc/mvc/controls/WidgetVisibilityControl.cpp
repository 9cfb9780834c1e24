/*
 * Shows or hides a component according to a property's value. The constructor picks the writer
 * that suits the property's type, and connecting then triggers a first update.
 */
#include "velmo_mvc/mvc/controls/WidgetVisibilityControl.h"

namespace velmo::mvc
{
namespace
{
    const juce::Identifier boolType { "boolProperty" }, enumType { "enumProperty" }, intType { "intProperty" };
} // namespace

WidgetVisibilityControl::WidgetVisibilityControl (std::shared_ptr<const WidgetVisibilityControlDefinition> definitionToUse,
                                                  ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    // Without a property definition there is no type to choose by, so no writer is installed here.
    if (propertyDefinition == nullptr)
        return;

    const auto type = propertyType();
    // Comparing with invert flips the result: true with invert set hides the component.
    if (type == boolType)
        widgetValueWriter = [d = widgetDefinition] (juce::Component& component, juce::var value)
        { component.setVisible (static_cast<bool> (value) != d->invert); };
    else if (type == enumType || type == intType)
        // The value on the left: the attribute's text "2" equals the number 2.
        widgetValueWriter = [d = widgetDefinition] (juce::Component& component, juce::var value)
        { component.setVisible (value.equals (d->radioValue) != d->invert); };
}

void WidgetVisibilityControl::connect()
{
    // The base connects before the widget is updated.
    WidgetControlBase::connect();
    updateWidget();
}
} // namespace velmo::mvc
