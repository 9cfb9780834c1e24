#pragma once

#include "app/usb/records/DataRecords.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
/** How a section applies the unit's report that a folder was renamed. */
class IDirectorySectionModelModificationStrategy
{
public:
    virtual ~IDirectorySectionModelModificationStrategy() = default;

    /** The active directory model is not used: the section is found from the main model. */
    virtual void modifyFolder (const usb::FileFolderData& record, mvc::ModelNode* activeDirectoryModel, mvc::ModelNode* mainModel) const = 0;
};
} // namespace velmo::malvor::common
