#include "velmo_mvc_controllers/controls/WidgetVisibilityControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

namespace velmo::mvc
{
WidgetVisibilityControl::WidgetVisibilityControl (std::shared_ptr<const WidgetVisibilityControlDefinition> definitionToUse,
                                                  ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    const auto type = propertyType();
    if (type == PropertyTypeKeys::boolProperty)
        widgetValueWriter = [d = widgetDefinition] (juce::Component& component, juce::var value)
        { component.setVisible (static_cast<bool> (value) != d->invert); };
    else if (type == PropertyTypeKeys::enumProperty || type == PropertyTypeKeys::intProperty)
        // The value on the left: the attribute's text "2" equals the number 2.
        widgetValueWriter = [d = widgetDefinition] (juce::Component& component, juce::var value)
        { component.setVisible (value.equals (d->radioValue) != d->invert); };
}

void WidgetVisibilityControl::connect()
{
    WidgetControlBase::connect();
    updateWidget();
}
} // namespace velmo::mvc
