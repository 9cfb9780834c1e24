/*
 * Gives views their mouse, key and focus actions and their default background drawing. Input
 * methods turn JUCE events into node actions, mostly only while enabled, and presses may wait for
 * the long-press decision first. For drawing, one shared painter picks the normal or disabled
 * colours from the style and calls drawWithColours, which chooses the shape and lets setupFill
 * choose between solid colour and gradient. VoiceSliderContainer takes the mouse away from its
 * children and hands wheel turns to the voice slider under the pointer.
 */
#include "velmo_layout/BaseView.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/Style.h"

namespace velmo::layout
{
// Reads a flag written as text. Only the exact, case-sensitive words "true" and "false" or the
// digits 1 and 0 count; anything else, such as "yes", gives the default, as does a null style.
bool getBoolProperty (const ComponentStyle* style, juce::StringRef name, bool defaultValue)
{
    if (style == nullptr)
        return defaultValue;
    const auto text = style->getStringProperty (name, defaultValue ? "true" : "false");
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return defaultValue;
}

// Fills with whatever colour or gradient the caller has already set on the graphics context, so
// that must happen first. After a border is drawn, the context is left with the border colour.
void paintCornerRoundedBox (juce::Graphics& g, const ComponentStyle* style, float width, float height, float corner,
                            float thickness, juce::Rectangle<float> inner, juce::Colour border)
{
    const bool tl = getBoolProperty (style, "roundTopLeft", true), tr = getBoolProperty (style, "roundTopRight", true);
    const bool bl = getBoolProperty (style, "roundBottomLeft", true), br = getBoolProperty (style, "roundBottomRight", true);
    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, width, height, corner, corner, tl, tr, bl, br);
    g.fillPath (outline);
    if (thickness > 0.0f)
    {
        juce::Path line;
        // The line runs half its thickness inside the box edge, so its corner is smaller by as
        // much: a corner of 8 with a thickness of 2 gives 7.
        const float inset = corner - thickness / 2.0f;
        line.addRoundedRectangle (inner.getX(), inner.getY(), inner.getWidth(), inner.getHeight(), inset, inset, tl, tr, bl, br);
        g.setColour (border);
        g.strokePath (line, juce::PathStrokeType (thickness));
    }
}

namespace
{
// A null style, a missing key and text that is no number all give 0, which callers treat as no
// corner or no border.
float numberOf (const ComponentStyle* style, juce::StringRef name)
{
    return style != nullptr ? static_cast<float> (style->getStringProperty (name, "0").getDoubleValue()) : 0.0f;
}

juce::Colour colourOf (const ComponentStyle* style, const juce::String& name)
{
    // With no style the colours are clear and the thickness is 0, so a view draws nothing.
    return style != nullptr ? style->getColour (name) : juce::Colours::transparentBlack;
}

class BaseViewPainter : public StylePainter
{
public:
    // The two callbacks differ in their colour keys and in that the second draws only for a
    // disabled view. Components that are no BaseView are left undrawn.
    BaseViewPainter()
        : StylePainter (
              [] (juce::Graphics& g, juce::Component& component) {
                  if (auto* view = dynamic_cast<BaseView*> (&component))
                  {
                      const auto* style = view->getComponentStyle();
                      view->drawWithColours (g, colourOf (style, "normalBackgroundColour"), colourOf (style, "normalBorderColour"),
                                             colourOf (style, "normalGradientStartColour"),
                                             colourOf (style, "normalGradientEndColour"));
                  }
              },
              [] (juce::Graphics& g, juce::Component& component) {
                  if (auto* view = dynamic_cast<BaseView*> (&component); view != nullptr && ! view->isEnabled())
                  {
                      const auto* style = view->getComponentStyle();
                      view->drawWithColours (g, colourOf (style, "disabledBackgroundColour"),
                                             colourOf (style, "disabledBorderColour"),
                                             colourOf (style, "disabledGradientStartColour"),
                                             colourOf (style, "disabledGradientEndColour"));
                  }
              })
    {
    }
};
} // namespace

BaseView::BaseView (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args) {}

BaseView::~BaseView() = default;

void BaseView::mouseEnter (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseEnter);
}

void BaseView::mouseExit (const juce::MouseEvent&)
{
    if (isEnabled())
        triggerAction (Action::mouseExit);
}

