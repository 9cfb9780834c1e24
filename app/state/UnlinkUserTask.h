#pragma once

#include "app/state/Task.h"

namespace velmo::malvor::common
{
class MainStateController;

/** Signs the program's cloud user out for a unit: the environment's tokens are cleared,
    "cloud" "loggedIn" becomes false and the account settings show the sign-in screen
    ("deviceSettingsBrowser" "selectedMyAccountScreen" SignIn);
    with the flag set, the unit is told the new sign-in state too. */
class UnlinkUserTask : public Task
{
public:
    UnlinkUserTask (MainStateController& controller, bool tellUnit) : main (controller), notifyUnit (tellUnit) {}

    void execute() override;

private:
    MainStateController& main;
    bool notifyUnit;
};
} // namespace velmo::malvor::common
