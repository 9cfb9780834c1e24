/*
 * Turns category, state and icon numbers into colours and icon file names, and loads the icons.
 * Colours take two steps: the category table gives palette indices, and the palette gives a text
 * that is parsed at each call. Icons do too: a name function builds the file name, and its partner
 * passes that name to getDrawable. Numbers out of range do not fail but fall back to white, to the
 * last category or to empty text.
 */
#include "app/ui/layout/ApplicationColours.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_core/utils/TextUtilities.h"
#include "velmo_layout/LayoutImages.h"

#include <array>

namespace velmo::malvor::common::layout
{
namespace
{
// An entry's position is the index that the category table stores, so inserting or removing one
// shifts all later colours. Equal neighbours such as 15 and 16 are still separate indices.
constexpr std::array<const char*, 42> palette {
    "FF000000", "FF0A0A0A", "FF121212", "FF161616", "FF1E1E1E", "FF252525", "FF2E2E2E", "FF404040", "FF525252",
    "FF616161", "FF959595", "FFABABAB", "FFCDCDCD", "FFDDDDDD", "FFFFFFFF", "FF45F862", "FF45F862", "FF00FFDD",
    "FF87DAFF", "FF0A74E0", "FF3500F1", "FF6954FF", "FFE44A5D", "FFFF2727", "FFFF2727", "FFFF7000", "FFFFBB68",
    "FFFF2727", "FFFFD236", "FFFFD236", "FF1A3AF8", "FFE44A5D", "00000000", "FF17291A", "FF111C26", "FF2A2515",
    "FF2A1023", "FF102A26", "FF1B182A", "FF2A1B10", "FF2A1414", "FFFFBB68",
};

// Each row holds the name, then the primary, secondary and content palette indices: "amp" uses 23,
// 40 and 14. A row's position is its category index, and "empty" must stay last because
// getBlockCategory falls back to the last row.
const std::array<BlockCategory, numBlockCategories> categories {
    { { "plugin", 15, 33, 0 },     { "amp", 23, 40, 14 },       { "capture", 14, 4, 0 },     { "cab", 21, 38, 14 },
      { "overdrive", 25, 39, 0 },  { "delay", 17, 37, 0 },      { "reverb", 17, 37, 0 },     { "compressor", 15, 33, 0 },
      { "pitch", 28, 35, 0 },      { "modulation", 20, 34, 14 }, { "morph", 10, 4, 0 },      { "synth", 31, 4, 0 },
      { "filter", 18, 34, 0 },     { "eq", 19, 34, 0 },         { "ir", 21, 38, 14 },        { "wah", 10, 4, 0 },
      { "fxLoop", 10, 4, 0 },      { "looper", 23, 40, 14 },    { "utility", 10, 4, 0 },     { "empty", 14, 0, 32 } }
};

juce::Colour colourAt (std::int64_t index)
{
    // The range is checked in 64 bits before the cast, since 4294967296 cast straight to a 32-bit
    // int would become 0 and pick the first colour. The -1 makes paletteColour return white.
    return paletteColour (index >= 0 && index < (std::int64_t) palette.size() ? (int) index : -1);
}
} // namespace

juce::Colour paletteColour (int index)
{
    if (index < 0 || index >= (int) palette.size())
        return juce::Colours::white;

    const juce::String text (palette[(size_t) index]);
    // A text that does not parse is logged and answered with white, so the caller still gets a
    // colour to draw with.
    if (const auto colour = velmo::colourFromString (text))
        return *colour;

    VELMO_LOG_ERROR ("INVALID COLOUR STRING: " << text);
    return juce::Colours::white;
}

const BlockCategory& getBlockCategory (int categoryIndex)
{
    // The reference points into the static table, so callers may keep it and must not free it.
    return categories[categoryIndex >= 0 && categoryIndex < numBlockCategories ? (size_t) categoryIndex : (size_t) numBlockCategories - 1];
}

std::pair<juce::Colour, juce::Colour> getCategoryColours (int categoryIndex)
{
    const auto& category = getBlockCategory (categoryIndex);
    return { colourAt (category.primaryColour), colourAt (category.secondaryColour) };
}

juce::Colour getCategoryColour (int categoryIndex)
{
    return colourAt (getBlockCategory (categoryIndex).primaryColour);
}

juce::Colour getCategoryContentColour (int categoryIndex)
{
    return colourAt (getBlockCategory (categoryIndex).contentColour);
}

juce::String getIconStateSuffix (int iconState)
{
    static const char* const suffixes[] = { "Normal", "Hover", "Selected", "Pressed", "Dragged", "Dragging" };
    return iconState >= 0 && iconState < (int) std::size (suffixes) ? suffixes[iconState] : "";
}

juce::String getCategoryIconName (int categoryIndex, int iconState, bool plugin)
{
    // Category 1 in state 2 with plugin set gives "ampSelectedPlugin.svg".
    return getBlockCategory (categoryIndex).name + getIconStateSuffix (iconState) + (plugin ? "Plugin" : "") + ".svg";
}

juce::String getCategoryBaseIconName (int categoryIndex)
{
    return getBlockCategory (categoryIndex).name + "Base.svg";
}

juce::String getCaptureIconName (const juce::String& captureType, int iconState, int captureVersion)
{
    static const std::pair<const char*, const char*> words[] = { { "Amp", "Amp" },   { "ComboAmp", "Combo" },     { "AmpCab", "CabAmp" },
                                                                 { "Cab", "Cab" },   { "Pedal", "Pedal" },        { "Fuzz", "Fuzz" },
                                                                 { "Compressor", "Compressor" }, { "Overdrive", "Overdrive" } };
    juce::String word ("Default");
    // The match is exact and case-sensitive, and a type that is not in the table keeps "Default".
    // The two words can differ: "AmpCab" gives "CabAmp".
    for (const auto& [type, name] : words)
        if (captureType == type)
        {
            word = name;
            break;
        }
    // Only version 2 adds "V2", and only state 2 gives "On": "ComboAmp" with both gives
    // "captureIconComboV2On.svg".
    return "captureIcon" + word + (captureVersion == 2 ? "V2" : "") + (iconState == 2 ? "On" : "Off") + ".svg";
}

juce::String getGridIconName (int gridIcon, int iconState)
{
    static const char* const names[] = { "missingDevice", "unassignDevice", "captureDevice", "swapDevice", "splitPoint",
                                         "mixPoint", "globalBypass", "sidechainSource", "sidechainSink", "lock" };
    // Grid icon 4 in state 1 gives "splitPointHover.svg"; a number outside the table leaves the
    // base empty, so the same state gives just "Hover.svg".
    const juce::String base = gridIcon >= 0 && gridIcon < (int) std::size (names) ? names[gridIcon] : "";
    return base + getIconStateSuffix (iconState) + ".svg";
}

juce::String getMenuIconName (int menuIcon)
{
    // These names already carry their extension, and no state suffix is added to them.
    static const char* const names[] = { "arrowRight.svg", "topBarMenuCaretOn.svg", "topBarMenuCaretOff.svg", "trashIcon.svg" };
    return menuIcon >= 0 && menuIcon < (int) std::size (names) ? names[menuIcon] : "";
}

std::unique_ptr<juce::Drawable> getCategoryIcon (int categoryIndex, int iconState, bool plugin)
{
    return velmo::layout::getDrawable (getCategoryIconName (categoryIndex, iconState, plugin));
}

juce::Image getCategoryIconImage (int categoryIndex, int iconState, bool plugin, juce::Point<int> size)
{
    // The drawable is freed on return; the image keeps its own rendered pixels.
    const auto icon = getCategoryIcon (categoryIndex, iconState, plugin);
    return drawableToImage (icon.get(), size);
}

std::unique_ptr<juce::Drawable> getCategoryBaseIcon (int categoryIndex)
{
    return velmo::layout::getDrawable (getCategoryBaseIconName (categoryIndex));
}

std::unique_ptr<juce::Drawable> getCaptureIcon (const juce::String& captureType, int iconState, int captureVersion)
{
    return velmo::layout::getDrawable (getCaptureIconName (captureType, iconState, captureVersion));
}

std::unique_ptr<juce::Drawable> getGridIcon (int gridIcon, int iconState)
{
    return velmo::layout::getDrawable (getGridIconName (gridIcon, iconState));
}

juce::Image getGridIconImage (int gridIcon, int iconState, juce::Point<int> size)
{
    const auto icon = getGridIcon (gridIcon, iconState);
    return drawableToImage (icon.get(), size);
}

std::unique_ptr<juce::Drawable> getMenuIcon (int menuIcon)
{
    return velmo::layout::getDrawable (getMenuIconName (menuIcon));
}

juce::Image drawableToImage (const juce::Drawable* drawable, juce::Point<int> size)
{
    // A null drawable is accepted here, so the image functions above pass on what they loaded
    // without a check.
    if (drawable == nullptr || size.x <= 0 || size.y <= 0)
        return {};

    juce::Image image (juce::Image::ARGB, size.x, size.y, true);
    juce::Graphics g (image);
    // The smaller ratio sets the scale: a 20 x 10 drawing in a 40 x 40 image becomes 40 x 20, with
    // 10 rows above and below left transparent because the image starts cleared.
    drawable->drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    return image;
}
} // namespace velmo::malvor::common::layout
