#pragma once

#include "app/directory/IDirectoryPasteRequestStrategy.h"
#include "app/directory/IFileTypeInfoProvider.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
class ListModelNode;
class ModelNode;
class ModelTransaction;
} // namespace velmo::mvc

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::malvor::common
{
class DirectoryCloudTransferState;
class DirectoryLimitsState;
class DirectorySectionCloudTransferState;
class DirectorySectionLimitsState;

/** The library's copy, cut, drag and paste state, kept in the "directoryClipboards" model so
    that views can bind to it. Each section has a retained clipboard (filled by copy, kept
    after a paste) and a consumed one (filled by cut, emptied by a paste). A paste never
    changes the library models: it becomes a copy, move or swap request to the unit, or a
    download for cloud items; the unit's reports then update the library. Message thread only. */
class DirectoryClipboardsState
{
public:
    using Items = std::vector<std::shared_ptr<mvc::ModelNode>>;

    enum Role
    {
        retained = 0,
        consumed = 1
    };

    class Clipboard
    {
    public:
        Clipboard (std::shared_ptr<mvc::ModelNode> model, int role, const IFileTypeInfoProvider& provider,
                   DirectorySectionCloudTransferState* cloudTransfer, DirectorySectionLimitsState* limits, usb::DataSender* dataSender);

        bool dragItems (const Items& items, const juce::String& sourceFolderKey);
        bool copyItems (const Items& items, const juce::String& sourceFolderKey);
        bool cutItems (const Items& items, const juce::String& sourceFolderKey);

        void setPasteMethod (int method);
        int getPasteMethod() const;
        juce::String getSourceFolderKey() const;
        bool hasBeenPasted() const;
        int getRole() const noexcept { return role; }
        int getNumCopiedItems() const;
        /** The "copiedItems" list (null without a clipboard model), for its observers. */
        std::shared_ptr<mvc::ListModelNode> getCopiedItems() const noexcept { return copiedItems; }

        Items getCopiedFileModels() const;
        Items takeCopiedFileModels();
        std::shared_ptr<mvc::ModelNode> getFirstCopiedFileModel() const;
        void clear();

        bool canPaste (const std::shared_ptr<mvc::ModelNode>& targetFolder) const;
        bool canDrop (const std::shared_ptr<mvc::ModelNode>& targetFolder) const;

        /** Each answers whether a request went to the unit. A paste that does not fit the
            section's limits posts the section's no-space notification, answers false and
            keeps the clipboard as it was. */
        bool paste (const std::shared_ptr<mvc::ModelNode>& targetFolder, const std::vector<int>& targetIndices = {});
        bool pasteItems (const Items& items, const std::shared_ptr<mvc::ModelNode>& targetFolder, const std::vector<int>& targetIndices = {});
        bool pasteWithMethod (const std::shared_ptr<mvc::ModelNode>& targetFolder, int method, const std::vector<int>& targetIndices = {});
        /** Swaps the first copied item with the slot of the target folder. */
        bool swapFirstCopiedItem (const juce::String& targetFolderKey, int index);

        void removeItemsWithKeys (const std::set<juce::String>& keys, mvc::ModelTransaction* transaction);
        void clearIfSourceInFolder (const std::shared_ptr<mvc::ModelNode>& folder);
        void replaceSourceFolderKey (const juce::String& oldKey, const juce::String& newKey);

    private:
        bool store (const Items& items, const juce::String& sourceFolderKey, int method);
        bool pasteWith (const Items& items, const std::shared_ptr<mvc::ModelNode>& target, int method, const std::vector<int>& indices);
        bool fitsLimits (const PasteRequest& request, const std::shared_ptr<mvc::ModelNode>& target) const;
        bool send (const PasteRequest& request) const;

        std::shared_ptr<mvc::ModelNode> model;
        std::shared_ptr<mvc::ListModelNode> copiedItems;
        int role;
        const IFileTypeInfoProvider* infoProvider;
        std::unique_ptr<IDirectoryPasteRequestStrategy> pasteStrategy;
        DirectorySectionCloudTransferState* cloudTransferSection;
        DirectorySectionLimitsState* limitsSection;
        usb::DataSender* dataSender;
    };

    /** The providers in section order: presets, plug-in presets, captures, impulse responses. */
    DirectoryClipboardsState (mvc::ModelNode* clipboardsModel, const std::array<std::unique_ptr<IFileTypeInfoProvider>, 4>& providers,
                              DirectoryCloudTransferState& cloudTransferState, DirectoryLimitsState& limitsState, usb::DataSender* dataSender);

    Clipboard& getClipboard (const IFileTypeInfoProvider& provider, int role);
    /** The clipboard of the role "activeSourceRole" names. */
    Clipboard& getActiveClipboard (const IFileTypeInfoProvider& provider);
    void setActiveSourceRole (int role);

    /** Whether items may be pasted into the folder: its "folderType" is none of "cloud",
        "recent", "favorites", "downloads", "localFactory" and "library". */
    static bool isWritableFolder (const std::shared_ptr<mvc::ModelNode>& folder);

private:
    mvc::ModelNode* model;
    std::vector<Clipboard> clipboards;
    std::unordered_map<const IFileTypeInfoProvider*, size_t> firstClipboard;
};
} // namespace velmo::malvor::common
