/*
 * Implements three rotary sliders: a knob drawn from style values, one drawn from a film strip and
 * one that turns a vector picture. Each is a juce::Slider drawn by a look and feel: styling
 * installs it, then JUCE calls its drawRotarySlider with the position as a share of the travel,
 * and that method reads the style and the knob's fields. The destructors release the look and feel
 * while the slider still exists. Exact type tests come before the casts, so a component of another
 * type is left undrawn.
 */
#include "velmo_layout/Knobs.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Action.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/DefaultViewModel.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/SliderGeometry.h"
#include "velmo_layout/Sliders.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBool.h"

#include <cmath>

namespace velmo::layout
{
namespace
{
// The setup attributes' names, made once rather than for every component built.
namespace setupKeys
{
const juce::Identifier offsetAngleDegrees ("offsetAngleDegrees");
const juce::Identifier travelAngleDegrees ("travelAngleDegrees");
} // namespace setupKeys
} // namespace

using Event = Action::EventType;

namespace
{
// Angles run clockwise from straight up, as juce::Slider and addCentredArc count them: radius 10
// and a quarter turn around (50, 50) give (60, 50).
juce::Point<float> pointAt (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::square));
}
} // namespace

//==============================================================================
Knob::Knob (const Factory::BuilderCallbackArgs& args) : BaseKnob<juce::Slider> (args)
{
    setLayoutComponentId (*this, "Knob");
    onValueChange = [this] {
        // A disabled knob can still be moved by code; that change triggers no action but cancels a
        // long press like any other.
        if (isEnabled())
            triggerActionWithValue (Event::valueChange, getValue());
        cancelLongPress();
    };
}

Knob::~Knob()
{
    ownedLookAndFeel.drop();
}

std::shared_ptr<StylePainter> Knob::createDefaultStylePainter()
{
    // Asking for the default painter also installs the drawing; styleApplied undoes this when the
    // style brings its own painter. The look and feel is shared, so it must keep no state of a
    // single knob.
    ownedLookAndFeel.install (*this, sharedLookAndFeel<KnobLookAndFeel>());
    return sliderPainter();
}

void Knob::styleApplied (bool usesDefaultPainter)
{
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    repaint();
}

