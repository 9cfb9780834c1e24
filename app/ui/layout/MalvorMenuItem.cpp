/*
 * Paints a popup menu entry from the properties of its style. The constructor writes the overrides
 * into the style, then reads fonts and icons from it once; paintItem reads the other properties at
 * each paint. Painting carries a pen position and a remaining width from the left icons through
 * the right icons to the text, so the order of these steps decides where the text goes.
 * addMalvorMenuItem builds the entry whose text, tick and enabled state paintItem gets back
 * through getItem. findMalvorMenuItemStyle may return null, which addMalvorMenuItem takes as a
 * request for an entry without a custom component.
 */
#include "app/ui/layout/MalvorMenuItem.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
using velmo::layout::ComponentStyle;

// Icons are centred, shrunk to fit but never enlarged, unless the style says otherwise.
constexpr int defaultIconPlacement = juce::RectanglePlacement::xMid | juce::RectanglePlacement::yMid
                                     | juce::RectanglePlacement::onlyReduceInSize;

float number (const ComponentStyle& style, juce::StringRef name, float defaultValue = 0.0f)
{
    return velmo::layout::styleNumber (&style, name, defaultValue);
}

bool flag (const ComponentStyle& style, juce::StringRef name)
{
    return velmo::layout::getBoolProperty (&style, name, false);
}

juce::Font styledFont (const ComponentStyle& style, juce::StringRef nameKey, juce::StringRef heightKey)
{
    auto* fonts = velmo::font::FontResources::getInstance();
    // Without the font resources this falls back to JUCE's default font; the height is set in both
    // cases, 11 when the style names none.
    auto font = fonts != nullptr ? fonts->getFont (velmo::layout::styleText (&style, nameKey)) : juce::Font();
    font.setHeight (number (style, heightKey, 11.0f));
    return font;
}

std::vector<std::unique_ptr<juce::Drawable>> loadIcons (const juce::String& names)
{
    std::vector<std::unique_ptr<juce::Drawable>> icons;
    if (names.isEmpty())
        return icons;
    // A name without a drawable is skipped, so there can be fewer icons than names and the others
    // close up. The split is at commas alone and does not trim spaces.
    for (const auto& name : juce::StringArray::fromTokens (names, ",", ""))
        if (auto drawable = velmo::layout::getDrawable (name))
            icons.push_back (std::move (drawable));
    return icons;
}

int placementOf (const ComponentStyle& style, juce::StringRef name)
{
    const auto text = velmo::layout::styleText (&style, name);
    return text.isEmpty() ? defaultIconPlacement : velmo::layout::placementFromString (text);
}

juce::Justification justificationOf (const ComponentStyle& style, juce::StringRef name)
{
    return juce::Justification (velmo::layout::justificationFromString (style.getStringProperty (name, "centredLeft")));
}

// An icon's size: the style's width and height when above 0, else the drawable's own.
juce::Point<float> iconSize (const ComponentStyle& style, const juce::Drawable& icon, juce::StringRef widthKey, juce::StringRef heightKey)
{
    // Width and height are decided separately: a style width of 16 with no height gives 16 by the
    // drawable's own height.
    const auto width = number (style, widthKey), height = number (style, heightKey);
    const auto own = icon.getDrawableBounds();
    return { width > 0.0f ? width : own.getWidth(), height > 0.0f ? height : own.getHeight() };
}

// The column of the state colours: disabled wins over the two other flags.
juce::String stateColumn (bool enabled, bool ticked, bool highlighted)
{
    if (! enabled)
        return "Disabled";
    if (ticked)
        return highlighted ? "TickedHighlighted" : "Ticked";
    return highlighted ? "Highlighted" : "Normal";
}
} // namespace

