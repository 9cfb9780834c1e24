#pragma once

#include "app/state/Task.h"

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class MainStateController;

/** Lets the user hear a capture on the grid without placing it: a running model audition
    ends, the grid records the capture (its "key", its "version" or 0) as the one auditioned,
    and the grid comes to the front. */
class AuditionCaptureOnGridTask : public Task
{
public:
    AuditionCaptureOnGridTask (MainStateController* controller, velmo::mvc::ModelNode* capture) : mainStateController (controller), item (capture) {}

    void execute() override;

private:
    MainStateController* mainStateController;
    velmo::mvc::ModelNode* item;
};
} // namespace velmo::malvor::common
