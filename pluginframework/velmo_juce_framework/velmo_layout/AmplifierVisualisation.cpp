/*
 * Computes an exponential curve from one value and draws it as a line, with one point per pixel
 * column. setValue builds the path and stores the heights of the current kind, rising or falling;
 * the other kind keeps its last heights. When the kind changes, a timer blends the two stored
 * curves into morphPath, and the painter shows that path while the timer runs.
 */
#include "velmo_layout/AmplifierVisualisation.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::layout
{
AmplifierVisualisation::AmplifierVisualisation (const Factory::BuilderCallbackArgs& args) : TreeComponent<juce::Component> (args)
{
    setLayoutComponentId (*this, "AmplifierVisualisation");
}

AmplifierVisualisation::~AmplifierVisualisation()
{
    stopTimer();
}

float AmplifierVisualisation::lineThickness() const
{
    return styleNumber (getComponentStyle(), "lineThickness", 1.0f);
}

void AmplifierVisualisation::setValue (float v)
{
    value = v;
    const float t = lineThickness();
    risingPath.clear();
    fallingPath.clear();
    const float B = (float) getHeight() - t;
    const int W = getWidth();
    const bool r = v >= 0.5f;
    // The base k sets how steep the curve is. For 0.25 it is exp(-4), so d is about 0.135 halfway
    // across and the falling line is already at 0.865 B, near the bottom. At 0 or 0.5 the quotient
    // is minus infinity and k becomes 0, a curve that jumps at once.
    const double k = std::exp (-1.0 / (r ? (double) v - 0.5 : (double) v));
    risingPath.startNewSubPath (0.0f, B);
    fallingPath.startNewSubPath (0.0f, 0.0f);
    if (W > 1)
        for (int i = 1; i < W; ++i)
        {
            const float d = (float) std::pow (k, (double) i / (double) W);
            auto& curve = r ? risingCurve : fallingCurve;
            const float y = r ? B - (1.0f - d) * B : B - d * B;
            (r ? risingPath : fallingPath).lineTo ((float) i, y);
            // Heights are overwritten in place and stored without the shift that the path gets
            // below; the morph applies it itself.
            if ((size_t) (i - 1) < curve.size())
                curve[(size_t) (i - 1)] = y;
            else
                curve.push_back (y);
        }
    const auto shift = juce::AffineTransform::translation (0.75f * t, 0.5f * t);
    risingPath.applyTransform (shift);
    fallingPath.applyTransform (shift);
    if (r == rising)
    {
        repaint();
        return;
    }
    morphProgress = 0.0f;
    startTimer (10);
    rising = r;
}

void AmplifierVisualisation::timerCallback()
{
    // The first change of kind may find no older curve to start from. The final path is then shown
    // without a morph.
    if (risingCurve.empty() || fallingCurve.empty())
    {
        stopTimer();
        repaint();
        return;
    }
    morphProgress += 0.05f;
    if (morphProgress >= 1.0f)
    {
        morphProgress = 1.0f;
        stopTimer();
    }
    const float t = lineThickness();
    morphPath.clear();
    morphPath.startNewSubPath (0.0f, rising ? (float) getHeight() - t : 0.0f);
    const auto& newer = rising ? risingCurve : fallingCurve;
    const auto& older = rising ? fallingCurve : risingCurve;
    for (int i = 1; i < getWidth(); ++i)
    {
        const auto e = (size_t) (i - 1);
        // The two curves may date from different widths, so the shorter one ends the line.
        if (e >= newer.size() || e >= older.size())
            break;
        // At a progress of 0.25 a point lies a quarter of the way from the old height to the new
        // one.
        morphPath.lineTo ((float) i, newer[e] * morphProgress + older[e] * (1.0f - morphProgress));
    }
    morphPath.applyTransform (juce::AffineTransform::translation (0.75f * t, 0.5f * t));
    repaint();
}

std::shared_ptr<StylePainter> AmplifierVisualisation::createDefaultStylePainter()
{
    return makeExactPainter<AmplifierVisualisation> ([] (juce::Graphics& g, AmplifierVisualisation& a) {
        g.setColour (styleColour (a.getComponentStyle(), "mainLineColour"));
        const juce::PathStrokeType stroke (a.lineThickness());
        // The first paint shows the finished curve even if a morph is under way.
        if (a.isTimerRunning() && ! a.firstPaint)
            g.strokePath (a.morphPath, stroke);
        else
            g.strokePath (a.value >= 0.5f ? a.risingPath : a.fallingPath, stroke);
        a.firstPaint = false;
    });
}
} // namespace velmo::layout
