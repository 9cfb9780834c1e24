/*
 * Paints level displays and lamps whose look comes from the component style. Setters store a new
 * value, skip equal ones and ask for a repaint or start a fade; the painter made by
 * createDefaultStylePainter later reads the stored state and the style together. BaseMeter
 * supplies the value and its mapping to 0..1, which BarMeter and EllipseMeter draw from, while
 * Meter and DrawableLed keep their own state. BarMeter also changes state while painting: its held
 * peak moves only when a paint sees a longer bar.
 */
#include "velmo_layout/Meters.h"

#include "velmo_layout/Action.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::layout
{
BaseMeter::BaseMeter (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "BaseMeter");
}

BaseMeter::~BaseMeter() = default;

void BaseMeter::setValue (float newValue, bool repaintWhenChanged)
{
    // With repaintWhenChanged false the value is only stored, and the caller decides when to
    // repaint.
    if (newValue == value)
        return;
    value = newValue;
    if (repaintWhenChanged)
        repaint();
}

float BaseMeter::normalise (float v) const noexcept
{
    // An empty or reversed range gives 0, and so do NaN and infinity. For a range of -60 to 0, -15
    // gives 45 / 60 = 0.75 and 6 is cut to the maximum and gives 1.
    if (maximum <= minimum || v <= minimum || ! std::isfinite (v))
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (juce::jmin (v, maximum) - minimum) / (maximum - minimum));
}

DualPropertyMeter::DualPropertyMeter (const Factory::BuilderCallbackArgs& args) : BaseMeter (args)
{
    setLayoutComponentId (*this, "DualPropertyMeter");
}

DualPropertyMeter::~DualPropertyMeter() = default;

void DualPropertyMeter::setSecondValue (float newValue, float proportion, bool repaintWhenChanged)
{
    // Stored ahead of the equality test, so the proportion is kept even when the value is the
    // same; only a changed value asks for a repaint.
    secondProportion = proportion;
    if (newValue == secondValue)
        return;
    secondValue = newValue;
    if (repaintWhenChanged)
        repaint();
}

//==============================================================================
namespace
{
using Rect = juce::Rectangle<float>;

// Each helper moves one edge and keeps the opposite one, and a size never goes below zero. Moving
// the left edge of a bar from 0 to 60 to 80 therefore gives an empty rectangle, which lets the
// callers skip range checks.
Rect withRight (Rect b, float r) { return { juce::jmin (b.getX(), r), b.getY(), juce::jmax (0.0f, r - b.getX()), b.getHeight() }; }
Rect withLeft (Rect b, float l) { return { l, b.getY(), juce::jmax (0.0f, b.getRight() - l), b.getHeight() }; }
Rect withTop (Rect b, float t) { return { b.getX(), t, b.getWidth(), juce::jmax (0.0f, b.getBottom() - t) }; }
Rect withBottom (Rect b, float bottom) { return { b.getX(), juce::jmin (b.getY(), bottom), b.getWidth(), juce::jmax (0.0f, bottom - b.getY()) }; }

void fill (juce::Graphics& g, juce::Colour c, Rect r)
{
    g.setColour (c);
    g.fillRect (r);
}
} // namespace

BarMeter::BarMeter (const Factory::BuilderCallbackArgs& args) : BaseMeter (args)
{
    setLayoutComponentId (*this, "BarMeter");
}

BarMeter::~BarMeter() = default;

void BarMeter::setSetpoint (float newSetpoint)
{
    if (newSetpoint == setpoint)
        return;
    setpoint = newSetpoint;
    repaint();
}

NodeComponent::SetupPropertyMap BarMeter::getSetupPropertyMap()
{
    return { { "setpoint", [this] (const juce::var& v) {
                  setpoint = (float) v;
                  repaint();
              } } };
}

void BarMeter::resetPeak()
{
    const auto* s = getComponentStyle();
    // Only a vertical gain reduction bar draws a held peak, so other set-ups have nothing to
    // reset.
    if (s == nullptr || ! getBoolProperty (s, "holdPeak", false) || styleText (s, "orientation") == "horizontal"
        || styleText (s, "type") != "gainReduction")
        return;
    // Putting the bottom at 0 makes the rectangle empty, so the next paint with a bar ending below
    // 0 starts a new peak. No repaint is requested here.
    peakRectangle = withBottom (peakRectangle, 0.0f);
}