// Used both for an immediate press and for one held back by the long-press wait. Enablement is
// tested when the action is due, as it may have changed since the press.
void BaseView::triggerPress (const juce::MouseEvent& e)
{
    if (isEnabled())
        triggerAction (isPopupClick (e.mods) ? Action::mousePopupMenu : Action::mouseDown);
}

void BaseView::mouseDown (const juce::MouseEvent& e)
{
    if (! isLongPressEnabled())
    {
        triggerPress (e);
        return;
    }
    // The callbacks can run after this call has returned, when the view may be gone, so they hold
    // a weak pointer instead of this.
    juce::Component::SafePointer<BaseView> self (this);
    // The event reference is valid only during this call; the copy keeps the modifiers that tell a
    // popup click from a plain one.
    const auto press = e;
    startLongPress (
        [self] {
            if (self != nullptr && self->isEnabled())
                self->triggerAction (Action::mouseLongPress);
        },
        [self, press] {
            if (self != nullptr)
                self->triggerPress (press);
        });
}

void BaseView::mouseUp (const juce::MouseEvent&)
{
    // A press that already ran its long-press action gets no "mouseUp". Clearing the mark here
    // lets the next release count again.
    if (isLongPressTriggered())
    {
        setLongPressTriggered (false);
        return;
    }
    // Ends the wait before the release is reported, so a "mouseDown" still held back comes ahead
    // of "mouseUp".
    cancelLongPress();
    if (isEnabled())
        triggerAction (Action::mouseUp);
}

void BaseView::mouseDoubleClick (const juce::MouseEvent&)
{
    cancelLongPress();
    if (isEnabled())
        triggerAction (Action::mouseDoubleClick);
}

void BaseView::enablementChanged()
{
    repaint();
}

bool BaseView::keyPressed (const juce::KeyPress& key)
{
    if (! isEnabled())
        return false;
    // The base class has the first say: a key it uses runs no "keyPress" action.
    if (TreeComponent<juce::Component>::keyPressed (key))
        return true;
    // The action receives the key code, the raw modifier flags and the typed character as text, in
    // this order.
    juce::Array<juce::var> args { key.getKeyCode(), key.getModifiers().getRawFlags(),
                                  juce::String::charToString (key.getTextCharacter()) };
    // The action's result decides whether the key counts as used; on false JUCE offers it to the
    // parent.
    return triggerActionWithValue (Action::keyPress, args);
}

void BaseView::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    if (isEnabled())
        triggerAction (Action::modifierKeysChanged);
    // Called even when disabled, because JUCE's version passes the change on to the parent.
    juce::Component::modifierKeysChanged (modifiers);
}

void BaseView::focusGained (juce::Component::FocusChangeType)
{
    // Unlike the mouse actions, both focus actions run for a disabled view too.
    triggerAction (Action::focusGained);
}

void BaseView::focusLost (juce::Component::FocusChangeType cause)
{
    triggerActionWithValue (Action::focusLost, static_cast<int> (cause));
}

void BaseView::styleApplied (bool)
{
    repaint();
}

void BaseView::setupFill (juce::Graphics& g, juce::Colour solid, juce::Colour gradientStart, juce::Colour gradientEnd)
{
    const auto* componentStyle = getComponentStyle();
    // A disabled view falls back to the solid colour unless its style asks to keep the gradient.
    if (! isEnabled() && ! getBoolProperty (componentStyle, "showGradientWhenDisabled", false))
    {
        g.setColour (solid);
        return;
    }
    // The gradient spans the view's full width or height. Any other word than these two gives the
    // solid colour.
    const auto gradient = componentStyle != nullptr ? componentStyle->getStringProperty ("gradient", "none") : juce::String ("none");
    const auto area = getLocalBounds().toFloat();
    if (gradient == "horizontal")
        g.setGradientFill (juce::ColourGradient (gradientStart, area.getX(), 0.0f, gradientEnd, area.getRight(), 0.0f, false));
    else if (gradient == "vertical")
        g.setGradientFill (juce::ColourGradient (gradientStart, 0.0f, area.getY(), gradientEnd, 0.0f, area.getBottom(), false));
    else
        g.setColour (solid);
}

