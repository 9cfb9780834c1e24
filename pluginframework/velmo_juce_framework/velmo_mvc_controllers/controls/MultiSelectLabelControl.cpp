/*
 * Turns the bound property's value into one on/off state and applies it to every listed style of a
 * text label. The constructor fixes the style list, property type and definition inside the
 * writer, and connect then refreshes the label.
 */
#include "velmo_mvc_controllers/controls/MultiSelectLabelControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include "velmo_layout/TextLabel.h"

namespace velmo::mvc
{
MultiSelectLabelControl::MultiSelectLabelControl (std::shared_ptr<const MultiSelectLabelControlDefinition> definitionToUse,
                                                  ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    // Split at every comma and not trimmed: " underline" names no style.
    const auto styles = juce::StringArray::fromTokens (widgetDefinition->selectStyles.toString(), ",", {});
    widgetValueWriter = [styles, type = propertyType(), d = widgetDefinition] (juce::Component& component, juce::var value)
    {
        bool on = false;
        if (type == PropertyTypeKeys::boolProperty)
            on = static_cast<bool> (value);
        else if (type == PropertyTypeKeys::enumProperty || type == PropertyTypeKeys::intProperty)
            on = value == d->radioValue;

        // The comparison flips the state when invert is set: with radioValue 2, a value of 2 gives
        // on, which invert turns into false for each style.
        if (auto* label = dynamic_cast<velmo::layout::TextLabel*> (&component))
            for (const auto& style : styles)
                label->setStyleFlag (style, on != d->invert);
    };
}

void MultiSelectLabelControl::connect()
{
    WidgetControlBase::connect();
    updateWidget();
}
} // namespace velmo::mvc
