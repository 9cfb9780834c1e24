/*
 * Draws the vertical lines of a logarithmic frequency axis, a horizontal line at half height and
 * optional labels at the powers of ten. getGridLines turns the style's range and the current width
 * into pixel positions. Painting works them out afresh each time, so a resize or a new style needs
 * only a repaint. The label justification is the exception: styleApplied parses it from the style
 * and keeps it for paintLabel.
 */
#include "app/ui/layout/FrequencyResponseGrid.h"

#include "velmo_core/data/FontResources.h"
#include "velmo_layout/BaseView.h"
#include "velmo_layout/GenericNodeProperties.h"
#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
FrequencyResponseGrid::FrequencyResponseGrid (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
    // Mouse events pass through to whatever lies beneath, for the grid and its children alike.
    setInterceptsMouseClicks (false, false);
}

FrequencyResponseGrid::~FrequencyResponseGrid() = default;

std::vector<FrequencyResponseGrid::GridLine> FrequencyResponseGrid::getGridLines() const
{
    const auto* style = getComponentStyle();
    const auto minimum = velmo::layout::styleInt (style, "minFrequency", 20);
    const auto maximum = velmo::layout::styleInt (style, "maxFrequency", 20000);
    std::vector<GridLine> lines;
    // Without a positive, growing range there is no logarithmic axis to place a line on.
    if (minimum <= 0 || maximum <= minimum)
        return lines;
    const auto pad = velmo::layout::styleInt (style, "padding", 0);
    const auto span = (double) (getWidth() - 2 * pad);
    const auto logMin = std::log ((double) minimum), logSpan = std::log ((double) maximum) - logMin;
    // The step grows tenfold at each power of ten reached: from 20 the lines are 20, 30 up to 100,
    // then 200, 300 up to 1000, and so on. The 64-bit counter can step past a maximum near the int
    // limit without overflowing.
    std::int64_t step = 10;
    for (std::int64_t f = minimum; f <= maximum; f += step)
    {
        GridLine line;
        line.frequency = (int) f;
        // Equal frequency ratios take equal distances. For 20 to 20000 on a width of 320 with
        // padding 5, the span is 310 and 200 lies a third of the way along: 103.3 + 5, cut to 108.
        line.x = (int) (span * (std::log ((double) f) - logMin) / logSpan + pad);
        line.decade = f == 10 || f == 100 || f == 1000 || f == 10000;
        lines.push_back (line);
        if (line.decade)
            step *= 10;
    }
    return lines;
}

juce::String FrequencyResponseGrid::labelFor (int frequency)
{
    // The integer division suits the powers of ten that get labels: 1000 gives "1k" and 10000
    // gives "10k".
    return frequency <= 100 ? juce::String (frequency) : juce::String (frequency / 1000) + "k";
}

void FrequencyResponseGrid::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    labelJustification = velmo::layout::justificationFromString (velmo::layout::styleText (getComponentStyle(), "labelJustification"));
    repaint();
}

void FrequencyResponseGrid::resized()
{
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> FrequencyResponseGrid::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<FrequencyResponseGrid> ([] (juce::Graphics& g, FrequencyResponseGrid& grid) { grid.paintGrid (g); });
}

void FrequencyResponseGrid::paintGrid (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto showLabels = velmo::layout::getBoolProperty (style, "showLabels", false);
    const auto secondary = velmo::layout::getBoolProperty (style, "drawSecondaryLines", true);
    const auto lineWidth = velmo::layout::styleInt (style, "lineWidth", 1);
    if (showLabels)
        g.setFont (velmo::font::FontResources::getInstance()->getFont (velmo::layout::styleText (style, "fontName"))
                       .withHeight (velmo::layout::styleNumber (style, "fontHeight", 11.0f)));
    // Lines come in rising frequency, and each label is painted straight after its own line. Its
    // background therefore goes over lines already drawn, while lines further right are drawn on
    // top of it.
    for (const auto& line : getGridLines())
    {
        if (line.decade)
        {
            g.setColour (velmo::layout::styleColour (style, "powerOf10LineColour"));
            g.fillRect (line.x, 0, lineWidth, getHeight());
            if (showLabels)
                paintLabel (g, line);
        }
        else if (secondary)
        {
            g.setColour (velmo::layout::styleColour (style, "secondaryLineColour"));
            g.fillRect (line.x, 0, lineWidth, getHeight());
        }
    }
    const auto pad = velmo::layout::styleInt (style, "padding", 0);
    g.setColour (velmo::layout::styleColour (style, "verticalLineColour"));
    // This is the horizontal line, whatever its colour property is called. It comes last, over the
    // grid and labels, and stops short of each side by the padding.
    g.fillRect (pad, getHeight() / 2, getWidth() - 2 * pad, lineWidth);
}

void FrequencyResponseGrid::paintLabel (juce::Graphics& g, const GridLine& line)
{
    const auto* style = getComponentStyle();
    const auto fontHeight = (int) velmo::layout::styleNumber (style, "fontHeight", 11.0f);
    const juce::Justification justification (labelJustification);
    const auto centred = justification.testFlags (juce::Justification::horizontallyCentred);
    // The box is 25 wide, so starting 12 to the left puts its middle column on the line: x 100
    // gives 88 to 112. Otherwise the label starts 7 pixels right of the line.
    const auto x = centred ? line.x - 12 : line.x + 7;
    auto y = centred ? 0 : 7;
    // Mirrors the top margin to the bottom: at height 200 and font height 11, a centred box starts
    // at 185 and ends on the edge, while one beside the line starts at 178 and leaves 7 pixels
    // below.
    if (justification.testFlags (juce::Justification::bottom))
        y = getHeight() - y - fontHeight - 4;
    const juce::Rectangle<int> box (x, y, 25, fontHeight + 4);
    g.setColour (velmo::layout::styleColour (style, "labelBackgroundColour"));
    g.fillRect (box);
    g.setColour (velmo::layout::styleColour (style, "labelTextColour"));
    g.drawText (labelFor (line.frequency), box, centred ? juce::Justification::centred : juce::Justification::centredLeft, true);
}
} // namespace velmo::malvor::common::layout
