/*
 * Shows a property's value in a juce::Label and takes text edits back. The constructor picks one
 * pair of writer and reader functions: a text conversion in use comes first, then the property
 * type decides. connect() attaches to the label and shows the value, and a committed edit returns
 * through labelTextChanged().
 */
#include "velmo_mvc_controllers/controls/LabelControl.h"

#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include <algorithm>
#include <cmath>

namespace velmo::mvc
{
namespace
{
    juce::String cased (const juce::String& text, bool upper) { return upper ? text.toUpperCase() : text; }
} // namespace

juce::String formatNumberText (double value, int numDecimals)
{
    // Zero is treated like the default of -1, so 2.5 with 0 decimals stays "2.5" and isn't rounded
    // to a whole number.
    if (numDecimals <= 0)
        return juce::String (value);
    // Magnitudes up to one unit of the last decimal show as zero without a sign: with 2 decimals,
    // -0.004 and 0.008 both give "0.00", while 3.14159 goes on to give "3.14".
    if (std::pow (10.0, -numDecimals) >= std::abs (value))
        return "0." + juce::String::repeatedString ("0", numDecimals);
    return juce::String (value, numDecimals);
}

LabelControl::LabelControl (std::shared_ptr<const LabelControlDefinition> definitionToUse, ViewController& controller)
    : WidgetControlBase (std::move (definitionToUse), controller)
{
    if (propertyDefinition == nullptr)
        return;

    const auto upper = widgetDefinition->toUpperCase;

    if (textConversion != nullptr && useTextConversion)
    {
        // The lambdas hold copies rather than this. dontSendNotification matters in each writer: a
        // notified setText would call labelTextChanged() and write the displayed text back to the
        // property.
        widgetValueWriter = [conversion = textConversion, property = propertyDefinition, upper] (juce::Label& label, juce::var value)
        { label.setText (cased (ControlDefinition::getTextForValue (*conversion, property.get(), value), upper), juce::dontSendNotification); };
        widgetValueReader = [conversion = textConversion] (juce::Label& label) { return conversion->getValueForText (label.getText (false)); };
        return;
    }

    const auto type = propertyType();
    if (type == PropertyTypeKeys::doubleProperty)
    {
        widgetValueWriter = [numDecimals = widgetDefinition->numDecimals] (juce::Label& label, juce::var value)
        { label.setText (formatNumberText (static_cast<double> (value), numDecimals), juce::dontSendNotification); };
        // Text that doesn't start with a number reads as 0.
        widgetValueReader = [] (juce::Label& label) { return juce::var (label.getText (false).getDoubleValue()); };
        return;
    }

    if (type == PropertyTypeKeys::enumProperty)
    {
        // The entries are captured once, so the writer works with the list as it stood at
        // construction.
        widgetValueWriter = [entries = getEnumValues (propertyDefinition), upper] (juce::Label& label, juce::var value)
        {
            // A value that matches no entry leaves the text as it is.
            const auto found = std::find_if (entries.begin(), entries.end(), [&value] (const EnumValueInfo& entry) { return entry.value == value; });
            if (found != entries.end())
                label.setText (cased (found->displayText, upper), juce::dontSendNotification);
        };
    }
    else
    {
        widgetValueWriter = [upper] (juce::Label& label, juce::var value) { label.setText (cased (value.toString(), upper), juce::dontSendNotification); };
    }
    widgetValueReader = [] (juce::Label& label) { return juce::var (label.getText (false)); };
}

LabelControl::~LabelControl()
{
    detachFromLabel();
}

void LabelControl::connect()
{
    // The base connect() may change widget, so the listener is taken off the old label while the
    // pointer still leads to it.
    detachFromLabel();
    WidgetControlBase::connect();
    if (widget != nullptr)
        widget->addListener (this);
    updateWidget();
}

void LabelControl::detachFromLabel()
{
    if (widget != nullptr)
        widget->removeListener (this);
}

void LabelControl::disconnect()
{
    detachFromLabel();
    WidgetControlBase::disconnect();
}

void LabelControl::labelTextChanged (juce::Label*)
{
    // A label edit arrives as a single callback with no start or end of its own, so the gesture is
    // opened and closed around the one write.
    beginValueGesture();
    applyWidgetValue();
    endValueGesture();
}
} // namespace velmo::mvc
