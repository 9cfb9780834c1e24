/*
 * Draws two kinds of button from their component style and keeps the text, icon and tooltip state
 * this drawing needs. Both turn the hover, pressed, toggled and enabled state into style keys at
 * paint time, so a change of state needs just a repaint. TextButton shares its colour and
 * background methods with the tag painter, which adds its own text. TextIconButton also holds an
 * icon, either from the node or from the style, and recolours it while painting. Setup values
 * arrive through the maps that getSetupPropertyMap returns.
 */
#include "velmo_layout/TextButton.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier icon ("icon");
const juce::Identifier iconMargin ("iconMargin");
const juce::Identifier setIconColourToFont ("setIconColourToFont");
const juce::Identifier text ("text");
const juce::Identifier tooltipForClippedText ("tooltipForClippedText");
} // namespace setupKeys
} // namespace

namespace
{
juce::Font fontNamed (const juce::String& name, float height)
{
    return velmo::font::FontResources::getInstance()->getFont (name).withHeight (height);
}

juce::String textOr (const ComponentStyle* s, const char* key, const juce::String& fallback)
{
    return styleHas (s, key) ? styleText (s, key) : fallback;
}

float oneLineWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    // The bounding box covers the whole line (-1 means to the last glyph) and includes whitespace,
    // so trailing spaces add to the width.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

/** "underlineText": never, while focused, always. */
bool underlines (const ComponentStyle* s, const juce::Component& c)
{
    const int mode = underlineFromString (styleText (s, "underlineText"));
    // Mode 1 asks for focus on the button itself; a focused child component does not count. Values
    // other than 1 and 2 give no underline.
    return mode == 2 || (mode == 1 && c.hasKeyboardFocus (false));
}

/** The style's "opacity" (default 1) as a factor of every colour's alpha. */
float styleOpacity (const ComponentStyle* s)
{
    return styleNumber (s, "opacity", 1.0f);
}

int roundedInt (float v)
{
    return juce::roundToInt (v);
}
} // namespace

TextButton::TextButton (const Factory::BuilderCallbackArgs& args) : BaseButton<juce::TextButton> (args)
{
    setLayoutComponentId (*this, "TextButton");
}

TextButton::~TextButton() = default;

void TextButton::setButtonText (const juce::String& text)
{
    // JUCE's setButtonText is not virtual, so a call through a juce::Button reference skips this
    // override and its tooltip update. The text is set first because the tooltip check measures
    // the stored text.
    juce::Button::setButtonText (text);
    updateClippedTextTooltip();
}

void TextButton::setUseAlternateFont (bool shouldUse)
{
    useAlternateFont = shouldUse;
    repaint();
}

void TextButton::setSelectedTextAlpha (float alpha)
{
    // The remembered alpha starts at 1, so a first call with 1 leaves the style's own alpha as it
    // is.
    if (alpha == selectedTextAlpha)
        return;
    selectedTextAlpha = alpha;
    // withAlpha replaces the alpha instead of scaling it, so repeated calls do not fade the colour
    // further. The new colour lives in the style, where getStateColours picks it up at the next
    // paint.
    if (auto* s = getComponentStyle())
        s->setColour ("selectedTextColour", s->getColour ("selectedTextColour").withAlpha (alpha));
    repaint();
}

bool TextButton::showsToggled() const
{
    // With "alwaysDrawToggleState" missing or true, the toggle state shows even on a button that
    // clicks do not toggle. With it false, only a button whose clicks toggle it can look toggled.
    return (getClickingTogglesState() || getBoolProperty (getComponentStyle(), "alwaysDrawToggleState", true)) && getToggleState();
}

