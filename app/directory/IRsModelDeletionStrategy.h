#pragma once

#include "app/directory/IDirectorySectionModelDeletionStrategy.h"

namespace velmo::malvor::common
{
/** A deleted impulse-response folder (factory and library folders stay): selections naming it go to the user's default folder. */
class IRsModelDeletionStrategy : public IDirectorySectionModelDeletionStrategy
{
public:
    void resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>& folder,
                                  mvc::ModelNode* mainModel) const override;
    bool canRemoveFolder (const std::shared_ptr<mvc::ModelNode>& folder) const override;
};
} // namespace velmo::malvor::common
