#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::common
{
class UsbController;
class CloudStateController;

namespace capture2
{
    /** The capture wizard's state and its cloud training jobs; a stand-in until the capture wizard lands. */
    class Capture2StateController : public MalvorStateController
    {
    public:
        Capture2StateController (UsbController&, CloudStateController&) {}

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Capture2StateController)
    };
} // namespace capture2
} // namespace velmo::malvor::common