juce::Font TextButton::getFont() const
{
    const auto* s = getComponentStyle();
    // Starts from the base font and lets the state override name and height separately, each
    // falling back to the base value when its key is missing. With "fontHeight" 11 and
    // "overFontHeight" 12, hovering gives 12; without "overFontHeight" it stays 11.
    auto name = styleText (s, useAlternateFont ? "alternateFontName" : "fontName");
    auto height = styleNumber (s, "fontHeight", 11.0f);
    const bool t = showsToggled();
    // Hover is tested before the press, so a button that is hovered and pressed but not toggled
    // keeps the over font, although getStateColours gives it the selected colours.
    if (isOver())
    {
        const char* nameKey = t ? "selectedFontName" : "overFontName";
        const char* heightKey = t ? "selectedFontHeight" : "overFontHeight";
        name = textOr (s, nameKey, name);
        height = styleNumber (s, heightKey, height);
    }
    else if (isDown() || t)
    {
        name = textOr (s, "selectedFontName", name);
        height = styleNumber (s, "selectedFontHeight", height);
    }
    return fontNamed (name, height);
}

juce::Rectangle<int> TextButton::getTextArea() const
{
    const auto* s = getComponentStyle();
    const int w = getWidth(), h = getHeight();
    // Example: a button of 100 by 24 with an 11 high font gives a = 7 and m = 24, so forced = min
    // (8, 7) = 7. With no indentations in the style, y = min (4, 7) = 4 and the area is 7, 4, 86,
    // 16.
    const int a = roundedInt (getFont().getHeight() * 0.6f);
    const int m = juce::jmin (w, h);
    const int forced = juce::jmin (m / 4 + 2, a);
    const int indentation = styleInt (s, "textIndentation", 0);
    const int left = getBoolProperty (s, "removeForcedIndentation", false) ? indentation : forced + indentation;
    const bool centred = styleJustification (s) == juce::Justification::centred;
    // Centred text takes the same indentation on both sides, so it is "textRightIndentation" that
    // goes unused there.
    const int right = forced + (centred ? indentation : styleInt (s, "textRightIndentation", 0));
    const int y = juce::jmin (4, roundedInt ((float) h * 0.3f));
    // The width can be zero or negative on a narrow button with large indentations; the painters
    // test for that before they draw text.
    return { left, y, w - left - right, h - 2 * y };
}

TextButton::StateColours TextButton::getStateColours (bool withSelectedOverRow) const
{
    const auto* s = getComponentStyle();
    // Reads one row of three colours by key. The rows are wrapped in lambdas so that a row is
    // looked up only when its state is chosen.
    auto named = [s] (const char* b, const char* br, const char* t) {
        return StateColours { styleColour (s, b), styleColour (s, br), styleColour (s, t) };
    };
    const auto normal = [&] { return named ("normalBackgroundColour", "normalBorderColour", "normalTextColour"); };
    const auto selected = [&] { return named ("selectedBackgroundColour", "selectedBorderColour", "selectedTextColour"); };
    const bool t = showsToggled(), over = isOver(), down = isDown();
    const bool overColourWhenToggled = getBoolProperty (s, "overColourWhenToggled", false);

    // The tests below run from strongest to weakest and the first match returns, so their order is
    // the rule. Disabled wins over everything, including assign mode, and shows the normal row at
    // 30 percent of its alpha even when the button is toggled.
    if (! isEnabled())
    {
        auto c = normal();
        return { c.background.withMultipliedAlpha (0.3f), c.border.withMultipliedAlpha (0.3f), c.text.withMultipliedAlpha (0.3f) };
    }
    // Assign mode ignores hover and press. The toggle state changes just the text colour, and only
    // for callers that ask for the selected-over row.
    if (assignModeEnabled)
        return { styleColour (s, "assignModeBackgroundColour"), styleColour (s, "assignModeBorderColour"),
                 styleColour (s, (t && withSelectedOverRow) ? "selectedTextColour" : "normalTextColour") };
    // This narrower case has to stand before the plain toggled hover below, which would otherwise
    // catch it and return the selected row.
    if (over && t && ! overColourWhenToggled && withSelectedOverRow && getBoolProperty (s, "enableSelectedOverColours", false))
        return named ("selectedOverBackgroundColour", "selectedOverBorderColour", "selectedOverTextColour");
    if (over && t && ! overColourWhenToggled)
        return selected();
    // From here on, a hovered button is either not toggled or has "overColourWhenToggled" set. A
    // press gives it the selected row; otherwise the over row applies, so a toggled button with
    // that flag changes from selected to over colours while the mouse is on it.
    if (over && down)
        return selected();
    if (over)
        return named ("overBackgroundColour", "overBorderColour", "overTextColour");
    if (down || t)
        return selected();
    return normal();
}

