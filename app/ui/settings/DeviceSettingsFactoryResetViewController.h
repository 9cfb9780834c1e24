#pragma once

#include "app/ui/settings/SettingsUnitLink.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/MultiTextLabel.h"

#include <functional>
#include <vector>

namespace velmo::malvor::common
{
/** The factory reset page: two ways back, resetting the unit's settings (its user data stays) or
    erasing the whole unit. Each opens a warning dialog over the window ("modalView"); only its
    "Reset" sends the command to the unit, "Cancel" and Escape send nothing, and each closes the
    dialog. The page keeps no reference to the dialog. Holds nothing of its own. Message
    thread. */
class DeviceSettingsFactoryResetViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void viewDidLoad() override;

    static constexpr const char* warningDialogName = "modalView";
    static constexpr const char* warningDialogView = "deviceSettingsFactoryResetWarningWindow.xml";

private:
    using TextItems = std::vector<velmo::layout::MultiTextLabel::TextItem>;

    /** Opens (or finds) the warning dialog with its title (empty: the view's own) and
        description, whose "Reset" sends the command. */
    void showWarning (const juce::String& title, const TextItems& description, const juce::String& what,
                      std::function<bool (const GeneralSettingsMessageSender&)> command);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsFactoryResetViewController)
};
} // namespace velmo::malvor::common
