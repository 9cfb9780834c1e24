#pragma once

#include "app/ui/modelBrowser/SearchCaptureFilter.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"

#include <memory>

namespace velmo::malvor::common
{
class DirectoryDragAndDropData;

namespace layout
{
class DirectoryCell;
}

/** The library section of the unit's captures: the captures folder the directory tree
    selects (the library, the factory and user folders, the downloads, the cloud), narrowed
    by the capture filter and sorted by the section's sort mode. Its cells audition on the
    grid by double click (not cloud captures) and drag with the captures' consumed clipboard;
    a drop on the section moves or copies into a user folder, uploads into the cloud folder
    and downloads cloud captures. Copy, cut, move, paste, upload and download go through the
    directory state's clipboards, transfer state and the upload task. Message thread. */
class DirectoryCapturesViewController final : public DirectorySectionViewControllerBase
{
public:
    static constexpr const char* defaultChildType = "directoryCapturesViewController";

    using DirectorySectionViewControllerBase::DirectorySectionViewControllerBase;
    ~DirectoryCapturesViewController() override;

    // The section's operations.
    juce::StringArray getObservedItemProperties() override;
    juce::String getSortModePropertyName() override;
    juce::StringArray getSortModePropertyNames() override;
    Items getItemModels() override;
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override;
    void activateItem (const juce::var& payload) override;
    void copySelectedItems() override;
    void cutSelectedItems() override;
    void moveSelectedToFolder() override;
    void pasteItems() override;
    void downloadSelectedItems() override;
    void uploadSelectedItems() override;
    void showFilterWindow() override;
    void performSetupDragAndDropTarget() override;
    void performDragAndDrop (const juce::String& folderKey, const juce::var& dragDescription) override;
    void rebuildCellModels() override;
    bool isCloudFolder() override;
    bool hasDownloadsFolder() override { return true; }
    bool isDownloadsFolder() override;
    void updateEmptyState() override;
    bool isFolderFull() override;
    void clearFilter() override;
    bool isFilterActive() override;
    IFileTypeInfoProvider* getDirectoryQueries() override;

    // The list's data: one section of the cell entries.
    size_t getNumSections (velmo::layout::NavigationList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList& list, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList& list, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;

    //==============================================================================
    /** The captures folder "selectedCaptureItem" names (below "/treeRoot/VELMO CAPTURES/"). */
    std::shared_ptr<velmo::mvc::ModelNode> getSelectedCapturesFolder();
    bool isSelectedFolderLocalUser();
    bool isSelectedFolderLocalFactory();

    /** Moves the captures into the folder with the key; false when nothing was asked of the
        unit (nothing to move, no room for all of them, no such folder). */
    bool moveItemsToFolder (const Items& models, const juce::String& folderKey);
    /** "<count> Velmo Capture(s) moved to <folder name>". */
    void showItemsMovedToast (const juce::String& folderKey, int count);
    /** Uploads the retained clipboard's copies that are neither factory nor cloud captures. */
    void uploadClipboardToCloud();

    /** The filter the list applies: the "directoryBrowser" settings, the signed-in account as
        author for own captures, narrowed by the kind of factory folder shown. */
    SearchCaptureFilter buildCaptureFilter();
    /** 0 outside the factory folders, 1 the first factory folder, 2 another top factory
        folder, 3 a factory subfolder. */
    int getFactoryFolderMode();
    static bool passesFilter (const SearchCaptureFilter& filter, const velmo::mvc::ModelNode& capture);

    RowDragAction getDragAction (const DirectoryDragAndDropData& data);
    juce::Image createDragImage (const juce::var& description);

    //==============================================================================
    // The context menu, the edit windows and the delete windows.
    void performShowContextMenu (juce::Component* component, int cellIndex) override;
    void editSelectedItems() override;
    void deleteSelectedItems() override;
    /** The menu's items for the targets in the folder, by the folder's kind. */
    void fillContextMenu (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> folder,
                          std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser);
    /** One capture: "Edit Capture Details"; several: the bulk window in its capture form. */
    void showEditCapturesModal (const Items& captures);
    /** Nothing in a factory folder; the library window at the library root (factory captures
        left out), the cloud window when a cloud or downloaded capture is among them, else the
        window that removes them from the folder or deletes them from the library. */
    void showDeleteCapturesModal (std::shared_ptr<velmo::mvc::ListModelNode> selection, const std::vector<DirectoryUtils::FolderModelPair>& pairs);
    /** Enables the version-2 capture types of the box only when no edited capture is of version 1. */
    static void updateCaptureTypeItems (juce::ComboBox& box, const velmo::mvc::ModelNode& directoryBrowser, const juce::String& property,
                                        bool hasVersion1, bool mixed);

protected:
    void connectToModel() override;

private:
    void installCellCallbacks (layout::DirectoryCell& cell, size_t index);
    void auditionCapture (const std::shared_ptr<velmo::mvc::ModelNode>& capture);
    void runUpload (std::vector<DirectoryUtils::FolderModelPair> pairs);
    void sendNoSpaceNotification();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryCapturesViewController)
};
} // namespace velmo::malvor::common
