#pragma once

#include "velmo_layout/Style.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace velmo::malvor::common::layout
{
/** The common base of the application's pop-up menu items: a custom menu component, chosen
    by a click like any item, that draws itself entirely through the painter of its own copy
    of a skin style and asks the menu for the size its style's "preferredWidth" and
    "preferredHeight" give (0 when absent). Message thread only. */
class BaseMalvorMenuItem : public juce::PopupMenu::CustomComponent
{
public:
    /** Takes a copy of the style (with the painter the style names, if any). */
    explicit BaseMalvorMenuItem (const velmo::layout::Style& style);
    ~BaseMalvorMenuItem() override;

    /** Runs the style's painter; draws nothing when the style has none. */
    void paint (juce::Graphics& g) override;
    void getIdealSize (int& idealWidth, int& idealHeight) override;

    /** The painter used when the style names none; none in this base. */
    virtual std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter();

    /** Gives the style the default painter when it has none of its own; a painter the
        style names stays. */
    void installDefaultStylePainter();

    velmo::layout::ComponentStyle& getStyle() noexcept { return *style; }
    const velmo::layout::ComponentStyle& getStyle() const noexcept { return *style; }

protected:
    /** This item's copy of the style; per-item changes touch only it. */
    std::unique_ptr<velmo::layout::ComponentStyle> style;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseMalvorMenuItem)
};
} // namespace velmo::malvor::common::layout