void BarMeter::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    triggerAction (e.mods.isPopupMenu() ? Action::EventType::mousePopupMenu : Action::EventType::mouseDown);
    if (getBoolProperty (getComponentStyle(), "holdPeak", false))
        resetPeak();
}

void BarMeter::styleApplied (bool)
{
    resetPeak();
    repaint();
}

std::shared_ptr<StylePainter> BarMeter::createDefaultStylePainter()
{
    // The painter draws the meter that made it, whatever component it is handed, so it must not be
    // used after that meter is gone.
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) { paintBar (g, *this); });
}

void BarMeter::paintBar (juce::Graphics& g, BarMeter& meter)
{
    const auto* s = meter.getComponentStyle();
    // A missing type means "level"; an unknown one returns before even the background is painted.
    auto type = styleText (s, "type");
    if (type.isEmpty())
        type = "level";
    if (type != "level" && type != "gainReduction" && type != "progress" && type != "symmetric")
        return;
    const auto orientationText = styleText (s, "orientation");
    const bool horizontal = orientationText.isEmpty() || orientationText == "horizontal";

    g.setColour (styleColour (s, "normalBackgroundColour"));
    g.fillRect (g.getClipBounds());

    const auto b = meter.getLocalBounds().toFloat();
    const float w = b.getWidth(), h = b.getHeight();
    // The setpoint goes through the same range as the value, so both are comparable positions
    // along the bar.
    const float n = meter.getNormalisedValue(), m = meter.normalise (meter.setpoint);
    const auto track = styleColour (s, "normalTrackColour");

    if (type == "level")
    {
        // The line changes colour once the value reaches the setpoint.
        const auto lineColour = styleColour (s, m > n ? "setpointColour" : "thresholdTrackColour");
        if (horizontal)
        {
            const auto bar = withRight (b, n * w);
            const float sp = m * w;
            fill (g, track, bar);
            // Repaints the part of the bar beyond the setpoint. At a width of 200 with n = 0.75
            // and m = 0.6, the bar ends at 150 and the warning part runs from 120 to 150; below
            // the setpoint it is empty.
            fill (g, styleColour (s, "warnTrackColour"), withLeft (bar, sp));
            g.setColour (lineColour);
            g.drawLine (sp, 0.0f, sp, h, 1.5f);
        }
        else
        {
            // Y grows downwards, so the top edge is measured back from the height: at 100 high, n
            // = 0.75 puts it at 25.
            const auto bar = withTop (b, h - n * h);
            const float t = h - m * h;
            fill (g, track, bar);
            fill (g, styleColour (s, "warnTrackColour"), withBottom (bar, t));
            g.setColour (lineColour);
            g.drawLine (0.0f, t, w, t, 1.5f);
        }
    }
    else if (type == "gainReduction")
    {
        if (horizontal)
        {
            const float sp = m * w;
            // The bar ends at the setpoint and shrinks towards it as the value rises: with sp =
            // 120, n = 0.75 leaves 90 to 120 and n = 1 leaves nothing.
            fill (g, track, withLeft (withRight (b, sp), n * sp));
            g.setColour (styleColour (s, "setpointColour"));
            g.drawLine (sp, 0.0f, sp, h, 1.5f);
        }
        else
        {
            const float t = h - m * h;
            // Hangs down from the setpoint: at 100 high with m = 0.6 and n = 0.75 it starts at 40
            // and is 15 long, ending at 55.
            const Rect bar (b.getX(), t, w, m * h * (1.0f - n));
            fill (g, track, bar);
            g.setColour (styleColour (s, "setpointColour"));
            g.drawLine (0.0f, t, w, t, 1.5f);
            if (getBoolProperty (s, "holdPeak", false))
            {
                // The marker follows only a bar that reaches further down, and otherwise stays.
                // For a bar ending at 55 and a peakWidth of 2 it covers 53 to 55. Values that come
                // and go between two paints are not held.
                if (bar.getBottom() > meter.peakRectangle.getBottom())
                {
                    const float p = styleNumber (s, "peakWidth", 2.0f);
                    meter.peakRectangle = { b.getX(), bar.getBottom() - p, w, p };
                }
                fill (g, track, meter.peakRectangle);
            }
        }
    }
    else if (type == "progress")
    {
        const auto bar = horizontal ? withRight (b, n * w) : withTop (b, h - n * h);
        const float corner = styleNumber (s, "borderCorner", 0.0f);
        g.setColour (track);
        if (corner == 0.0f)
            g.fillRect (bar);
        else
            g.fillRoundedRectangle (bar, corner);
    }
    else
    {
        if (horizontal)
        {
            const float v = n * w, sp = m * w;
            // A block as long as the bar is thick sits on the setpoint and stretches to the value.
            // With h = 10, sp = 100 and v = 150 it covers 95 to 150; with v at the setpoint, 95 to
            // 105 remains.
            const float x0 = juce::jmin (sp - h / 2.0f, v), x1 = juce::jmax (sp + h / 2.0f, v);
            fill (g, track, { x0, 0.0f, x1 - x0, h });
        }
        else
        {
            const float v = h - n * h, sp = h - m * h;
            const float y0 = juce::jmin (sp - w / 2.0f, v), y1 = juce::jmax (sp + w / 2.0f, v);
            fill (g, track, { 0.0f, y0, w, y1 - y0 });
        }
    }
}

