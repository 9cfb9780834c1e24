/*
 * Loads a skin's colours from its document and hands out per-type default maps. The order of
 * loading matters: the fallback first, then the named colours, then the default maps, whose values
 * may refer to those names. If the named colours or the defaults element are missing, the palette
 * ends up with no colours at all.
 */
#include "velmo_layout/ColourPalette.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::layout
{
namespace
{
const juce::Identifier colourPaletteType ("colourPalette");
const juce::Identifier coloursType ("colours");
const juce::Identifier defaultColoursType ("defaultColours");
const juce::Identifier fallbackColourName ("fallbackColour");
const juce::Colour opaqueWhite (0xffffffff);
} // namespace

void ColourPalette::loadFromData (const juce::ValueTree& element, const juce::String& skinName)
{
    colours.clear();
    defaultColours.clear();
    // Set before anything is read, because describe() puts the name into the warnings raised
    // during loading.
    ownerName = skinName;

    if (! element.hasType (colourPaletteType))
    {
        VELMO_LOG_ERROR ("Invalid colour palette data.");
        return;
    }

    // Read ahead of the named colours, which take the fallback when their own text gives no
    // colour.
    if (element.hasProperty (fallbackColourName))
        colours.setFallbackColour (readDocumentColour (fallbackColourName.toString(),
                                                       element.getProperty (fallbackColourName).toString(),
                                                       opaqueWhite, describe()));

    // Names are not resolved at this level: each value under "colours" must be hex text.
    if (! colours.loadFromData (element.getChildWithName (coloursType), true, describe()))
        return;

    const auto defaults = element.getChildWithName (defaultColoursType);
    if (! defaults.isValid())
    {
        VELMO_LOG_ERROR ("Invalid colour palette default colours data.");
        // The named colours have been loaded by now and are dropped again, so a palette never
        // holds them without a defaults element.
        colours.clear();
        defaultColours.clear();
        return;
    }

    for (const auto& typeElement : defaults)
    {
        const auto type = typeElement.getType();
        // Two elements of the same type share one map; the second adds to it and replaces entries
        // of equal name.
        auto& map = defaultColours.try_emplace (type, opaqueWhite).first->second;
        importColourMapFromData (typeElement, map, "default colours of " + type.toString() + " in " + describe());
    }
}

juce::Colour ColourPalette::getColour (const juce::String& name) const
{
    return colours.getColour (name);
}

bool ColourPalette::importColourMapFromData (const juce::ValueTree& element, ColourMap& target,
                                             const juce::String& owner) const
{
    if (! element.isValid())
    {
        VELMO_LOG_ERROR ("Invalid colour palette data.");
        return false;
    }

    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i).toString();
        const auto value = element.getProperty (element.getPropertyName (i)).toString();

        // Names are looked up in the palette and not in the target, so the order of attributes has
        // no effect and one entry of the target cannot refer to another.
        if (const auto* named = colours.findColour (value))
            target.setColour (name, *named);
        else
            target.setColour (name, readDocumentColour (name, value, colours.getFallbackColour(), owner));
    }
    return true;
}

ColourMap ColourPalette::getDefaultColours (const juce::Identifier& componentType) const
{
    const auto found = defaultColours.find (componentType);
    // Returned by value, so a style can change its map without touching the palette's.
    return found != defaultColours.end() ? found->second : ColourMap (opaqueWhite);
}

void ColourPalette::clear()
{
    colours.clear();
    // ColourMap::clear() leaves the fallback alone, so it is put back separately.
    colours.setFallbackColour (opaqueWhite);
    defaultColours.clear();
    ownerName.clear();
}

juce::String ColourPalette::describe() const
{
    return ownerName.isEmpty() ? juce::String ("palette") : "palette of skin \"" + ownerName + "\"";
}
} // namespace velmo::layout
