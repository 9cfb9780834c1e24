#pragma once

#include "velmo_layout/Style.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::malvor::common::layout
{
/** A section title of the application's pop-up menus ("malvorMenuSectionText" styles): the
    item text on one line at the top left of the box that "margin", "textTopMargin" and
    "textBottomMargin" leave, in "textColour", without a background. Choosing it closes the
    menu like any item. Message thread only. */
class MalvorMenuSectionText : public juce::PopupMenu::CustomComponent
{
public:
    /** Copies the style, builds the title font and installs the default painter when the
        style names none. */
    explicit MalvorMenuSectionText (const velmo::layout::Style& style);
    ~MalvorMenuSectionText() override;

    void paint (juce::Graphics& g) override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter();
    void installDefaultStylePainter();

    velmo::layout::ComponentStyle& getStyle() noexcept { return *style; }
    const juce::Font& getFont() const noexcept { return font; }

private:
    void paintTitle (juce::Graphics& g);

    std::unique_ptr<velmo::layout::ComponentStyle> style;
    juce::Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorMenuSectionText)
};

/** Appends a section title numbered after the menu's items (separators not counted): an
    enabled, unticked item without action showing the text. Without a style the title is a
    plain item of the same number and text. */
void addMalvorMenuSectionText (juce::PopupMenu& menu, const std::shared_ptr<const velmo::layout::Style>& style, const juce::String& text);
} // namespace velmo::malvor::common::layout
