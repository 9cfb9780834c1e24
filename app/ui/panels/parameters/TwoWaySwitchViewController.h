#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A two-position parameter drawn by a switch between its two step names, the current one
    highlighted. Message thread. */
class TwoWaySwitchViewController : public ParameterViewController
{
public:
    static constexpr const char* containerId = "switchContainer";
    static constexpr const char* switchId = "switch";
    static constexpr const char* sceneIconId = "switchSceneModeIcon";

    TwoWaySwitchViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~TwoWaySwitchViewController() override;

    void viewDidLoad() override;
    void updateSceneModeIndicator (bool shown) override;

private:
    void setupController();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwoWaySwitchViewController)
};
} // namespace velmo::malvor::common