void Knob::KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float position, float startAngle,
                                              float endAngle, juce::Slider& component)
{
    // typeid compares exactly, so a type derived from Knob draws nothing here either.
    if (typeid (component) != typeid (Knob))
        return;
    auto& knob = static_cast<Knob&> (component);
    const auto* s = knob.getComponentStyle();
    const float x = (float) xi, y = (float) yi, width = (float) wi, height = (float) hi;
    const auto k = SliderGeometry::knobShape (s, width, height);
    const juce::Point<float> centre (x + width / 2.0f, y + height / 2.0f);
    const float D = k.backgroundDiameter;
    // The disc is centred in the area: a diameter of 50 in 60 by 80 at the origin starts at (5,
    // 15).
    const juce::Rectangle<float> disc (x + (width - D) / 2.0f, y + (height - D) / 2.0f, D, D);
    const float trackBackgroundThickness = styleNumber (s, "trackBackgroundThickness", 0.0f);
    const float trackThickness = styleNumber (s, "trackThickness", 0.0f);

    if (getBoolProperty (s, "shadowVisible", false))
    {
        juce::Path shape;
        shape.addEllipse (disc);
        const auto colour = styleColour (s, "shadowColour").withAlpha (styleNumber (s, "shadowOpacity", 0.0f));
        juce::DropShadow (colour, styleInt (s, "shadowRadius", 0), { styleInt (s, "shadowOffsetX", 0), styleInt (s, "shadowOffsetY", 0) })
            .drawForPath (g, shape);
    }

    // Assign mode replaces the whole face and returns early, so the hover colour, the step dots
    // and the thumb below are not drawn.
    if (knob.assignModeEnabled)
    {
        g.setColour (styleColour (s, "normalBackgroundColour"));
        g.fillEllipse (disc);
        const bool first = knob.expressionNumber == 1;
        g.setColour (styleColour (s, "trackColour"));
        g.drawText (first ? "X1" : "X2", juce::Rectangle<float> (x, y, width, height), juce::Justification::centred, true);
        if (knob.expAssignmentSelected)
        {
            const float m = styleNumber (s, "markerSize", 0.0f), my = styleNumber (s, "markerPositionY", 0.0f);
            const auto assigned = styleColour (s, "xAssignedMarkerColour"), unassigned = styleColour (s, "xUnassignedMarkerColour");
            g.setColour (first ? assigned : unassigned);
            // The centres lie one marker size either side of the middle, which leaves a gap of one
            // size: with m at 6 the markers span -9 to -3 and 3 to 9. The left one takes the
            // assigned colour for X1, the right one for X2.
            g.fillEllipse (juce::Rectangle<float> (m, m).withCentre ({ centre.x - m, my }));
            g.setColour (first ? unassigned : assigned);
            g.fillEllipse (juce::Rectangle<float> (m, m).withCentre ({ centre.x + m, my }));
        }
        g.setColour (styleColour (s, "trackBackgroundColour"));
        strokeArc (g, centre, k.trackRadius, startAngle, endAngle, trackBackgroundThickness);
        if (knob.isEnabled())
        {
            // The limits are shares of the travel: with 0.25 and 0.75 a position of 0.9 is drawn
            // as 0.75. The first must not exceed the second. The slider's value stays as it is.
            const float limited = juce::jlimit (knob.drawnPositionLimits.first, knob.drawnPositionLimits.second, position);
            g.setColour (styleColour (s, "trackColour"));
            strokeArc (g, centre, k.valueRadius, startAngle, startAngle + limited * (endAngle - startAngle), trackThickness);
        }
        return;
    }

    const auto steps = SliderGeometry::knobSteps (knob.getMinimum(), knob.getMaximum(), knob.getInterval());
    g.setColour (styleColour (s, knob.isMouseOver (false) && knob.isEnabled() ? "innerBackgroundOverColour" : "innerBackgroundColour"));
    g.fillEllipse (disc);
    g.setColour (styleColour (s, "normalBackgroundColour"));
    g.drawEllipse (disc, styleNumber (s, "backgroundThickness", 0.0f));

    g.setColour (styleColour (s, "trackBackgroundColour"));
    if (steps.has_value())
    {
        const double n = *steps;
        const float dot = 2.0f * trackBackgroundThickness;
        // n steps give n + 1 dots, both ends included: 4 steps over 270 degrees stand 67.5 degrees
        // apart. With n at 0 a single dot marks the start and the division is avoided.
        for (int i = 0; (double) i <= n; ++i)
        {
            const float angle = n > 0.0 ? startAngle + (float) i * (endAngle - startAngle) / (float) n : startAngle;
            g.fillEllipse (juce::Rectangle<float> (dot, dot).withCentre (pointAt (centre, k.trackRadius, angle)));
        }
    }
    else
        strokeArc (g, centre, k.trackRadius, startAngle, endAngle, trackBackgroundThickness);

    const auto valueColour = styleColour (s, "trackColour");
    // Dimming multiplies the colour's own alpha: 0.5 with the default 0.3 gives 0.15. The thumb is
    // not dimmed.
    g.setColour (knob.isEnabled() ? valueColour : valueColour.withMultipliedAlpha (styleNumber (s, "disabledOpacity", 0.3f)));
    // The value mark and the thumb share this angle; a position of 0.5 points halfway between the
    // two end angles.
    const float valueAngle = startAngle + position * (endAngle - startAngle);
    if (steps.has_value())
        g.fillEllipse (juce::Rectangle<float> (2.0f * trackThickness, 2.0f * trackThickness).withCentre (pointAt (centre, k.valueRadius, valueAngle)));
    else
        strokeArc (g, centre, k.valueRadius, startAngle, valueAngle, trackThickness);

    g.setColour (styleColour (s, "thumbColour"));
    g.drawLine (juce::Line<float> (centre, pointAt (centre, k.thumbLength, valueAngle)), styleNumber (s, "thumbThickness", 0.0f));
}

