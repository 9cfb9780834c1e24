/*
 * Stores points in time as a millisecond count and shows them as ISO 8601 text with separators.
 */
#include "velmo_mvc/mvc/properties/PropertyTypeTime.h"

#include "velmo_mvc/mvc/properties/IntegerConversions.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{

PropertyBuildResult PropertyTypeTime::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeTime::initFunctions (PropertyDefinition& definition)
{
    definition.validator = [] (juce::var&) { return true; };
}

void PropertyTypeTime::sanitiseValue (juce::var& value) const
{
    if (! value.isInt64())
        value = toInt64Saturating (value);
}

juce::String PropertyTypeTime::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    // The text includes milliseconds: in a UTC time zone, 1500 writes as 1970-01-01T00:00:01.500Z.
    return juce::Time (toInt64Saturating (value)).toISO8601 (true);
}

juce::var PropertyTypeTime::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    // Zero is also the epoch itself, so empty text and the first instant of 1970 read as the same
    // value.
    if (text.isEmpty())
        return juce::int64 { 0 };
    return juce::Time::fromISO8601 (text).toMilliseconds();
}
} // namespace velmo::mvc
