#pragma once

#include "app/ui/panels/parameters/MonosynthSwitchViewController.h"

namespace velmo::malvor::common
{
/** The mono-synth's sync switch: its text button and a sync button whose style marks a pedal
    on the parameter. Message thread. */
class MonosynthSyncSwitchViewController : public MonosynthSwitchViewController
{
public:
    static constexpr const char* syncButtonId = "syncButton";
    static constexpr const char* syncStyle = "syncButton";
    static constexpr const char* syncAssignedStyle = "syncButtonExpressionAssigned";

    using MonosynthSwitchViewController::MonosynthSwitchViewController;
    ~MonosynthSyncSwitchViewController() override;

    void connectToModel() override;
    void viewDidLayout() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonosynthSyncSwitchViewController)
};
} // namespace velmo::malvor::common
