#include "velmo_mvc/mvc/properties/PropertyTypeIndexPath.h"

#include "velmo_mvc/mvc/properties/IndexPath.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::mvc
{
namespace
{
    juce::String partToString (juce::int64 part)
    {
        return part == -1 ? juce::String ("undefined") : juce::String (part);
    }

    /** A piece of index-path text: "undefined" is -1, a piece that starts (after spaces) with a
        number its leading decimal number; any other text (letters, say) is undefined too, so a
        mistyped path reads as no position rather than as position 0. */
    juce::int64 partFromString (const juce::String& piece)
    {
        if (piece == "undefined")
            return -1;

        auto p = piece.getCharPointer();
        while (p.isWhitespace())
            ++p;

        if (! p.isEmpty() && ! p.isDigit() && *p != '-')
            return -1;

        const bool negative = *p == '-';
        if (negative)
            ++p;

        juce::uint64 magnitude = 0;
        while (p.isDigit())
            magnitude = magnitude * 10 + (juce::uint64) (p.getAndAdvance() - '0');   // wraps on overflow, never traps

        return (juce::int64) (negative ? (juce::uint64) 0 - magnitude : magnitude);
    }
} // namespace

PropertyBuildResult PropertyTypeIndexPath::buildFromData (juce::ValueTree element) const
{
    return buildWithDefault (element, initFunctions);
}

void PropertyTypeIndexPath::initFunctions (PropertyDefinition& definition)
{
    definition.validator = [] (juce::var&) { return true; };
}

void PropertyTypeIndexPath::sanitiseValue (juce::var& value) const
{
    if (! IndexPath::isIndexPathValue (value))
        value = IndexPath().toVar();
}

juce::String PropertyTypeIndexPath::valueToString (std::shared_ptr<const PropertyDefinition>, const juce::var& value) const
{
    const auto path = IndexPath::fromVar (value);
    return partToString (path.first) + "," + partToString (path.second);
}

juce::var PropertyTypeIndexPath::valueFromString (std::shared_ptr<const PropertyDefinition>, const juce::String& text) const
{
    if (text.isEmpty())
        return IndexPath().toVar();

    // Every "," splits, so empty pieces count: "4," has two pieces, "1,2,3" three.
    const auto comma = text.indexOfChar (',');
    if (comma < 0 || text.indexOfChar (comma + 1, ',') >= 0)
        return IndexPath().toVar();

    return IndexPath { partFromString (text.substring (0, comma)), partFromString (text.substring (comma + 1)) }.toVar();
}
} // namespace velmo::mvc
