#pragma once

#include "app/ui/settings/DeviceSettingsMultipleChoiceViewController.h"

namespace velmo::malvor::common
{
/** The scene bypass state behaviour page: whether a block's bypass state changed in Scene Mode
    is saved to the active preset always, unless it came from the footswitches or MIDI, or never
    ("sceneBypassBehaviour", the unit's SceneBlockBypass). Message thread. */
class DeviceSettingsSceneBypassViewController final : public DeviceSettingsMultipleChoiceViewController
{
public:
    using DeviceSettingsMultipleChoiceViewController::DeviceSettingsMultipleChoiceViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    int getNumberOfOptions() override { return 3; }

    /** Fills the options' texts. */
    void setupOptionTexts();
    /** Chooses the option the unit reports. */
    void updateSelectedOption();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsSceneBypassViewController)
};
} // namespace velmo::malvor::common
