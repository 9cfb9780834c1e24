/*
 * Wraps the installed toText and fromText with the steps that the conversion kinds share. Showing
 * a value checks the end texts, bends the value through the curve and then formats it; reading
 * parses first and then undoes the curve. The small helpers look up settings in the attributes,
 * which must be filled in before they are used.
 */
#include "velmo_mvc/mvc/textconversion/TextConversionBase.h"
#include "velmo_mvc/mvc/textconversion/TextNumberForms.h"

#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <cmath>

namespace velmo::mvc
{
juce::String TextConversionBase::getTextForValue (const PropertyDefinition* definition, const juce::var& value) const
{
    auto v = static_cast<double> (value);

    if (definition != nullptr)
    {
        // Compares the stored value before any curve is applied, since min and max are in stored
        // units. With a tolerance of 0.0001 and a min of 0, 0.00005 shows the end text and 0.001
        // does not.
        const auto isNear = [this, v, definition] (const juce::Identifier& limit)
        {
            return std::abs (v - static_cast<double> (definition->getAttribute (limit))) <= tolerance;
        };

        if (const auto atMin = attributes[TextConversionSettings::textAtMin].toString(); atMin.isNotEmpty() && isNear (PropertyAttributes::min))
            return atMin;
        if (const auto atMax = attributes[TextConversionSettings::textAtMax].toString(); atMax.isNotEmpty() && isNear (PropertyAttributes::max))
            return atMax;
    }

    if (curve != nullptr && curve->valueToUi)
        v = curve->valueToUi (v);

    return toText ? toText (juce::var (v)) : juce::String();
}

juce::var TextConversionBase::getValueForText (const juce::String& text) const
{
    // Without fromText the result is void, which a curve then receives as 0.
    auto result = fromText ? fromText (text) : juce::var();
    if (curve != nullptr && curve->uiToValue)
        return curve->uiToValue (static_cast<double> (result));
    return result;
}

int TextConversionBase::getIntSetting (const juce::Identifier& name, int defaultValue) const
{
    // A null pointer means the setting is absent, so a setting of 0 is used and not replaced by
    // the default.
    if (auto* value = attributes.getVarPointer (name))
        return TextNumberForms::integerPart (*value);
    return defaultValue;
}

bool TextConversionBase::getBoolSetting (const juce::Identifier& name, bool defaultValue) const
{
    if (auto* value = attributes.getVarPointer (name))
        return static_cast<bool> (*value);
    return defaultValue;
}

juce::String TextConversionBase::unitText (const char* normal, const char* capitalised) const
{
    return getBoolSetting (TextConversionSettings::unitsCapitalized, false) ? capitalised : normal;
}
} // namespace velmo::mvc
