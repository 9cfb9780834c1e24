#pragma once

#include "app/state/Task.h"

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class MainStateController;

/** Lets the user hear an impulse response on the grid without placing it: the grid records
    the IR's "key" as the one auditioned and comes to the front. */
class AuditionIrOnGridTask : public Task
{
public:
    AuditionIrOnGridTask (MainStateController* controller, velmo::mvc::ModelNode* ir) : mainStateController (controller), item (ir) {}

    void execute() override;

private:
    MainStateController* mainStateController;
    velmo::mvc::ModelNode* item;
};
} // namespace velmo::malvor::common
