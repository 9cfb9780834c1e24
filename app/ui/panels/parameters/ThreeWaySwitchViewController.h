#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A three-position parameter drawn by a three-way switch under its three step names, the current one
    highlighted. Message thread. */
class ThreeWaySwitchViewController : public ParameterViewController
{
public:
    static constexpr const char* containerId = "threeWaySwitchContainer";
    static constexpr const char* switchId = "threeWaySwitch";
    static constexpr const char* sceneIconId = "threeWaySwitchSceneModeIcon";

    ThreeWaySwitchViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~ThreeWaySwitchViewController() override;

    void viewDidLoad() override;
    void updateSceneModeIndicator (bool shown) override;

private:
    void setupController();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreeWaySwitchViewController)
};
} // namespace velmo::malvor::common
