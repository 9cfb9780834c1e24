#pragma once

#include "app/ui/shell/MalvorDialogViewController.h"

namespace velmo::malvor::common
{
/** The blocking dialog shown while the unit runs a bulk operation on its library: the
    unit's progress message (taken when the dialog appears; "Bulk Operation in Progress..."
    while the unit gave none) over a bar that follows the main model's "bulkOpProgress"
    (0 to 1) while the view is loaded. Message thread. */
class BulkOpInfoViewController final : public MalvorDialogViewController
{
public:
    static constexpr const char* defaultChildType = "bulkOpInfoViewController";
    static constexpr const char* defaultChildDefinition = "bulkOpInfoViewController.xml";

    using MalvorDialogViewController::MalvorDialogViewController;
    ~BulkOpInfoViewController() override;

    void viewDidAppear() override;
    void connectToModel() override;

    /** Gives the main model's "bulkOpProgress" (0 when missing) to the bar. */
    void updateProgress();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BulkOpInfoViewController)
};
} // namespace velmo::malvor::common
