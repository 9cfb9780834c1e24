/*
 * Shows popup menus asynchronously and draws them from a style. showWithCompletion makes a fresh
 * juce::PopupMenu, lets the builder set its look-and-feel and then its items, and hands it to the
 * installed presenter or to JUCE; the chosen id comes back through a callback that reads the alive
 * flag first. MenuLookAndFeel looks up measures and colours as it draws, but makes its base font
 * once and copies it before resizing it for an item or header. Icons cut their space from the
 * content box as they are drawn, so their order decides where the text goes.
 */
#include "velmo_layout/Menu.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/LayoutImages.h"

namespace velmo::layout
{
namespace
{
Menu::Presenter& presenterSlot()
{
    // An empty function stands for JUCE's own menu, which is also the state before the first
    // setPresenter call.
    static Menu::Presenter presenter;
    return presenter;
}

void showThroughJuce (juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done)
{
    // showMenuAsync returns before anything is chosen and takes ownership of the callback object
    // made here.
    menu.showMenuAsync (options, juce::ModalCallbackFunction::create (std::move (done)));
}
} // namespace

std::shared_ptr<Menu::Builder> Menu::Builder::create()
{
    return std::make_shared<Builder>();
}

juce::PopupMenu::Options Menu::Builder::getDefaultOptions()
{
    // The zeros ask for no particular visible item, no minimum width and no column limit of our
    // own.
    return juce::PopupMenu::Options()
        .withItemThatMustBeVisible (0)
        .withMinimumWidth (0)
        .withMaximumNumColumns (0)
        .withStandardItemHeight (32);
}

void Menu::setPresenter (Presenter presenter)
{
    presenterSlot() = std::move (presenter);
}

void Menu::showWithCompletion (std::shared_ptr<Builder> builder, const juce::PopupMenu::Options& options, AliveFlag alive,
                               std::function<void (int)> completion)
{
    juce::PopupMenu menu;
    // A null builder still reaches the presenter, with an empty menu.
    if (builder != nullptr)
    {
        // The function wins over the pointer: when both are set, lookAndFeel is ignored. The
        // builder holds that pointer without owning it.
        if (builder->applyLookAndFeel)
            builder->applyLookAndFeel (menu);
        else if (builder->lookAndFeel != nullptr)
            menu.setLookAndFeel (builder->lookAndFeel);
        if (builder->populate)
            builder->populate (menu);
    }

    // The callback owns a share of the flag: it stays readable however long the menu stays open.
    auto done = [alive = std::move (alive), completion = std::move (completion)] (int result) {
        // Read when the result arrives, not when the menu opens. A null flag drops the result just
        // as a cleared one does, so a caller that wants an answer must pass a flag that is set.
        if (alive != nullptr && alive->load() && completion)
            completion (result);
    };
    if (auto& presenter = presenterSlot())
        presenter (menu, options, std::move (done));
    else
        showThroughJuce (menu, options, std::move (done));
}

// ---- look-and-feel ----

namespace
{
double numberOf (const ComponentStyle& style, juce::StringRef name, double defaultValue)
{
    // Only a missing or empty text gives the default; "0" stays 0, and text that does not start
    // with a number reads as 0.
    const auto text = style.getString (name);
    return text.isEmpty() ? defaultValue : text.getDoubleValue();
}

int integerOf (const ComponentStyle& style, juce::StringRef name, int defaultValue)
{
    // getIntValue stops at the decimal point, so "12.7" gives 12.
    const auto text = style.getString (name);
    return text.isEmpty() ? defaultValue : text.getIntValue();
}

bool flagOf (const ComponentStyle& style, juce::StringRef name)
{
    // The match is exact and case-sensitive: "1" and "True" count as off.
    return style.getString (name) == "true";
}

/** Draws the named drawable into a box at the left or right edge of the content box and
    takes the box from it; a name that does not load takes nothing. */
bool drawIcon (juce::Graphics& g, const juce::String& name, juce::Rectangle<float>& content, float width, bool atLeft)
{
    if (name.isEmpty())
        return false;
    auto drawable = getDrawable (name);
    if (drawable == nullptr)
        return false;
    // An icon box wider than the space left shrinks to that space. onlyReduceInSize below keeps a
    // small drawable at its own size, centred in the box.
    const float w = std::min (content.getWidth(), width);
    const auto box = atLeft ? content.removeFromLeft (w) : content.removeFromRight (w);
    drawable->drawWithin (g, box, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    return true;
}
} // namespace

Menu::MenuLookAndFeel::MenuLookAndFeel (const Style& style) : Style::LookAndFeel<MenuLookAndFeel> (style)
{
    // JUCE makes the menu window opaque when this colour is opaque. Transparent keeps the area
    // outside the rounded corners see-through; the visible background comes from
    // drawPopupMenuBackground.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    const auto& s = getComponentStyle();
    font = velmo::font::FontResources::getInstance()->getFont (s.getString ("fontName"));
    font.setHeight (static_cast<float> (numberOf (s, "fontHeight", 11.0)));
}

juce::Font Menu::MenuLookAndFeel::getPopupMenuFont()
{
    return font;
}

int Menu::MenuLookAndFeel::getMenuWindowFlags()
{
    // JUCE's stock look-and-feel asks for a window drop shadow here; zero asks for none.
    return 0;
}

int Menu::MenuLookAndFeel::getPopupMenuBorderSize()
{
    return integerOf (getComponentStyle(), "borderThickness", 0);
}

juce::PopupMenu::Options Menu::MenuLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // The menu is at least as wide as the box and keeps to one column. Its rows are as tall as the
    // box's label unless the style sets itemHeight.
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (0)
        .withInitiallySelectedItem (box.getSelectedId())
        .withMinimumWidth (box.getWidth())
        .withMaximumNumColumns (1)
        .withStandardItemHeight (integerOf (getComponentStyle(), "itemHeight", label.getHeight()));
}

void Menu::MenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& s = getComponentStyle();
    const float line = static_cast<float> (numberOf (s, "lineWidth", 0.0));
    const float corner = static_cast<float> (numberOf (s, "borderCorner", 0.0));
    const juce::Rectangle<float> area (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height));
    g.setColour (s.getColour ("backgroundColour"));
    g.fillRoundedRectangle (area, corner + line);
    if (flagOf (s, "drawBorder"))
    {
        // A stroke straddles its path, so the path is inset by half the line to keep the outer
        // edge on the bounds: in a 100 by 50 menu with a line of 2 it starts at 1, 1 and measures
        // 98 by 48.
        const auto inset = juce::Rectangle<float> (line / 2.0f, line / 2.0f, std::max (area.getWidth() - line, 0.0f),
                                                   std::max (area.getHeight() - line, 0.0f));
        g.setColour (s.getColour ("borderColour"));
        g.drawRoundedRectangle (inset, corner, line);
        // Drawn after the stroke and over the same rectangle, so an opaque fill hides the inner
        // half of the line and a line of 2 shows as 1.
        g.setColour (s.getColour ("borderFillColour"));
        g.fillRoundedRectangle (inset, corner);
    }
}

