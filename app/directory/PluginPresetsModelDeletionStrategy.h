#pragma once

#include "app/directory/IDirectorySectionModelDeletionStrategy.h"

namespace velmo::malvor::common
{
/** A deleted plug-in preset folder: the browsers that showed it go to the plug-in's user folder. */
class PluginPresetsModelDeletionStrategy : public IDirectorySectionModelDeletionStrategy
{
public:
    void resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>& folder,
                                  mvc::ModelNode* mainModel) const override;
    bool canRemoveFolder (const std::shared_ptr<mvc::ModelNode>&) const override { return true; }
};
} // namespace velmo::malvor::common