MalvorMenuItem::MalvorMenuItem (const velmo::layout::Style& source, const Overrides& overrides) : BaseMalvorMenuItem (source)
{
    // The overrides go in before the fonts and icons are read below; set later, such a property
    // would not reach them. Entries with a null name are skipped.
    for (const auto& [name, value] : overrides)
        if (name != nullptr)
            style->setProperty (*name, juce::var (value));

    font = styledFont (*style, "fontName", "fontHeight");
    // Loaded just when there is a second line, the same property paintItem tests before it uses
    // this font.
    if (velmo::layout::styleText (style.get(), "additionalText").isNotEmpty())
        additionalTextFont = styledFont (*style, "additionalTextFontName", "additionalTextFontHeight");

    leftIcons = loadIcons (velmo::layout::styleText (style.get(), "leftIcons"));
    rightIcons = loadIcons (velmo::layout::styleText (style.get(), "rightIcons"));

    installDefaultStylePainter();
}

MalvorMenuItem::~MalvorMenuItem() = default;

std::shared_ptr<velmo::layout::StylePainter> MalvorMenuItem::createDefaultStylePainter()
{
    return std::make_shared<velmo::layout::StylePainter> ([] (juce::Graphics& g, juce::Component& component) {
        // A component of another type is left unpainted.
        if (auto* item = dynamic_cast<MalvorMenuItem*> (&component))
            item->paintItem (g);
    });
}

