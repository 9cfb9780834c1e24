#pragma once

#include "app/directory/IDirectorySectionModelDeletionStrategy.h"

namespace velmo::malvor::common
{
/** A deleted setlist: the preset browsers that showed it go back to the factory presets, a paste target to the user presets. */
class PresetsModelDeletionStrategy : public IDirectorySectionModelDeletionStrategy
{
public:
    void resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>& folder,
                                  mvc::ModelNode* mainModel) const override;
    bool canRemoveFolder (const std::shared_ptr<mvc::ModelNode>&) const override { return true; }
};
} // namespace velmo::malvor::common
