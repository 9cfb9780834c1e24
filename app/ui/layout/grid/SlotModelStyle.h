#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::layout::grid
{
/** How one block is drawn: its picture, an optional short text on the top edge, six colours
    and the halo's margin. The editor builds one per model and hands it to the block content,
    which owns it from then on. */
struct SlotModelStyle
{
    std::unique_ptr<juce::Drawable> icon;
    juce::String topText;
    juce::Colour topTextColour;
    juce::Colour outlineColour;
    juce::Colour haloColour;
    /** Fully transparent black (all four bytes zero) stands for the style's "slotContentColour". */
    juce::Colour fillColour;
    juce::Colour selectedFillColour;
    juce::Colour hoverFillColour;
    float haloMargin = 0.0f;

    /** A style with all six colours set to one colour, no icon, no top text, no halo margin. */
    static std::unique_ptr<SlotModelStyle> withColour (juce::Colour colour)
    {
        auto style = std::make_unique<SlotModelStyle>();
        style->topTextColour = style->outlineColour = style->haloColour = colour;
        style->fillColour = style->selectedFillColour = style->hoverFillColour = colour;
        return style;
    }

    /** The style exists and has a picture. */
    static bool hasIcon (const SlotModelStyle* style) noexcept { return style != nullptr && style->icon != nullptr; }

    /** A deep copy (the icon copied). */
    std::unique_ptr<SlotModelStyle> copy() const
    {
        auto result = std::make_unique<SlotModelStyle>();
        result->icon = icon != nullptr ? icon->createCopy() : nullptr;
        result->topText = topText;
        result->topTextColour = topTextColour;
        result->outlineColour = outlineColour;
        result->haloColour = haloColour;
        result->fillColour = fillColour;
        result->selectedFillColour = selectedFillColour;
        result->hoverFillColour = hoverFillColour;
        result->haloMargin = haloMargin;
        return result;
    }
};
} // namespace velmo::layout::grid
