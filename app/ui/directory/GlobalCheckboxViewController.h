#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"

namespace velmo::malvor::common
{
/** The select-all box at the left of a library section's list header: one of three icons
    (none, some or all of the section's cells selected) and the label "Select All" or the
    number of selected items that are not empty slots followed by " selected". It only shows
    state: a press on its "mouseTriggerZone" runs the owning section's "clickSelectionCheckbox".
    The section writes totalItemCount; the selection is the shared "selectedPaths" list. While
    the cloud folders refresh the trigger zone takes no clicks. Message thread. */
class GlobalCheckboxViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "globalCheckboxViewController";
    static constexpr const char* defaultChildDefinition = "directoryGlobalCheckboxViewController.xml";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~GlobalCheckboxViewController() override;

    /** Shows the selection as it is now; nothing while the view is not loaded. */
    void updateCheckbox();

    /** The number of cells of the owning section's list. */
    int totalItemCount = 0;

protected:
    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidUnload() override;

private:
    void setTriggerZoneClickable (bool clickable);

    velmo::mvc::Controller::AsyncMethod<&GlobalCheckboxViewController::updateCheckbox> updateCheckboxTrigger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalCheckboxViewController)
};
} // namespace velmo::malvor::common
