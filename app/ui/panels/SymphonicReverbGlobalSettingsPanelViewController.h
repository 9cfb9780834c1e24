#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The symphonic reverb's "Settings" section: the side-chain source, the low and high
    multipliers, the high and low pass, the modulation depth and TRAILS (parameters 19 to 25).
    Message thread. */
class SymphonicReverbGlobalSettingsPanelViewController final : public BasePanelViewController
{
public:
    SymphonicReverbGlobalSettingsPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile);
    SymphonicReverbGlobalSettingsPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~SymphonicReverbGlobalSettingsPanelViewController() override;

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;

    void createSliderControls();
    void createSidechainControl();
    void createTrailsSwitch();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SymphonicReverbGlobalSettingsPanelViewController)
};
} // namespace velmo::malvor::common
