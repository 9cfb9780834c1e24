/*
 * Turns sixteen step levels and a few shape values into a two-part line and strokes it over a
 * rounded background. refresh copies a bounded snapshot out of the data source, and painting works
 * from that snapshot alone, so a change in the source shows only after the next refresh.
 * computeTrace rebuilds the points from the snapshot and the given size and keeps nothing between
 * calls.
 */
#include "app/ui/layout/PatternTremoloVisualization.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
    float unit (float value)
    {
        // NaN fails both comparisons inside jlimit and would pass through it, so it is caught
        // first; an infinity becomes 0 too, not 1.
        return std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
    }
} // namespace

PatternTremoloVisualization::PatternTremoloVisualization (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setInterceptsMouseClicks (false, false);
}

PatternTremoloVisualization::~PatternTremoloVisualization() = default;

void PatternTremoloVisualization::refresh()
{
    if (dataSource == nullptr)
        return;
    std::array<float, numPatternSteps> read {};
    dataSource->getStepLevels (read.data());
    for (size_t i = 0; i < read.size(); ++i)
        levels[i] = unit (read[i]);

    float newSmoothing = 0.0f, newSwing = 0.0f, newDepth = 0.0f;
    juce::int64 newActive = 0;
    dataSource->getShapeValues (&newSmoothing, &newSwing, &newDepth, &newActive);
    smoothing = unit (newSmoothing);
    swing = unit (newSwing);
    depth = unit (newDepth);
    // computeTrace indexes levels with count - 1, so the count must stay within 1 to 16.
    activeSteps = juce::jlimit<juce::int64> (1, numPatternSteps, newActive);
    repaint();
}

PatternTremoloVisualization::Trace PatternTremoloVisualization::computeTrace (float width, float height) const
{
    Trace trace;
    const auto h = height - 2.0f;
    const auto w = width / (float) numPatternSteps;
    if (! (w > 0.0f) || h < 0.0f)
        return trace;

    // Levels run in pixels from 0 at the bottom to h at the top; depth lifts the floor.
    const auto base = (1.0f - depth) * h;
    // Flips the level into screen y with a pixel spare at each end for the 2 pixel stroke: level h
    // lands on y = 1, level 0 on y = h + 1.
    const auto toPoint = [h] (float x, float level) { return Point (x, h + 1.0f - level); };
    // Pixels across per pixel of level change.
    const auto ramp = juce::jmax (juce::jmin (smoothing * smoothing * smoothing * 0.01f, 0.01f) * h, juce::jmax (1.0f / (2.0f * w), 0.00001f));
    const auto count = (int) activeSteps;

    float start = 0.0f; // 0: the step starts from the level of the one before
    for (int s = 0; s < numPatternSteps; ++s)
    {
        auto x0 = (float) s * w;
        // Swing delays odd steps: with w = 20 and swing 0.5, step 1 starts at 25 instead of 20.
        // The boundary between active and inactive steps stays on the grid.
        if (s % 2 == 1 && s != count)
            x0 += swing / 2.0f * w;
        auto x1 = (float) (s + 1) * w;
        // Must mirror the shift above, so that an even step ends exactly where the next one
        // starts.
        if (s % 2 == 0 && s != count - 1)
            x1 += swing / 2.0f * w;

        if (start == 0.0f)
        {
            // Step 0 follows on from the last active step, as the pattern loops.
            const auto previous = levels[(size_t) (s == 0 ? count - 1 : s - 1)];
            start = juce::jmin (previous * h + base, h);
        }
        // With h = 100 and depth 0.5 the floor is 50: level 0.25 gives 75, while 0.8 would give
        // 130 and is capped at 100.
        const auto target = juce::jmin (base + levels[(size_t) s] * h, h);
        const bool rising = target > start;
        const auto slope = rising ? ramp : -ramp;
        // The slope has the sign of the level change, so this never falls before x0. At ramp
        // 0.125, a change of 100 pixels takes 12.5 across.
        const auto reachedAt = x0 + (target - start) * slope;

        // The start belongs to the path of the step before (step 0's to the active one).
        auto& startPath = s == 0 || s - 1 < count ? trace.active : trace.inactive;
        auto& path = s < count ? trace.active : trace.inactive;
        startPath.push_back (toPoint (x0, start));
        // A ramp too slow for its step is cut off at x1: from 20 with ramp 1 and 10 pixels of
        // width, it gets to 30.
        const auto reached = reachedAt <= x1 ? target : start + (x1 - x0) / slope;
        path.push_back (toPoint (juce::jmin (reachedAt, x1), reached));
        if (reachedAt < x1)
            path.push_back (toPoint (x1, target));
        // A cut-off ramp hands its level on, so the next step continues from there without a jump.
        start = reachedAt <= x1 ? 0.0f : reached;
    }
    return trace;
}

void PatternTremoloVisualization::paintPreview (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (velmo::layout::styleColour (style, "backgroundColour"));
    g.fillRoundedRectangle (bounds, velmo::layout::styleNumber (style, "borderCorner", 0.0f));

    const auto trace = computeTrace (bounds.getWidth(), bounds.getHeight());
    if (trace.active.empty())
        return;
    juce::Path active;
    active.startNewSubPath (trace.active.front());
    for (size_t i = 1; i < trace.active.size(); ++i)
        active.lineTo (trace.active[i]);
    g.setColour (velmo::layout::styleColour (style, "lineColour"));
    g.strokePath (active, juce::PathStrokeType (2.0f));

    if (trace.inactive.empty())
        return;
    juce::Path inactive;
    // The first inactive step's start point was put in the active list, so starting from that
    // list's last point joins the two strokes.
    inactive.startNewSubPath (trace.active.back());
    for (const auto& point : trace.inactive)
        inactive.lineTo (point);
    g.setColour (velmo::layout::styleColour (style, "disabledLineColour"));
    g.strokePath (inactive, juce::PathStrokeType (velmo::layout::styleNumber (style, "lineWidth", 2.0f)));
}

std::shared_ptr<velmo::layout::StylePainter> PatternTremoloVisualization::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<PatternTremoloVisualization> (
        [] (juce::Graphics& g, PatternTremoloVisualization& preview) { preview.paintPreview (g); });
}

void PatternTremoloVisualization::styleApplied (bool)
{
    repaint();
}
} // namespace velmo::malvor::common::layout
