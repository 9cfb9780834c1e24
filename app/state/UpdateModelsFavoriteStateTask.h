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

/** Marks items as favourites or not: the unit is sent the items whose state changes (the request
    goes also when none does), their "isFavorite" follows at once, and a toast tells what changed. */
class UpdateModelsFavoriteStateTask : public Task
{
public:
    UpdateModelsFavoriteStateTask (MainStateController& controller, std::vector<std::shared_ptr<mvc::ModelNode>> itemModels, bool favorite, int type)
        : main (controller), items (std::move (itemModels)), newState (favorite), fileType (type)
    {
    }

    void execute() override;

private:
    void updateModelsAndSend();
    void showSingleModelToast() const;
    void showBulkToast() const;

    MainStateController& main;
    std::vector<std::shared_ptr<mvc::ModelNode>> items;
    bool newState;
    int changedCount = 0;
    juce::String firstChangedName;
    int fileType;
};
} // namespace velmo::malvor::common
