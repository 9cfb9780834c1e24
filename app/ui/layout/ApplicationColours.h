#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <utility>

// The colours and icon names the application's code draws with (its skins have their own):
// a fixed palette of 42 colours, the 20 block categories with their colours, and the file
// names of the category, capture, grid and menu icons in the embedded layout resources.
namespace velmo::malvor::common::layout
{
/** The palette's colour at the index (0 to 41); opaque white outside. */
juce::Colour paletteColour (int index);

/** One block category: its name (the stem of its icon files) and palette indices. */
struct BlockCategory
{
    juce::String name;
    std::int64_t primaryColour, secondaryColour, contentColour;
};

constexpr int numBlockCategories = 20;
/** The category at the index; an index outside 0 to 19 reads as 19, "empty". */
const BlockCategory& getBlockCategory (int categoryIndex);

std::pair<juce::Colour, juce::Colour> getCategoryColours (int categoryIndex);
juce::Colour getCategoryColour (int categoryIndex);
juce::Colour getCategoryContentColour (int categoryIndex);

/** Icon states 0 to 5: "Normal", "Hover", "Selected", "Pressed", "Dragged", "Dragging";
    any other value adds nothing. */
juce::String getIconStateSuffix (int iconState);

/** The names of the files the icon functions below load. */
juce::String getCategoryIconName (int categoryIndex, int iconState, bool plugin);
juce::String getCategoryBaseIconName (int categoryIndex);
juce::String getCaptureIconName (const juce::String& captureType, int iconState, int captureVersion);
juce::String getGridIconName (int gridIcon, int iconState);
juce::String getMenuIconName (int menuIcon);

std::unique_ptr<juce::Drawable> getCategoryIcon (int categoryIndex, int iconState, bool plugin);
juce::Image getCategoryIconImage (int categoryIndex, int iconState, bool plugin, juce::Point<int> size);
std::unique_ptr<juce::Drawable> getCategoryBaseIcon (int categoryIndex);
std::unique_ptr<juce::Drawable> getCaptureIcon (const juce::String& captureType, int iconState, int captureVersion);
std::unique_ptr<juce::Drawable> getGridIcon (int gridIcon, int iconState);
juce::Image getGridIconImage (int gridIcon, int iconState, juce::Point<int> size);
std::unique_ptr<juce::Drawable> getMenuIcon (int menuIcon);

/** The drawable drawn into a new transparent ARGB image of that size, scaled to fit,
    centred, keeping its proportions; a null image without a drawable. */
juce::Image drawableToImage (const juce::Drawable* drawable, juce::Point<int> size);
} // namespace velmo::malvor::common::layout
