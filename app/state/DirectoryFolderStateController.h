#pragma once

#include "app/directory/DirectoryItem.h"
#include "app/directory/IFileTypeInfoProvider.h"

#include <array>
#include <memory>

namespace velmo::mvc
{
class CollectionModelNode;
class ModelNode;
}

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::malvor::common
{
/** Applies the folders the unit reports (made, renamed, deleted) to the "directory" model
    through each section's strategies, makes each section's built-in folders after a load and
    sends the user's folder deletions to the unit. Message thread only. */
class DirectoryFolderStateController
{
public:
    using Providers = std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>;

    DirectoryFolderStateController (mvc::ModelNode* mainModel, mvc::ModelNode* directoryModel, mvc::ModelNode* const& activeDirectoryModel,
                                    const Providers& providers, usb::DataSender* dataSender);

    /** The folder info a record stands for, with the section's embedded folder table. */
    static DirectoryItem::FolderInfo makeFolderInfo (const usb::FileFolderData& data, const IFileTypeInfoProvider& provider);

    /** Builds the record's folder; a folder that exists stays as it is. */
    void createOrUpdateFolder (const usb::FileFolderData& data, const IFileTypeInfoProvider& provider);
    void createDefaultFolders (const IFileTypeInfoProvider& provider);
    /** A rename; posts "folderRenamedNotification" [old key, new key] when the key changed. */
    void updateFolder (const IFileTypeInfoProvider& provider, const usb::FileFolderData& data);
    /** Posts "folderDeletedNotification" [section name, key]; a library root only loses its
        user items; factory folders stay. */
    void removeFolder (const IFileTypeInfoProvider& provider, const usb::FileFolderData& data);
    void requestFolderDeletion (int fileType, const juce::String& folderKey, bool flag);

private:
    std::shared_ptr<mvc::ModelNode> sectionList (const IFileTypeInfoProvider& provider) const;
    /** The folder a report names, by its key or by the unit's path for it. */
    std::shared_ptr<mvc::CollectionModelNode> findReportedFolder (const IFileTypeInfoProvider& provider, const juce::String& key) const;

    mvc::ModelNode* mainModel;
    mvc::ModelNode* directoryModel;
    mvc::ModelNode* const& activeDirectoryModel;
    const Providers& providers;
    usb::DataSender* dataSender;

    JUCE_DECLARE_NON_COPYABLE (DirectoryFolderStateController)
};
} // namespace velmo::malvor::common
