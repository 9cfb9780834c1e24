/*
 * Plain arithmetic behind the slider painters: positions, values and style numbers go in, and
 * rectangles, lengths and counts come out, with no drawing and no stored state. The two voice
 * functions form a pair, one mapping a drag's x to a value and the other mapping a value to the
 * thumb's x, both over a column that starts one thumb radius in from each side.
 */
#include "velmo_layout/SliderGeometry.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::layout::SliderGeometry
{
juce::Rectangle<float> linearThumb (float position, bool horizontal, juce::Point<float> centre, float thumbSize, float componentLength)
{
    const float half = thumbSize / 2.0f;
    // The upper limit is applied first so that the lower one wins in a short component. For a
    // thumb of 20 in a length of 100, position 97 becomes 90 and 3 becomes 10.
    float along = juce::jmin (position, componentLength - half);
    if (along < half)
        along = half;
    const auto middle = horizontal ? juce::Point<float> (along, centre.y) : juce::Point<float> (centre.x, along);
    return juce::Rectangle<float> (thumbSize, thumbSize).withCentre (middle);
}

KnobShape knobShape (const ComponentStyle* style, float width, float height)
{
    KnobShape k;
    k.side = juce::jmin (width, height);
    k.backgroundDiameter = styleNumber (style, "backgroundRadius", 0.0f) * k.side - styleNumber (style, "backgroundThickness", 0.0f);
    k.trackRadius = styleNumber (style, "trackBackgroundRadius", 0.0f) * k.side - styleNumber (style, "trackBackgroundThickness", 0.0f);
    k.valueRadius = styleNumber (style, "trackRadius", 0.0f) * k.side - styleNumber (style, "trackThickness", 0.0f);
    k.thumbLength = k.side * styleNumber (style, "thumbRadius", 0.0f) - 2.0f * styleNumber (style, "thumbThickness", 0.0f);
    return k;
}

std::optional<double> knobSteps (double minimum, double maximum, double interval)
{
    // The negated test also turns away NaN.
    if (! (interval > 0.0))
        return std::nullopt;
    // A range of 0 to 10 gives 20 steps at interval 0.5, but 100 at 0.1, which is too many.
    const double steps = (maximum - minimum) / interval;
    if (! std::isfinite (steps) || steps > 32.0)
        return std::nullopt;
    return juce::jmax (0.0, steps);
}

int filmStripFrameCount (int imageWidth, int imageHeight, int numImages)
{
    if (imageWidth <= 0 || imageHeight <= 0)
        return 0;
    return numImages > 0 ? numImages : imageHeight / imageWidth;
}

double twoToneCentre (double minimum, double maximum, double skew)
{
    if (! (skew > 0.0) || skew == 1.0)
        return minimum + (maximum - minimum) / 2.0;
    // 0.30103 is log10 of 2, so the power equals 0.5 to the 1/skew: skew 0.5 gives a quarter of
    // the range.
    return minimum + (maximum - minimum) * std::pow (10.0, -0.30103 / skew);
}

int imageHandleTop (float position, int handleHeight, int componentHeight)
{
    int top = static_cast<int> (position) - handleHeight / 2;
    if (top < 1)
        top = 0;
    if (top > componentHeight - handleHeight)
        top = componentHeight - handleHeight;
    return top;
}

int imageDragDistance (int componentHeight, int handleHeight)
{
    return juce::jmax (1, componentHeight - handleHeight);
}

float voiceHorizontalValue (float x, float thumbRadius, float width, const VoiceRange& r)
{
    const float lo = r.minimum, hi = r.maximum;
    const float column = width - 2.0f * thumbRadius;
    if (! (hi > lo) || ! (column > 0.0f))
        return lo;
    // With width 120, radius 10 and range 0 to 100, x 72 maps to 62; five steps are 25 apart, so
    // it snaps to 50.
    float v = (x - thumbRadius) * (hi - lo) / column + lo;
    const float mapped = v;
    if (v > r.topLimit)
        v = r.topLimit;
    if (mapped < r.bottomLimit)
        v = r.bottomLimit;
    const float step = (hi - lo) / static_cast<float> (juce::jmax (1, r.stepCount - 1));
    if (r.stepCount >= 1 && step > 0.0f)
        v = std::floor ((v - lo) / step + 0.5f) * step + lo;
    if (! std::isfinite (v) || ! (v > lo))
        return lo;
    return juce::jmin (v, hi);
}

float voiceThumbCentreX (float value, float thumbRadius, float width, const VoiceRange& r)
{
    if (! (r.maximum > r.minimum))
        return thumbRadius;
    const float x = thumbRadius + (value - r.minimum) / (r.maximum - r.minimum) * (width - 2.0f * thumbRadius);
    return std::isfinite (x) ? x : thumbRadius;
}

juce::Rectangle<float> threeWayThumb (double value, float w, float h, bool horizontal)
{
    const float d = juce::jmin (w, h), v = static_cast<float> (value);
    if (horizontal)
        return { v * (w - h) / 2.0f, 0.0f, d, h };
    // A 20 by 60 switch puts the thumb's top at 40, 20 and 0 for values 0, 1 and 2.
    return { 0.0f, h - d - v * (h - w) / 2.0f, w, d };
}
} // namespace velmo::layout::SliderGeometry
