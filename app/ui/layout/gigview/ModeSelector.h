#pragma once

#include "app/ui/layout/gigview/ModeContent.h"
#include "velmo_layout/TreeComponent.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmo::malvor::common::layout::gigview
{
/** The "gigviewModeSelector" layout widget: the gig view's available modes as a column of
    buttons, one per mode in the order given, the selected one toggled on; with two pages,
    the selected button (unless it is Preset) carries the page buttons "I" and "II". It
    reports clicks (onModeSelected, onPageSelected) and keeps no selection of its own: the
    buttons' toggle states, set by clicks and by setSelectedMode and setSelectedPage, are the
    only record. Clicking the selected button turns it off; the owner calls setSelectedMode
    again to keep it on.

    Layout: one button takes the whole selector; otherwise a single mode is one unit high and
    a hybrid mode two, the unit being height / number of buttons without a hybrid, and height
    / 3 with one (height / 4 and so on when the units add up to more, so that no button
    leaves the selector).

    Style "gigviewModeSelector": "fontName", "fontHeight" (11), "itemsPadding" (the hybrid
    rows' top inset, 1.7 times as much for a lone hybrid mode), "itemsOffset", "iconOffset",
    "textOffset", "lineWidth" (0: no lines between the buttons); colours "backgroundColour",
    "lineColour", "buttonBackground[Over|Down]Colour", "buttonText[Over|Down]Colour",
    "pageButtonBackground[Down]Colour". Message thread only. */
class ModeSelector final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    using Mode = IGigViewModeStateController::Mode;

    /** One mode's button; it toggles on every click. */
    class ModeButton : public juce::Button
    {
    public:
        /** "I" or "II": half of the pill on the selected mode's button. */
        class PageButton : public juce::Button
        {
        public:
            /** The edge at which the button meets its partner (no rounded corners there). */
            enum class ConnectedEdge
            {
                left,
                right
            };

            PageButton (const juce::String& name, ConnectedEdge connectedEdge);
            const juce::String& getCaption() const noexcept { return caption; }
            void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

        private:
            juce::String caption;
            ConnectedEdge edge;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PageButton)
        };

        ModeButton (Mode mode, bool isOnlyMode, bool withPageButtons);
        ~ModeButton() override;

        Mode getMode() const noexcept { return content.mode; }
        bool isOnlyModeButton() const noexcept { return isOnlyMode; }
        /** Page 0 ("I") or 1 ("II"); null without page buttons or for another page. */
        PageButton* getPageButton (int page) const noexcept;
        const ModeContent& getContent() const noexcept { return content; }

        /** The button was clicked (after its toggle state flipped). */
        std::function<void (const ModeButton&)> onClicked;
        /** A page button was clicked: 0 for "I", 1 for "II". */
        std::function<void (int page)> onPageClicked;

        void resized() override;
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

        /** Where the page buttons sit: x 95, 28 x 20, centred down the button. */
        static constexpr int pageButtonX = 95, pageButtonWidth = 28, pageButtonHeight = 20;

    private:
        ModeContent content;
        std::unique_ptr<PageButton> pageButtonI, pageButtonII;
        bool isOnlyMode = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeButton)
    };

    explicit ModeSelector (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~ModeSelector() override;

    /** Replaces every button: one per mode in order, each with the page buttons when asked. */
    void setAvailableModes (const std::vector<Mode>& modes, bool withPageButtons);
    /** Each button is on exactly when its mode is the one given; page buttons show only on
        that button, and not for Preset. No notification. */
    void setSelectedMode (Mode mode);
    /** "I" on for page 0, "II" on for page 1 (any other page: both off). No notification. */
    void setSelectedPage (int page);

    size_t getNumberOfButtons() const noexcept { return buttons.size(); }
    ModeButton* getButton (size_t index) const noexcept { return index < buttons.size() ? buttons[index].get() : nullptr; }

    /** The mode of a clicked button. */
    std::function<void (Mode)> onModeSelected;
    /** 0 or 1, when a page button is clicked. */
    std::function<void (int page)> onPageSelected;

    void resized() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;
    void styleApplied (bool usesDefaultPainter) override;

private:
    /** The selector's font: its style's "fontName" at "fontHeight" (11 when missing). */
    juce::Font getStyleFont() const;

    std::vector<std::unique_ptr<ModeButton>> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeSelector)
};
} // namespace velmo::malvor::common::layout::gigview
