#pragma once

#include "app/ui/layout/BaseMalvorMenuItem.h"

#include <functional>
#include <utility>
#include <vector>

namespace velmo::layout
{
class Factory;
}

namespace velmo::malvor::common::layout
{
/** The application's styled menu item ("malvorMenuItem" styles): background with optional
    rounded corners, left and right icon runs, a round marker, an optional prefix, the item
    text on one or several lines and an optional second text line, all placed and coloured
    from its style; the colours follow the item's state (disabled, normal, highlighted,
    ticked, ticked and highlighted). Fonts and icons are read once, at construction. */
class MalvorMenuItem : public BaseMalvorMenuItem
{
public:
    /** Style properties set on this item's copy only, as (property name, text) pairs. */
    using Overrides = std::vector<std::pair<const juce::Identifier*, juce::String>>;

    explicit MalvorMenuItem (const velmo::layout::Style& style, const Overrides& overrides = {});
    ~MalvorMenuItem() override;

    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

    const juce::Font& getFont() const noexcept { return font; }
    const juce::Font& getAdditionalTextFont() const noexcept { return additionalTextFont; }
    const std::vector<std::unique_ptr<juce::Drawable>>& getLeftIcons() const noexcept { return leftIcons; }
    const std::vector<std::unique_ptr<juce::Drawable>>& getRightIcons() const noexcept { return rightIcons; }

private:
    void paintItem (juce::Graphics& g);

    juce::Font font;
    juce::Font additionalTextFont;
    std::vector<std::unique_ptr<juce::Drawable>> leftIcons;
    std::vector<std::unique_ptr<juce::Drawable>> rightIcons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorMenuItem)
};

/** Appends an item numbered after the menu's items (separators not counted) with the text,
    the ticked and enabled flags and the action, drawn by a new MalvorMenuItem of the style
    with the overrides. Without a style (a look-up that found none) the item is a plain one,
    with the same number, text, flags and action. */
void addMalvorMenuItem (juce::PopupMenu& menu, const std::shared_ptr<const velmo::layout::Style>& style, const juce::String& text,
                        bool isTicked, bool isEnabled, std::function<void()> action, const MalvorMenuItem::Overrides& overrides = {});

/** The menu-item style of that name in the factory's current skin, in its platform form when
    asked ("Mac" or "Win" after the name); null without a factory, a skin or the style. */
std::shared_ptr<const velmo::layout::Style> findMalvorMenuItemStyle (velmo::layout::Factory* factory, const juce::String& name, bool platform);
} // namespace velmo::malvor::common::layout
