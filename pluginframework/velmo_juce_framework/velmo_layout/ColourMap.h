#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include "velmo_vlang/core/IdentifierHash.h"

#include <unordered_map>

namespace velmo::layout
{
/** The colour of a text in hex notation, AARRGGBB (non-hex characters ignored, the last
    eight digits kept); for an empty text an ERROR line and the default colour. */
juce::Colour getColourFromHexString (const juce::String& text, juce::Colour defaultColour);

/** getColourFromHexString for a colour of a skins document. A text of exactly six hex
    digits reads as 00RRGGBB, fully transparent, which is kept; the reader is told with
    one WARN line naming the colour and its owner (a style or a palette). */
juce::Colour readDocumentColour (const juce::String& colourName, const juce::String& text,
                                 juce::Colour defaultColour, const juce::String& owner);

/** Named colours (case-sensitive names) with a fallback for names the map lacks. */
class ColourMap
{
public:
    using Colours = std::unordered_map<juce::String, juce::Colour>;

    ColourMap() = default;
    explicit ColourMap (juce::Colour fallback) : fallbackColour (fallback) {}

    /** Reads every attribute of the element as a colour name and a colour. With hexOnly
        every value is hex text; otherwise a value naming a colour already in this map
        takes that colour. An entry replaces one of the same name. False, with an ERROR
        line, for an invalid element. The owner names the map in warnings. */
    bool loadFromData (const juce::ValueTree& element, bool hexOnly, const juce::String& owner = {});

    /** The named colour; for an unknown name an ERROR line and the fallback colour. */
    juce::Colour getColour (const juce::String& name) const;

    /** Inserts or replaces one entry. */
    void setColour (const juce::String& name, juce::Colour colour);

    /** The named colour, or null when the map lacks it; logs nothing. */
    const juce::Colour* findColour (const juce::String& name) const;

    juce::Colour getFallbackColour() const noexcept { return fallbackColour; }
    void setFallbackColour (juce::Colour colour) noexcept { fallbackColour = colour; }

    const Colours& getColours() const noexcept { return colours; }

    /** Removes every colour; the fallback stays. */
    void clear() { colours.clear(); }

private:
    juce::Colour fallbackColour { 0xffffffff };
    Colours colours;

    JUCE_LEAK_DETECTOR (ColourMap)
};
} // namespace velmo::layout
