#pragma once

#include "velmo_layout/ListCell.h"

#include <array>
#include <memory>

namespace velmo::malvor::common::layout
{
/** A row of the input and output browsers: a port's name (IBM Plex Sans Light 17) after an
    optional icon, on a rounded fill, with an optional dot at the left edge. Colours by state:
    1 highlighted, else 2 selected, else 0 for the fill; 2 selected, else 1 highlighted, else
    0 for the text and the dot. Message thread. */
class PortListCell final : public velmo::layout::ListCell
{
public:
    PortListCell (const velmo::IndexPath& indexPath, int width, int height);
    ~PortListCell() override;

    void setText (const juce::String& text);
    /** State 0 to 2; any other throws std::out_of_range. */
    void setStateColours (size_t state, juce::Colour background, juce::Colour text, juce::Colour dot);
    void setIcon (std::unique_ptr<juce::Drawable> icon);
    void setIconSize (int width, int height);
    void setDotVisible (bool visible);
    bool isDotVisible() const noexcept { return dotVisible; }

    juce::Label& getLabel() noexcept { return label; }
    size_t getCurrentState() const noexcept { return isSelected() ? 2 : (isHighlighted() ? 1 : 0); }

    float cornerRadius = 6.0f;
    float dotDiameter = 4.0f;

    void stateChanged() override;
    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    struct Colours
    {
        juce::Colour background, text, dot;
    };

    juce::Label label;
    std::array<Colours, 3> colours;
    std::unique_ptr<juce::Drawable> icon;
    juce::Point<int> iconSize;
    bool dotVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortListCell)
};
} // namespace velmo::malvor::common::layout