void MalvorMenuItem::paintItem (juce::Graphics& g)
{
    const auto& s = *style;
    const auto* menuItem = getItem();
    // Without a menu item the component paints as enabled, unticked and without text.
    const bool enabled = menuItem == nullptr || menuItem->isEnabled;
    const bool ticked = menuItem != nullptr && menuItem->isTicked;
    const juce::String text = menuItem != nullptr ? menuItem->text : juce::String();
    const auto column = stateColumn (enabled, ticked, isItemHighlighted());

    // The column is the middle of the property name: a ticked, highlighted item takes its
    // background from "itemTickedHighlightedColour" and its text from
    // "itemTextTickedHighlightedColour".
    const auto backgroundColour = s.getColour ("item" + column + "Colour");
    const auto markerColour = s.getColour ("itemMarker" + column + "Colour");
    const auto textColour = s.getColour ("itemText" + column + "Colour");
    const auto prefixColour = s.getColour ("itemPrefixText" + column + "Colour");

    const auto w = (float) getWidth(), h = (float) getHeight();

    // Background.
    g.setColour (backgroundColour);
    const auto lineWidth = number (s, "lineWidth");
    // The line width insets the sides fully and the top and bottom by half: 100 by 30 with line
    // width 2 gives x 2, y 1, width 96, height 28.
    auto r = lineWidth > 0.0f ? juce::Rectangle<float> (lineWidth, lineWidth / 2.0f, juce::jmax (w - 2.0f * lineWidth, 0.0f),
                                                        juce::jmax (h - lineWidth, 0.0f))
                              : juce::Rectangle<float> (0.0f, 0.0f, w, h);
    // setLeft and setTop keep the opposite edge in place, so each margin shrinks the rectangle
    // rather than moving it. From x 2 and width 96, a left margin of 10 gives x 12 and width 86,
    // and a right margin of 6 then leaves 80.
    r.setLeft (r.getX() + number (s, "backgroundLeftMargin"));
    r.setWidth (juce::jmax (r.getWidth() - number (s, "backgroundRightMargin"), 0.0f));
    r.setTop (r.getY() + number (s, "backgroundTopMargin"));
    r.setHeight (juce::jmax (r.getHeight() - number (s, "backgroundBottomMargin"), 0.0f));

    const auto cornerSize = number (s, "cornerSize");
    const bool topLeft = flag (s, "roundTopLeft"), topRight = flag (s, "roundTopRight");
    const bool bottomLeft = flag (s, "roundBottomLeft"), bottomRight = flag (s, "roundBottomRight");
    // With no corner flag set, all four corners are rounded; once one is set, the flagged corners
    // alone are.
    if (cornerSize > 0.0f && ! (topLeft || topRight || bottomLeft || bottomRight))
    {
        g.fillRoundedRectangle (r, cornerSize - lineWidth);
    }
    else if (cornerSize > 0.0f)
    {
        juce::Path path;
        path.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), cornerSize, cornerSize, topLeft, topRight,
                                  bottomLeft, bottomRight);
        g.fillPath (path);
    }
    else
    {
        g.fillRect (r);
    }

    const auto margin = number (s, "margin");
    const auto iconOpacity = enabled ? 1.0f : number (s, "iconsDisabledOpacity");
    // The width still free for the text, reduced by each icon below, while penX is where the text
    // area starts. A width of 200 with margin 8 starts at 184 and 8.
    auto budget = w - 2.0f * margin;
    auto penX = margin;

    // Left icons, left to right.
    if (! leftIcons.empty() && (ticked || ! flag (s, "showLeftIconsWhenTicked")))
    {
        const juce::RectanglePlacement placement (placementOf (s, "leftIconsPlacement"));
        const auto indentation = number (s, "leftIconsIndentation");
        auto x = margin + indentation;
        budget -= indentation;
        for (size_t i = 0; i < leftIcons.size(); ++i)
        {
            const auto size = iconSize (s, *leftIcons[i], "leftIconsWidth", "leftIconsHeight");
            leftIcons[i]->drawWithin (g, { x, h / 2.0f - size.y / 2.0f, size.x, size.y }, placement, iconOpacity);
            // The spacing goes between icons, not after the last. From the 184 and 8 above, an
            // indentation of 4 and two icons 16 wide with spacing 2 end at x 46 and leave 146.
            const auto gap = i + 1 < leftIcons.size() ? number (s, "leftIconsSpacing") : 0.0f;
            x += size.x + gap;
            budget -= size.x + gap;
        }
        penX = x;
    }

    const bool appendRightIcons = flag (s, "appendRightIconsToText");
    const bool rightIconsShown = ! rightIcons.empty() && (ticked || ! flag (s, "showRightIconsWhenTicked"));

    // Right icons at the edge, laid from the last one leftwards.
    if (! appendRightIcons && rightIconsShown)
    {
        const juce::RectanglePlacement placement (placementOf (s, "rightIconsPlacement"));
        const auto indentation = number (s, "rightIconsIndentation");
        budget -= indentation;
        auto cursor = w - margin + indentation;
        // The test comes before the decrement, so the unsigned index runs from the last icon to 0
        // without wrapping round. The last name in the style thus stands rightmost.
        for (size_t i = rightIcons.size(); i-- > 0;)
        {
            const auto size = iconSize (s, *rightIcons[i], "rightIconsWidth", "rightIconsHeight");
            cursor -= size.x;
            rightIcons[i]->drawWithin (g, { cursor, h / 2.0f - size.y / 2.0f, size.x, size.y }, placement, iconOpacity);
            const auto gap = i > 0 ? number (s, "rightIconsSpacing") : 0.0f;
            cursor -= gap;
            budget -= size.x + gap;
        }
    }

    // Marker, centred vertically in the background.
    const auto markerSize = number (s, "markerSize");
    if (markerSize > 0.0f)
    {
        g.setColour (markerColour);
        // The indentation counts from the item's left edge, not from the background's. A marker of
        // size 6 in a background at y 1 and 28 high starts at y 12.
        g.fillEllipse (number (s, "markerIndentation"), r.getY() + (r.getHeight() - markerSize) / 2.0f, markerSize, markerSize);
    }

    // An item without text ends here, so it gets neither the second line nor icons appended to the
    // text; edge icons and marker are already drawn.
    if (text.isEmpty())
        return;

    const auto textIndentation = number (s, "textIndentation");
    const auto textTop = number (s, "textTopMargin");
    // The indentation is taken off both sides: pen 46, remaining width 146 and indentation 5 give
    // x 51 and width 136. Vertically, height 30 with top margin 6 and bottom margin 4 gives 6 to
    // 26.
    const juce::Rectangle<float> textBox (penX + textIndentation, textTop, juce::jmax (budget - 2.0f * textIndentation, 0.0f),
                                          juce::jmax (juce::jmax (h - number (s, "textBottomMargin"), 0.0f) - textTop, 0.0f));
    // Used to place appended icons. It stays the full box width for plain text, and becomes the
    // measured width when there is a prefix.
    auto usedWidth = textBox.getWidth();

    const auto prefix = velmo::layout::styleText (&s, "prefixText");
    if (prefix.isNotEmpty())
    {
        // One attributed string lets prefix and text run on in two colours. This path is fixed to
        // centred left and does not read "textJustification" or "multilineText".
        juce::AttributedString attributed;
        attributed.setJustification (juce::Justification::centredLeft);
        attributed.append (prefix, font, prefixColour);
        attributed.append (text, font, textColour);
        juce::TextLayout layout;
        layout.createLayout (attributed, w);
        layout.draw (g, textBox);
        usedWidth = layout.getWidth();
    }
    else
    {
        g.setFont (font);
        g.setColour (textColour);
        const auto justification = justificationOf (s, "textJustification");
        // drawMultiLineText takes the baseline of the first line, not its top, so the font height
        // is added: a top of 6 and height 14 give a baseline at 20. The single line is cut without
        // an ellipsis when it is too long.
        if (flag (s, "multilineText"))
            g.drawMultiLineText (text, (int) textBox.getX(), (int) (textBox.getY() + number (s, "fontHeight")), (int) textBox.getWidth(),
                                 justification, 0.0f);
        else
            g.drawText (text, textBox.toNearestInt(), justification, false);
    }

    // Second line.
    const auto additionalText = velmo::layout::styleText (&s, "additionalText");
    if (additionalText.isNotEmpty())
    {
        // The second line shares the first one's left edge and width but has its own vertical
        // margins. The style must keep the two apart: at height 40, a text bottom margin of 20 and
        // a top margin of 20 here give 0 to 20 and 20 to 40.
        const auto top = number (s, "additionalTextTopMargin");
        const auto height = juce::jmax (juce::jmax (h - number (s, "additionalTextBottomMargin"), 0.0f) - top, 0.0f);
        g.setFont (additionalTextFont);
        g.setColour (s.getColour ("itemAdditionalTextColour"));
        g.drawText (additionalText, juce::Rectangle<float> (textBox.getX(), top, textBox.getWidth(), height).toNearestInt(),
                    justificationOf (s, "additionalTextJustification"), false);
    }

    // Right icons following the text, left to right.
    if (appendRightIcons && rightIconsShown)
    {
        const juce::RectanglePlacement placement (placementOf (s, "rightIconsPlacement"));
        // With a prefix, a box at 51, measured width 60, text indentation 5 and icon indentation 4
        // put the first icon at 120. These icons were not taken off the width given to the text.
        auto x = textBox.getX() + usedWidth + textIndentation + number (s, "rightIconsIndentation");
        for (size_t i = 0; i < rightIcons.size(); ++i)
        {
            const auto size = iconSize (s, *rightIcons[i], "rightIconsWidth", "rightIconsHeight");
            rightIcons[i]->drawWithin (g, { x, h / 2.0f - size.y / 2.0f, size.x, size.y }, placement, iconOpacity);
            x += size.x + (i + 1 < rightIcons.size() ? number (s, "rightIconsSpacing") : 0.0f);
        }
    }
}