//==============================================================================
EllipseMeter::EllipseMeter (const Factory::BuilderCallbackArgs& args) : BaseMeter (args)
{
    setLayoutComponentId (*this, "EllipseMeter");
}

EllipseMeter::~EllipseMeter() = default;

float EllipseMeter::meterOpacity() const
{
    auto type = styleText (getComponentStyle(), "type");
    const float n = getNormalisedValue();
    // Gain reduction, also the default, is brightest at the minimum: a normalised 0.75 gives an
    // opacity of 0.25, while other types use 0.75 directly.
    return (type.isEmpty() || type == "gainReduction") ? 1.0f - n : n;
}

void EllipseMeter::propertiesLoaded()
{
    // A meter that wants focus can still get it from the keyboard or from code, but a click does
    // not take it.
    if (getWantsKeyboardFocus())
        setMouseClickGrabsKeyboardFocus (false);
}

void EllipseMeter::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> EllipseMeter::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) {
        const auto* s = getComponentStyle();
        const auto b = getLocalBounds().toFloat();
        g.setColour (styleColour (s, "backgroundColour"));
        g.fillEllipse (b);
        // withAlpha replaces the alpha of the style's colour, so a translucent meterColour has no
        // effect of its own.
        g.setColour (styleColour (s, "meterColour").withAlpha (meterOpacity()));
        g.fillEllipse (b);
    });
}

//==============================================================================
OpacityModulatedMeter::OpacityModulatedMeter (const Factory::BuilderCallbackArgs& args) : BaseMeter (args)
{
    setLayoutComponentId (*this, "OpacityModulatedMeter");
    setInterceptsMouseClicks (false, false);
}

OpacityModulatedMeter::~OpacityModulatedMeter() = default;

void OpacityModulatedMeter::styleApplied (bool)
{
    const auto* s = getComponentStyle();
    // The images are fetched when the style is applied, so a paint only draws them.
    baseImage = getImage (styleText (s, "disabledThumbnail"));
    fullBrightnessImage = getImage (styleText (s, "fullBrightnessImage"));
}

