#include "app/ui/layout/FrequencyResponseGrid.h"

#include "velmo_layout/WidgetFrame.h"

#include <cmath>

namespace velmo::malvor::common::layout
{
namespace
{
constexpr double lowest = 20.0, highest = 20000.0;
}

FrequencyResponseGrid::FrequencyResponseGrid (const velmo::layout::Factory::BuilderCallbackArgs& args)
    : velmo::mvc::TreeComponent<juce::Component> (args)
{
    setInterceptsMouseClicks (false, false);
}

FrequencyResponseGrid::~FrequencyResponseGrid() = default;

velmo::layout::NodeComponent::SetupPropertyMap FrequencyResponseGrid::getSetupPropertyMap()
{
    return { { "numGainLines", [this] (const juce::var& value) { numGainLines = juce::jmax (0, static_cast<int> (value)); } } };
}

float FrequencyResponseGrid::xOfFrequency (double frequency) const
{
    const auto d = velmo::layout::styleNumber (getComponentStyle(), "pointSize", 0.0f);
    const auto proportion = std::log (juce::jlimit (lowest, highest, frequency) / lowest) / std::log (highest / lowest);
    return d / 2.0f + (float) proportion * juce::jmax (0.0f, (float) getWidth() - d);
}

std::shared_ptr<velmo::layout::StylePainter> FrequencyResponseGrid::createDefaultStylePainter()
{
    return velmo::layout::makeExactPainter<FrequencyResponseGrid> ([] (juce::Graphics& g, FrequencyResponseGrid& grid) {
        const auto* style = grid.getComponentStyle();
        const auto height = (float) grid.getHeight(), width = (float) grid.getWidth();
        const auto d = velmo::layout::styleNumber (style, "pointSize", 0.0f);
        const auto minor = velmo::layout::styleColour (style, "lineColour");
        const auto major = velmo::layout::styleHas (style, "majorLineColour") ? velmo::layout::styleColour (style, "majorLineColour") : minor;
        for (double decade = 100.0; decade <= 10000.0; decade *= 10.0)
            for (int step = 1; step <= 9 && decade * step < highest; ++step)
            {
                g.setColour (step == 1 ? major : minor);
                g.fillRect (juce::Rectangle<float> (grid.xOfFrequency (decade * step), 0.0f, 1.0f, height));
            }
        g.setColour (minor);
        for (int i = 1; i <= grid.numGainLines; ++i)
        {
            const auto y = d / 2.0f + (height - d) * (float) i / (float) (grid.numGainLines + 1);
            g.fillRect (juce::Rectangle<float> (0.0f, y, width, 1.0f));
        }
    });
}
} // namespace velmo::malvor::common::layout
