/*
 * Draws two tuner displays and keeps the state their painters read. Tuner passes setTuning and
 * setActive to a strategy object picked in propertiesLoaded; the strategy writes the tuner's
 * positions and flags through its reference, and paintTuner draws the displayed position, not the
 * target. LiveTuner has no strategy: its setters store the value and repaint. Both painters read
 * colours and sizes from the component style on every paint, so a new style needs only a repaint.
 */
#include "velmo_layout/Tuner.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::layout
{
//==============================================================================
void Tuner::StandardTuner::setTuning (bool isInTune, float position)
{
    // Target and displayed position move together, so both getters agree at all times under this
    // strategy.
    tuner.targetPosition = tuner.displayedPosition = position;
    tuner.inTune = isInTune;
    tuner.repaint();
}

void Tuner::StandardTuner::setActive (bool shouldBeActive)
{
    tuner.active = shouldBeActive;
    tuner.repaint();
}

Tuner::SmoothedTuner::SmoothedTuner (Tuner& owner) : tuner (owner) {}

Tuner::SmoothedTuner::~SmoothedTuner()
{
    stopTimer();
}

void Tuner::SmoothedTuner::setTuning (bool isInTune, float position)
{
    const float previous = tuner.targetPosition;
    tuner.targetPosition = position;
    tuner.inTune = isInTune;
    // The new target is compared with the previous target, not with the dot: 0.95 to 0.05 jumps at
    // once instead of sweeping through the centre, while 0.7 to 0.1 glides. Other moves need no
    // repaint here, since the running timer repaints on each tick and an inactive tuner draws no
    // dot.
    if ((position > 0.8f && previous < 0.2f) || (position < 0.2f && previous > 0.8f))
    {
        tuner.displayedPosition = position;
        lastUpdateMs = tuner.clock();
        tuner.repaint();
    }
}

void Tuner::SmoothedTuner::setActive (bool shouldBeActive)
{
    // The smoothing runs exactly while the tuner shows a note.
    if (shouldBeActive)
    {
        // Restarting the clock keeps the inactive time out of the first step; otherwise a long
        // pause would count as one huge dt and the dot would leap to the target.
        lastUpdateMs = tuner.clock();
        startTimerHz (60);
    }
    else
    {
        stopTimer();
    }
    tuner.active = shouldBeActive;
    tuner.repaint();
}

void Tuner::SmoothedTuner::timerCallback()
{
    const double now = tuner.clock();
    const double dt = (now - lastUpdateMs) / 1000.0;
    lastUpdateMs = now;
    // The share of the distance that remains after dt. At 60 Hz dt is about 0.0167, so c is about
    // 0.19 and a dot at 0.5 with target 0.6 moves to about 0.581. Using measured time keeps the
    // speed the same when ticks come late.
    const float c = (float) std::exp (-100.0 * dt);
    // The exponential approach only ever covers part of the gap, so the last 0.001 is closed by
    // snapping.
    if (std::abs (tuner.targetPosition - tuner.displayedPosition) < 0.001f)
        tuner.displayedPosition = tuner.targetPosition;
    else
        tuner.displayedPosition += (1.0f - c) * (tuner.targetPosition - tuner.displayedPosition);
    tuner.repaint();
}

//==============================================================================
Tuner::Tuner (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "Tuner");
    setInterceptsMouseClicks (false, false);
}

Tuner::~Tuner()
{
    implementation.reset();
}

void Tuner::setTuning (bool isInTune, float position)
{
    if (implementation != nullptr)
        implementation->setTuning (isInTune, position);
}

void Tuner::setActive (bool shouldBeActive)
{
    if (implementation != nullptr)
        implementation->setActive (shouldBeActive);
}

NodeComponent::SetupPropertyMap Tuner::getSetupPropertyMap()
{
    // Only stores the choice; it takes effect when propertiesLoaded next builds the strategy.
    return { { "useSmoothing", [this] (const juce::var& value) { useSmoothing = (bool) value; } } };
}

void Tuner::propertiesLoaded()
{
    // The old strategy goes first, so its timer is stopped before a successor refers to the same
    // tuner.
    implementation.reset();
    if (useSmoothing)
        implementation = std::make_unique<SmoothedTuner> (*this);
    else
        implementation = std::make_unique<StandardTuner> (*this);
}

void Tuner::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> Tuner::createDefaultStylePainter()
{
    // The painter holds a plain pointer to this tuner and ignores the component it is handed, so
    // it must not be used after the tuner is gone.
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) { paintTuner (g, *this); });
}

