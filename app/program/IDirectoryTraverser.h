#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

#include <memory>

namespace velmo::malvor::common
{
/** Finds folders of the library's directory model. */
class IDirectoryTraverser
{
public:
    virtual ~IDirectoryTraverser() = default;

    /** The folder of that name or path below the root; empty when there is none. */
    virtual std::shared_ptr<mvc::ModelNode> findFolder (const juce::String& folder, const std::shared_ptr<mvc::ModelNode>& root) = 0;
};
} // namespace velmo::malvor::common
