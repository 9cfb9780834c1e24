#pragma once

#include "app/state/IGigViewModeStateController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace velmo::malvor::common::layout::gigview
{
/** What a gig view mode looks like on a mode button or a mode tile: one row (icon and
    caption) for a single mode, two rows for a hybrid mode, its upper part first. Not a
    component: its owner sets `mode` (only when it changes), calls rebuildItems and paints
    it into a rectangle of its own. Message thread. */
class ModeContent
{
public:
    using Mode = IGigViewModeStateController::Mode;

    /** One row: an icon drawn white (the colour the painting replaces) and its caption. */
    struct Item
    {
        std::unique_ptr<juce::Drawable> icon;
        juce::String caption;
    };

    /** Whether the mode is a hybrid one (3 to 8). */
    static bool isHybrid (Mode mode) noexcept;
    /** The single modes a mode shows, upper first: a hybrid's two parts in the order of its
        name, a single mode itself, none for a value outside the modes. */
    static std::vector<Mode> partsOf (Mode mode);

    ModeContent();
    ~ModeContent();

    /** Empties the items and refills them for `mode`: "PRESET" with "gigviewPresetOn.svg",
        "SCENE" with "gigviewSceneOn.svg", "STOMP" with "gigviewStompOn.svg", a hybrid the
        items of its two parts in the order of its name; a mode outside 0 to 8 leaves none. */
    void rebuildItems();

    /** Fills the bounds with the background (a rounded rectangle of the corner size, or the
        whole context when the corner size is 0) and draws the items in the content colour:
        one item over the whole bounds, several in rows a third of the bounds high, row i at
        y + inset + i * (height / 3 + spacing). Icon x is measured from the left edge of the
        context; the caption starts textGap after the 24-pixel icon. */
    void paint (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, juce::Colour content, const juce::Font& font,
                float cornerSize, float inset, float spacing, float iconX, float textGap) const;
    /** The same with one colour per item; nothing at all, background included, when the
        number of colours differs from the number of items. */
    void paint (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, const std::vector<juce::Colour>& colours,
                const juce::Font& font, float cornerSize, float inset, float spacing, float iconX, float textGap) const;

    /** One row: the icon with its white replaced by the colour in the 24 x 24 box at
        (iconX, centre - 12), centred and only ever shrunk; then the caption left-aligned in
        the rest of the row, shortened with an ellipsis. */
    static void paintItem (const Item& item, juce::Graphics& g, juce::Rectangle<float> row, juce::Colour colour, float iconX, float textGap);

    Mode mode = Mode::Preset;
    std::vector<Item> items;

private:
    void paintRows (juce::Graphics& g, juce::Rectangle<float> bounds, juce::Colour background, const juce::Colour* colours, bool oneColour,
                    const juce::Font& font, float cornerSize, float inset, float spacing, float iconX, float textGap) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeContent)
};
} // namespace velmo::malvor::common::layout::gigview
