#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::usb
{
class IPluggedDevice;
}

namespace velmo::malvor::common
{
class UsbController;
class AuditionStateController;
/** The grid state of the preset being edited; a stand-in until the grid state controller lands. */
class GridStateController : public MalvorStateController
{
public:
    explicit GridStateController (usb::IPluggedDevice&, UsbController&, AuditionStateController&) {}

    /** Cancels a grid drag and drop in progress; there is none yet. */
    void cancelGridDragAndDrop() {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridStateController)
};
} // namespace velmo::malvor::common
