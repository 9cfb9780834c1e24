#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::common
{
class UsbController;

/** The unit's looper as the grid sees it; a stand-in until the looper lands. It keeps the
    grid's "looperStompIndex" on the footswitch of the loaded preset's looper block. */
class LooperStateController : public MalvorStateController
{
public:
    explicit LooperStateController (UsbController&) {}

    /** Looks the looper block up in the loaded program and points "looperStompIndex" at its
        primary footswitch (-1 when there is no looper or no footswitch). */
    void findLooperBlock();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LooperStateController)
};
} // namespace velmo::malvor::common
