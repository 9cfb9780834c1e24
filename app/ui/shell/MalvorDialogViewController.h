#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

namespace velmo::malvor::common
{
/** The base of the application's modal dialogs: a framework dialog with the application's
    observations and later calls. */
class MalvorDialogViewController : public BaseMalvorViewController<velmo::mvc::GenericDialogViewController>
{
public:
    static constexpr const char* defaultChildType = "malvorDialogViewController";

    using BaseMalvorViewController::BaseMalvorViewController;
    ~MalvorDialogViewController() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MalvorDialogViewController)
};
} // namespace velmo::malvor::common
