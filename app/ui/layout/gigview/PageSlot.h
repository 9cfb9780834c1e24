#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace velmo::malvor::common::layout::gigview
{
/** The tab-shaped caption in the 23-pixel strip above or below a row of gig view tiles: it
    names the page the footswitch shows on the other page and whether that page is the
    selected one. Colours by selection: entry 0 for a page that is not selected, 1 for the
    selected page (other indices are ignored). A crossed-out caption, shown only while the
    page is not selected, gets a line through it. Its tooltip is the owner's
    (juce::SettableTooltipClient). Message thread. */
class PageSlot : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    PageSlot();
    ~PageSlot() override;

    void setText (const juce::String& newText);
    /** True: the tab's rounded corners are at the top (the strip lies above the row). */
    void setRoundedTop (bool rounded);
    void setBackgroundColour (juce::Colour colour, size_t index);
    void setTextColour (juce::Colour colour, size_t index);
    void setSelected (bool isSelected);
    /** Stored only; shown at the next repaint. */
    void setCrossedOut (bool isCrossedOut) noexcept { crossedOut = isCrossedOut; }
    /** Whether the footswitch it stands for holds something (a stomp's blocks); stored only. */
    void setAssigned (bool isAssigned) noexcept { assigned = isAssigned; }
    bool isAssigned() const noexcept { return assigned; }

    const juce::String& getText() const noexcept { return text; }
    bool isRoundedTop() const noexcept { return roundedTop; }
    bool isSelected() const noexcept { return selected; }
    bool isCrossedOut() const noexcept { return crossedOut; }
    juce::Colour getBackgroundColour (size_t index) const { return backgroundColours.at (index); }
    juce::Colour getTextColour (size_t index) const { return textColours.at (index); }

    /** The tab: x + 4, y (rounded top) or y + 1, width w - 8 and height h - 1, each 0 when
        the component is too small. */
    juce::Rectangle<int> getTabBounds() const;
    /** The font of the caption: IBM Plex Sans Regular at 14 points. */
    static juce::Font getCaptionFont();

    void paint (juce::Graphics& g) override;

private:
    std::array<juce::Colour, 2> backgroundColours, textColours;
    juce::String text;
    bool roundedTop = false;
    bool selected = false;
    bool crossedOut = false;
    bool assigned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageSlot)
};
} // namespace velmo::malvor::common::layout::gigview
