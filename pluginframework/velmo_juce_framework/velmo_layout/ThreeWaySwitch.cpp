/*
 * Implements two three-position switches as JUCE sliders limited to the values 0, 1 and 2, one
 * drawn as track and thumb, the other from three pictures. A value change is reported as a node
 * action if the switch is enabled. The default painter works together with a shared look and feel,
 * whose drawLinearSlider reads the state and style of the switch directly. That look and feel is
 * installed when the default painter is created and dropped when another painter takes over or the
 * switch is destroyed. Orientation comes from the style, so it is applied again with each style
 * change.
 */
#include "velmo_layout/ThreeWaySwitch.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/PopupClick.h"
#include "velmo_layout/SliderGeometry.h"
#include "velmo_layout/Sliders.h"

namespace velmo::layout
{
using Event = Action::EventType;

namespace
{
// The interval of 1 snaps to whole positions and the skew of 1 keeps travel linear. A drag to 30 %
// of the way is 0.6 and snaps to 1, while 20 % is 0.4 and snaps to 0.
void makeThreeWay (juce::Slider& slider)
{
    slider.setNormalisableRange (juce::NormalisableRange<double> (0.0, 2.0, 1.0, 1.0));
}
} // namespace

ThreeWaySwitch::ThreeWaySwitch (const Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Slider> (args, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    setLayoutComponentId (*this, "ThreeWaySwitch");
    makeThreeWay (*this);
    // The flags are read at the time of the change. In assign mode the slider value may still
    // move, but no action reports it.
    onValueChange = [this] {
        if (isEnabled() && ! assignModeEnabled)
            triggerActionWithValue (Event::valueChange, getValue());
    };
}

ThreeWaySwitch::~ThreeWaySwitch()
{
    // Done in the destructor body because the slider base still exists here and can let go of its
    // look and feel.
    ownedLookAndFeel.drop();
}

void ThreeWaySwitch::mouseDown (const juce::MouseEvent& e)
{
    // The slider handles the press first, even for a popup click, unlike the image switch, which
    // keeps such a press from the slider.
    juce::Slider::mouseDown (e);
    if (isEnabled() && isPopupClick (e.mods))
        triggerAction (Event::mousePopupMenu);
}

void ThreeWaySwitch::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    if (isEnabled())
        triggerAction (Event::mouseUp);
}

void ThreeWaySwitch::propertiesLoaded()
{
    if (getWantsKeyboardFocus())
        setMouseClickGrabsKeyboardFocus (true);
}

void ThreeWaySwitch::applyOrientation()
{
    setSliderStyle (getBoolProperty (getComponentStyle(), "horizontal", false) ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
}

// Sets the orientation and installs the look and feel before handing out the painter, so the first
// paint already has both.
std::shared_ptr<StylePainter> ThreeWaySwitch::createDefaultStylePainter()
{
    applyOrientation();
    ownedLookAndFeel.install (*this, sharedLookAndFeel<SwitchLookAndFeel>());
    return sliderPainter();
}

void ThreeWaySwitch::styleApplied (bool usesDefaultPainter)
{
    // With a painter of another kind the installed look and feel is no longer needed; with the
    // default one it must stay, as it does the drawing.
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    applyOrientation();
    repaint();
}

void ThreeWaySwitch::setAssignModeEnabled (bool enabled)
{
    // Has two effects: value changes are no longer reported, and the switch is drawn as an
    // assignment field in place of track and thumb.
    assignModeEnabled = enabled;
    repaint();
}

void ThreeWaySwitch::setAssignedExpression (int expression)
{
    // The drawing tells just 1 from the rest; any other number is shown as "2".
    expressionNumber = expression;
    repaint();
}

void ThreeWaySwitch::setExpressionMarkersVisible (bool visible)
{
    // The markers also need assign mode and a true "drawMarkers" in the style before they appear.
    expAssignmentSelected = visible;
    repaint();
}

// Ignores the slider positions JUCE passes in and works out the geometry from the component's
// bounds and value.
void ThreeWaySwitch::SwitchLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                          juce::Slider::SliderStyle, juce::Slider& component)
{
    // Demands the exact class, so even a subclass would draw nothing. The unchecked cast below
    // relies on this test.
    if (typeid (component) != typeid (ThreeWaySwitch))
        return;
    auto& sw = static_cast<ThreeWaySwitch&> (component);
    const auto* s = sw.getComponentStyle();
    const auto bounds = sw.getLocalBounds().toFloat();
    const float bx = bounds.getX(), by = bounds.getY(), bw = bounds.getWidth(), bh = bounds.getHeight();

    if (sw.assignModeEnabled)
    {
        g.setColour (styleColour (s, "normalTrackColour"));
        g.fillRoundedRectangle (bounds, bw / 2.0f);
        g.setColour (styleColour (s, "normalTextColour"));
        // The two texts are moved an eighth of the height up and down from the centre: at a height
        // of 80 they are centred at 30 and 50.
        g.drawText ("X", bounds.translated (0.0f, -bh / 8.0f), juce::Justification::centred, true);
        g.drawText (sw.expressionNumber == 1 ? "1" : "2", bounds.translated (0.0f, bh / 8.0f), juce::Justification::centred, true);
        if (sw.expAssignmentSelected && getBoolProperty (s, "drawMarkers", false))
        {
            const float m = styleNumber (s, "markerSize", 0.0f), y0 = styleNumber (s, "markerPositionY", 0.0f), cx = bx + bw / 2.0f;
            const auto assigned = styleColour (s, "xAssignedMarkerColour"), unassigned = styleColour (s, "xUnassignedMarkerColour");
            const bool first = sw.expressionNumber == 1;
            g.setColour (first ? assigned : unassigned);
            // The two markers mirror each other about the middle: with height 80 and
            // "markerPositionY" 8 their centres lie at 8 and 72. The upper one stands for
            // expression 1 and takes the assigned colour when that is chosen.
            g.fillEllipse (juce::Rectangle<float> (m, m).withCentre ({ cx, y0 }));
            g.setColour (first ? unassigned : assigned);
            g.fillEllipse (juce::Rectangle<float> (m, m).withCentre ({ cx, bh - y0 }));
        }
        return;
    }

    const bool horizontal = sw.getSliderStyle() == juce::Slider::LinearHorizontal;
    g.setColour (styleColour (s, "normalTrackColour"));
    // Half the shorter side as corner radius gives the track fully round ends in either
    // orientation.
    g.fillRoundedRectangle (bounds, horizontal ? bh / 2.0f : bw / 2.0f);
    const auto thumb = SliderGeometry::threeWayThumb (sw.getValue(), bw, bh, horizontal).translated (bx, by);
    g.setColour (styleColour (s, "normalThumbColour"));
    if (getBoolProperty (s, "fillThumb", false))
    {
        g.fillEllipse (thumb);
        return;
    }
    const float D = horizontal ? bh : bw;
    // The ring is inset by a sixth of the track's breadth on both sides. With a breadth of 30 and
    // a 30 pixel thumb, it starts 5 pixels in and measures 20; the lower limit of 0 keeps a small
    // thumb from giving a negative size.
    const float side = juce::jmax (0.0f, juce::jmin (thumb.getWidth(), thumb.getHeight()) - D / 3.0f);
    g.drawEllipse (juce::Rectangle<float> (thumb.getX() + D / 6.0f, thumb.getY() + D / 6.0f, side, side), styleNumber (s, "thumbThickness", 0.0f));
}

//==============================================================================
ThreeWayImageSwitch::ThreeWayImageSwitch (const Factory::BuilderCallbackArgs& args)
    : BaseSlider<juce::Slider> (args, juce::Slider::LinearVertical, juce::Slider::NoTextBox)
{
    setLayoutComponentId (*this, "ThreeWayImageSwitch");
    makeThreeWay (*this);
    onValueChange = [this] {
        if (isEnabled())
            triggerActionWithValue (Event::valueChange, getValue());
    };
}

ThreeWayImageSwitch::~ThreeWayImageSwitch()
{
    ownedLookAndFeel.drop();
}

void ThreeWayImageSwitch::mouseDown (const juce::MouseEvent& e)
{
    // A disabled switch or a popup click never passes the press to the slider, so neither can move
    // the value.
    if (! isEnabled())
        return;
    if (isPopupClick (e.mods))
    {
        triggerAction (Event::mousePopupMenu);
        return;
    }
    juce::Slider::mouseDown (e);
}

void ThreeWayImageSwitch::mouseUp (const juce::MouseEvent& e)
{
    // The slider gets the release in all cases, even if its press was held back in mouseDown.
    juce::Slider::mouseUp (e);
    if (isEnabled())
        triggerAction (Event::mouseUp);
}

void ThreeWayImageSwitch::applyOrientation()
{
    setSliderStyle (getBoolProperty (getComponentStyle(), "horizontal", false) ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
}

std::shared_ptr<StylePainter> ThreeWayImageSwitch::createDefaultStylePainter()
{
    applyOrientation();
    ownedLookAndFeel.install (*this, sharedLookAndFeel<SwitchLookAndFeel>());
    return sliderPainter();
}

void ThreeWayImageSwitch::styleApplied (bool usesDefaultPainter)
{
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    applyOrientation();
    repaint();
}

int ThreeWayImageSwitch::imageIndex (double v)
{
    if (v >= 0.0 && v < 1.0)
        return 0;
    if (v >= 1.0 && v < 2.0)
        return 1;
    // Catches 2 and whatever lies outside the range, so a negative number also selects the last
    // picture. Values between positions round down: 0.5 gives 0 and 1.5 gives 1.
    return 2;
}

void ThreeWayImageSwitch::SwitchLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                                               juce::Slider::SliderStyle, juce::Slider& component)
{
    if (typeid (component) != typeid (ThreeWayImageSwitch))
        return;
    auto& sw = static_cast<ThreeWayImageSwitch&> (component);
    const auto* s = sw.getComponentStyle();
    // Inversion swaps the end pictures, 0 with 2, and leaves 1 in place. The value sent with the
    // action is not mirrored.
    const double v = sw.isInverted() ? 2.0 - sw.getValue() : sw.getValue();
    static const char* const names[] = { "offImage", "midImage", "onImage" };
    const auto name = styleText (s, names[imageIndex (v)]);
    if (name.isEmpty())
    {
        VELMO_LOG_ERROR ("Empty file name");
        return;
    }
    const auto picture = getImage (name);
    // A name that yields no picture leaves the switch blank without a log entry, unlike an empty
    // name.
    if (! picture.isValid())
        return;
    const int w = sw.getWidth(), h = sw.getHeight();
    if (sw.isEnabled())
    {
        // Images are drawn with the current opacity, so it is set to full first.
        g.setOpacity (1.0f);
        g.drawImage (picture, 0, 0, w, h, 0, 0, picture.getWidth(), picture.getHeight());
        return;
    }
    g.setColour (styleColour (s, "disabledColour"));
    // The final true uses the picture as a mask filled with the disabled colour, which tints its
    // shape and leaves transparent areas untouched.
    g.drawImage (picture, 0, 0, w, h, 0, 0, picture.getWidth(), picture.getHeight(), true);
    // Set after the tint, which needs the colour's own alpha. The picture then goes on top at 0.4
    // by default, letting the tint show through.
    g.setOpacity (styleNumber (s, "disabledOpacity", 0.4f));
    g.drawImage (picture, 0, 0, w, h, 0, 0, picture.getWidth(), picture.getHeight());
}
} // namespace velmo::layout