//==============================================================================
RotaryFilmStripKnob::KnobLookAndFeel::KnobLookAndFeel (const juce::Image& strip, int numImages)
{
    const int frames = SliderGeometry::filmStripFrameCount (strip.getWidth(), strip.getHeight(), numImages);
    // The zero count is tested first because the second test divides by it. That one refuses
    // frames less than a pixel high: 3 rows for 5 frames give 0. filmStrip then keeps its default
    // state, and drawRotarySlider tests its frame count before drawing.
    if (frames == 0 || strip.getHeight() / frames == 0)
    {
        VELMO_LOG_ERROR ("Film strip of " << strip.getWidth() << " x " << strip.getHeight() << " pixels has no frames");
        return;
    }
    filmStrip = FilmStrip (strip, frames, false);
}

void RotaryFilmStripKnob::KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float position, float, float,
                                                             juce::Slider& component)
{
    if (typeid (component) != typeid (RotaryFilmStripKnob) || filmStrip.numFrames <= 0)
        return;
    auto& knob = static_cast<RotaryFilmStripKnob&> (component);
    const auto* s = knob.getComponentStyle();
    const auto frame = filmStrip.getFrame (filmStrip.getFrameIndex (getBoolProperty (s, "framesInterpolation", false), position));
    if (! frame.isValid())
        return;
    const int w = knob.getWidth(), h = knob.getHeight();
    if (knob.active && knob.isEnabled())
    {
        g.setOpacity (1.0f);
        g.drawImage (frame, 0, 0, w, h, 0, 0, frame.getWidth(), frame.getHeight());
        return;
    }
    // An inactive or disabled knob is drawn in two layers: the frame's shape filled with
    // disabledColour through its alpha channel, then the frame over it at reduced opacity. In the
    // other order the fill would cover the frame.
    g.setColour (styleColour (s, "disabledColour"));
    g.drawImage (frame, 0, 0, w, h, 0, 0, frame.getWidth(), frame.getHeight(), true);
    g.setOpacity (styleNumber (s, "disabledOpacity", 0.4f));
    g.drawImage (frame, 0, 0, w, h, 0, 0, frame.getWidth(), frame.getHeight());
}

RotaryFilmStripKnob::RotaryFilmStripKnob (const Factory::BuilderCallbackArgs& args) : BaseKnob<juce::Slider> (args)
{
    setLayoutComponentId (*this, "RotaryFilmStripKnob");
    onValueChange = [this] {
        // isEnabled alone is tested, so an enabled knob whose active is false still triggers its
        // action; active changes the look.
        if (isEnabled())
            triggerActionWithValue (Event::valueChange, getValue());
    };
}

RotaryFilmStripKnob::~RotaryFilmStripKnob()
{
    ownedLookAndFeel.drop();
}

const velmo::mvc::ViewModel::Data& RotaryFilmStripKnob::getViewModelData()
{
    // The base properties are filled in first, then active is added. Its accessors receive a plain
    // component and test the exact type before the cast; for another type the setter does nothing
    // and the getter returns a void var.
    return velmo::mvc::DefaultViewModel::sharedData ([] (velmo::mvc::ViewModel::Data& d) {
        BaseKnobViewModel::fillData (d);
        d.addProperty (
            "active", velmo::mvc::PropertyTypeBool::createDefinition (true),
            [] (juce::Component& c, NodeComponent&, const juce::var& v) {
                if (typeid (c) != typeid (RotaryFilmStripKnob))
                    return;
                static_cast<RotaryFilmStripKnob&> (c).active = static_cast<bool> (v);
                c.repaint();
            },
            [] (juce::Component& c, NodeComponent&) -> juce::var {
                if (typeid (c) != typeid (RotaryFilmStripKnob))
                    return {};
                return static_cast<RotaryFilmStripKnob&> (c).active;
            });
    });
}

void RotaryFilmStripKnob::createViewModel()
{
    createViewModelFrom (getViewModelData());
}

