#pragma once

#include "velmo_layout/ColourPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

namespace velmo::malvor::common
{
/** The colours and pictures one row of the model browser's category column is painted with,
    built once per category from the skin's palette and the category's colour and icon names.
    It owns its pictures; rows get copies. A colour the palette lacks is logged by the palette,
    a missing picture leaves its place empty. Message thread. */
class DeviceCellLayout
{
public:
    struct State
    {
        std::unique_ptr<juce::Drawable> icon;
        juce::Colour background;
    };

    /** State 0 "Normal" on N20, 1 "Hover" on N30, 2 "Selected" on transparent. */
    DeviceCellLayout (const velmo::layout::ColourPalette& palette, const juce::String& outlineColourName,
                      const juce::String& iconName);

    /** The state's picture becomes iconName + stateName + "Collapsed.svg" (any earlier one is
        freed) and its background the named palette colour. Throws std::out_of_range past 2. */
    void setState (size_t index, const juce::String& stateName, const juce::String& colourName);

    juce::Colour primaryColour, outlineColour, pitchColour, baseColour;
    std::array<State, 3> states;
    std::unique_ptr<juce::Drawable> icon, arrow;

private:
    const velmo::layout::ColourPalette& palette;
    juce::String iconName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceCellLayout)
};
} // namespace velmo::malvor::common
