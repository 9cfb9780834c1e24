/*
 * Paints a backdrop of corner circles and a square grid from style values and two layout
 * properties. The property setters only store their values, and the painter reads them together
 * with the component style on each paint. A newly applied style therefore needs nothing more than
 * a repaint to show.
 */
#include "app/ui/layout/MicBackground.h"

#include "velmo_layout/WidgetFrame.h"

namespace velmo::malvor::common::layout
{
MicBackground::MicBackground (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    // The second false extends this to child components, so no part of the widget takes a click.
    setInterceptsMouseClicks (false, false);
}

MicBackground::~MicBackground() = default;

velmo::layout::NodeComponent::SetupPropertyMap MicBackground::getSetupPropertyMap()
{
    // The text compare accepts exactly "true", and the cast covers values that convert to true,
    // such as the number 1.
    return { { "mirrored", [this] (const juce::var& value) { mirrored = value.toString() == "true" || static_cast<bool> (value); } },
             // A count below 0 would wrap to billions of lines.
             { "numCells", [this] (const juce::var& value) { numCells = (std::size_t) juce::jmax (0, static_cast<int> (value)); } } };
}

void MicBackground::styleApplied (bool usesDefaultPainter)
{
    velmo::mvc::TreeComponent<juce::Component>::styleApplied (usesDefaultPainter);
    repaint();
}

std::shared_ptr<velmo::layout::StylePainter> MicBackground::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<MicBackground> ([] (juce::Graphics& g, MicBackground& background) { background.paintBackground (g); });
}

void MicBackground::paintBackground (juce::Graphics& g)
{
    const auto* style = getComponentStyle();
    const auto width = (float) getWidth(), height = (float) getHeight();
    g.setColour (velmo::layout::styleColour (style, "backgroundColour"));
    g.fillRect (getLocalBounds());

    const juce::Point<float> corner (mirrored ? 0.0f : width, 0.0f);
    for (int n = 1; n <= 5; ++n)
    {
        const auto name = "circle" + juce::String (n);
        const auto radius = velmo::layout::styleNumber (style, name + "Radius", 0.0f);
        if (radius == 0.0f)
            continue;
        // A radius of 40 gives an 80 x 80 square centred on the corner, so just a quarter of the
        // disc falls inside the component.
        const auto circle = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (corner);
        g.setColour (velmo::layout::styleColour (style, name + "Colour"));
        g.fillEllipse (circle);
        if (const auto border = velmo::layout::styleNumber (style, name + "BorderWidth", 0.0f); border != 0.0f)
        {
            g.setColour (velmo::layout::styleColour (style, name + "BorderColour"));
            g.drawEllipse (circle, border);
        }
    }

    const auto lineWidth = velmo::layout::styleNumber (style, "lineWidth", 0.0f);
    g.setColour (velmo::layout::styleColour (style, "gridColour"));
    // With width 100 and 4 cells the step is 25 and the lines fall at 25, 50 and 75. The
    // horizontal lines reuse that step, which keeps the cells square whatever the height is.
    // Counts of 0 and 1 have no inner line, and skipping 0 also avoids dividing by it.
    if (numCells != 0 && numCells != 1)
    {
        const auto step = width / (float) numCells;
        for (std::size_t k = 1; k < numCells; ++k)
        {
            const auto at = (float) k * step;
            g.drawLine (at, 0.0f, at, height, lineWidth);
            g.drawLine (0.0f, at, width, at, lineWidth);
        }
    }
    g.drawRoundedRectangle (getLocalBounds().toFloat(), velmo::layout::styleNumber (style, "borderCorner", 0.0f), lineWidth);
}
} // namespace velmo::malvor::common::layout