std::shared_ptr<StylePainter> OpacityModulatedMeter::createDefaultStylePainter()
{
    return makeExactPainter<OpacityModulatedMeter> ([] (juce::Graphics& g, OpacityModulatedMeter& m) {
        const auto b = m.getLocalBounds().toFloat();
        if (m.baseImage.isValid())
            g.drawImage (m.baseImage, b, juce::RectanglePlacement::stretchToFit);
        // Set after the base image so that only the bright one fades. It uses the raw value cut to
        // 0..1, not the normalised one, so minimum and maximum play no part.
        g.setOpacity (juce::jlimit (0.0f, 1.0f, m.getValue()));
        if (m.fullBrightnessImage.isValid())
            g.drawImage (m.fullBrightnessImage, b, juce::RectanglePlacement::stretchToFit);
    });
}

//==============================================================================
Meter::Meter (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "Meter");
}

Meter::~Meter() = default;

void Meter::setLevel (float newLevel)
{
    if (newLevel == level)
        return;
    level = newLevel;
    repaint();
}

int Meter::litBlocks (float level, int numBlocks)
{
    // Written as a negated comparison so that NaN also gives 0, and the logarithm below sees only
    // positive levels.
    if (numBlocks <= 0 || ! (level > 0.0f))
        return 0;
    // The cube root of the level, which lifts low levels: 0.125 becomes 0.5, and with 10 blocks
    // 0.5 * 11 rounds down to 5. A level of 1 gives 11, one more than there are blocks, so callers
    // must not use the result as an index.
    const float lit = std::exp (std::log (level) / 3.0f);
    return (int) std::floor (lit * (float) (numBlocks + 1));
}

void Meter::propertiesLoaded()
{
    if (getWantsKeyboardFocus())
        setMouseClickGrabsKeyboardFocus (false);
}

void Meter::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> Meter::createDefaultStylePainter()
{
    return std::make_shared<StylePainter> ([this] (juce::Graphics& g, juce::Component&) {
        const auto* s = getComponentStyle();
        const float corner = styleNumber (s, "cornerSize", 0.0f);
        g.setColour (styleColour (s, "normalBackgroundColour"));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), corner);
        const int b = styleInt (s, "numBlocks", 0);
        if (b <= 0)
            return;
        const int k = litBlocks (level, b);
        const float bw = styleNumber (s, "blockWidth", 0.0f), bh = styleNumber (s, "blockHeight", 0.0f);
        const float spacing = styleNumber (s, "blocksSpacing", 0.0f);
        for (int i = 0; i < b; ++i)
        {
            // Unlit blocks take the normal colour, lit ones the warning colour, and the last block
            // the threshold colour once lit. With 10 blocks that needs a cube root of at least 10
            // / 11, a level of about 0.75.
            g.setColour (styleColour (s, i >= k ? "normalThumbColour" : (i < b - 1 ? "warnThumbColour" : "thresholdThumbColour")));
            g.fillRoundedRectangle ((float) i * (bw + spacing), 0.0f, bw, bh, corner);
        }
    });
}

//==============================================================================
DrawableLed::DrawableLed (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "DrawableLed");
}

DrawableLed::~DrawableLed() = default;

void DrawableLed::setState (bool newState)
{
    if (newState == state)
        return;
    state = newState;
    // The animation is handed to the layer and may outlast the LED, so its callback checks this
    // pointer before use.
    juce::Component::SafePointer<DrawableLed> self (this);
    getAnimationLayer().commitAnimation (std::make_shared<VariantAnimation<float>> (
        juce::Identifier (getName() + "LedToggleAnimation"), juce::Range<float> (0.0f, 1.0f), 400.0, Animation::easeInOutSine,
        [self] (float p) {
            // The state is read at each step rather than captured, so a running fade follows the
            // latest state. Going on, alpha rises from 0 to 1; going off, it falls to 0, so the
            // off colour shows only while fading out or before the first change.
            if (self != nullptr)
                self->setAlpha (self->state ? p : 1.0f - p);
        },
        nullptr));
}

void DrawableLed::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<StylePainter> DrawableLed::createDefaultStylePainter()
{
    return makeExactPainter<DrawableLed> ([] (juce::Graphics& g, DrawableLed& led) {
        const auto* s = led.getComponentStyle();
        g.setColour (styleColour (s, led.state ? "onStateColour" : "offStateColour"));
        g.fillEllipse (led.getLocalBounds().toFloat());
    });
}
} // namespace velmo::layout