void addMalvorMenuItem (juce::PopupMenu& menu, const std::shared_ptr<const velmo::layout::Style>& style, const juce::String& text,
                        bool isTicked, bool isEnabled, std::function<void()> action, const MalvorMenuItem::Overrides& overrides)
{
    juce::PopupMenu::Item item;
    // One above the number of items, so the first gets 1; 0 is JUCE's result for a menu closed
    // without a choice.
    item.itemID = menu.getNumItems() + 1;
    item.text = text;
    item.isTicked = isTicked;
    item.isEnabled = isEnabled;
    item.action = std::move (action);
    // The component gets no text or state of its own; it reads them from this item. Without a
    // style the overrides go unused and the menu's look and feel draws the entry. The item's
    // reference-counted pointer owns the component.
    if (style != nullptr)
        item.customComponent = new MalvorMenuItem (*style, overrides);
    menu.addItem (std::move (item));
}

std::shared_ptr<const velmo::layout::Style> findMalvorMenuItemStyle (velmo::layout::Factory* factory, const juce::String& name, bool platform)
{
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    // Covers both a null factory and a factory without a skin.
    if (skin == nullptr)
        return nullptr;
    return platform ? skin->getPlatformStyle ("malvorMenuItem", name) : skin->getStyle ("malvorMenuItem", name);
}
} // namespace velmo::malvor::common::layout
