/*
 * Turns the attributes of a control's ValueTree element into the fields of its definition object.
 * Each parseAttributes runs its parent's version first, down to the base, which copies inherited
 * attributes into the element before any field is read from it. Two helpers do the reading: one
 * leaves a field alone when the attribute is absent, the other overwrites it with a given default.
 * The button and combo box controls later read such fields to choose their behaviour.
 */
#include "velmo_mvc_controllers/controls/ControlDefinition.h"

#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"

namespace velmo::mvc
{
namespace
{
    /** Reads the attribute into the field when the element has it. */
    template <typename T>
    void readPresent (const juce::ValueTree& element, const char* name, T& field)
    {
        const juce::Identifier id (name);
        // An absent attribute keeps the field's initial value, which lets a user of the field tell
        // "not given" from a given value.
        if (! element.hasProperty (id))
            return;
        const auto& value = element.getProperty (id);
        // A list is split at commas without trimming, so "1, 2" yields "1" and " 2", and an empty
        // text yields an empty list. A var field keeps the attribute's own type, and other types
        // go through juce::var's conversion.
        if constexpr (std::is_same_v<T, juce::String>)
            field = value.toString();
        else if constexpr (std::is_same_v<T, juce::var>)
            field = value;
        else if constexpr (std::is_same_v<T, juce::StringArray>)
            field = juce::StringArray::fromTokens (value.toString(), ",", {});
        else
            field = static_cast<T> (value);
    }

    /** Reads the attribute, or the default when the element lacks it. */
    template <typename T>
    void readAlways (const juce::ValueTree& element, const char* name, T& field, const juce::var& defaultValue)
    {
        // Writes the field in every case, so the default given at the call replaces whatever the
        // field held before.
        const auto value = element.getProperty (juce::Identifier (name), defaultValue);
        if constexpr (std::is_same_v<T, juce::String>)
            field = value.toString();
        else
            field = static_cast<T> (value);
    }

    /** The fields the slider and the curve-mapped slider share. */
    template <typename Definition>
    void readSliderFields (const juce::ValueTree& element, Definition& d)
    {
        // A template, so the two slider definitions need only have fields of these names and no
        // common slider base.
        readPresent (element, "rangeStart", d.rangeStart);
        readPresent (element, "rangeEnd", d.rangeEnd);
        readPresent (element, "dragOverridesModel", d.dragOverridesModel);
        readPresent (element, "incrementStep", d.incrementStep);
        readPresent (element, "bigIncrementMult", d.bigIncrementMult);
        readPresent (element, "numDecimals", d.numDecimals);
    }
} // namespace

bool ControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    typeName = element.getType().toString();
    // Names the attributes to take over from the enclosing element, as in "widget,property". An
    // element without this attribute gives an empty list and inherits nothing.
    const auto inherited = juce::StringArray::fromTokens (element.getProperty ("inheritedAttributes").toString(), ",", {});
    for (const auto& name : inherited)
    {
        // A stray comma yields an empty name, which juce::Identifier does not accept.
        if (name.isEmpty())
            continue;
        const juce::Identifier id (name);
        // The enclosing value replaces one the element already has; a name the enclosing element
        // lacks leaves the element as it was. A ValueTree is a handle to shared data, so this also
        // changes the caller's tree, and the null undo manager keeps it out of any undo history.
        if (enclosing.hasProperty (id))
            element.setProperty (id, enclosing.getProperty (id), nullptr);
    }
    return true;
}

juce::String ControlDefinition::getTextForValue (const TextConversionBase& conversion, const PropertyDefinition* definition,
                                                const juce::var& value)
{
    // The text depends on the conversion alone; no field of this definition takes part.
    return conversion.getTextForValue (definition, value);
}

bool WidgetControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    // Has to come before the reads below, or attributes inherited from the enclosing element would
    // be missed.
    if (! ControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "widget", widget);
    readPresent (element, "property", property);
    readPresent (element, "referenceProperty", referenceProperty);
    readPresent (element, "preAction", preAction);
    readPresent (element, "preActionTarget", preActionTarget);
    readPresent (element, "postAction", postAction);
    readPresent (element, "postActionTarget", postActionTarget);
    readPresent (element, "textConversion", textConversion);
    // Conversion is on unless the attribute turns it off, whatever the field held before.
    readAlways (element, "useTextConversion", useTextConversion, true);
    return true;
}

bool SliderControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readSliderFields (element, *this);
    // The attribute has the opposite sense to the field: ignoreDoubleClick true sets
    // doubleClickEnabled to false. It is therefore read by hand, and absence keeps the field's
    // initial value.
    if (element.hasProperty ("ignoreDoubleClick"))
        doubleClickEnabled = ! static_cast<bool> (element.getProperty ("ignoreDoubleClick"));
    return true;
}