void Tuner::paintTuner (juce::Graphics& g, Tuner& tuner)
{
    const auto* s = tuner.getComponentStyle();
    const auto b = tuner.getLocalBounds().toFloat();
    const float w = b.getWidth();
    const float cx = b.getX() + w / 2.0f, cy = b.getY() + b.getHeight() / 2.0f;
    const float L = styleNumber (s, "lineWidth", 0.0f);
    const float B = styleNumber (s, "borderCircleRadius", 0.0f);
    const float T = styleNumber (s, "trackCircleRadius", 0.0f);
    const float I = styleNumber (s, "indicatorCircleRadius", 0.0f);
    const float J = styleNumber (s, "indicatorCircleBorderWidth", 0.0f);
    const auto border = styleColour (s, "borderColour");

    g.setColour (border);
    g.fillEllipse (cx - B, cy - B, 2.0f * B, 2.0f * B);
    g.setColour (styleColour (s, "lineColour"));
    g.drawLine (0.0f, cy, cx - B, cy, L);
    g.drawLine (cx + B, cy, w, cy, L);
    g.drawEllipse (cx - T, cy - T, 2.0f * T, 2.0f * T, L);
    if (tuner.active)
    {
        const float p = tuner.displayedPosition;
        g.setColour (styleColour (s, tuner.inTune ? "fullInTuneColour" : "fullOutOfTuneColour"));
        // The dot is centred on p * w: with w = 200, p = 0.25 and I = 5 it spans x = 45 to 55. At
        // 0 or 1 half of it lies beyond the edge.
        g.fillEllipse (p * w - I, cy - I, 2.0f * I, 2.0f * I);
        g.setColour (border);
        g.drawEllipse (p * w - I, cy - I, 2.0f * I, 2.0f * I, J);
    }
}

//==============================================================================
LiveTuner::LiveTuner (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "LiveTuner");
    setInterceptsMouseClicks (false, false);
}

LiveTuner::~LiveTuner() = default;

// The argument order is the reverse of Tuner::setTuning; float and bool convert silently, so
// swapped arguments still compile.
void LiveTuner::setTuning (float newPosition, bool isInTune)
{
    position = newPosition;
    inTune = isInTune;
    repaint();
}

void LiveTuner::setActive (bool shouldBeActive)
{
    active = shouldBeActive;
    repaint();
}

void LiveTuner::setHighlighted (bool shouldBeHighlighted)
{
    highlighted = shouldBeHighlighted;
    repaint();
}

void LiveTuner::mouseDown (const juce::MouseEvent&)
{
    triggerAction (Action::EventType::mouseDown);
}

void LiveTuner::mouseDoubleClick (const juce::MouseEvent&)
{
    triggerAction (Action::EventType::mouseDoubleClick);
}

void LiveTuner::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> LiveTuner::createDefaultStylePainter()
{
    return makeExactPainter<LiveTuner> ([] (juce::Graphics& g, LiveTuner& t) { paintLiveTuner (g, t); });
}

void LiveTuner::paintLiveTuner (juce::Graphics& g, LiveTuner& tuner)
{
    const auto* s = tuner.getComponentStyle();
    const auto b = tuner.getLocalBounds().toFloat();
    const float w = b.getWidth();
    const float r = styleNumber (s, "indicatorRadius", 4.0f);
    const float tw = styleNumber (s, "ticksWidth", 1.0f);
    const float th = styleNumber (s, "ticksHeight", 2.0f);
    const float cy = b.getY() + b.getHeight() / 2.0f;
    const float q = (w - 2.0f * r) / 4.0f;

    g.setColour (styleColour (s, "backgroundMeterColour"));
    // With w = 108 and r = 4, q is 25 and the ticks start at 4, 29, 79 and 104. The step at r + 2q
    // is left out because the thumb is centred there, at 54.
    for (float x : { r, r + q, r + 3.0f * q, r + 4.0f * q })
        g.fillRect (x, cy - th / 2.0f, tw, th);
    g.setColour (styleColour (s, tuner.highlighted ? "backgroundOverThumbColour" : "backgroundThumbColour"));
    g.fillEllipse (b.getX() + w / 2.0f - r, cy - r, 2.0f * r, 2.0f * r);
    if (tuner.active)
    {
        // A highlight takes the in-tune colour even while the note is out of tune.
        g.setColour (styleColour (s, tuner.highlighted || tuner.inTune ? "fullInTuneColour" : "fullOutOfTuneColour"));
        g.fillEllipse (w * tuner.position - r, cy - r, 2.0f * r, 2.0f * r);
    }
}
} // namespace velmo::layout
