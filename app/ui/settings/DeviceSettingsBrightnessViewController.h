#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The brightness page: the unit's screen, LED and dimmed-LED levels (0 to 32, the screen 1 to
    32) and the modes that show dimmed LEDs. The definition's controls bind the sliders, value
    labels and mode buttons to "deviceSettings"; the page's actions send each change to the unit,
    which answers with the levels it took. A dimmed level is always sent below the LED level.
    Fetches the unit's "deviceSettings" when it needs it. Message thread. */
class DeviceSettingsBrightnessViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    /** The dimmed-LED slider and its value usable exactly while a mode shows dimmed LEDs. */
    void updateDimmedLedControls();
    /** The unit's type name in the description. */
    void updateDescription();
    /** The factory's modes: dimmed LEDs in stomp mode only, written to the model. */
    void resetDimmedLedModes();

private:
    /** The dimmed level asked for, kept below the LED level (and not below 0), shown on the
        slider and its value, then sent. */
    void sendDimmedLedLevel (int level);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsBrightnessViewController)
};
} // namespace velmo::malvor::common
