#pragma once

#include "app/directory/IDirectorySectionModelModificationStrategy.h"

namespace velmo::malvor::common
{
/** Preset setlists and plug-in preset folders are known by a key that is their path: a
    rename re-keys the folder, its saved items, the current preset and the browser
    selections that held the old key. */
class SetlistBasedModelModificationStrategy : public IDirectorySectionModelModificationStrategy
{
public:
    explicit SetlistBasedModelModificationStrategy (const juce::String& sectionIdentifier) : sectionId (sectionIdentifier) {}

    void modifyFolder (const usb::FileFolderData& record, mvc::ModelNode* activeDirectoryModel, mvc::ModelNode* mainModel) const override;

private:
    juce::String sectionId;
};
} // namespace velmo::malvor::common
