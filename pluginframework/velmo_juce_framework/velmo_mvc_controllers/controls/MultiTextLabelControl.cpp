/*
 * Shows a property as the text of one item in a label. The constructor picks a single text rule,
 * looking for a conversion first and at the property type after that, and wraps it in the writer.
 * Connecting filters the widget by its exact class before the value is shown.
 */
#include "velmo_mvc_controllers/controls/MultiTextLabelControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include "velmo_mvc_controllers/controls/LabelControl.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

namespace velmo::mvc
{
namespace
{
    using TextRule = std::function<std::optional<juce::String> (const juce::var&)>;

    void showInItem (velmo::layout::MultiTextLabel& label, int index, const TextRule& rule, const juce::var& value)
    {
        const auto text = rule (value);
        // An enum value that matches no entry has no text, so the item keeps what it showed before
        // instead of going blank.
        if (! text.has_value())
            return;
        // The item is fetched, changed in its text alone and set back, which is what preserves its
        // other settings.
        auto item = label.getTextItem (index);
        item.text = *text;
        label.setTextItem (index, item);
    }
} // namespace

MultiTextLabelControl::MultiTextLabelControl (std::shared_ptr<const MultiTextLabelControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    TextRule rule;
    const auto type = propertyType();
    // The lambda holds the conversion and the property definition itself, so it does not depend on
    // this control's members when it runs.
    if (auto conversion = propertyDefinition->textConversion)
        rule = [conversion, property = propertyDefinition] (const juce::var& value) -> std::optional<juce::String>
        { return ControlDefinition::getTextForValue (*conversion, property.get(), value); };
    else if (type == PropertyTypeKeys::doubleProperty)
        rule = [numDecimals = widgetDefinition->numDecimals] (const juce::var& value) -> std::optional<juce::String>
        { return formatNumberText (static_cast<double> (value), numDecimals); };
    else if (type == PropertyTypeKeys::enumProperty)
        rule = [entries = getEnumValues (propertyDefinition)] (const juce::var& value) -> std::optional<juce::String>
        {
            const auto found = std::find_if (entries.begin(), entries.end(), [&value] (const EnumValueInfo& entry) { return entry.value == value; });
            return found != entries.end() ? std::optional<juce::String> (found->displayText) : std::nullopt;
        };
    else
        rule = [] (const juce::var& value) -> std::optional<juce::String> { return value.toString(); };

    widgetValueWriter = [rule, index = widgetDefinition->textItemIndex] (velmo::layout::MultiTextLabel& label, juce::var value)
    { showInItem (label, index, rule, value); };
    // Display only: reading the label yields a void value, not its text.
    widgetValueReader = [] (velmo::layout::MultiTextLabel&) { return juce::var(); };
}

void MultiTextLabelControl::connect()
{
    WidgetControlBase::connect();
    // A subclass of the label draws its items its own way: it is not ours to write.
    if (widget != nullptr && typeid (*widget) != typeid (velmo::layout::MultiTextLabel))
        widget = nullptr;
    updateWidget();
}
} // namespace velmo::mvc
