/*
 * Paints a count-in as two rows of cells from four stored numbers. setState stores them and asks
 * for a repaint; the painter made by createDefaultStylePainter then calls paintBar, which reads
 * the state and the style's colours afresh each time.
 */
#include "app/ui/layout/LooperPrerollProgressBar.h"

#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
LooperPrerollProgressBar::LooperPrerollProgressBar (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
}

LooperPrerollProgressBar::~LooperPrerollProgressBar() = default;

void LooperPrerollProgressBar::setState (const State& newState)
{
    // An equal state returns without a repaint. The comparison is field by field, so a field added
    // to State must be added here too, or a change to it alone would be dropped.
    if (state.currentBar == newState.currentBar && state.currentBeat == newState.currentBeat
        && state.beatsPerBar == newState.beatsPerBar && state.barCount == newState.barCount)
        return;
    state = newState;
    repaint();
}

void LooperPrerollProgressBar::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> LooperPrerollProgressBar::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<LooperPrerollProgressBar> ([] (juce::Graphics& g, LooperPrerollProgressBar& bar) { bar.paintBar (g); });
}

void LooperPrerollProgressBar::paintBar (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto width = (float) getWidth(), height = (float) getHeight(), half = height / 2.0f;
    const auto line = velmo::layout::styleColour (style, "lineColour");
    g.setColour (line);
    g.drawLine (0.0f, half - 0.5f, width, half - 0.5f, 1.0f);

    // Leaves 3 pixels above and below a cell: at height 40, half is 20 and cells are 14 high,
    // beats from 3 to 17 and bars from 23 to 37. At height 12 or less nothing remains.
    const auto cellHeight = juce::jmax (half - 6.0f, 0.0f);
    if (state.barCount > 0)
    {
        const auto cell = width / (float) state.barCount;
        const auto lit = velmo::layout::styleColour (style, "barColour"), unlit = velmo::layout::styleColour (style, "barInactiveColour");
        for (int i = 0; i < state.barCount; ++i)
        {
            // Strictly before currentBar: 1 of 4 lights the first cell alone, and 0 lights none.
            g.setColour (i < state.currentBar ? lit : unlit);
            g.fillRect (juce::Rectangle<float> ((float) i * cell + 3.0f, half + 3.0f, juce::jmax (cell - 6.0f, 0.0f), cellHeight));
            if (i >= 1)
            {
                g.setColour (line);
                g.drawLine ((float) i * cell, half, (float) i * cell, height, 1.0f);
            }
        }
    }
    if (state.beatsPerBar > 0)
    {
        const auto cell = width / (float) state.beatsPerBar;
        const auto beat = velmo::layout::styleColour (style, "beatColour");
        for (int i = 0; i < state.beatsPerBar; ++i)
        {
            // Unlike the bars this includes the current index, so beat 0 already lights the first
            // cell.
            if (i <= state.currentBeat)
            {
                g.setColour (beat);
                g.fillRect (juce::Rectangle<float> ((float) i * cell + 3.0f, 3.0f, juce::jmax (cell - 6.0f, 0.0f), cellHeight));
            }
            if (i >= 1)
            {
                g.setColour (line);
                g.drawLine ((float) i * cell, 0.0f, (float) i * cell, half, 1.0f);
            }
        }
    }
}
} // namespace velmo::malvor::common::layout
