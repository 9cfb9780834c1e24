#pragma once

#include "app/ui/panels/BasePanelViewController.h"

namespace velmo::malvor::common
{
/** The organ's three drawbar group switches (SUB, FOUNDATION, BRILLIANCE) in the panel's list. */
inline constexpr unsigned long drawbarGroupParameters[] { 25, 26, 27 };

/** True while none of the three group switches is on; a switch the block lacks counts as off. */
bool areAllDrawbarGroupsOff (const BasePanelViewController::ParameterValues& values);
} // namespace velmo::malvor::common
