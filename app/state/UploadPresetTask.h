#pragma once

#include "app/state/Task.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class MainStateController;

/** Uploads presets to the cloud, one request per folder they lie in; unsaved slots are left out.
    The cloud transfer state lists what is being uploaded. */
class UploadPresetTask : public Task
{
public:
    UploadPresetTask (MainStateController& controller, std::vector<std::shared_ptr<mvc::ModelNode>> presetItems)
        : main (controller), items (std::move (presetItems))
    {
    }

    void execute() override;

private:
    void prepareCloudTransferState();
    std::map<juce::String, juce::StringArray> groupKeysByFolder();

    MainStateController& main;
    std::vector<std::shared_ptr<mvc::ModelNode>> items;
};
} // namespace velmo::malvor::common
