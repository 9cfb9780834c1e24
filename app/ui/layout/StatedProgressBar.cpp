/*
 * Draws a pill whose colour or segments follow an integer state, with a timer moving the
 * animation. setState stores the state, each timer tick runs advanceStep, and the painter reads
 * state, step and segments back from the widget. The step is not reset by setState, so the
 * animation carries on from where it last stopped.
 */
#include "app/ui/layout/StatedProgressBar.h"

#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
namespace
{
// Builds the pill from two end circles and a rectangle between their centres. With a width of 100
// and a height of 10, the circles start at 0 and 90 and the rectangle runs from 5 to 95. When the
// width is no more than the height, the rectangle has no width.
void fillPill (juce::Graphics& g, float start, float width, float height)
{
    g.fillEllipse (start, 0.0f, height, height);
    g.fillRect (start + height / 2.0f, 0.0f, juce::jmax (width - height, 0.0f), height);
    g.fillEllipse (start + width - height, 0.0f, height, height);
}
} // namespace

StatedProgressBar::StatedProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
    startTimer (stepIntervalMs);
}

StatedProgressBar::~StatedProgressBar()
{
    stopTimer();
}

void StatedProgressBar::setState (int newState)
{
    state = newState;
    repaint();
}

void StatedProgressBar::advanceStep()
{
    // Ticks in other states return here, so an idle bar is not repainted every 150 ms.
    if (state != 1)
        return;
    step = step < 3 ? step + 1 : 0;
    repaint();
}

std::array<std::pair<float, float>, 3> StatedProgressBar::getSegments() const
{
    const auto w = (float) getWidth();
    // Computed from the current width, so the segments follow a resize. A width of 200 gives
    // segments of 56.25 with gaps of 12.9, starting at 0, 69.15 and 138.3; the last ends at
    // 194.55, just short of the right edge.
    const float m = 0.28125f * w, gap = 0.0645f * w;
    return { { { 0.0f, m }, { m + gap, m }, { 2.0f * (m + gap), m } } };
}

void StatedProgressBar::styleApplied (bool)
{
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> StatedProgressBar::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<StatedProgressBar> ([] (juce::Graphics& g, StatedProgressBar& bar) {
        const auto* style = bar.getComponentStyle();
        const float w = (float) bar.getWidth(), h = (float) bar.getHeight();

        switch (bar.getState())
        {
            case 0:
                g.setColour (velmo::layout::styleColour (style, "trackOffColour"));
                fillPill (g, 0.0f, w, h);
                break;
            case 1:
            {
                const auto segments = bar.getSegments();
                for (int i = 0; i < 3; ++i)
                {
                    // Segments count from 0 and steps from 1, so step 0 matches no segment and all
                    // three show the unlit colour.
                    g.setColour (velmo::layout::styleColour (style, bar.getStep() == i + 1 ? "loadingColour" : "loadingOffColour"));
                    fillPill (g, segments[(size_t) i].first, segments[(size_t) i].second, h);
                }
                break;
            }
            case 2:
                g.setColour (velmo::layout::styleColour (style, "loadingColour"));
                fillPill (g, 0.0f, w, h);
                break;
            case 3:
                g.setColour (velmo::layout::styleColour (style, "trackColour"));
                fillPill (g, 0.0f, w, h);
                break;
            default:
                break;
        }
    });
}
} // namespace velmo::malvor::common::layout
