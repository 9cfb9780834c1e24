#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The mask over the window while the unit has suspended the connection for a backup
    restore, a factory reset or a settings reset: a panel naming the operation with a
    progress bar (backup) or a spinner. After a backup whose end the unit has reported,
    unloading tells the unit to resume. Message thread. */
class ApplicationSuspendedViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "applicationSuspendedViewController";
    static constexpr const char* defaultChildDefinition = "applicationSuspendedViewController.xml";

    /** From 90 % on a backup's records are being updated. */
    static constexpr int recordsUpdateProgress = 90;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~ApplicationSuspendedViewController() override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    void connectToModel() override;

    void updateSuspendReasonView();
    void updateBackupProgress();

    bool getResumeConnectionOnUnload() const noexcept { return resumeConnectionOnUnload; }

private:
    bool resumeConnectionOnUnload = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ApplicationSuspendedViewController)
};
} // namespace velmo::malvor::common