void TextButton::paintBackground (juce::Graphics& g, const StateColours& colours, bool borderOnFace) const
{
    const auto* s = getComponentStyle();
    const float W = (float) getWidth(), H = (float) getHeight();
    const float corner = styleNumber (s, "borderCorner", 0.0f);
    const bool t = showsToggled(), over = isOver(), down = isDown();

    float th = styleNumber (s, "borderThickness", 0.0f);
    if (getBoolProperty (s, "hasDifferentBorderState", false))
    {
        // The selected thickness applies while pressed or toggled, unless "overBorderWhenToggled"
        // hands those states to the hover rule. Under the hover rule the over thickness needs the
        // mouse on the button; without it the plain "borderThickness" read above stays.
        const bool hoverRule = ! (down || t) || getBoolProperty (s, "overBorderWhenToggled", false);
        if (! hoverRule)
            th = styleNumber (s, "selectedBorderThickness", 0.0f);
        else if (over)
            th = styleNumber (s, "overBorderThickness", 0.0f);
    }

    // Multiplies the alpha the state colours already have: a disabled button at 0.3 in a style of
    // opacity 0.5 ends at 0.15.
    const float opacity = styleOpacity (s);
    // The face is shorter while the button is off and grows to full height when pressed or
    // toggled. With a height of 24 and a trim of 2 it is 22 off and 24 on.
    const float h = (down || t) ? H : juce::jmax (0.0f, H - styleNumber (s, "bottomTrimWhenOff", 0.0f));
    g.setColour (colours.background.withMultipliedAlpha (opacity));
    g.fillPath (styleRoundedRectangle (s, { 0.0f, 0.0f, W, h }, corner));
    g.setColour (colours.border.withMultipliedAlpha (opacity));
    const float borderHeight = borderOnFace ? h : H;
    // A stroke is centred on its path, so the path is inset by half the thickness to keep the
    // border inside the button. With a width of 100 and a thickness of 2, the path runs from 1 to
    // 99 and the stroke covers 0 to 100; a corner of 6 becomes 5 on the path. The jmax calls stop
    // a thick border on a small button from giving a negative size.
    g.strokePath (styleRoundedRectangle (s, { th / 2.0f, th / 2.0f, juce::jmax (0.0f, W - th), juce::jmax (0.0f, borderHeight - th) }, corner - th / 2.0f),
                  juce::PathStrokeType (th));
}

