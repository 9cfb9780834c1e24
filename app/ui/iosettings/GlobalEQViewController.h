#pragma once

#include "app/ui/eq/EqResponseCalculator.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <memory>

namespace velmo::malvor::common
{
/** The global EQ panel: the response curve of the unit's five-band output EQ with its rows
    (gain, frequency, Q, output level and the two output assignments), over the global EQ of
    the unit's settings (taken when it is made; none without a unit). The ranges map a knob's
    proportion to the band's value; frequency is skewed so that the middle reads about
    2 kHz. Message thread. */
class GlobalEQViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr int numBands = 5;

    GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                            const juce::String& viewFile);
    GlobalEQViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                            const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GlobalEQViewController() override;

    const juce::NormalisableRange<double>& getGainRange() const noexcept { return gainRange; }
    const juce::NormalisableRange<double>& getFrequencyRange() const noexcept { return frequencyRange; }
    const juce::NormalisableRange<double>& getQRange() const noexcept { return qRange; }
    const juce::NormalisableRange<double>& getOutputRange() const noexcept { return outputRange; }
    const EqResponseCalculator* getResponseCalculator() const noexcept { return responseCalculator.get(); }
    const std::shared_ptr<velmo::mvc::ArrayModelNode>& getGlobalEQModel() const noexcept { return globalEQModel; }

private:
    juce::NormalisableRange<double> gainRange { -12.0, 12.0, 0.0, 1.0 };
    juce::NormalisableRange<double> frequencyRange { 20.0, 20000.0, 0.0, static_cast<double> (0.3f) };
    juce::NormalisableRange<double> qRange { 0.1, 10.0, 0.0, 1.0 };
    juce::NormalisableRange<double> outputRange { -20.0, 20.0, 0.0, 1.0 };
    std::unique_ptr<EqResponseCalculator> responseCalculator;
    std::shared_ptr<velmo::mvc::ArrayModelNode> globalEQModel = currentGlobalEQ();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalEQViewController)
};
} // namespace velmo::malvor::common
