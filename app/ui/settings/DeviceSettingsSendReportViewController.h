#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The send report page: asks the unit to send its diagnostic report to the maker's support,
    through the computer's internet connection. While a report is on its way ("sendingLogs" of
    the main model, which the cloud client clears when the upload ends) the page says so with a
    spinner; offline it says that instead; otherwise it offers the button. The state lives in the
    main model, so a report keeps going, and shows, across openings of the window. Holds nothing
    of its own. Message thread. */
class DeviceSettingsSendReportViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    using BaseMalvorViewController::BaseMalvorViewController;

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;

    /** The button, the info box with its spinner, offline icon and text, from the computer's
        connection and the report's state. */
    void updateReportState();

    static constexpr const char* sendingText = "Your report is currently being sent. (You can close this window)";
    static constexpr const char* offlineText = "No internet connection.";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSettingsSendReportViewController)
};
} // namespace velmo::malvor::common
