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

/** Has the unit load a preset: a downloaded one by its cloud product id, a plug-in preset by its
    key, any other by its setlist slot. Cloud items, and stored presets of no slot, load nothing. */
class LoadPresetTask : public Task
{
public:
    LoadPresetTask (MainStateController& controller, std::shared_ptr<mvc::ModelNode> presetItem) : main (controller), item (std::move (presetItem)) {}

    void execute() override;

private:
    void loadDownloadedPreset();
    void loadStoredPreset();

    MainStateController& main;
    std::shared_ptr<mvc::ModelNode> item;
};
} // namespace velmo::malvor::common
