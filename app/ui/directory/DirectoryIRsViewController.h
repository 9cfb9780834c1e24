#pragma once

#include "app/ui/directory/DirectorySectionViewControllerBase.h"

#include <memory>

namespace velmo::malvor::common
{
class DirectoryDragAndDropData;

namespace layout
{
class DirectoryCell;
}

/** The library section of the unit's impulse responses: the IR folder the directory tree
    selects (the library, the factory and user folders, the cloud). Its header shows the
    section's title, the slot count and the drop zone through which WAV and AIFF files from
    the desktop or the file chooser go to the IR loading window. Its cells audition on the grid
    by double click (not cloud IRs) and drag with the IRs' consumed clipboard; a drop on the
    section or on an IR folder moves or copies there, or downloads cloud IRs. Message thread. */
class DirectoryIRsViewController final : public DirectorySectionViewControllerBase
{
public:
    static constexpr const char* defaultChildType = "directoryIRsViewController";

    using DirectorySectionViewControllerBase::DirectorySectionViewControllerBase;
    ~DirectoryIRsViewController() override;

    // The section's operations.
    juce::StringArray getObservedItemProperties() override;
    juce::String getSortModePropertyName() override;
    Items getItemModels() override;
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override;
    void activateItem (const juce::var& payload) override;
    void copySelectedItems() override;
    void cutSelectedItems() override;
    void pasteItems() override;
    void downloadSelectedItems() override;
    void performSetupDragAndDropTarget() override;
    void performDragAndDrop (const juce::String& folderKey, const juce::var& dragDescription) override;
    bool isCloudFolder() override;
    void updateEmptyState() override;
    void updateListHeader() override;
    bool isFolderFull() override;
    IFileTypeInfoProvider* getDirectoryQueries() override;

    // The list's data: one section of the cell entries.
    size_t getNumSections (velmo::layout::NavigationList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList& list, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList& list, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;

    //==============================================================================
    /** The IR folder "selectedIRItem" names (below "/treeRoot/IMPULSE RESPONSES/"). */
    std::shared_ptr<velmo::mvc::ModelNode> getSelectedIRFolder();
    bool isSelectedFolderLocalUser();

    /** The title, the slot count, the drop target's tooltip and the drop zone's normal look. */
    void updateSectionHeader();
    void updateSlotsLabel();
    juce::String getDropZoneImageName() override { return "IRWizard"; }
    juce::String getDropZoneContainerName() override { return "irWizardContainer"; }
    void setupIRDragAndDrop();
    void updateDropTargetTooltip();

    /** Whether every path names a ".wav" or ".aiff" file (case-sensitive); false for none. */
    bool acceptsAudioFiles (const juce::StringArray& paths) const;
    /** Opens the IR loading window, puts the drop zone back to normal and hands the window
        the files and the folder key. */
    void handOverAudioFiles (const juce::StringArray& paths);
    /** The destination the loading window gets: the selected folder's key, "local_ir_root"
        without one. */
    juce::String getImportFolderKey();
    void browseForIRs();

    RowDragAction getDragAction (const DirectoryDragAndDropData& data);
    juce::Image createDragImage (const juce::var& description);

    const juce::String irAudioFileWildcard { "*.wav;*.aiff" };
    const juce::String irAudioFileWildcardSeparator { ";" };

    //==============================================================================
    // The context menu, the rename windows and the delete windows.
    void performShowContextMenu (juce::Component* component, int cellIndex) override;
    void editSelectedItems() override;
    void deleteSelectedItems() override;
    /** The menu's items for the targets in the folder, by the folder's kind. */
    void fillContextMenu (juce::PopupMenu& menu, std::shared_ptr<velmo::mvc::ModelNode> folder, const Items& targets,
                          std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser);
    /** The bulk rename window for the edited IRs; nothing for fewer than two. */
    void performEditSelection (unsigned long count);
    /** "Rename Impulse Response" for one IR. */
    void showEditIrWindow (std::shared_ptr<velmo::mvc::ModelNode> directoryBrowser, std::shared_ptr<velmo::mvc::ModelNode> ir);
    /** The library window at the library root, the cloud window when any IR is a cloud one,
        else the window that removes them from the folder or deletes them from the library. */
    void showDeleteIRsModal (std::shared_ptr<velmo::mvc::ListModelNode> selection, const std::vector<DirectoryUtils::FolderModelPair>& pairs);

protected:
    void registerActions() override;
    void viewWillAppear() override;
    void connectToModel() override;

private:
    void installCellCallbacks (layout::DirectoryCell& cell, size_t index);
    void auditionIr (const std::shared_ptr<velmo::mvc::ModelNode>& ir);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryIRsViewController)
};
} // namespace velmo::malvor::common
