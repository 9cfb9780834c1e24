/*
 * Draws a styled text label, optionally clickable and rotated, and a variant that fits its bounds
 * to its wrapped text. Setup values go through the property map into fields, and propertiesLoaded
 * then turns clickability into mouse and focus settings. Font, colours, border and justification
 * are read from the component style at the time of use, so the flags set on the label just need a
 * repaint to show. Measuring and painting both use getFont(), which keeps the preferred size in
 * step with what is drawn. A press leads to click(), directly or through the long-press callbacks,
 * and ends in a node action.
 */
#include "velmo_layout/TextLabel.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Tree.h"
#include "velmo_layout/WidgetFrame.h"
#include "velmo_mvc/mvc/properties/PropertyTypeString.h"

namespace velmo::layout
{
using Event = Action::EventType;

const velmo::mvc::ViewModel::Data& TextLabelViewModel::getData()
{
    return velmo::mvc::DefaultViewModel::sharedData (&fillData);
}

void TextLabelViewModel::fillData (velmo::mvc::ViewModel::Data& data)
{
    // The setter sees a plain juce::Label and JUCE's setText is not virtual, so an auto-fitting
    // label is not fitted here; it catches up in its next resized(), which finds the text changed.
    // The layout update follows the text because the preferred size depends on it.
    data.addProperty<juce::Label> (
        "text", velmo::mvc::PropertyTypeString::createDefinition ({}),
        [] (juce::Label& label, NodeComponent& node, const juce::var& v) {
            label.setText (v.toString(), juce::dontSendNotification);
            if (auto* tree = node.getTree())
                tree->updateLayout();
        },
        [] (juce::Label& label, NodeComponent&) -> juce::var { return label.getText(); });
}

TextLabel::TextLabel (const Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Label> (args)
{
    setInterceptsMouseClicks (false, false);
    setEditable (false, false, false);
    setLayoutComponentId (*this, "TextLabel");
}

TextLabel::~TextLabel() = default;

void TextLabel::setText (const juce::String& text, juce::NotificationType notification)
{
    // The qualified call is needed: an unqualified setText would call this virtual method again
    // without end.
    juce::Label::setText (text, notification);
}

// Hides the JUCE getter of the same name, so callers holding a juce::Label reference get JUCE's
// own font instead. With no style yet, the default font at height 11 is returned.
juce::Font TextLabel::getFont() const
{
    auto& fonts = *velmo::font::FontResources::getInstance();
    const auto* s = getComponentStyle();
    if (s == nullptr)
        return fonts.getFont ({}).withHeight (11.0f);

    auto font = fonts.getFont (styleText (s, "fontName"));
    font.setExtraKerningFactor (styleNumber (s, "fontExtraKerningFactor", 0.0f));
    font.setHeight (styleNumber (s, "fontHeight", 11.0f));
    // The label's own flags count only when the style sets "fixedStyle" to false. By default
    // setting "bold" stores the flag and repaints, but the font stays as the style names it.
    if (! getBoolProperty (s, "fixedStyle", true))
    {
        font.setUnderline (underlined);
        font.setBold (bold);
        font.setItalic (italic);
    }
    return font;
}

float TextLabel::getTextWidth() const
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (getFont(), getText(), 0.0f, 0.0f);
    // The range 0, -1 takes in all glyphs, and true counts white space, so trailing blanks widen
    // the result.
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

void TextLabel::setUnderline (bool shouldUnderline)
{
    underlined = shouldUnderline;
    repaint();
}

bool TextLabel::setStyleFlag (const juce::String& flagName, bool value)
{
    bool* flag = flagName == "bold"        ? &bold
                 : flagName == "italic"    ? &italic
                 : flagName == "underline" ? &underlined
                 : flagName == "highlight" ? &highlight
                                           : nullptr;
    // An unknown name leaves before the write and the repaint; the comparison is case-sensitive,
    // so "Bold" is refused.
    if (flag == nullptr)
        return false;
    *flag = value;
    repaint();
    return true;
}

void TextLabel::createViewModel()
{
    createViewModelFrom (TextLabelViewModel::getData());
}

// The callbacks hold a bare this pointer, so the map must not be used after the label is gone.
// They only store values; clickability takes effect in propertiesLoaded() and rotation at the next
// paint.
NodeComponent::SetupPropertyMap TextLabel::getSetupPropertyMap()
{
    static const juce::Identifier clickableName ("clickable"), textName ("text"), rotationName ("rotation");
    NodeComponent::SetupPropertyMap map;
    map[clickableName] = [this] (const juce::var& v) { clickable = static_cast<bool> (v); };
    // Bypasses the virtual setText, so an auto-fitting label does not change its bounds while its
    // properties are being loaded.
    map[textName] = [this] (const juce::var& v) { juce::Label::setText (v.toString(), juce::dontSendNotification); };
    map[rotationName] = [this] (const juce::var& v) { rotation = static_cast<int> (v); };
    return map;
}

void TextLabel::propertiesLoaded()
{
    // Unless clickable, the label and its children ignore the mouse, and clicks reach whatever
    // lies beneath.
    setInterceptsMouseClicks (clickable, clickable);
    if (clickable)
    {
        setWantsKeyboardFocus (true);
        setMouseClickGrabsKeyboardFocus (true);
    }
}

// Measures the text as one unwrapped line plus the border. Both sides are rounded up so that no
// fraction is cut off: a text 40.2 wide asks for 41 pixels.
std::int64_t TextLabel::getPreferredSize()
{
    const auto border = getBorderSize();
    const int width = border.getLeftAndRight() + static_cast<int> (std::ceil (getTextWidth()));
    const int height = border.getTopAndBottom() + static_cast<int> (std::ceil (getFont().getHeight()));
    return packPreferredSize (width, height);
}

std::shared_ptr<StylePainter> TextLabel::createDefaultStylePainter()
{
    // Every label class draws alike; the cast keeps other components out.
    return std::make_shared<StylePainter> ([] (juce::Graphics& g, juce::Component& c) {
        if (auto* label = dynamic_cast<TextLabel*> (&c))
            paintLabel (g, *label);
    });
}

void TextLabel::styleApplied (bool)
{
    setJustificationType (styleJustification (getComponentStyle()));
    // Removes JUCE's default inset, so the text area and the preferred size match the bare text.
    setBorderSize (juce::BorderSize<int> (0));
    repaint();
}

void TextLabel::paintLabel (juce::Graphics& g, TextLabel& label)
{
    const auto* s = label.getComponentStyle();
    const float w = static_cast<float> (label.getWidth()), h = static_cast<float> (label.getHeight());
    const float corner = styleNumber (s, "borderCorner", 0.0f);
    const float thickness = styleNumber (s, "borderThickness", 2.0f);
    const float opacity = label.isEnabled() ? 1.0f : styleNumber (s, "disabledOpacity", 0.5f);

    g.setColour (styleColour (s, "normalBackgroundColour").withMultipliedAlpha (opacity));
    const auto border = styleColour (s, "normalBorderColour").withMultipliedAlpha (opacity);
    if (corner > 0.0f)
    {
        g.fillPath (styleRoundedRectangle (s, { 0.0f, 0.0f, w, h }, corner));
        // A stroke is centred on its path, so the path is inset by half the thickness. With
        // thickness 2 and corner 6 it runs 1 pixel inside with radius 5, and the stroke's outer
        // edge meets the filled shape.
        const auto line = styleRoundedRectangle (s, { thickness / 2.0f, thickness / 2.0f, w - thickness, h - thickness },
                                                 corner - thickness / 2.0f);
        g.setColour (border);
        g.strokePath (line, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    else
    {
        g.fillRect (0.0f, 0.0f, w, h);
        g.setColour (border);
        g.drawRect (juce::Rectangle<float> (thickness / 2.0f, thickness / 2.0f, w - thickness, h - thickness), thickness);
    }

    // While an inline editor is open it shows the text itself, so drawing it here too would double
    // it.
    if (! label.isBeingEdited())
    {
        const auto font = label.getFont();
        g.setFont (font);
        const auto b = label.getBorderSize();
        const int available = label.getHeight() - b.getTop() - b.getBottom();
        g.setColour (styleColour (s, label.highlight ? "selectedTextColour" : "normalTextColour").withMultipliedAlpha (opacity));
        // Allows as many whole lines as fit the height: 30 pixels with an 11 pixel font give 2.7,
        // so 2 lines. Anything lower than two lines still gets one, into which the text is
        // squeezed.
        int lines = static_cast<int> (static_cast<float> (available) / font.getHeight());
        if (lines < 2)
            lines = 1;
        g.drawFittedText (label.getText(), b.getLeft(), b.getTop(), label.getWidth() - b.getLeftAndRight(), available,
                          label.getJustificationType(), lines, label.getTextHorizontalScale());
    }
    label.applyRotation();
}

void TextLabel::applyRotation()
{
    // Zero leaves the component's transform as it is and does not reset it.
    if (rotation == 0)
        return;
    const auto bounds = getBounds();
    // The pivot is the middle of the left edge in parent coordinates, where component transforms
    // apply. Bounds of 10, 20, 100, 31 give the point 10, 35, as the halving is done in integers.
    const auto pivot = juce::Point<float> (static_cast<float> (bounds.getX()), static_cast<float> (bounds.getY() + bounds.getHeight() / 2));
    // The sign is reversed because JUCE turns clockwise for positive angles; a rotation of 90
    // therefore makes the text read upwards.
    const auto turn = juce::AffineTransform::rotation (-static_cast<float> (rotation) * juce::MathConstants<float>::pi / 180.0f,
                                                       pivot.x, pivot.y);
    // This runs during painting and a new transform causes a repaint, so an unchanged one is not
    // set again.
    if (getTransform() != turn)
        setTransform (turn);
}

void TextLabel::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    if (isLongPressEnabled())
    {
        // The modifiers are copied because the callback may run after the event reference has
        // ended.
        const auto mods = e.mods;
        startLongPress ([this] { triggerAction (Event::mouseLongPress); }, [this, mods] { click (mods); });
        return;
    }
    click (e.mods);
}

// A popup click reports the popup action alone. Otherwise the value sent is the view model's
// "text", not the label's displayed text; if it is missing or empty, the action goes out without a
// value.
void TextLabel::click (const juce::ModifierKeys& mods)
{
    if (isPopupClick (mods))
    {
        triggerAction (Event::mousePopupMenu);
        return;
    }
    juce::String text;
    if (auto value = getViewModelProperty ("text"))
        text = value->toString();
    if (text.isNotEmpty())
        triggerActionWithValue (Event::mouseDown, text);
    else
        triggerAction (Event::mouseDown);
}

void TextLabel::mouseUp (const juce::MouseEvent&)
{
    // The release that ends a triggered long press is swallowed, and clearing the flag readies the
    // label for the next press.
    if (isLongPressTriggered())
    {
        setLongPressTriggered (false);
        return;
    }
    // Comes before the enabled check, so the pending press is also cancelled when the label was
    // disabled while held.
    cancelLongPress();
    if (isEnabled())
        triggerAction (Event::mouseUp);
}

// It keeps the label's "LayoutComponentId": the focus code treats both alike.
AutoTextLabel::AutoTextLabel (const Factory::BuilderCallbackArgs& args) : TextLabel (args) {}

AutoTextLabel::~AutoTextLabel() = default;

void AutoTextLabel::setText (const juce::String& text, juce::NotificationType notification)
{
    juce::Label::setText (text, notification);
    fitBounds();
}

void AutoTextLabel::resized()
{
    TextLabel::resized();
    // A resize with unchanged text keeps the bounds it was given; only new text causes a fit.
    if (getText() != fittedText)
        fitBounds();
    repaint();
}

void AutoTextLabel::fitBounds()
{
    // Must be stored before setBounds below, which can call resized() again; the matching text
    // then stops the recursion.
    fittedText = getText();
    juce::AttributedString attributed;
    attributed.append (fittedText, getFont());
    attributed.setJustification (getJustificationType());
    attributed.setWordWrap (juce::AttributedString::byWord);
    juce::TextLayout layout;
    // Wraps at the current width less 8, so a label 108 wide breaks lines at 100. The label needs
    // its width before it is fitted.
    layout.createLayout (attributed, static_cast<float> (getWidth() - 8));
    // The position stays, while the size becomes that of the laid-out text: a layout 37.6 high
    // gives 37 + 4 = 41 pixels.
    setBounds (getX(), getY(), static_cast<int> (layout.getWidth()), static_cast<int> (layout.getHeight()) + 4);
}
} // namespace velmo::layout
