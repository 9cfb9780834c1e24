/*
 * Lays out and paints a list of text items, each with its own font, colour and underline, as one
 * attributed text. Changes to the list end in itemsChanged, which resizes the label if its
 * properties ask for it and then repaints. Measuring and painting both go through
 * getAttributedText, so they agree on line breaks and shortening. Items can come from the layout
 * node, where a text or style may be an expression: nodeDataLoaded and styleApplied record these
 * by item position, and createCustomBindings turns them into live bindings once an interpreter is
 * present.
 */
#include "velmo_layout/MultiTextLabel.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc/mvc/vlang/DynamicBinding.h"

#include <cmath>

namespace velmo::layout
{
namespace
{
using Event = Action::EventType;

// A stretch of text in one font and colour. A Line holds its runs from left to right and is empty
// for a blank line.
struct Run
{
    juce::String text;
    juce::Font font;
    juce::Colour colour;
};
using Line = std::vector<Run>;

float widthOf (const Run& run)
{
    return run.font.getStringWidthFloat (run.text);
}

// Any other name, the empty one included, means no wrapping, and that is the one mode in which
// getAttributedText shortens lines.
juce::AttributedString::WordWrap wordWrapOf (const juce::String& name)
{
    if (name == "byWord")
        return juce::AttributedString::byWord;
    if (name == "byChar")
        return juce::AttributedString::byChar;
    return juce::AttributedString::none;
}

/** Cuts a too wide line down to what fits, ending it in "...". The width of the runs before
    the last one only changes when the last run goes, so it is summed again only then. */
void shortenLine (Line& line, float available)
{
    float total = 0.0f;
    for (const auto& run : line)
        total += widthOf (run);
    if (total <= available)
        return;
    const auto widthBeforeLast = [&line] {
        float sum = 0.0f;
        for (size_t i = 0; i + 1 < line.size(); ++i)
            sum += widthOf (line[i]);
        return sum;
    };
    // Kept apart from the last run's width, because the loop changes the last run alone until it
    // is used up.
    float before = widthBeforeLast();
    while (! line.empty())
    {
        auto& last = line.back();
        // The dots take the place of the last three characters, and each failed round removes one
        // more: "Volume" is tried as "Vol...", then as "Vo...". A run of three characters or fewer
        // is tried as the dots alone.
        const auto candidate = last.text.length() > 3 ? last.text.dropLastCharacters (3) + "..." : juce::String ("...");
        if (before + last.font.getStringWidthFloat (candidate) <= available)
        {
            last.text = candidate;
            return;
        }
        last.text = last.text.dropLastCharacters (1);
        // Nothing is left of this run, so the dots move on to the one before it. If they fit
        // nowhere, the line ends up empty.
        if (last.text.isEmpty())
        {
            line.pop_back();
            before = widthBeforeLast();
        }
    }
}
} // namespace

// The bullet becomes part of the text itself, so getText returns it too. The style number is 1
// plus 2 for bold plus 4 for italic, which makes 7 for bold italic.
MultiTextLabel::TextItem::TextItem (const juce::String& segmentText, bool bold, bool italic, bool bullet)
    : text (bullet ? juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xa2 ")) + segmentText : segmentText),
      colour (juce::Colours::white),
      fontStyle (static_cast<std::int16_t> (1 + (bold ? 2 : 0) + (italic ? 4 : 0)))
{
}

MultiTextLabel::MultiTextLabel (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    // Clicks pass through the label and its children to what lies behind while this setting holds.
    setInterceptsMouseClicks (false, false);
    setLayoutComponentId (*this, "MultiTextLabel");
}

MultiTextLabel::~MultiTextLabel() = default;

// Returns a copy, so changing it has no effect on the label until it is handed to setTextItem. A
// bad index is logged and gives a default item.
MultiTextLabel::TextItem MultiTextLabel::getTextItem (int index) const
{
    if (index < 0 || static_cast<size_t> (index) >= items.size())
    {
        VELMO_LOG_ERROR ("getTextItem(" << index << ") index out of bounds ");
        return {};
    }
    return items[static_cast<size_t> (index)];
}

void MultiTextLabel::setTextItem (int index, const TextItem& item)
{
    if (index < 0 || static_cast<size_t> (index) >= items.size())
    {
        VELMO_LOG_ERROR ("setTextItem(" << index << ") index out of bounds ");
        return;
    }
    items[static_cast<size_t> (index)] = item;
    itemsChanged();
}

void MultiTextLabel::addTextItem (const TextItem& item)
{
    items.push_back (item);
    itemsChanged();
}

void MultiTextLabel::addTextItems (const std::vector<TextItem>& newItems)
{
    // Inserting a vector's own range into itself is undefined, because growing it can invalidate
    // the source iterators; the copy makes doubling the list work.
    if (&newItems == &items)
    {
        const auto copy = newItems;
        items.insert (items.end(), copy.begin(), copy.end());
    }
    else
    {
        items.insert (items.end(), newItems.begin(), newItems.end());
    }
    itemsChanged();
}

void MultiTextLabel::setTextItems (const std::vector<TextItem>& newItems)
{
    if (&newItems != &items)
        items = newItems;
    itemsChanged();
}

void MultiTextLabel::clearTextItems()
{
    items.clear();
    itemsChanged();
}

// Joins the items without a separator, so line breaks appear just where an item's text contains
// them.
juce::String MultiTextLabel::getText() const
{
    juce::String joined;
    for (const auto& item : items)
        joined << item.text;
    return joined;
}

// Takes the margin off both sides and stops at zero: a width of 100 with marginX 8 leaves 84.
juce::Rectangle<int> MultiTextLabel::getContentArea() const
{
    const auto* s = getComponentStyle();
    const int mx = styleInt (s, "marginX", 0), my = styleInt (s, "marginY", 0);
    return { mx, my, juce::jmax (0, getWidth() - 2 * mx), juce::jmax (0, getHeight() - 2 * my) };
}

// Works in three steps: items are split into lines of runs, lines are shortened if asked for, and
// the runs are joined again with line breaks. The width counts for shortening alone; wrapping is
// left to whoever lays out the result.
juce::AttributedString MultiTextLabel::getAttributedText (bool shorten, float width) const
{
    const auto* s = getComponentStyle();
    const float baseHeight = styleNumber (s, "fontHeight", 11.0f);
    const float kerning = styleNumber (s, "fontExtraKerningFactor", 0.0f);
    const auto wrap = wordWrapOf (styleText (s, "wordWrap"));
    auto& fonts = *velmo::font::FontResources::getInstance();

    std::vector<Line> lines (1);
    for (const auto& item : items)
    {
        // An item's own font takes precedence over its fontStyle. Height, kerning and underline
        // are then set on either, so a font given by the item does not keep its own height.
        auto font = item.font.has_value() ? *item.font : fonts.getWithStyle (item.fontStyle, "IBMPlexSans");
        font.setHeight (item.fontHeight > 0.0f ? item.fontHeight : baseHeight);
        font.setExtraKerningFactor (kerning);
        font.setUnderline (item.underlined);

        // Starts a new line without adding a run, so two such items in a row leave an empty line
        // between them.
        if (item.text == "\n")
        {
            lines.emplace_back();
            continue;
        }
        if (item.text.contains ("\n"))
        {
            juce::StringArray pieces;
            // Windows line ends are reduced to "\n" first, or a stray "\r" would stay in the text.
            // For "a\nb" the run "a" joins the current line and "b" opens the next one.
            pieces.addTokens (item.text.replace ("\r\n", "\n"), "\n", {});
            for (int i = 0; i < pieces.size(); ++i)
            {
                lines.back().push_back ({ pieces[i], font, item.colour });
                if (i + 1 < pieces.size())
                    lines.emplace_back();
            }
            continue;
        }
        lines.back().push_back ({ item.text, font, item.colour });
    }

    if (shorten && wrap == juce::AttributedString::none)
        for (auto& line : lines)
            shortenLine (line, width);

    juce::AttributedString attributed;
    attributed.setWordWrap (wrap);
    attributed.setJustification (styleHas (s, "justification") ? styleJustification (s) : juce::Justification (juce::Justification::topLeft));
    attributed.setLineSpacing (styleNumber (s, "lineSpacing", 0.0f));
    // Without items there must be no trailing line break either, as that would give an empty label
    // the height of a line.
    if (items.empty())
        return attributed;
    // An empty line has no run to take a font from, so this one gives it its height.
    auto lineBreakFont = fonts.getWithStyle (1, "IBMPlexSans");
    lineBreakFont.setHeight (baseHeight);
    for (const auto& line : lines)
    {
        for (const auto& run : line)
            attributed.append (run.text, run.font, run.colour);
        // The break uses the font of the line's last run, so it adds no foreign font to the line.
        // The last line gets a break as well.
        attributed.append ("\n", line.empty() ? lineBreakFont : line.back().font);
    }
    return attributed;
}

// Uses the same width and shortening as the painter, so the height measured is that of the text as
// painted.
float MultiTextLabel::getTextHeight() const
{
    juce::TextLayout layout;
    const auto width = static_cast<float> (getContentArea().getWidth());
    layout.createLayout (getAttributedText (true, width), width);
    return layout.getHeight();
}

void MultiTextLabel::itemsChanged()
{
    // Resizing comes first, so the repaint covers the label at its new size.
    autoResize();
    repaint();
}

void MultiTextLabel::autoResize()
{
    const auto& properties = getProperties();
    if (! static_cast<bool> (properties.getWithDefault ("autoResize", false)))
        return;
    // The text height depends on the label's width, so the layout is brought up to date before
    // getWidth is read.
    if (tree != nullptr)
        tree->updateLayout();

    const auto* s = getComponentStyle();
    const int mx = styleInt (s, "marginX", 0), my = styleInt (s, "marginY", 0);
    int width = getWidth();
    // Rounded up so that the last line is not cut: a vertical margin of 4 and a text height of
    // 26.3 give 34.3, hence 35.
    int height = static_cast<int> (std::ceil (2.0f * static_cast<float> (my) + getTextHeight()));
    const bool fitWidth = static_cast<bool> (properties.getWithDefault ("autoResizeShouldFitContent", false));
    if (fitWidth)
    {
        // A missing or negative maxWidth falls back to the current width. With maxWidth 200 and
        // marginX 10 the text may use 180; if it needs 120.4, the label becomes 121 + 20 = 141
        // wide.
        const int maxWidth = styleHas (s, "maxWidth") ? styleInt (s, "maxWidth", -1) : -1;
        const int available = juce::jmax (0, maxWidth >= 0 ? maxWidth - 2 * mx : getWidth() - 2 * mx);
        // With no room for text the width and height worked out above stay in force.
        if (available > 0)
        {
            juce::TextLayout layout;
            layout.createLayout (getAttributedText (true, static_cast<float> (available)), static_cast<float> (available));
            width = juce::jmax (0, static_cast<int> (std::ceil (layout.getWidth())) + 2 * mx);
            height = juce::jmax (0, static_cast<int> (std::ceil (layout.getHeight())) + 2 * my);
        }
    }

    // Starts from the existing bounds text and replaces the height, plus the width when fitting to
    // the content, instead of building new bounds from the component.
    BoundsSpec bounds (properties["bounds"].toString());
    bounds.withHeight (height);
    if (fitWidth)
        bounds.withWidth (width);
    getProperties().set ("bounds", bounds.toString());
    setSize (width, height);
    if (viewModel != nullptr)
        viewModel->refreshProperty ("bounds");
}

void MultiTextLabel::nodeDataLoaded (const juce::ValueTree& node)
{
    // styleApplied reads the item styles from this copy later, when the node passed in here may no
    // longer be at hand.
    layoutNode = node.createCopy();
    const auto element = node.getChildWithName ("textItems");
    if (! element.isValid())
        return;
    std::vector<TextItem> read;
    textBindings.clear();
    for (const auto& child : element)
    {
        if (! child.hasType ("textItem"))
            continue;
        TextItem item;
        Binding entry;
        entry.text = child.getProperty ("text").toString();
        // Text that parses as an expression leaves the item empty until its binding delivers a
        // value; other text is taken literally.
        if (velmo::mvc::vlang::DynamicBindingParser::parse (entry.text, false).has_value())
        {
            entry.isBinding = true;
            customBindings = true;
        }
        else
        {
            item.text = entry.text;
        }
        // Plain texts get an entry too, which keeps positions in textBindings and items the same.
        // makeBinding relies on that index.
        textBindings.push_back (std::move (entry));
        read.push_back (std::move (item));
    }
    // An element without any textItem child leaves the current items in place.
    if (! read.empty())
    {
        items = std::move (read);
        itemsChanged();
    }
}

// The result can be null, so callers check it before use. The item is captured by index and not by
// reference, since the items vector may be reallocated or replaced while the binding lives.
std::unique_ptr<velmo::mvc::vlang::DynamicBinding> MultiTextLabel::makeBinding (const juce::String& text, size_t index, bool isStyle)
{
    juce::Component::SafePointer<MultiTextLabel> self (this);
    return velmo::mvc::vlang::DynamicBinding::create (interpreter, text, std::nullopt, [self, index, isStyle] (const juce::var& value) {
        // The label may be gone, or its list may have become shorter than it was when the binding
        // was made.
        if (self == nullptr || index >= self->items.size())
            return;
        if (isStyle)
            self->applyItemStyle (index, value.toString());
        else
            self->items[index].text = value.toString();
        self->itemsChanged();
    });
}

// An unknown style name leaves the item as it was. A known one replaces font, underline and colour
// but not fontHeight.
void MultiTextLabel::applyItemStyle (size_t index, const juce::String& styleName)
{
    if (index >= items.size())
        return;
    std::shared_ptr<Style> found;
    // The first skin in the list that has the style wins; the null test on found stops later skins
    // from replacing it.
    for (auto* skin : skins)
        if (skin != nullptr && found == nullptr)
            found = skin->getStyle ("multiTextLabelItem", styleName);
    if (found == nullptr)
        return;
    auto& item = items[index];
    const auto itemStyle = found->clone();
    item.font = velmo::font::FontResources::getInstance()->getFont (itemStyle->getString ("fontName"));
    item.underlined = getBoolProperty (itemStyle.get(), "underlined", false);
    item.colour = itemStyle->getColour ("textColour");
}

void MultiTextLabel::styleApplied (bool)
{
    const auto element = layoutNode.getChildWithName ("textItems");
    // Styles are matched to items by position, so they are applied just when the counts agree. A
    // list replaced by one of another length keeps its own looks.
    if (element.isValid() && static_cast<size_t> (element.getNumChildren()) == items.size())
    {
        styleBindings.clear();
        size_t index = 0;
        for (const auto& child : element)
        {
            Binding entry;
            entry.text = child.getProperty ("style").toString();
            if (velmo::mvc::vlang::DynamicBindingParser::parse (entry.text, false).has_value())
            {
                entry.isBinding = true;
                customBindings = true;
                // Without an interpreter the entry is stored with no live binding, and
                // createCustomBindings makes up for it later.
                if (interpreter != nullptr)
                {
                    entry.live = makeBinding (entry.text, index, true);
                    if (entry.live != nullptr)
                        entry.live->update();
                }
            }
            else
            {
                applyItemStyle (index, entry.text);
            }
            styleBindings.push_back (std::move (entry));
            ++index;
        }
    }
    // Runs even when no item style was applied, because margins, font height or wrapping of the
    // label's own style affect its size.
    itemsChanged();
}

// Text bindings are rebuilt on each call that has an interpreter, while style bindings are made
// just where styleApplied has not already done so. Updating a new binding at once spares the item
// from waiting for the next change.
void MultiTextLabel::createCustomBindings()
{
    if (interpreter == nullptr)
        return;
    for (size_t i = 0; i < textBindings.size(); ++i)
        if (textBindings[i].isBinding)
        {
            textBindings[i].live = makeBinding (textBindings[i].text, i, false);
            if (textBindings[i].live != nullptr)
                textBindings[i].live->update();
        }
    for (size_t i = 0; i < styleBindings.size(); ++i)
        if (styleBindings[i].isBinding && styleBindings[i].live == nullptr)
        {
            styleBindings[i].live = makeBinding (styleBindings[i].text, i, true);
            if (styleBindings[i].live != nullptr)
                styleBindings[i].live->update();
        }
}

// Drops the live bindings but keeps their texts and isBinding flags, from which
// createCustomBindings can build them again.
void MultiTextLabel::removeCustomBindings()
{
    for (auto& entry : textBindings)
        entry.live.reset();
    for (auto& entry : styleBindings)
        entry.live.reset();
}

std::int64_t MultiTextLabel::getPreferredSize()
{
    juce::TextLayout layout;
    // Measures the unshortened text at a width so large that ordinary text does not wrap, which
    // gives its natural size.
    layout.createLayout (getAttributedText (false, 100000.0f), 100000.0f);
    const int mx = styleInt (getComponentStyle(), "marginX", 0);
    return packPreferredSize (2 * mx + static_cast<int> (std::ceil (layout.getWidth())), static_cast<int> (std::ceil (layout.getHeight())));
}

std::shared_ptr<StylePainter> MultiTextLabel::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        auto* label = dynamic_cast<MultiTextLabel*> (&c);
        if (label == nullptr)
            return;
        const auto* s = label->getComponentStyle();
        const float w = static_cast<float> (label->getWidth()), h = static_cast<float> (label->getHeight());
        const float corner = styleNumber (s, "borderCorner", 0.0f);
        const float t = static_cast<float> (styleInt (s, "borderThickness", 0));
        g.setColour (styleColour (s, "normalBorderColour"));
        // The border is a full rectangle in the border colour with the background painted over its
        // inside. At 100 by 40 and thickness 2 the background covers 96 by 36, leaving a rim 2
        // wide; a translucent background lets the border colour show through.
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);
        g.setColour (styleColour (s, "normalBackgroundColour"));
        g.fillRoundedRectangle (t, t, juce::jmax (0.0f, w - 2.0f * t), juce::jmax (0.0f, h - 2.0f * t), corner - t / 2.0f);
        const auto area = label->getContentArea().toFloat();
        // The width used for shortening is that of the drawing area, so shortened lines end inside
        // the margins.
        label->getAttributedText (true, area.getWidth()).draw (g, area);
    });
}

void MultiTextLabel::mouseDown (const juce::MouseEvent& e)
{
    // A disabled label and a popup click trigger no action here.
    if (isEnabled() && ! isPopupClick (e.mods))
        triggerAction (Event::mouseDown);
}

void MultiTextLabel::mouseUp (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Event::mouseUp);
}
} // namespace velmo::layout