std::pair<juce::Colour, juce::Colour> Menu::MenuLookAndFeel::getItemColours (bool isActive, bool isHighlighted, bool isTicked,
                                                                           bool hasSubMenu) const
{
    // Highlighted is tested before ticked, and ticked before normal. A highlighted plain item that
    // is ticked keeps the ticked text colour, while a highlighted submenu item ignores its tick.
    const auto& s = getComponentStyle();
    juce::String background, text;
    if (isHighlighted)
    {
        background = hasSubMenu ? "itemSubMenuHighlightedColour" : "itemHighlightedColour";
        text = hasSubMenu ? "itemSubMenuTextHighlightedColour" : (isTicked ? "itemTextTickedColour" : "itemTextHighlightedColour");
    }
    else if (isTicked)
    {
        background = hasSubMenu ? "itemSubMenuTickedColour" : "itemTickedColour";
        text = hasSubMenu ? "itemSubMenuTextTickedColour" : "itemTextTickedColour";
    }
    else
    {
        background = hasSubMenu ? "itemSubMenuNormalColour" : "itemNormalColour";
        text = hasSubMenu ? "itemSubMenuTextNormalColour" : "itemTextNormalColour";
    }
    // Comes last because disabled replaces the text colour of whichever state was picked; the
    // background stays that of the state.
    if (! isActive)
        text = hasSubMenu ? "itemSubMenuTextDisabledColour" : "itemTextDisabledColour";
    return { s.getColour (background), s.getColour (text) };
}

