#pragma once

#include "app/directory/IDirectorySectionModelModificationStrategy.h"

namespace velmo::malvor::common
{
/** Captures and impulse responses: a folder keeps its key; a rename changes its name only. */
class LibraryBasedModelModificationStrategy : public IDirectorySectionModelModificationStrategy
{
public:
    explicit LibraryBasedModelModificationStrategy (const juce::String& sectionIdentifier) : sectionId (sectionIdentifier) {}

    void modifyFolder (const usb::FileFolderData& record, mvc::ModelNode* activeDirectoryModel, mvc::ModelNode* mainModel) const override;

private:
    juce::String sectionId;
};
} // namespace velmo::malvor::common
