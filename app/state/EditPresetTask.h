/*
 * Carries a preset and its optional new name and instrument until execute runs.
 */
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

/** Asks the unit to rename a preset or change its instrument. */
class EditPresetTask : public Task
{
public:
    EditPresetTask (MainStateController& controller, std::shared_ptr<mvc::ModelNode> presetItem, std::optional<juce::String> newName,
                    std::optional<juce::String> newInstrument)
        : main (controller), item (std::move (presetItem)), name (std::move (newName)), instrument (std::move (newInstrument))
    {
    }

    void execute() override;

private:
    // The task does not own the controller, which must outlive it; the preset is shared and stays
    // alive with the task.
    MainStateController& main;
    std::shared_ptr<mvc::ModelNode> item;
    // An absent value is distinct from an empty text.
    std::optional<juce::String> name;
    std::optional<juce::String> instrument;
};
} // namespace velmo::malvor::common
