#pragma once

#include "app/state/MalvorStateController.h"

namespace velmo::malvor
{
class ICurrentPresetState;
class IPresetsQueries;
namespace usb
{
    class IPluggedDevice;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
class UsbController;

/** The unit's directory (presets, captures, impulse responses, plug-in presets) and its queries; a stand-in until the directory state lands. */
class DirectoryStateController : public MalvorStateController
{
public:
    explicit DirectoryStateController (usb::IPluggedDevice&, UsbController&) {}

    /** Whether the embedded factory content is of another firmware than the unit's: the
        version model's "kiposGitHash" against "factory_content_version.txt", each cut at its
        first "-", compared naturally ignoring case. */
    bool isFactoryContentOutdated() const;

    /** The library's current-preset and presets queries; none until the library lands. */
    ICurrentPresetState* getCurrentPresetState() const noexcept { return nullptr; }
    IPresetsQueries* getPresetsQueries() const noexcept { return nullptr; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryStateController)
};
} // namespace velmo::malvor::common
