#pragma once

#include <vector>

namespace velmo::malvor::common
{
/** Registers, with the device state controllers, the receiver classes of the message families
    the application handles: settings and front panel, grid with scenes, undo, moves and meters,
    and capture. Every unit's first connect then makes its own receivers of these types. */
void registerUnitReceivers();
void unregisterUnitReceivers();

/** The message types registerUnitReceivers takes. */
std::vector<int> getUnitReceiverTypes();
} // namespace velmo::malvor::common
