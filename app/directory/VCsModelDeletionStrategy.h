#pragma once

#include "app/directory/IDirectorySectionModelDeletionStrategy.h"

namespace velmo::malvor::common
{
/** A deleted capture folder (factory and library folders stay): a capture selection naming it goes to the first factory captures. */
class VCsModelDeletionStrategy : public IDirectorySectionModelDeletionStrategy
{
public:
    void resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>& folder,
                                  mvc::ModelNode* mainModel) const override;
    bool canRemoveFolder (const std::shared_ptr<mvc::ModelNode>& folder) const override;
};
} // namespace velmo::malvor::common
