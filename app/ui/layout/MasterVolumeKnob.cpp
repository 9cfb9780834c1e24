/*
 * Draws a rotary volume control and reports its use as layout actions. Value changes and drag
 * starts are reported at once, whereas a drag end starts a timer whose callback sends the last
 * action. Painting goes through a look-and-feel that the knob owns: createDefaultStylePainter
 * installs it, styleApplied drops it when another painter is in use, and drawRotarySlider gets its
 * measurements from geometry. The timer callback uses the knob, so the destructor stops the timer
 * first.
 */
#include "app/ui/layout/MasterVolumeKnob.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Sliders.h"

namespace velmo::malvor::common::layout
{
namespace
{
using Event = velmo::layout::Action::EventType;

// The drag-end timer runs on the animation manager's clock when the builder supplies a manager,
// and otherwise on the system clock.
velmo::layout::LayoutClock& clockOf (const velmo::layout::Factory::BuilderCallbackArgs& args)
{
    return args.animationManager != nullptr ? args.animationManager->getClock() : velmo::layout::LayoutClock::getSystemClock();
}

// Angles are in radians, clockwise from the top as JUCE counts them. The square caps carry the
// stroke half its thickness past each end.
void strokeArc (juce::Graphics& g, float cx, float cy, float radius, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (cx, cy, radius, radius, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::square));
}
} // namespace

MasterVolumeKnob::MasterVolumeKnob (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::layout::BaseKnob<juce::Slider> (args),
      dragEndTimer (clockOf (args).createTickDriver ([this] { dragEndTimerFired(); }))
{
    velmo::layout::setLayoutComponentId (*this, "MasterVolumeKnob");
    onValueChange = [this] {
        if (isEnabled())
            triggerActionWithValue (Event::valueChange, getValue());
    };
    onDragStart = [this] {
        if (isEnabled())
            triggerActionWithValue (Event::focusGained, getValue());
    };
    // Whether the knob is enabled is tested when the drag ends, not when the timer fires, so
    // disabling it in between does not hold back the report.
    onDragEnd = [this] {
        // A new drag does not cancel a waiting end: each end is reported once, late.
        if (isEnabled())
            dragEndTimer->startTicking (dragEndDelayMs);
    };
}

MasterVolumeKnob::~MasterVolumeKnob()
{
    // Both steps run while the slider base is still whole, since it is destroyed only after this
    // body and the members.
    dragEndTimer->stopTicking();
    ownedLookAndFeel.drop();
}

void MasterVolumeKnob::dragEndTimerFired()
{
    // The driver keeps ticking until it is stopped, so this makes it fire once. It comes before
    // the action, so isDragEndPending is already false for whoever handles it. The value sent is
    // the one at this moment, which may differ from the value when the drag ended.
    dragEndTimer->stopTicking();
    triggerActionWithValue (Event::focusLost, getValue());
}

MasterVolumeKnob::Geometry MasterVolumeKnob::geometry (const velmo::layout::ComponentStyle* style, float width, float height)
{
    if (style == nullptr)
        return {};
    const auto number = [style] (const char* name) { return velmo::layout::styleNumber (style, name, 0.0f); };
    // The shorter side sets the scale, so the drawing stays round in an oblong area. For 60 by 40
    // with backgroundRadius 0.8 and backgroundThickness 2, the diameter is 0.8 * 40 - 2 = 30 and
    // the pointer runs from 5 to 15. Note that backgroundRadius scales a diameter, while the two
    // track values scale true radii.
    const float size = juce::jmin (width, height);
    Geometry result;
    result.backgroundDiameter = number ("backgroundRadius") * size - number ("backgroundThickness");
    result.trackBackgroundRadius = number ("trackBackgroundRadius") * size - number ("trackBackgroundThickness");
    result.trackRadius = number ("trackRadius") * size - number ("trackThickness");
    result.pointerStart = result.backgroundDiameter / 6.0f;
    result.pointerEnd = result.backgroundDiameter / 2.0f;
    return result;
}

void MasterVolumeKnob::setLookAndFeel (const velmo::layout::Style&)
{
    // The style's look-and-feel is not ours to use: the default painter brings the knob's own.
    juce::Component::setLookAndFeel (nullptr);
}

std::shared_ptr<velmo::layout::StylePainter> MasterVolumeKnob::createDefaultStylePainter()
{
    ownedLookAndFeel.install (*this, std::make_unique<KnobLookAndFeel>());
    return velmo::layout::sliderPainter();
}

void MasterVolumeKnob::styleApplied (bool usesDefaultPainter)
{
    // Under another painter the knob's own look-and-feel is no longer needed;
    // createDefaultStylePainter installs a new one if the default returns.
    if (! usesDefaultPainter)
        ownedLookAndFeel.drop();
    repaint();
}

void MasterVolumeKnob::KnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float position,
                                                          float startAngle, float endAngle, juce::Slider& slider)
{
    // The static_cast below relies on this exact type check.
    if (typeid (slider) != typeid (MasterVolumeKnob))
        return;
    auto& knob = static_cast<MasterVolumeKnob&> (slider);
    const auto* style = knob.getComponentStyle();
    const float x = (float) xi, y = (float) yi, width = (float) wi, height = (float) hi;

    const char* primaryName = "inactivePrimaryColour";
    const char* secondaryName = "inactiveSecondaryColour";
    // Active wins over the mouse, so an active knob does not change colour when the pointer moves
    // over it.
    if (knob.isActive())
    {
        primaryName = "activePrimaryColour";
        secondaryName = "activeSecondaryColour";
    }
    else if (knob.isMouseOver (false))
    {
        primaryName = "inactiveOverPrimaryColour";
        secondaryName = "inactiveOverSecondaryColour";
    }
    const auto primary = style != nullptr ? velmo::layout::styleColour (style, primaryName) : juce::Colours::transparentBlack;
    const auto secondary = style != nullptr ? velmo::layout::styleColour (style, secondaryName) : juce::Colours::transparentBlack;

    const auto k = geometry (style, width, height);
    const float cx = x + width / 2.0f, cy = y + height / 2.0f;
    const float D = k.backgroundDiameter;

    g.setColour (primary);
    g.drawEllipse (x + (width - D) / 2.0f, y + (height - D) / 2.0f, D, D, velmo::layout::styleNumber (style, "backgroundThickness", 0.0f));

    g.setColour (secondary);
    strokeArc (g, cx, cy, k.trackBackgroundRadius, startAngle, endAngle, velmo::layout::styleNumber (style, "trackBackgroundThickness", 0.0f));

    // The position runs from 0 to 1 along the arc: with angles from -2.5 to 2.5, a position of
    // 0.75 gives 1.25.
    const float angle = startAngle + position * (endAngle - startAngle);
    g.setColour (primary);
    // The value arc is drawn over the full track, and a disabled knob leaves it out but still
    // shows the pointer.
    if (knob.isEnabled())
        strokeArc (g, cx, cy, k.trackRadius, startAngle, angle, velmo::layout::styleNumber (style, "trackThickness", 0.0f));

    // Angle 0 points straight up.
    const float theta = angle - juce::MathConstants<float>::halfPi;
    // Screen y grows downwards, so the quarter turn taken off above makes angle 0 give cosine 0
    // and sine -1, a line from pointerStart to pointerEnd straight above the centre.
    g.drawLine (cx + k.pointerStart * std::cos (theta), cy + k.pointerStart * std::sin (theta), cx + k.pointerEnd * std::cos (theta),
                cy + k.pointerEnd * std::sin (theta), velmo::layout::styleNumber (style, "thumbThickness", 0.0f));
}
} // namespace velmo::malvor::common::layout
