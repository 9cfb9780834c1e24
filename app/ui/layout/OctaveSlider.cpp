/*
 * Draws a horizontal slider as a track with one dot per step and highlights the stretch between
 * the track's middle and the thumb. The slider supplies the input rules and the step count, while
 * its look-and-feel does the drawing from the component style. Drawing the track first records its
 * measurements in last, then paints from them and finishes with the thumb. The value counts steps
 * from 0, and the style's "minOctaveValue" is the value treated as neutral.
 */
#include "app/ui/layout/OctaveSlider.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    using velmo::layout::styleColour;
    using velmo::layout::styleInt;
    using velmo::layout::styleNumber;

    constexpr int thumbRadius = 10;
    constexpr int defaultSteps = 5;
} // namespace

OctaveSlider::OctaveSlider (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::layout::StyledSlider (args, juce::Slider::LinearHorizontal)
{
}

OctaveSlider::~OctaveSlider() = default;

std::unique_ptr<juce::LookAndFeel> OctaveSlider::makeLookAndFeel()
{
    return std::make_unique<OctaveSliderLookAndFeel>();
}

void OctaveSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // The base handler is not called, so the value changes only if the action does it.
    triggerAction (velmo::layout::Action::mouseDoubleClick);
}

// The empty body drops the wheel event: it neither changes the value nor passes on to a parent
// component, as JUCE's default would.
void OctaveSlider::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}

int OctaveSlider::getNumSteps() const
{
    // Zero or a negative count becomes 1, so callers can rely on at least one step.
    return juce::jmax (1, styleInt (getComponentStyle(), "numSteps", defaultSteps));
}

//==============================================================================
int OctaveSlider::OctaveSliderLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    // JUCE's stock slider layout insets the track by this radius at both ends, which leaves room
    // for the thumb there.
    return thumbRadius;
}

void OctaveSlider::OctaveSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int xi, int yi, int wi, int hi, float position,
                                                              float minPosition, float maxPosition, juce::Slider::SliderStyle sliderStyle,
                                                              juce::Slider& slider)
{
    // The exact type is required, so a subclass is not drawn either; the check is what makes the
    // static_cast below valid.
    if (typeid (slider) != typeid (OctaveSlider))
        return;
    const auto& octave = static_cast<OctaveSlider&> (slider);
    const auto* style = octave.getComponentStyle();
    const auto x = (float) xi, y = (float) yi, w = (float) wi, h = (float) hi;

    last.area = { x, y, w, h };
    last.trackHeight = styleNumber (style, "trackHeight", 2.0f);
    last.numSteps = octave.getNumSteps();
    // One position has no spacing: its single dot sits at the start.
    last.stepSpacing = last.numSteps > 1 ? w / (float) (last.numSteps - 1) : 0.0f;
    last.stepDotSize = styleNumber (style, "stepCircleSize", 4.0f);
    // With the neutral value at 2, a value of 0 gives -2 and a value of 3 gives 1.
    last.octaveOffset = (int) slider.getValue() - styleInt (style, "minOctaveValue", 2);
    last.active = last.octaveOffset != 0;

    const auto t = last.trackHeight, d = last.stepDotSize, spacing = last.stepSpacing;
    const auto middleY = y + h / 2.0f;
    const auto dot = [&g, d, middleY] (float centreX) { g.fillEllipse (centreX - d / 2.0f, middleY - d / 2.0f, d, d); };

    g.setColour (styleColour (style, "trackColour"));
    g.fillRect (juce::Rectangle<float> (x, h / 2.0f - t / 2.0f, w, t));
    for (int k = 0; k < last.numSteps; ++k)
        dot (x + (float) k * spacing);

    if (last.active)
    {
        const auto centreX = x + w / 2.0f;
        const auto offset = last.octaveOffset;
        const auto length = (float) std::abs (offset) * spacing;
        g.setColour (styleColour (style, "octaveActiveColour"));
        // A rectangle needs its left edge, so a negative offset starts left of the middle. For
        // width 200 and five steps the spacing is 50, and an offset of -2 gives a bar 100 long
        // that starts at the left end.
        g.fillRect (juce::Rectangle<float> (offset < 0 ? centreX + (float) offset * spacing : centreX, middleY - t / 2.0f, length, t));
        dot (centreX);
        // An offset of 2 either way passes one step between the middle and the thumb, and its dot
        // is repainted in the active colour. At an offset of 1 there is no step between.
        if (offset == 2 || offset == -2)
            dot (centreX + (offset > 0 ? spacing : -spacing));
    }

    // The thumb goes last so that it covers the track, the dots and the end of the bar.
    drawLinearSliderThumb (g, xi, yi, wi, hi, position, minPosition, maxPosition, sliderStyle, slider);
}

void OctaveSlider::OctaveSliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int xi, int yi, int wi, int hi, float, float, float,
                                                                   juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Checked again because the thumb method can also be called without drawLinearSlider.
    if (typeid (slider) != typeid (OctaveSlider))
        return;
    const auto& octave = static_cast<OctaveSlider&> (slider);
    const auto* style = octave.getComponentStyle();
    const auto x = (float) xi, w = (float) wi;
    const auto steps = octave.getNumSteps();
    // The range is 0 to steps - 1; a single position puts the thumb at the start.
    const auto along = steps > 1 ? (float) slider.getValue() / (float) (steps - 1) : 0.0f;
    const auto centre = juce::Point<float> (x + w * along, (float) yi + (float) hi / 2.0f);
    const auto area = juce::Rectangle<float> (thumbDiameter, thumbDiameter).withCentre (centre);

    g.setColour (styleColour (style, "thumbFillColour"));
    g.fillEllipse (area);
    const bool active = (int) slider.getValue() != styleInt (style, "minOctaveValue", 2);
    // Being away from the neutral value takes precedence over hovering, so the hover colour shows
    // only at the neutral value.
    const char* outline = active ? "octaveActiveColour" : (slider.isMouseOver (true) ? "thumbOverColour" : "thumbNormalColour");
    g.setColour (styleColour (style, outline));
    // The stroke is centred on the ellipse's edge, so shrinking by half its width keeps the
    // outline within the thumb's diameter.
    g.drawEllipse (area.reduced (thumbOutline / 2.0f), thumbOutline);
}
} // namespace velmo::malvor::common::layout
