#pragma once

#include "app/usb/records/DataRecords.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
class ModelTransaction;
} // namespace velmo::mvc

namespace velmo::malvor::common
{
/** The records the library's strategies are handed for one folder or one file. */
struct DirectoryItem
{
    /** Folder types, as numbers; a folder's "folderType" holds the text. */
    enum FolderType
    {
        undefinedFolder = 0,
        downloadsFolder = 1,
        cloudFolder = 2,
        localFactoryFolder = 3,
        localUserFolder = 4,
        libraryFolder = 5,
        recentFolder = 6,
        favoritesFolder = 7
    };

    /** Folder classes: one the program knows by key, or one the user made. */
    enum FolderClass
    {
        embeddedClass = 0,
        customClass = 1
    };

    /** The text of a folder type ("undefined" for a number outside the table). */
    static juce::String getFolderTypeName (int type);
    /** The text of a folder class ("embedded" or "custom"). */
    static juce::String getFolderClassName (int folderClass);

    /** One folder to build: reported by the unit, or one the section always has. */
    struct FolderInfo
    {
        juce::String key;
        juce::String name;
        int folderClass = embeddedClass;
        int folderType = undefinedFolder;
        juce::String parentKey;
    };

    /** One file of a folder report and the transaction its changes go into. */
    struct FileContext
    {
        const usb::FileFolderData& folder;
        const usb::FileData& file;
        mvc::ModelTransaction& transaction;
    };

    /** The payload with which the library's views announce one item. */
    class NotificationData : public juce::ReferenceCountedObject
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<NotificationData>;

        NotificationData (std::shared_ptr<mvc::ModelNode> itemModel, int type) : item (std::move (itemModel)), fileType (type) {}

        const std::shared_ptr<mvc::ModelNode>& getItem() const noexcept { return item; }
        /** As the section info provider's file type: 0 presets, 1 impulse responses, 2 captures. */
        int getFileType() const noexcept { return fileType; }

    private:
        std::shared_ptr<mvc::ModelNode> item;
        int fileType = 0;
    };
};
} // namespace velmo::malvor::common
