/*
 * Draws a text button whose colours and font follow hover, press and toggle state, and sets up its
 * text and radio group from properties. The painter works out the state flags once, then picks the
 * colour set and the font by separate rules, so a toggled button under the pointer can have hover
 * colours with the toggled font. Background and outline are drawn first, then the caption, then
 * the line at the top edge.
 */
#include "app/ui/layout/TopBarButton.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
// Holds names of style properties, not colours; the painter looks them up in the button's style at
// each paint.
struct ColourSet
{
    const char* outline;
    const char* text;
    const char* line;
};

// The line entry of this set is looked up but not drawn, since the line needs a toggled or hovered
// button and this set is chosen for neither.
constexpr ColourSet normalSet { "outlineColour", "textColour", "selectedLineOnColour" };
constexpr ColourSet onSet { "outlineOnColour", "textOnColour", "selectedLineOnColour" };
constexpr ColourSet overSet { "overOutlineColour", "overTextColour", "selectedLineOverColour" };

// Transparent black without a style; the shipped style gives every colour the painter reads.
juce::Colour colourOrTransparent (const velmo::layout::ComponentStyle* style, const char* name)
{
    return velmo::layout::styleColour (style, name);
}

void paintTopBarButton (juce::Graphics& g, TopBarButton& button)
{
    const auto* style = button.getComponentStyle();
    const int w = button.getWidth();
    const int h = button.getHeight();

    const auto state = button.getState();
    // A press counts as hovering, so an untoggled button keeps its hover colours and font while
    // held down.
    const bool over = state == juce::Button::buttonOver || state == juce::Button::buttonDown;
    const bool down = state == juce::Button::buttonDown;
    // A toggle state counts only on a button that toggles by clicking; otherwise the button is
    // drawn as not toggled.
    const bool on = button.getClickingTogglesState() && button.getToggleState();
    const bool overWhenToggled = velmo::layout::styleText (style, "overColourWhenToggled") == "true";

    // When the button is both toggled and hovered, the toggled colours win unless the style sets
    // "overColourWhenToggled" to exactly "true".
    const ColourSet& set = over ? ((on && ! overWhenToggled) ? onSet : overSet) : ((down || on) ? onSet : normalSet);
    const float corner = velmo::layout::styleNumber (style, "borderCorner", 0.0f);
    const float thickness = velmo::layout::styleNumber (style, "borderThickness", 0.0f);

    g.setColour (colourOrTransparent (style, "backgroundColour"));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, corner);

    // The outline follows the parent's bounds as they are, in the button's own space.
    if (auto* parent = button.getParentComponent())
    {
        g.setColour (colourOrTransparent (style, set.outline));
        g.drawRoundedRectangle (parent->getBounds().toFloat(), corner, thickness);
    }

    const auto fontName = velmo::layout::styleText (style, "fontName");
    const float fontHeight = velmo::layout::styleNumber (style, "fontHeight", 11.0f);
    // The toggled and hover fonts fall back to the plain one, name and height separately: a style
    // with only "fontHeight" 14 uses 14 in all three cases, and one without any height uses 11.
    const auto onName = velmo::layout::styleHas (style, "fontOnName") ? velmo::layout::styleText (style, "fontOnName") : fontName;
    const auto overName = velmo::layout::styleHas (style, "fontOverName") ? velmo::layout::styleText (style, "fontOverName") : fontName;
    const float onHeight = velmo::layout::styleNumber (style, "fontOnHeight", fontHeight);
    const float overHeight = velmo::layout::styleNumber (style, "fontOverHeight", fontHeight);

    // Unlike the colours, the font ignores "overColourWhenToggled": a toggled button uses the
    // toggled font whether hovered or not.
    const bool useOver = over && ! on;
    const bool useOn = (over && on) || (! over && (down || on));
    auto font = velmo::font::FontResources::getInstance()->getFont (useOver ? overName : (useOn ? onName : fontName));
    font.setHeight (useOver ? overHeight : (useOn ? onHeight : fontHeight));
    // The false argument asks about the button itself, so focus on a child component does not
    // underline the text.
    if (velmo::layout::styleText (style, "underlineTextIfFocused") == "true" && button.hasKeyboardFocus (false))
        font.setUnderline (true);

    const auto lineColour = colourOrTransparent (style, set.line);
    if (w > 0)
    {
        g.setFont (font);
        g.setColour (colourOrTransparent (style, set.text));
        g.drawFittedText (button.getButtonText(), TopBarButton::captionArea (w, h), velmo::layout::styleJustification (style), 2);
    }

    if (on || over)
    {
        g.setColour (lineColour);
        // The line is 60 long and centred: a width of 120 puts it from 30 to 90. It runs along y =
        // 0, so half of its thickness of 5 lies above the button's top edge.
        g.drawLine ((float) w * 0.5f - 30.0f, 0.0f, (float) w * 0.5f + 30.0f, 0.0f, 5.0f);
    }
}
} // namespace

TopBarButton::TopBarButton (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::layout::BaseButton<juce::TextButton> (args)
{
}

TopBarButton::~TopBarButton() = default;

juce::Rectangle<int> TopBarButton::captionArea (int width, int height)
{
    // The margin is 30% of the height but at most 4: a height of 10 gives 3 and leaves 4 for the
    // caption, and a height of 40 gives 4 and leaves 32.
    const int pad = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    return { 0, pad, width, height - 2 * pad };
}

velmo::layout::NodeComponent::SetupPropertyMap TopBarButton::getSetupPropertyMap()
{
    auto map = velmo::layout::BaseButton<juce::TextButton>::getSetupPropertyMap();
    // try_emplace adds a handler only when the base map has none under that name, so an existing
    // base handler stays in force. The handlers capture this and must not be called after the
    // button is destroyed.
    map.try_emplace ("text", [this] (const juce::var& v) { setButtonText (v.toString()); });
    map.try_emplace ("sectionSelector", [this] (const juce::var& v) {
        // A false value does nothing, so it does not take the button out of a group it has already
        // joined. If the button is already on when it joins, other buttons of the group under the
        // same parent are turned off.
        if (static_cast<bool> (v))
            setRadioGroupId (sectionRadioGroup, juce::sendNotification);
    });
    return map;
}

void TopBarButton::styleApplied (bool usesDefaultPainter)
{
    velmo::layout::BaseButton<juce::TextButton>::styleApplied (usesDefaultPainter);
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> TopBarButton::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<TopBarButton> ([] (juce::Graphics& g, TopBarButton& button) { paintTopBarButton (g, button); });
}
} // namespace velmo::malvor::common::layout
