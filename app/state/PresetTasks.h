#pragma once

#include "app/state/Task.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor
{
class ICurrentPresetState;
class IPresetsQueries;
namespace usb
{
    class DataSender;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
/** Asks the unit to store the preset it has loaded into the current preset's slot. */
class SaveGridToPresetTask : public Task
{
public:
    SaveGridToPresetTask (usb::DataSender* dataSender, ICurrentPresetState* currentPreset);
    void execute() override;

    /** Whether execute sent the request, and the slot it names. */
    bool wasSent() const noexcept { return sent; }
    const juce::String& getFolderKey() const noexcept { return folderKey; }
    int getIndex() const noexcept { return index; }

private:
    usb::DataSender* dataSender;
    ICurrentPresetState* currentPreset;
    bool sent = false;
    juce::String folderKey;
    int index = 0;
};

/** Moves the unit to the first free slot: in the current folder, else in any folder. */
class CreateNewPresetTask : public Task
{
public:
    CreateNewPresetTask (usb::DataSender* dataSender, ICurrentPresetState* currentPreset, IPresetsQueries* presets);
    void execute() override;

    bool createInFolder (const std::shared_ptr<mvc::ModelNode>& folder);
    bool createInCurrentFolder();
    bool createInAnyFolder();

private:
    usb::DataSender* dataSender;
    ICurrentPresetState* currentPreset;
    IPresetsQueries* presets;
};
} // namespace velmo::malvor::common