void TextButton::paintLook (juce::Graphics& g, TextButton& b)
{
    const auto* s = b.getComponentStyle();
    const auto colours = b.getStateColours (true);
    b.paintBackground (g, colours);

    auto font = b.getFont();
    font.setUnderline (underlines (s, b));
    const auto area = b.getTextArea();
    // Without room for text just the text is skipped; the assign-mode marks below are still drawn.
    if (area.getWidth() > 0)
    {
        g.setFont (font);
        g.setColour (colours.text.withMultipliedAlpha (styleOpacity (s)));
        g.drawFittedText (b.getButtonText(), area, styleJustification (s), styleInt (s, "maxTextRows", 2), b.getTextHorizontalScale());
    }

    if (b.assignModeEnabled)
    {
        // By default the label box, 20 by 17, ends 7 from the right edge and is nearly centred
        // vertically: in a button of 100 by 24 it starts at 73, 4.5.
        const float x = styleNumber (s, "expressionTextX", (float) b.getWidth() - 27.0f);
        const float y = styleNumber (s, "expressionTextY", ((float) b.getHeight() - 15.0f) / 2.0f);
        const bool first = b.expressionNumber == 1;
        g.setColour (styleColour (s, "assignModeTextColour"));
        g.drawText (first ? "X1" : "X2", juce::Rectangle<float> (x, y, 20.0f, 17.0f), juce::Justification::centred, true);
        if (b.expAssignmentSelected && getBoolProperty (s, "drawMarkers", false))
        {
            const float m = styleNumber (s, "markerSize", 0.0f), my = styleNumber (s, "markerPositionY", 0.0f);
            const auto assigned = styleColour (s, "xAssignedMarkerColour"), unassigned = styleColour (s, "xUnassignedMarkerColour");
            g.setColour (first ? assigned : unassigned);
            // The two dots sit one marker size left and right of the label's centre, which leaves
            // a gap of one marker between them. With x = 73 and m = 4, the centres are 79 and 87.
            // "markerPositionY" is measured from the top of the button, not from the label.
            g.fillEllipse (juce::Rectangle<float> (m, m).withCentre ({ x + 10.0f - m, my }));
            // The colours swap sides with the expression number: the assigned colour is on the
            // left for number 1 and on the right otherwise.
            g.setColour (first ? unassigned : assigned);
            g.fillEllipse (juce::Rectangle<float> (m, m).withCentre ({ x + 10.0f + m, my }));
        }
    }
}

void TextButton::updateClippedTextTooltip()
{
    if (! tooltipForClippedText)
        return;
    const bool clipped = oneLineWidth (getFont(), getButtonText()) > (float) getTextArea().getWidth();
    // While the flag is on, this method owns the tooltip: text that fits clears whatever tooltip
    // was there.
    setTooltip (clipped ? getButtonText() : juce::String());
}

NodeComponent::SetupPropertyMap TextButton::getSetupPropertyMap()
{
    auto map = BaseButton<juce::TextButton>::getSetupPropertyMap();
    // Goes through this class's setButtonText, so a text from the layout also updates the tooltip.
    map[setupKeys::text] = [this] (const juce::var& v) { setButtonText (v.toString()); };
    // Stores the flag without measuring; the tooltip follows at the next setButtonText or resize.
    map[setupKeys::tooltipForClippedText] = [this] (const juce::var& v) { tooltipForClippedText = static_cast<bool> (v); };
    return map;
}

std::shared_ptr<StylePainter> TextButton::createDefaultStylePainter()
{
    return makeExactPainter<TextButton> ([] (juce::Graphics& g, TextButton& b) { paintLook (g, b); });
}

void TextButton::resized()
{
    // The tooltip check comes after the base class has handled the new size, since the width
    // available for the text has changed.
    BaseButton<juce::TextButton>::resized();
    updateClippedTextTooltip();
}

//==============================================================================
PresetTagTextButtonPainter::PresetTagTextButtonPainter()
    : StylePainter ([] (juce::Graphics& g, juce::Component& c) {
          // The exact type is tested because the static_cast below is valid for a TextButton
          // alone. A TextIconButton shares the base template but is not a TextButton; for it, and
          // for other components, nothing is drawn.
          if (typeid (c) != typeid (TextButton))
              return;
          auto& b = static_cast<TextButton&> (c);
          const auto* s = b.getComponentStyle();
          // Passing false leaves out the selected-over row, so a hovered toggled tag keeps the
          // selected colours even when the style enables selected-over ones. The border is then
          // drawn around the trimmed face.
          const auto colours = b.getStateColours (false);
          b.paintBackground (g, colours, true);

          auto font = b.getFont();
          font.setUnderline (underlines (s, b));
          const auto area = b.getTextArea();
          const bool centred = styleJustification (s) == juce::Justification::centred;
          // The same forced inset as in getTextArea, worked out again because the tag has its own
          // right edge: it takes the left edge and the top from the text area but does not use
          // "textRightIndentation".
          const int forced = juce::jmin (juce::jmin (b.getWidth(), b.getHeight()) / 4 + 2, roundedInt (font.getHeight() * 0.6f));
          const int right = forced + (centred ? styleInt (s, "textIndentation", 0) : 0);
          const int width = b.getWidth() - area.getX() - right;
          if (width <= 0)
              return;
          juce::AttributedString tag;
          // The prefix has a fixed grey, so neither the button's state nor the style's opacity
          // changes it; both act on the text after it.
          tag.append ("# ", font, juce::Colour (0xFF959595));
          tag.append (b.getButtonText(), font, colours.text.withMultipliedAlpha (styleOpacity (s)));
          tag.draw (g, juce::Rectangle<int> (area.getX(), area.getY(), width, b.getHeight() - 2 * area.getY()).toFloat());
      })
{
}

