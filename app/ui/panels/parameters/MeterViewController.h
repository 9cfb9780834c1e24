#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** A read-only level a block reports through one parameter (a dynamics block's gain
    reduction), drawn by a bar meter over the parameter's range with the level in decibels
    beside it. A bypassed block shows full scale. Message thread. */
class MeterViewController : public BasePanelViewController
{
public:
    static constexpr const char* meterId = "meter";
    static constexpr const char* valueLabelId = "meterValue";

    MeterViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                         const juce::Identifier& identifier, const juce::String& viewFile, std::pair<float, float> meterRange);
    ~MeterViewController() override;

    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    void updateMeter();

    unsigned long getParameterIndex() const noexcept { return parameterIndex; }
    /** How many times the meter was given a new level (an unchanged level is not written). */
    int getNumMeterWrites() const noexcept { return meterWrites; }

private:
    std::shared_ptr<program::ParameterValue> findMeteredValue() const;
    void showLevel (float level);

    unsigned long parameterIndex = 0;
    std::pair<float, float> meterRange;
    int meterWrites = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterViewController)
};
} // namespace velmo::malvor::common
