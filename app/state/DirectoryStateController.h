#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor::usb
{
class IPluggedDevice;
}

namespace velmo::malvor::common
{
class UsbController;

/** The unit's directory (presets, captures, impulse responses, plug-in presets) and its queries; a stand-in until the directory state lands. */
class DirectoryStateController : public MalvorStateController
{
public:
    explicit DirectoryStateController (usb::IPluggedDevice&, UsbController&) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryStateController)
};
} // namespace velmo::malvor::common