//==============================================================================
TextIconButton::TextIconButton (const Factory::BuilderCallbackArgs& args) : BaseButton<juce::TextButton> (args)
{
    setLayoutComponentId (*this, "TextIconButton");
}

TextIconButton::~TextIconButton() = default;

void TextIconButton::setIcon (const juce::String& name)
{
    if (name.isEmpty())
    {
        icon.reset();
        hasIcon = false;
    }
    else
    {
        // A failed load leaves icon null and iconName as it was, so currentIcon goes on to the
        // style's icon. Clearing the flag makes the next currentIcon recolour the new copy.
        icon = getDrawable (name);
        iconRecoloured = false;
        if (icon != nullptr)
        {
            iconName = name;
            hasIcon = true;
        }
        else
        {
            VELMO_LOG_ERROR ("velmo::layout::TextIconButton::setIcon(" << name << ") could not get Resource for Icon");
        }
    }
    repaint();
}

// currentIcon calls this while painting, where a repaint would ask for yet another paint.
void TextIconButton::setIconFromStyle (const juce::String& name)
{
    if (name.isEmpty())
    {
        styleIcon.reset();
        hasIcon = false;
        return;
    }
    styleIcon = getDrawable (name);
    if (styleIcon != nullptr)
        hasIcon = true;
    else
        VELMO_LOG_ERROR ("velmo::layout::TextIconButton::setIconFromStyle(" << name << ") could not get Resource for Icon");
}

bool TextIconButton::showsToggled() const
{
    return (getClickingTogglesState() || getBoolProperty (getComponentStyle(), "alwaysDrawToggleState", true)) && getToggleState();
}

// Takes the three keys of one colour role, so background, border, text and icon all follow the
// same state rule. A hovered toggled button uses the selected key unless "overColourWhenToggled"
// is set; a hovered button that is not toggled uses the over key even while pressed.
juce::Colour TextIconButton::stateColour (const char* normal, const char* over, const char* selected) const
{
    const auto* s = getComponentStyle();
    const bool t = showsToggled();
    if (! isEnabled())
        return styleColour (s, normal).withMultipliedAlpha (0.3f);
    if (isOver())
        return styleColour (s, (t && ! getBoolProperty (s, "overColourWhenToggled", false)) ? selected : over);
    return styleColour (s, (isDown() || t) ? selected : normal);
}

// The state comes in as arguments, so that getContentWidth can measure with the normal font
// whatever the button is doing, while paintLook passes the real state.
juce::Font TextIconButton::fontFor (bool over, bool down, bool toggled) const
{
    const auto* s = getComponentStyle();
    auto name = styleText (s, "normalFontName");
    auto height = styleNumber (s, "normalFontHeight", 11.0f);
    if (over && ! toggled)
    {
        name = textOr (s, "overFontName", name);
        height = styleNumber (s, "overFontHeight", height);
    }
    else if (over || down || toggled)
    {
        name = textOr (s, "selectedFontName", name);
        height = styleNumber (s, "selectedFontHeight", height);
    }
    return fontNamed (name, height);
}

float TextIconButton::getContentWidth() const
{
    // The icon counts as a square as high as the button: a text 40 wide in a button 24 high gives
    // 64. Indentations are not included.
    return oneLineWidth (fontFor (false, false, false), getButtonText()) + (hasIcon ? (float) getHeight() : 0.0f);
}

