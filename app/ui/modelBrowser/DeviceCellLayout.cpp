/*
 * Resolves a category's colour names and icon name into ready colours and drawables at
 * construction. setState fills the three state slots through the stored palette reference, so the
 * palette must outlive the layout.
 */
#include "app/ui/modelBrowser/DeviceCellLayout.h"

#include "velmo_layout/LayoutImages.h"

namespace velmo::malvor::common
{
DeviceCellLayout::DeviceCellLayout (const velmo::layout::ColourPalette& p, const juce::String& outlineColourName,
                                    const juce::String& name)
    : palette (p), iconName (name)
{
    primaryColour = palette.getColour ("N100");
    outlineColour = palette.getColour (outlineColourName);
    pitchColour = palette.getColour ("pitch");
    baseColour = palette.getColour ("N0");
    arrow = velmo::layout::getDrawable ("arrowRight.svg");
    icon = velmo::layout::getDrawable (iconName + "Normal.svg");
    setState (0, "Normal", "N20");
    setState (1, "Hover", "N30");
    setState (2, "Selected", "transparent");
}

void DeviceCellLayout::setState (size_t index, const juce::String& stateName, const juce::String& colourName)
{
    auto& state = states.at (index);
    // With iconName "amp" and state "Hover" this asks for "ampHoverCollapsed.svg"; the row's own
    // icon is "ampNormal.svg", without the suffix.
    state.icon = velmo::layout::getDrawable (iconName + stateName + "Collapsed.svg");
    state.background = palette.getColour (colourName);
}
} // namespace velmo::malvor::common
