#pragma once

#include "velmo_layout/ListCell.h"

#include <array>
#include <atomic>
#include <memory>

namespace velmo::malvor::common::layout
{
/** A row of the model browser's device column: one repository category. Narrower than its
    collapse width the column shows only the state's icon (the name becomes the tooltip, a
    2 x 24 bar marks the selected row); widening past it fades the name in over one cell
    width, over the state's fill with a left icon, a right icon while highlighted or
    selected, and an optional "New" badge. Message thread. */
class DevicesListCell final : public velmo::layout::ListCell,
                              public juce::SettableTooltipClient
{
public:
    /** collapseAndWidth: (the parent width at or below which the row is collapsed, the cell width). */
    DevicesListCell (const velmo::IndexPath& indexPath, juce::Range<int> collapseAndWidth, int height);
    ~DevicesListCell() override;

    void setText (const juce::String& text);
    void setTextColour (juce::Colour colour);
    void setLeftIcon (std::unique_ptr<juce::Drawable> icon);
    void setRightIcon (std::unique_ptr<juce::Drawable> icon);
    /** State 0 normal, 1 highlighted, 2 selected; any other throws std::out_of_range. */
    void setStateColour (size_t state, juce::Colour colour);
    void setStateIcon (size_t state, std::unique_ptr<juce::Drawable> icon);
    void setSelectionMarkerColour (juce::Colour colour);
    void setBadgeColours (juce::Colour background, juce::Colour text);
    void setBadgeVisible (bool visible);

    bool isBadgeVisible() const noexcept { return badgeVisible; }
    const juce::Drawable* getStateIcon (size_t state) const { return entries.at (state).icon.get(); }
    juce::Colour getStateColour (size_t state) const { return entries.at (state).colour; }
    const juce::Drawable* getLeftIcon() const noexcept { return leftIcon.get(); }
    const juce::Drawable* getRightIcon() const noexcept { return rightIcon.get(); }
    bool isCollapsed() const noexcept { return collapsed.load(); }
    float getLabelAlpha() const noexcept { return labelAlpha.load(); }
    juce::Label& getLabel() noexcept { return label; }
    /** The entry the row paints with: 0, 1 or 2. */
    size_t getCurrentState() const noexcept { return (size_t) (current - entries.data()); }

    void stateChanged() override;
    void parentSizeChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    struct Entry
    {
        juce::Colour colour;
        std::unique_ptr<juce::Drawable> icon;
    };

    void chooseEntry();

    std::array<Entry, 3> entries;
    std::unique_ptr<juce::Drawable> leftIcon, rightIcon;
    juce::Label label;
    juce::Colour selectionMarkerColour, badgeBackground, badgeText;
    bool badgeVisible = false;
    float collapseWidth;
    std::atomic<bool> collapsed { false };
    std::atomic<float> labelAlpha { 1.0f };
    Entry* current = entries.data();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DevicesListCell)
};
} // namespace velmo::malvor::common::layout