juce::Rectangle<float> TextIconButton::getIconArea() const
{
    const auto* s = getComponentStyle();
    const float W = (float) getWidth(), H = (float) getHeight();
    // Each indentation is capped at the width that is left, so avail cannot go below zero. With a
    // size of 100 by 24 and indentations of 4 and 6, avail is 90 and side is 24; the icon starts
    // at 4 on the left or at 4 + 90 - 24 = 70 on the right. A margin of 3 then turns the left area
    // into 7, 3, 18, 18.
    const float li = juce::jmin (W, styleNumber (s, "iconLeftIndentation", 0.0f));
    const float avail = W - li - juce::jmin (W - li, styleNumber (s, "iconRightIndentation", 0.0f));
    const float side = juce::jmin (avail, H);
    const bool left = styleText (s, "iconSide") == "left" || ! styleHas (s, "iconSide");
    const float x = li + (left ? 0.0f : avail - side);
    // A node margin of 0 counts as not set, so the style's margin applies.
    const float margin = iconMargin != 0.0f ? iconMargin : styleNumber (s, "iconMargin", 0.0f);
    return { x + margin, margin, juce::jmax (0.0f, side - 2.0f * margin), juce::jmax (0.0f, H - 2.0f * margin) };
}

juce::Drawable* TextIconButton::currentIcon()
{
    const auto* s = getComponentStyle();
    const bool replace = getBoolProperty (s, "replaceIconColours", true);
    const auto target = stateColour ("normalIconColour", "overIconColour", "selectedIconColour");
    // A reload gives the same picture as the copy in hand when that copy was recoloured to
    // the same colour and nothing else changed it since: keep it.
    if (icon != nullptr)
    {
        // replaceColour looks for the style's original colour, which a recoloured copy no longer
        // has. A new target colour therefore needs a fresh copy of the drawing; if the reload
        // fails, the copy in hand is kept.
        if (replace && ! (iconRecoloured && recolouredTo == target))
        {
            if (auto fresh = getDrawable (iconName))
                icon = std::move (fresh);
            icon->replaceColour (styleColour (s, "originalIconColour"), target);
            iconRecoloured = true;
            recolouredTo = target;
        }
        return icon.get();
    }
    const auto name = styleText (s, showsToggled() ? "selectedIcon" : "normalIcon");
    // Keeps the loaded style icon while the name for the toggle state and the target colour are
    // both unchanged, which avoids loading a drawable on every paint.
    if (styleIcon != nullptr && name == styleIconName && (! replace || (iconRecoloured && recolouredTo == target)))
        return styleIcon.get();
    setIconFromStyle (name);
    // A failed load stores no name, and with styleIcon null the next call tries again.
    styleIconName = styleIcon != nullptr ? name : juce::String();
    iconRecoloured = false;
    if (styleIcon != nullptr && replace)
    {
        styleIcon->replaceColour (styleColour (s, "originalIconColour"), target);
        iconRecoloured = true;
        recolouredTo = target;
    }
    return styleIcon.get();
}