void RotaryFilmStripKnob::applyDragDirection()
{
    const auto* s = getComponentStyle();
    // With both flags set vertical wins, as it is applied last; with neither the slider keeps the
    // drag style it had.
    if (getBoolProperty (s, "clickableHorizontal", false))
        setSliderStyle (juce::Slider::RotaryHorizontalDrag);
    if (getBoolProperty (s, "clickableVertical", false))
        setSliderStyle (juce::Slider::RotaryVerticalDrag);
}

std::shared_ptr<StylePainter> RotaryFilmStripKnob::createDefaultStylePainter()
{
    applyDragDirection();
    const auto* s = getComponentStyle();
    // Each knob gets a look and feel of its own here, because the object holds the strip of this
    // style.
    if (const auto name = styleText (s, "filmStrip"); name.isNotEmpty())
        ownedLookAndFeel.install (*this, std::make_unique<KnobLookAndFeel> (getImage (name), styleInt (s, "numImages", 0)));
    return sliderPainter();
}

void RotaryFilmStripKnob::styleApplied (bool usesDefaultPainter)
{
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    applyDragDirection();
    repaint();
}

//==============================================================================
DrawableKnob::DrawableKnob (const Factory::BuilderCallbackArgs& args)
    : BaseKnob<juce::Slider> (args), lookAndFeel (std::make_unique<DrawableKnobLookAndFeel>())
{
    setLayoutComponentId (*this, "DrawableKnob");
}

DrawableKnob::~DrawableKnob()
{
    // lookAndFeel is a member and is destroyed before the Component base, which must not refer to
    // it by then.
    juce::Component::setLookAndFeel (nullptr);
}

NodeComponent::SetupPropertyMap DrawableKnob::getSetupPropertyMap()
{
    NodeComponent::SetupPropertyMap map;
    // Both angles are kept in degrees. The travel reaches the slider at the next styleApplied,
    // while the offset is read at each paint.
    map[setupKeys::travelAngleDegrees] = [this] (const juce::var& v) { travelAngleDegrees = static_cast<float> (v); };
    map[setupKeys::offsetAngleDegrees] = [this] (const juce::var& v) { offsetAngleDegrees = static_cast<float> (v); };
    return map;
}

std::shared_ptr<StylePainter> DrawableKnob::createDefaultStylePainter()
{
    return sliderPainter();
}

void DrawableKnob::styleApplied (bool)
{
    const auto* s = getComponentStyle();
    const auto load = [] (const juce::String& name) { return name.isEmpty() ? nullptr : getDrawable (name); };
    normalDrawable = load (styleText (s, "normalImage"));
    overDrawable = load (styleText (s, "overImage"));
    repaint();
    juce::Component::setLookAndFeel (lookAndFeel.get());
    // The travel starts at 0 and is converted to radians, 270 degrees giving about 4.712; the
    // offset is added when drawing. The last argument makes a drag stop at the ends instead of
    // wrapping round.
    setRotaryParameters (0.0f, travelAngleDegrees * 0.017453292f, true);
}

void DrawableKnob::DrawableKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                                              float startAngle, float endAngle, juce::Slider& component)
{
    if (typeid (component) != typeid (DrawableKnob))
        return;
    auto& knob = static_cast<DrawableKnob&> (component);
    // With a travel of 270 and an offset of -135 the middle position gives 135 - 135 = 0, the
    // picture unturned, and the ends lie 135 degrees to either side.
    const float angle = startAngle + position * (endAngle - startAngle) + knob.offsetAngleDegrees * 0.017453292f;
    // The button test keeps the over picture while a drag leaves the knob.
    const bool over = knob.isMouseOver (false) || knob.isMouseButtonDown (false);
    drawDrawableWithin (g, (over ? knob.overDrawable : knob.normalDrawable).get(), juce::Rectangle<int> (x, y, width, height).toFloat(),
                        juce::RectanglePlacement (juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination), 1.0f, angle);
}
} // namespace velmo::layout
