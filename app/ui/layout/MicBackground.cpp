#include "app/ui/layout/MicBackground.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
MicBackground::MicBackground (const velmo::layout::Factory::BuilderCallbackArgs& args) : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setInterceptsMouseClicks (false, false);
}

MicBackground::~MicBackground() = default;

int MicBackground::getCellsPerRow() const noexcept
{
    return juce::jmax (1, (int) std::floor (std::sqrt ((double) juce::jmax (1, numCells)) + 1.0e-9));
}

velmo::layout::NodeComponent::SetupPropertyMap MicBackground::getSetupPropertyMap()
{
    return { { "numCells", [this] (const juce::var& value) { numCells = juce::jmax (1, static_cast<int> (value)); } },
             { "mirrored", [this] (const juce::var& value) { mirrored = value.toString() == "true" || static_cast<bool> (value); } } };
}

std::shared_ptr<velmo::layout::StylePainter> MicBackground::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<MicBackground> ([] (juce::Graphics& g, MicBackground& background) {
        const auto* style = background.getComponentStyle();
        const auto area = background.getLocalBounds().toFloat();
        const auto cells = background.getCellsPerRow();
        const auto thickness = velmo::layout::styleNumber (style, "lineThickness", 1.0f);
        g.setColour (velmo::layout::styleColour (style, "lineColour"));
        for (int i = 1; i < cells; ++i)
        {
            const auto x = area.getX() + area.getWidth() * (float) i / (float) cells;
            const auto y = area.getY() + area.getHeight() * (float) i / (float) cells;
            g.fillRect (juce::Rectangle<float> (x - thickness / 2.0f, area.getY(), thickness, area.getHeight()));
            g.fillRect (juce::Rectangle<float> (area.getX(), y - thickness / 2.0f, area.getWidth(), thickness));
        }
        // The cone: rings around the middle of the side the position counts from.
        g.setColour (velmo::layout::styleColour (style, "coneColour"));
        const auto centre = juce::Point<float> (background.mirrored ? area.getRight() : area.getX(), area.getCentreY());
        const auto radius = juce::jmin (area.getWidth(), area.getHeight()) / (float) (cells * 2);
        for (int ring = 1; ring <= 2; ++ring)
            g.drawEllipse (juce::Rectangle<float> (radius * (float) ring * 2.0f, radius * (float) ring * 2.0f).withCentre (centre), thickness);
    });
}
} // namespace velmo::malvor::common::layout
