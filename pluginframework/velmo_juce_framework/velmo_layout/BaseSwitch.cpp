/*
 * Implements an on/off switch that reports clicks but leaves its state to others. A press runs
 * onMousePress and then an action, a release runs an action and then tells the listeners, and
 * setState, called from outside, stores the result and repaints. paintSwitch draws from that
 * state, the style and the assignment fields, with thumbDisc placing the thumb. Assign mode
 * replaces the whole drawing and stops both the press handling and the listener calls.
 */
#include "velmo_layout/BaseSwitch.h"

#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier mouseCursor ("mouseCursor");
} // namespace setupKeys
} // namespace

template <typename ComponentBase>
NodeComponent::SetupPropertyMap BaseSwitch<ComponentBase>::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    map[setupKeys::mouseCursor] = [this] (const juce::var& v) {
        this->setMouseCursor (juce::MouseCursor (static_cast<juce::MouseCursor::StandardCursorType> (mouseCursorFromString (v.toString()))));
    };
    return map;
}

template class BaseSwitch<juce::Component>;

Switch::Switch (const Factory::BuilderCallbackArgs& args) : BaseSwitch<juce::Component> (args)
{
    // The thumb's outline has its own thickness under the pointer; without these repaints it would
    // not change on entering or leaving.
    setRepaintsOnMouseActivity (true);
    setLayoutComponentId (*this, "Switch");
}

Switch::~Switch()
{
    listeners.clear();
}
} // namespace velmo::layout

#include "velmo_layout/Action.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/WidgetFrame.h"

namespace velmo::layout
{
using Event = Action::EventType;

void Switch::setState (bool newState)
{
    // Setting the present state again costs no repaint, so callers need not compare first.
    if (state == newState)
        return;
    state = newState;
    repaint();
}

void Switch::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || assignModeEnabled)
        return;
    // Runs ahead of the action and for popup clicks as well.
    if (onMousePress)
        onMousePress();
    if (isPopupClick (e.mods))
    {
        triggerAction (Event::mousePopupMenu);
        return;
    }
    // The value sent is the state before the click takes effect, unless onMousePress has just
    // changed it.
    triggerActionWithValue (Event::mouseDown, state);
}

void Switch::mouseUp (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // This action also runs in assign mode and after a popup click; only the listeners are left
    // out then. It comes first, so listeners see any state it has set.
    triggerActionWithValue (Event::mouseUp, state);
    if (assignModeEnabled || isPopupClick (e.mods))
        return;
    // A listener may remove itself or others while it is told.
    const auto told = listeners.getListeners();
    // The loop walks a copy, and the check skips whoever was removed meanwhile. A listener added
    // during the calls is first told at the next click.
    for (auto* listener : told)
        if (listeners.contains (listener))
            listener->switchClicked (this);
}

void Switch::propertiesLoaded()
{
    if (getWantsKeyboardFocus())
        setMouseClickGrabsKeyboardFocus (true);
}

void Switch::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> Switch::createDefaultStylePainter()
{
    return makeExactPainter<Switch> ([] (juce::Graphics& g, Switch& sw) { paintSwitch (g, sw); });
}

// Takes a square at one end, right or top when on and left or bottom when off, and shrinks it by a
// sixth on each side. A horizontal switch of 60 by 24 that is on has its square at x 36, an inset
// of 4 and so a disc of 16 at (40, 4); off, the disc is at (4, 4).
juce::Rectangle<float> Switch::thumbDisc (float w, float h, bool horizontal, bool on)
{
    const float s = juce::jmin (w, h);
    juce::Rectangle<float> thumb;
    if (horizontal)
        thumb = on ? juce::Rectangle<float> (w - s, 0.0f, s, h) : juce::Rectangle<float> (0.0f, 0.0f, s, h);
    else
        thumb = on ? juce::Rectangle<float> (0.0f, 0.0f, w, s) : juce::Rectangle<float> (0.0f, h - s, w, s);
    const float inset = s / 6.0f;
    const float d = juce::jmax (0.0f, s - 2.0f * inset);
    return { thumb.getX() + inset, thumb.getY() + inset, d, d };
}

void Switch::paintSwitch (juce::Graphics& g, Switch& sw)
{
    const auto* s = sw.getComponentStyle();
    const float w = static_cast<float> (sw.getWidth()), h = static_cast<float> (sw.getHeight());

    if (sw.assignModeEnabled)
    {
        g.setColour (styleColour (s, "normalTrackColour"));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, w / 2.0f);
        g.setColour (styleColour (s, "textColour"));
        // Both texts get a box of the switch's full size, moved up or down by a seventh of the
        // height: at height 70, the letter sits 10 above the middle and the number 10 below.
        g.drawText ("X", juce::Rectangle<float> (0.0f, -h / 7.0f, w, h), juce::Justification (36), true);
        // Any expression number other than 1 counts as the second one, here and for the markers.
        g.drawText (sw.expressionNumber == 1 ? "1" : "2", juce::Rectangle<float> (0.0f, h / 7.0f, w, h), juce::Justification (36), true);
        if (sw.expAssignmentSelected && getBoolProperty (s, "drawMarkers", false))
        {
            // The markers mirror each other: with a height of 60 and a position of 10, their
            // centres lie at 10 and 50. The upper one stands for expression 1.
            const float size = styleNumber (s, "markerSize", 0.0f), y = styleNumber (s, "markerPositionY", 0.0f);
            const auto assigned = styleColour (s, "xAssignedMarkerColour"), unassigned = styleColour (s, "xUnassignedMarkerColour");
            const bool first = sw.expressionNumber == 1;
            g.setColour (first ? assigned : unassigned);
            g.fillEllipse (juce::Rectangle<float> (size, size).withCentre ({ w / 2.0f, y }));
            g.setColour (first ? unassigned : assigned);
            g.fillEllipse (juce::Rectangle<float> (size, size).withCentre ({ w / 2.0f, h - y }));
        }
        return;
    }

    const bool horizontal = getBoolProperty (s, "horizontal", false);
    const float corner = horizontal ? h / 2.0f : w / 2.0f;
    juce::Colour thumbColour;
    // Only a switch that is on takes the disabled colours; the off drawing does not depend on
    // enablement.
    if (sw.state)
    {
        g.setColour (styleColour (s, sw.isEnabled() ? "normalTrackColour" : "disabledTrackColour"));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);
        if (sw.isEnabled())
            thumbColour = styleColour (s, getBoolProperty (s, "differentThumbStates", false) ? "selectedThumbColour" : "normalThumbColour");
        else
            thumbColour = styleColour (s, "disabledThumbColour");
    }
    else
    {
        g.setColour (styleColour (s, "normalTrackColour"));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);
        g.setColour (styleColour (s, "selectedTrackColour").withMultipliedAlpha (0.4f));
        g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), corner, 2.0f);
        thumbColour = styleColour (s, "normalThumbColour");
    }

    const auto disc = thumbDisc (w, h, horizontal, sw.state);
    g.setColour (thumbColour);
    if (getBoolProperty (s, "fillThumb", false))
        g.fillEllipse (disc);
    else
        g.drawEllipse (disc, styleNumber (s, sw.isMouseOver (false) ? "thumbThicknessHover" : "thumbThickness", 0.0f));
}
} // namespace velmo::layout
