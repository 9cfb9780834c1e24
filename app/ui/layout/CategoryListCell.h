#pragma once

#include "velmo_layout/ListCell.h"

#include <array>
#include <memory>

namespace velmo::malvor::common::layout
{
/** A collapsable heading of the browsers' lists (a subcategory, a capture folder, a port
    group): an upper-case title in IBM Plex Sans Medium on a rounded fill with an optional
    outline, a leading 16 x 16 icon, and an arrow on the left, on the right or just after the
    title that follows its list's expansion, sliding into its mirror image or turning.
    Colours by state: 2 selected, else 1 highlighted, else 0. Message thread. */
class CategoryListCell final : public velmo::layout::ListCell
{
public:
    CategoryListCell (const velmo::IndexPath& indexPath, int width, int height, float fontHeight);
    ~CategoryListCell() override;

    /** Callers pass the title in upper case. */
    void setText (const juce::String& text);
    /** Replaces the arrow; flip shows it in its expanded position. */
    void setArrow (std::unique_ptr<juce::Drawable> arrow, bool flip);
    void setArrowOnLeft (bool onLeft);
    /** The arrow follows the title instead of sitting at the right edge. */
    void setArrowAfterTitle (bool afterTitle);
    /** The arrow turns (it must then be a composite drawable) instead of sliding. */
    void setArrowRotates (bool rotates);
    void setIcon (std::unique_ptr<juce::Drawable> icon);
    /** State 0 to 2; any other throws std::out_of_range. */
    void setStateColours (size_t state, juce::Colour background, juce::Colour text);
    void setOutline (juce::Colour colour, float thickness);

    juce::Label& getLabel() noexcept { return label; }
    size_t getCurrentState() const noexcept { return isSelected() ? 2 : (isHighlighted() ? 1 : 0); }
    /** The local bounds inset by the background insets, never negative. */
    juce::Rectangle<int> getBackgroundArea() const;
    const juce::AffineTransform& getArrowTransform() const noexcept { return arrowTransform; }

    float cornerRadius = 6.0f;

    void setArrowRotation (float angle) override;
    void stateChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    /** The arrow in its expanded position: a half turn when it turns, its mirror when it slides. */
    void showArrowExpanded();

    juce::Label label;
    std::unique_ptr<juce::Drawable> arrow;
    bool arrowOnLeft = false;
    bool arrowAfterTitle = false;
    std::unique_ptr<juce::Drawable> icon;
    std::array<juce::Colour, 3> backgrounds, texts;
    juce::Colour outlineColour;
    float outlineThickness = 0.0f;
    bool rotatingArrow = false;
    juce::AffineTransform arrowTransform;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoryListCell)
};
} // namespace velmo::malvor::common::layout
