/*
 * Turns colour texts into colours and keeps them by name. A loaded attribute is either copied from
 * an entry already in the map or parsed as hex text, with the map's fallback standing in for text
 * that gives no colour. Lookups come in two forms, a silent one returning a pointer and one that
 * logs and returns the fallback.
 */
#include "velmo_layout/ColourMap.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/TextUtilities.h"

namespace velmo::layout
{
juce::Colour getColourFromHexString (const juce::String& text, juce::Colour defaultColour)
{
    if (const auto colour = velmo::colourFromString (text))
        return *colour;

    VELMO_LOG_ERROR ("getColourFromHexString(" << text << ", ...) invalid colour hex string ");
    return defaultColour;
}

namespace
{
int countHexDigits (const juce::String& text)
{
    // Counts hex digits anywhere in the text, so other characters do not matter: "#102030" gives
    // 6.
    int digits = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        digits += juce::CharacterFunctions::getHexDigitValue (*p) >= 0 ? 1 : 0;
    return digits;
}
} // namespace

juce::Colour readDocumentColour (const juce::String& colourName, const juce::String& text,
                                 juce::Colour defaultColour, const juce::String& owner)
{
    const auto colour = getColourFromHexString (text, defaultColour);
    // The check comes after the reading and changes nothing in the result; "102030" still returns
    // 0x00102030.
    if (countHexDigits (text) == 6)
        VELMO_LOG_WARN ("Six-digit colour " << colourName << "=\"" << text << "\" in "
                                            << (owner.isEmpty() ? juce::String ("colour map") : owner)
                                            << " reads with alpha 0 (transparent); write it as AARRGGBB.");
    return colour;
}

bool ColourMap::loadFromData (const juce::ValueTree& element, bool hexOnly, const juce::String& owner)
{
    if (! element.isValid())
    {
        VELMO_LOG_ERROR ("Invalid colour map data ");
        return false;
    }

    for (int i = 0; i < element.getNumProperties(); ++i)
    {
        const auto name = element.getPropertyName (i).toString();
        const auto value = element.getProperty (element.getPropertyName (i)).toString();

        if (! hexOnly)
        {
            // Attributes are read in order, so a value can name an entry set earlier but not one
            // that follows; a later name is read as hex text.
            if (const auto* named = findColour (value))
            {
                // The entry receives a copy of the colour, so replacing the named colour
                // afterwards leaves this one as it is.
                setColour (name, *named);
                continue;
            }
        }

        setColour (name, readDocumentColour (name, value, fallbackColour, owner));
    }
    return true;
}

juce::Colour ColourMap::getColour (const juce::String& name) const
{
    if (const auto* colour = findColour (name))
        return *colour;

    VELMO_LOG_ERROR ("getColour(" << name << ") undefined colour ");
    return fallbackColour;
}

void ColourMap::setColour (const juce::String& name, juce::Colour colour)
{
    colours.insert_or_assign (name, colour);
}

const juce::Colour* ColourMap::findColour (const juce::String& name) const
{
    const auto found = colours.find (name);
    // The pointer leads into the map and holds until that entry is erased or the map is cleared;
    // replacing the entry changes the colour it shows.
    return found != colours.end() ? &found->second : nullptr;
}
} // namespace velmo::layout
