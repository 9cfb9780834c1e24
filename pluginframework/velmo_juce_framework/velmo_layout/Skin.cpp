/*
 * Turns one skin element into a palette and a two-level table of shared styles, found by component
 * type and then by style name. A load empties the old palette and styles first, then reads the
 * palette before the styles and stops with an error line if the element type is wrong or the
 * palette is missing. A single bad style is logged and passed over. Extending styles look up their
 * base through getStyle in the table built so far, so the order of the style elements matters.
 */
#include "velmo_layout/Skin.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::layout
{
namespace
{
const juce::Identifier skinType ("skin");
const juce::Identifier colourPaletteType ("colourPalette");
const juce::Identifier stylesType ("styles");
const juce::Identifier nameAttribute ("name");
const juce::Identifier defaultSkinAttribute ("defaultSkin");
const juce::Identifier extendAttribute ("extend");

#if JUCE_MAC
const juce::String platformSuffix ("Mac");
#else
const juce::String platformSuffix ("Win"); // the ctrl-based variants
#endif

/** "true" or "1" is true, "false" or "0" false, anything else the default. */
bool readBool (const juce::var& value, bool defaultValue)
{
    const auto text = value.toString();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return defaultValue;
}
} // namespace

// The palette is declared before styleFactory, so it is already constructed when it is passed on
// here.
Skin::Skin (StylePainterFactory& painterFactory) : styleFactory (painterFactory, palette) {}

void Skin::loadFromData (const juce::ValueTree& element)
{
    clear();

    if (! element.hasType (skinType))
    {
        VELMO_LOG_ERROR ("velmo::layout::Skin::loadFromData() invalid skin data.");
        return;
    }

    name = element.getProperty (nameAttribute).toString();
    isDefault = readBool (element.getProperty (defaultSkinAttribute), false);

    const auto paletteElement = element.getChildWithName (colourPaletteType);
    if (! paletteElement.isValid())
    {
        VELMO_LOG_ERROR ("Colour palette not found in skin: " << name);
        return;
    }
    palette.loadFromData (paletteElement, name);

    for (const auto& styleElement : element.getChildWithName (stylesType))
    {
        std::shared_ptr<Style> style;

        // An unknown base leaves style null, which gives two error lines: one from getStyle and
        // one from the check below.
        if (styleElement.hasProperty (extendAttribute))
        {
            if (const auto base = getStyle (styleElement.getType(), styleElement.getProperty (extendAttribute).toString()))
                style = base->createExtendedFromData (styleElement);
        }
        else
        {
            style = styleFactory.createFromData (styleElement);
        }

        // A later style of the same type and name replaces the earlier one.
        if (style != nullptr)
            styles[style->getComponentType()].insert_or_assign (style->getName(), std::move (style));
        else
            VELMO_LOG_ERROR ("Invalid style in skin: " << name);
    }
}

std::shared_ptr<Style> Skin::getStyle (const juce::Identifier& componentType, const juce::String& styleName) const
{
    if (const auto type = styles.find (componentType); type != styles.end())
        if (const auto style = type->second.find (styleName); style != type->second.end())
            return style->second;

    VELMO_LOG_ERROR ("Cannot find style: " << styleName);
    return {};
}

std::shared_ptr<Style> Skin::getPlatformStyle (const juce::Identifier& componentType, const juce::String& styleName) const
{
    return getStyle (componentType, styleName + platformSuffix);
}

// The name and the default flag are kept.
void Skin::clear()
{
    palette.clear();
    styles.clear();
}
} // namespace velmo::layout