juce::Font Menu::MenuLookAndFeel::getItemFont (int itemBoxHeight) const
{
    auto itemFont = font;
    // The font only shrinks, never grows: a box 26 high allows a height of 20, so a font of 11 is
    // left alone.
    const float limit = static_cast<float> (itemBoxHeight) / 1.3f;
    if (itemFont.getHeight() > limit)
        itemFont.setHeight (limit);
    return itemFont;
}

int Menu::MenuLookAndFeel::getContentIndent (int itemWidth) const
{
    // A twentieth of the width, capped by the style: 200 wide gives 10, 400 wide gives 14 with the
    // default cap, and anything under 20 gives 0.
    return std::min (itemWidth / 20, integerOf (getComponentStyle(), "itemContentIndentation", 14));
}

// The item's own icon and text colour are left unnamed and unused; both come from the style
// instead.
void Menu::MenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                               bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                               const juce::String& text, const juce::String& shortcutKeyText,
                                               const juce::Drawable*, const juce::Colour*)
{
    const auto& s = getComponentStyle();
    if (isSeparator)
    {
        // The margin is cut from both ends and the line starts at mid-height. Without
        // itemSeparatorHeight the height is 0 and no line shows.
        const int margin = integerOf (s, "itemSeparatorMargin", 0);
        g.setColour (s.getColour ("itemSeparatorColour"));
        g.fillRect (area.getX() + margin, area.getY() + juce::roundToInt (area.getHeight() / 2.0),
                    std::max (area.getWidth() - 2 * margin, 0), std::max (integerOf (s, "itemSeparatorHeight", 0), 0));
        return;
    }

    const auto [background, textColour] = getItemColours (isActive, isHighlighted, isTicked, hasSubMenu);
    const int marginX = integerOf (s, "itemMarginX", 0), marginY = integerOf (s, "itemMarginY", 0);
    const auto itemBox = juce::Rectangle<int> (area.getX() + marginX, area.getY() + marginY, std::max (area.getWidth() - 2 * marginX, 0),
                                               std::max (area.getHeight() - 2 * marginY, 0));
    const float line = static_cast<float> (numberOf (s, "lineWidth", 0.0));
    const float corner = static_cast<float> (numberOf (s, "borderCorner", 0.0));
    // These margins shape only the coloured background; icons and text are laid out from itemBox.
    const auto highlight = itemBox.toFloat().reduced (static_cast<float> (numberOf (s, "itemHighlightMarginX", 0.0)),
                                                      static_cast<float> (numberOf (s, "itemHighlightMarginY", 0.0)));
    g.setColour (background);
    g.fillRoundedRectangle (highlight, corner - line);

    const int indent = getContentIndent (area.getWidth());
    // The indent is applied on both sides: an item box 200 wide with an indent of 10 leaves
    // content from 10 to 190.
    auto content = itemBox.toFloat().withTrimmedLeft (static_cast<float> (indent));
    content.setWidth (std::max (static_cast<float> (itemBox.getWidth() - 2 * indent), 0.0f));

    const auto itemFont = getItemFont (itemBox.getHeight());
    g.setColour (textColour);
    g.setFont (itemFont);

    const float sideIcon = static_cast<float> (itemBox.getHeight()) / 2.0f;
    if (hasSubMenu)
    {
        if (flagOf (s, "drawSubMenuArrow"))
        {
            // An ascent of 10 gives an arrow 6 high in a slot 6 wide, with its tip 3.6 from the
            // slot's left edge. The slot is rounded down to whole pixels and then taken from the
            // content, so text stops before the arrow.
            const float a = 0.6f * itemFont.getAscent();
            const float w = static_cast<float> (static_cast<int> (std::min (content.getWidth(), a)));
            const float right = content.getRight();
            const float centre = static_cast<float> (itemBox.getCentreY());
            juce::Path arrow;
            arrow.startNewSubPath (right - w, centre - a / 2.0f);
            arrow.lineTo (right - w + 0.6f * a, centre);
            arrow.lineTo (right - w, centre + a / 2.0f);
            g.strokePath (arrow, juce::PathStrokeType (line));
            content.removeFromRight (w);
        }
        else
        {
            const auto customText = s.getString ("customItemAccessoryIconText");
            const auto customName = s.getString ("customItemAccessoryIconName");
            // The custom icon applies only to the item whose text equals
            // customItemAccessoryIconText, and only when both custom properties are set.
            const auto accessory = (customText.isNotEmpty() && customName.isNotEmpty() && text == customText)
                                       ? customName
                                       : s.getString ("itemAccessoryIconName");
            const float accessoryWidth = static_cast<float> (integerOf (s, "itemAccessoryIconIndentation", 30));
            // The gap after the icon is added only if the icon was drawn. With the default width
            // of 30, the icon takes 30 and the gap 20, so text starts 50 further right.
            if (drawIcon (g, accessory, content, accessoryWidth, true))
                content.removeFromLeft (std::min (content.getWidth(), accessoryWidth * 2.0f / 3.0f));
            drawIcon (g, (isHighlighted || isTicked) ? s.getString ("itemDiscoverHighlightedIconName")
                                                      : s.getString ("itemDiscoverNormalIconName"),
                      content, sideIcon, false);
        }
    }
    else if (isActive && isTicked)
    {
        drawIcon (g, s.getString ("itemTickedIconName"), content, sideIcon, false);
    }

    g.setColour (textColour);
    // The indentation is taken from the right end, after the icons have taken their share, and
    // limits both the label and the shortcut text.
    const auto textBox = content.withTrimmedRight (std::min (content.getWidth(), static_cast<float> (integerOf (s, "itemTextIndentation", 3))));
    g.drawFittedText (text, textBox.toNearestInt(), juce::Justification::centredLeft, 1);

    if (flagOf (s, "drawShortcutKeyText") && shortcutKeyText.isNotEmpty())
    {
        // A copy, so the shortcut's height and scale do not touch the item font.
        auto shortcutFont = itemFont;
        shortcutFont.setHeight (static_cast<float> (numberOf (s, "shortcutFontHeight", 0.0)));
        shortcutFont.setHorizontalScale (static_cast<float> (numberOf (s, "shortcutFontHorizontalScale", 0.0)));
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, textBox, juce::Justification::centredRight, true);
    }
}

void Menu::MenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                        const juce::String& sectionName)
{
    const auto& s = getComponentStyle();
    g.setColour (s.getColour ("headerTextColour"));
    auto headerFont = font;
    headerFont.setHeight (static_cast<float> (numberOf (s, "headerFontHeight", font.getHeight())));
    g.setFont (headerFont);
    const int x = integerOf (s, "headerMarginX", 0);
    // Without headerMarginY the text starts halfway down: in an area 24 high it gets the lower 12.
    const int y = integerOf (s, "headerMarginY", area.getHeight() / 2);
    g.drawFittedText (sectionName, area.getX() + x, area.getY() + y, std::max (area.getWidth() - x, 0),
                      std::max (area.getHeight() - y, 0), juce::Justification::topLeft, 1);
}
} // namespace velmo::layout
