#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <vector>

namespace velmo::malvor::common
{
/** What a paste is asked with: the copied items (the first decides the flags), the target
    folder, the folder the items came from, how they were taken and the target slots. */
struct PasteContext
{
    enum Method
    {
        drag = 0,
        copy = 1,
        cut = 2
    };

    std::vector<std::shared_ptr<mvc::ModelNode>> items;
    std::shared_ptr<mvc::ModelNode> target;
    juce::String sourceFolderKey;
    int pasteMethod = drag;
    std::vector<int> targetPositions;
};
} // namespace velmo::malvor::common
