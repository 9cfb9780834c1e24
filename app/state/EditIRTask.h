/*
 * Carries the item and the new name from the moment the rename is requested until execute runs.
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

/** Asks the unit to rename an impulse response. */
class EditIRTask : public Task
{
public:
    EditIRTask (MainStateController& controller, std::shared_ptr<mvc::ModelNode> irItem, juce::String newName)
        : main (controller), item (std::move (irItem)), name (std::move (newName))
    {
    }

    void execute() override;

private:
    // Held by reference, so the controller must outlive the task, whereas the item is kept alive
    // by the shared pointer below.
    MainStateController& main;
    std::shared_ptr<mvc::ModelNode> item;
    juce::String name;
};
} // namespace velmo::malvor::common
