#pragma once

#include "app/ui/panels/parameters/ParameterViewController.h"

namespace velmo::malvor::common
{
/** A cabinet's microphone distance as three buttons (close, mid, far), each a text button
    with its room picture, and an arrow picture for mid and far. The buttons write the value
    through the parent panel. Message thread. */
class DistanceButtonsViewController : public ParameterViewController
{
public:
    DistanceButtonsViewController (ModelType type, unsigned long parameterIndex, velmo::mvc::Manager& manager,
                                   velmo::mvc::ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~DistanceButtonsViewController() override;

    void registerActions() override;
    void updateSceneModeIndicator (bool shown) override;

private:
    void setupController();
    void setDistance (double distance);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DistanceButtonsViewController)
};
} // namespace velmo::malvor::common
