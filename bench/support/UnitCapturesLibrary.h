#pragma once
// The captures library the running program holds once the unit has reported it.

#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "support/program/InProcessProgram.h"

#include <memory>

namespace malvor::bench
{
/** The library's root folder of captures once it holds that many, else null. */
inline std::shared_ptr<velmo::mvc::ListModelNode> waitForCapturesLibrary (int captureCount)
{
    auto* main = velmo::malvor::common::getMainStateController();
    if (main == nullptr)
        return nullptr;
    auto directory = main->getMainModel()->getSubModel ("directory");
    std::shared_ptr<velmo::mvc::ListModelNode> root;
    malvor::test::InProcessProgram::until ([&] {
        root = velmo::malvor::common::DirectoryTraverser::findFolderByKey (directory.get(), "/treeRoot/VELMO CAPTURES/LIBRARY");
        return root != nullptr && root->getNumItems() == captureCount;
    });
    return root != nullptr && root->getNumItems() == captureCount ? root : nullptr;
}
} // namespace malvor::bench
