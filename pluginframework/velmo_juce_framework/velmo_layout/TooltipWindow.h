#pragma once

#include "velmo_layout/Style.h"

#include <memory>

namespace velmo::layout
{
/** The one tooltip window of the user interface: a juce::TooltipWindow painted from the
    skin's "tooltipWindow" style. A layout node's tooltip component, when it has one,
    replaces the tip text. */
class TooltipWindow final : public juce::TooltipWindow
{
public:
    class TooltipLookAndFeel final : public Style::LookAndFeel<TooltipLookAndFeel>
    {
    public:
        explicit TooltipLookAndFeel (const Style& style);

        juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                               juce::Rectangle<int> parentArea) override;
        void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

        const juce::Font& getFont() const noexcept { return font; }

    private:
        juce::TextLayout layoutText (const juce::String& text) const;
        /** The tooltip component of the layout node under the mouse, with its declared size. */
        static juce::Component* findCustomTooltip (int& width, int& height);

        juce::Font font;
        bool overflow = false;
    };

    TooltipWindow (juce::Component* parent, int delayMs);
    ~TooltipWindow() override;

    /** Replaces the look-and-feel by one built from the style; the window never refers to a
        destroyed one. */
    void setStyle (const Style& style);

    TooltipLookAndFeel* getTooltipLookAndFeel() const noexcept { return lookAndFeel.get(); }

private:
    std::unique_ptr<TooltipLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipWindow)
};
} // namespace velmo::layout
