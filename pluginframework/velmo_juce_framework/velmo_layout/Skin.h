#pragma once

#include "velmo_layout/ColourPalette.h"
#include "velmo_layout/StyleFactory.h"

#include <memory>
#include <unordered_map>

namespace velmo::layout
{
/** One skin of the skins document: its colour palette and its styles, one per
    (component type, style name). */
class Skin
{
public:
    explicit Skin (StylePainterFactory& painterFactory);

    /** Reads a skin element whose inheritance is already resolved: "name", "defaultSkin",
        the colourPalette and then the styles, in order (an "extend" names a style of the
        same type read before it). */
    void loadFromData (const juce::ValueTree& element);

    /** The style, or empty with an ERROR line when the skin has none of that type and name. */
    std::shared_ptr<Style> getStyle (const juce::Identifier& componentType, const juce::String& styleName) const;

    /** getStyle of the name with this platform's suffix ("Mac" on macOS, "Win" elsewhere). */
    std::shared_ptr<Style> getPlatformStyle (const juce::Identifier& componentType, const juce::String& styleName) const;

    ColourPalette& getColourPalette() noexcept { return palette; }
    const ColourPalette& getColourPalette() const noexcept { return palette; }

    const juce::String& getName() const noexcept { return name; }
    bool isDefaultSkin() const noexcept { return isDefault; }

    /** Empties the palette, the default colour maps and the styles. */
    void clear();

private:
    using StylesByName = std::unordered_map<juce::String, std::shared_ptr<Style>>;

    ColourPalette palette;
    StyleFactory styleFactory;
    juce::String name;
    bool isDefault = false;
    std::unordered_map<juce::Identifier, StylesByName, velmo::vlang::IdentifierHash> styles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Skin)
};
} // namespace velmo::layout
