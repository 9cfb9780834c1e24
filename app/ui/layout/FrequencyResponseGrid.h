#pragma once

#include "velmo_layout/TreeComponent.h"

namespace velmo::malvor::common::layout
{
/** The "frequencyResponseGrid" layout widget: the grid behind a response curve on a
    logarithmic axis from 20 Hz to 20 kHz, a vertical line at every decade step (100 Hz,
    200 Hz .. 10 kHz; the decades in "majorLineColour", the rest in "lineColour") and
    "numGainLines" (default 3) horizontal lines spaced evenly. Drawn as the response graph
    draws its points: inset by half the style's "pointSize". Message thread. */
class FrequencyResponseGrid final : public velmo::mvc::TreeComponent<juce::Component>
{
public:
    explicit FrequencyResponseGrid (const velmo::layout::Factory::BuilderCallbackArgs& args);
    ~FrequencyResponseGrid() override;

    /** The x of a frequency in the component. */
    float xOfFrequency (double frequency) const;

    velmo::layout::NodeComponent::SetupPropertyMap getSetupPropertyMap() override;
    std::shared_ptr<velmo::layout::StylePainter> createDefaultStylePainter() override;

private:
    int numGainLines = 3;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyResponseGrid)
};
} // namespace velmo::malvor::common::layout
