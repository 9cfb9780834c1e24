#pragma once

#include "app/usb/records/DataRecords.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
/** What a section does when the unit reports a folder deleted: whether the folder model
    goes, and which selections that named it move elsewhere first. */
class IDirectorySectionModelDeletionStrategy
{
public:
    virtual ~IDirectorySectionModelDeletionStrategy() = default;

    /** Moves the selections of the "main" model's browsers away from the deleted folder, in one transaction. */
    virtual void resetSelectionsOfFolder (const usb::FileFolderData& record, const std::shared_ptr<mvc::ModelNode>& folder,
                                          mvc::ModelNode* mainModel) const = 0;
    virtual bool canRemoveFolder (const std::shared_ptr<mvc::ModelNode>& folder) const = 0;
};
} // namespace velmo::malvor::common
