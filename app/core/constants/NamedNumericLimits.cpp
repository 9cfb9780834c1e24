/*
 * Reads one catalogue attribute, trying the table of symbolic names before it returns the stored
 * value as it is; an absent attribute gets a fallback instead.
 */
#include "app/core/constants/NamedNumericLimits.h"

#include "app/core/constants/ConversionKeys.h"

namespace velmo::malvor
{
juce::var resolveCatalogueValue (const juce::ValueTree& parameter, const juce::Identifier& attribute)
{
    if (! parameter.hasProperty (attribute))
        return attribute == conversionKeys::modelCatalogue::skew ? juce::var (1.0f) : juce::var();

    const auto& value = parameter.getProperty (attribute);
    // Only text is looked up: "MIN_EQ_DB" gives -12.0f, while the text "0.5" is in no row and
    // comes back as a string, not a number.
    if (value.isString())
        if (const auto row = namedNumericLimits.find (value.toString()); row != namedNumericLimits.end())
            return row->second;
    return value;
}
} // namespace velmo::malvor
