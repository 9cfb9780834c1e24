#pragma once

#include "velmo_layout/ColourMap.h"

namespace velmo::layout
{
/** A skin's colours: named palette colours with the palette's fallback, and per component
    type the default colour map every style of that type starts from. Colour names in
    documents are resolved when they are read: maps hold colours, never names. */
class ColourPalette
{
public:
    ColourPalette() = default;

    /** Reads a colourPalette element: "fallbackColour", the hex-only child "colours" and the
        child "defaultColours" (one element per component type). The skin name, when given,
        names the palette in warnings. */
    void loadFromData (const juce::ValueTree& element, const juce::String& skinName = {});

    /** The named palette colour; for an unknown name an ERROR line and the fallback. */
    juce::Colour getColour (const juce::String& name) const;

    /** Reads every attribute of the element into the target: a value naming a palette colour
        takes that colour, any other value is hex text (default: the palette's fallback).
        False, with an ERROR line, for an invalid element. The palette does not change.
        The owner names the target in warnings. */
    bool importColourMapFromData (const juce::ValueTree& element, ColourMap& target,
                                  const juce::String& owner = {}) const;

    /** A copy of the type's default colour map; for a type without one an empty map with an
        opaque white fallback (not the palette's). */
    ColourMap getDefaultColours (const juce::Identifier& componentType) const;

    const ColourMap& getColours() const noexcept { return colours; }

    /** Back to a new palette: no colours, no default colour maps, fallback opaque white. */
    void clear();

private:
    juce::String describe() const;

    ColourMap colours;
    std::unordered_map<juce::Identifier, ColourMap, velmo::vlang::IdentifierHash> defaultColours;
    juce::String ownerName; // the skin's, for warnings

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourPalette)
};
} // namespace velmo::layout