void TextIconButton::paintLook (juce::Graphics& g, TextIconButton& b)
{
    const auto* s = b.getComponentStyle();
    const float W = (float) b.getWidth(), H = (float) b.getHeight();
    const bool t = b.showsToggled(), over = b.isOver(), down = b.isDown();
    const float opacity = styleOpacity (s);

    const float corner = styleNumber (s, "borderCorner", 0.0f), th = styleNumber (s, "borderThickness", 0.0f);
    const float h = (down || t) ? H : juce::jmax (0.0f, H - styleNumber (s, "bottomTrimWhenOff", 0.0f));
    g.setColour (b.stateColour ("normalBackgroundColour", "overBackgroundColour", "selectedBackgroundColour").withMultipliedAlpha (opacity));
    g.fillPath (styleRoundedRectangle (s, { 0.0f, 0.0f, W, h }, corner));
    g.setColour (b.stateColour ("normalBorderColour", "overBorderColour", "selectedBorderColour").withMultipliedAlpha (opacity));
    g.strokePath (styleRoundedRectangle (s, { th / 2.0f, th / 2.0f, juce::jmax (0.0f, W - th), juce::jmax (0.0f, h - th) }, corner - th / 2.0f),
                  juce::PathStrokeType (th));

    auto font = b.fontFor (over, down, t);
    font.setUnderline (underlines (s, b));
    const int m = juce::jmin (b.getWidth(), b.getHeight());
    const int forced = juce::jmin (m / 4 + 2, roundedInt (font.getHeight() * 0.6f));
    const auto iconArea = b.getIconArea();
    const float margin = b.iconMargin != 0.0f ? b.iconMargin : styleNumber (s, "iconMargin", 0.0f);
    const bool iconLeft = styleText (s, "iconSide") == "left" || ! styleHas (s, "iconSide");
    const int iconSpace = (iconLeft && b.hasIcon) ? (int) (iconArea.getHeight() - 2.0f * margin) : 0;
    const int indentation = styleInt (s, "textIndentation", 0);
    const int left = iconSpace + indentation + forced;
    const int right = forced + (styleJustification (s) == juce::Justification::centred ? indentation : 0);
    const int width = b.getWidth() - left - right;
    if (width > 0)
    {
        // The vertical inset is 30 percent of the height, at most 4: a height of 10 gives 3 and a
        // height of 24 gives 4.
        const int y = juce::jmin (4, roundedInt (H * 0.3f));
        g.setFont (font);
        g.setColour (b.stateColour ("normalTextColour", "overTextColour", "selectedTextColour").withMultipliedAlpha (opacity));
        g.drawFittedText (b.getButtonText(), left, y, width, b.getHeight() - 2 * y, styleJustification (s), styleInt (s, "maxTextRows", 2),
                          b.getTextHorizontalScale());
    }

    if (b.currentIcon() == nullptr)
        return;
    if (b.icon != nullptr && b.setIconColourToFont)
    {
        const auto c = b.stateColour ("normalTextColour", "overTextColour", "selectedTextColour");
        b.icon->replaceColour (b.lastIconColour, c);
        b.lastIconColour = c;
        b.iconRecoloured = false; // no longer the plain recoloured copy
    }
    drawDrawableWithin (g, b.currentIcon(), iconArea, juce::RectanglePlacement (164), 1.0f, 0.0f);
}

NodeComponent::SetupPropertyMap TextIconButton::getSetupPropertyMap()
{
    auto map = BaseButton<juce::TextButton>::getSetupPropertyMap();
    // Calls JUCE's setter directly, as this class keeps no clipped-text tooltip.
    map[setupKeys::text] = [this] (const juce::var& v) { juce::Button::setButtonText (v.toString()); };
    map[setupKeys::icon] = [this] (const juce::var& v) { setIcon (v.toString()); };
    map[setupKeys::iconMargin] = [this] (const juce::var& v) {
        // Parsed from the text form, so a value that is not a number becomes 0 and leaves the
        // margin to the style.
        iconMargin = static_cast<float> (v.toString().getDoubleValue());
        repaint();
    };
    map[setupKeys::setIconColourToFont] = [this] (const juce::var& v) { setIconColourToFont = static_cast<bool> (v); };
    return map;
}

void TextIconButton::styleApplied (bool)
{
    // A new style can name other icons and another original colour. Resetting the colour, the flag
    // and the name makes the next currentIcon load and recolour afresh rather than reuse a copy
    // made for the old style.
    lastIconColour = styleColour (getComponentStyle(), "originalIconColour");
    iconRecoloured = false;
    styleIconName = {};
}

std::shared_ptr<StylePainter> TextIconButton::createDefaultStylePainter()
{
    return makeExactPainter<TextIconButton> ([] (juce::Graphics& g, TextIconButton& b) { paintLook (g, b); });
}
} // namespace velmo::layout