bool SliderCurveMapControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    // Builds on the widget definition and not on the slider one, so ignoreDoubleClick is not read
    // for this type.
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    const auto points = element.getChildWithName ("controlCurvePoints");
    // The curve is optional: without this child element the type and the points keep their initial
    // state.
    if (points.isValid())
    {
        curveInterpolationType = points.getProperty ("curveInterpolationType").toString();
        // Children of another type are skipped, and the points are kept in the order of the
        // element, unsorted. Here "widget" is a number on the curve and not a widget's name; a
        // missing or non-numeric text counts as 0. Points are appended, so parsing twice into one
        // object would double them.
        for (const auto& child : points)
            if (child.hasType ("curvePoint"))
                curvePoints.emplace_back (child.getProperty ("widget").toString().getDoubleValue(),
                                          child.getProperty ("value").toString().getDoubleValue());
    }
    readSliderFields (element, *this);
    return true;
}

bool TwoValueSliderControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    // Goes through the slider definition, so the range, step and double-click attributes apply
    // here as well.
    if (! SliderControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "bypassMinMaxPush", bypassMinMaxPush);
    readPresent (element, "secondaryProperty", secondaryProperty);
    return true;
}

bool LabelControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "numDecimals", numDecimals);
    readPresent (element, "toUpperCase", toUpperCase);
    return true;
}

bool TextEditorControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "toUpperCase", toUpperCase);
    readPresent (element, "numDecimals", numDecimals);
    // These two switch off when absent, while the fields read with readPresent keep their initial
    // values.
    readAlways (element, "continuousUpdate", continuousUpdate, false);
    readAlways (element, "resetOnFocusLoss", resetOnFocusLoss, false);
    readPresent (element, "readonly", readonly);
    readPresent (element, "suffix", suffix);
    return true;
}

bool MultiTextLabelControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    // Without the attribute the index is 0.
    readAlways (element, "textItemIndex", textItemIndex, 0);
    readPresent (element, "numDecimals", numDecimals);
    return true;
}

bool ButtonRadioControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "radioValue", radioValue);
    // ButtonRadioControl takes a void value here as "no reclick value", so absence must not be
    // replaced by a default such as 0, which would be written as a real value.
    readPresent (element, "radioValueOnReclick", radioValueOnReclick);
    // An empty list makes the radio button light by comparing with radioValue instead.
    readPresent (element, "valuesWhenOn", valuesWhenOn);
    readPresent (element, "displayOnly", displayOnly);
    return true;
}

bool SwitchControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    // The three belong together: if one is absent the other two are ignored and all three fields
    // keep their initial values.
    if (element.hasProperty ("valuesWhenOn") && element.hasProperty ("valueOn") && element.hasProperty ("valueOff"))
    {
        readPresent (element, "valuesWhenOn", valuesWhenOn);
        readPresent (element, "valueOn", valueOn);
        readPresent (element, "valueOff", valueOff);
    }
    readPresent (element, "displayOnly", displayOnly);
    return true;
}

bool WidgetVisibilityControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    // Both are optional and read independently of each other.
    readPresent (element, "invert", invert);
    readPresent (element, "radioValue", radioValue);
    return true;
}

bool MultiSelectLabelControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "invert", invert);
    readPresent (element, "selectStyles", selectStyles);
    readPresent (element, "radioValue", radioValue);
    return true;
}

bool MeterControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readAlways (element, "invertRange", invertRange, false);
    // Repainting on a change is the default and has to be turned off explicitly.
    readAlways (element, "repaintOnValueChange", repaintOnValueChange, true);
    return true;
}

bool DualPropertyMeterControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    // The two properties have separate switches, so one range can be inverted without the other.
    readAlways (element, "invertMainPropertyRange", invertMainPropertyRange, false);
    readAlways (element, "invertSecondaryPropertyRange", invertSecondaryPropertyRange, false);
    readAlways (element, "repaintOnValueChange", repaintOnValueChange, true);
    // Absence gives an empty name here, whereas the two-value slider leaves its secondaryProperty
    // untouched.
    readAlways (element, "secondaryProperty", secondaryProperty, juce::String());
    return true;
}

bool GraphSliderControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    readPresent (element, "xAxisProperty", xAxisProperty);
    readPresent (element, "yAxisProperty", yAxisProperty);
    readAlways (element, "xAxisScale", xAxisScale, 0);
    readAlways (element, "yAxisScale", yAxisScale, 0);
    return true;
}

bool ButtonTextControlDefinition::parseAttributes (juce::ValueTree element, const juce::ValueTree& enclosing)
{
    if (! WidgetControlDefinition::parseAttributes (element, enclosing))
        return false;
    // Either text may be given alone. ButtonTextControl shows the value's own text where the
    // matching one is empty: with just an on text "Run", true shows "Run" and a bool false shows
    // "0".
    readPresent (element, "buttonOnTextValue", buttonOnTextValue);
    readPresent (element, "buttonOffTextValue", buttonOffTextValue);
    return true;
}
} // namespace velmo::mvc