void BaseView::drawWithColours (juce::Graphics& g, juce::Colour background, juce::Colour border, juce::Colour gradientStart,
                                juce::Colour gradientEnd)
{
    const auto* componentStyle = getComponentStyle();
    const auto area = getLocalBounds().toFloat();
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float r = numberOf (componentStyle, "borderCorner");
    const float t = numberOf (componentStyle, "borderThickness");
    const float inset = t / 2.0f;
    // A stroke is centred on its path, so the rounded and elliptic borders run half a thickness
    // inside: for 100 by 40 and a thickness of 4, the path is 96 by 36 at (2, 2) and the stroke's
    // outer side meets the view's edge. Sizes stop at zero when the border is thicker than the
    // view.
    const auto inner = juce::Rectangle<float> (x + inset, y + inset, std::max (w - t, 0.0f), std::max (h - t, 0.0f));
    // Whichever of the three colours the fill takes, a clear one leaves every pixel as it is:
    // the fill is set up (its style keys read) but not drawn.
    const bool fillShows = ! (background.isTransparent() && gradientStart.isTransparent() && gradientEnd.isTransparent());

    // The first matching shape wins, so a style with a corner is drawn rounded even when it also
    // says "elliptic".
    if (r > 0.0f || w == 1.0f || h == 1.0f)
    {
        const bool tl = getBoolProperty (componentStyle, "roundTopLeft", true);
        const bool tr = getBoolProperty (componentStyle, "roundTopRight", true);
        const bool bl = getBoolProperty (componentStyle, "roundBottomLeft", true);
        const bool br = getBoolProperty (componentStyle, "roundBottomRight", true);

        juce::Path outline;
        outline.addRoundedRectangle (x, y, w, h, r, r, tl, tr, bl, br);
        setupFill (g, background, gradientStart, gradientEnd);
        if (fillShows)
            g.fillPath (outline);
        if (t > 0.0f)
        {
            // Keeps the border's curve parallel to the outline: a corner of 10 with a thickness of
            // 4 gives 8, and one smaller than half the thickness becomes square.
            const float innerCorner = std::max (r - inset, 0.0f);
            juce::Path borderPath;
            borderPath.addRoundedRectangle (inner.getX(), inner.getY(), inner.getWidth(), inner.getHeight(), innerCorner,
                                            innerCorner, tl, tr, bl, br);
            g.setColour (border);
            g.strokePath (borderPath, juce::PathStrokeType (t));
        }
        return;
    }

    if (getBoolProperty (componentStyle, "elliptic", false))
    {
        setupFill (g, background, gradientStart, gradientEnd);
        if (fillShows)
            g.fillEllipse (x, y, w, h);
        if (t > 0.0f)
        {
            g.setColour (border);
            g.drawEllipse (inner, t);
        }
        return;
    }

    setupFill (g, background, gradientStart, gradientEnd);
    if (fillShows)
        g.fillAll();
    if (t > 0.0f)
    {
        g.setColour (border);
        g.drawRect (inner, t);
    }
}

std::shared_ptr<StylePainter> BaseView::createDefaultStylePainter()
{
    // It keeps nothing of any view and never changes: every view shares one.
    static const auto shared = std::make_shared<BaseViewPainter>();
    return shared;
}

View::View (const Factory::BuilderCallbackArgs& args) : BaseView (args) {}

View::~View() = default;

VoiceSliderContainer::VoiceSliderContainer (const Factory::BuilderCallbackArgs& args) : View (args) {}

VoiceSliderContainer::~VoiceSliderContainer() = default;

void VoiceSliderContainer::propertiesLoaded()
{
    // The container takes all clicks itself and its children get none, which is why mouseWheelMove
    // must find the slider on its own.
    setInterceptsMouseClicks (true, false);
}

void VoiceSliderContainer::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The wheel goes to the topmost voice slider whose thumb column holds the pointer.
    if (! isEnabled())
        return;
    // JUCE keeps the front-most child last, so counting down meets the topmost slider first.
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* voice = dynamic_cast<VoiceSlider*> (getChildComponent (i));
        if (voice == nullptr)
            continue;
        // The thumb area is in the slider's coordinates; adding its position moves it into the
        // container's. A slider at x 40 with an area from 5, 10 wide, covers 45 up to but not
        // including 55, so touching columns never both match. The pointer's height is not tested.
        const auto column = voice->getThumbMouseArea().getBounds() + voice->getPosition();
        if (e.position.x >= (float) column.getX() && e.position.x < (float) column.getRight())
        {
            // Naming juce::Slider calls its version directly and passes over any override in the
            // classes between. The event is first converted to the slider's coordinates.
            voice->juce::Slider::mouseWheelMove (e.getEventRelativeTo (voice), wheel);
            return;
        }
    }
}
} // namespace velmo::layout
