#pragma once

#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "velmo_core/gui/IFileChooser.h"

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
class DirectoryDragAndDropData;

namespace layout
{
class DirectoryCell;
}

/** The library section of the unit's plug-in presets: one factory and one user tree per
    plug-in under "PLUGIN PRESETS". Its cells (no bank, author or date) load on a double click
    and, in a user tree, drag within that plug-in's user tree (Option copies, else move). Its
    user-presets drop zone takes desktop preset files (".xml") from a file chooser or a drop
    and hands their paths to the converter window. The menu opens on the grid, saves to a
    setlist, toggles favourites, edits details and deletes. Modifier keys come from the section
    base's source, the file chooser from setFileChooserFactory and the desktop presets folder
    from setHostPresetsFolder, so tests can give their own. Message thread. */
class DirectoryPluginPresetsViewController final : public DirectorySectionViewControllerBase
{
public:
    static constexpr const char* defaultChildType = "directoryPluginPresetsViewController";
    static constexpr const char* treePrefix = "/treeRoot/PLUGIN PRESETS/";
    static constexpr const char* fileListNotification = "presetFileListReadyToWorkNotification";
    static constexpr const char* converterDefinition = "directoryPluginPresetConverterWindowViewController.xml";
    static constexpr const char* converterWindowName = "directoryPluginPresetConverterWindowView";
    /** The list's place under the header and the user-presets area, and under the header alone. */
    static constexpr const char* listBoundsBelowUserPresets = "rx:0px, ry:180px, w:100%, h:498px";
    static constexpr const char* listBoundsBelowHeader = "rx:0px, ry:52px, w:100%, h:626px";

    using DirectorySectionViewControllerBase::DirectorySectionViewControllerBase;
    ~DirectoryPluginPresetsViewController() override;

    // The section's operations.
    bool acceptsItem (const std::shared_ptr<velmo::mvc::ModelNode>& item) override;
    juce::StringArray getObservedItemProperties() override;
    juce::String getSortModePropertyName() override { return "sortModePluginPresets"; }
    juce::StringArray getSortModePropertyNames() override { return { "sortModePluginPresets" }; }
    Items getItemModels() override;
    void willRebuildList() override { updateUserPresetsView(); }
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentFolder() override { return getSelectedPluginFolder(); }
    std::shared_ptr<velmo::mvc::ListModelNode> getObservedListModel() override;
    bool showsPluginPresets() override { return true; }
    void updateEmptyState() override;
    IFileTypeInfoProvider* getDirectoryQueries() override;

    void activateItem (const juce::var& payload) override;
    void saveSelectedToFolder() override { showSaveToSetlistWindow (getSelectedCellModels()); }
    void deleteSelectedItems() override;
    void editSelectedItems() override;
    void performSetupDragAndDropTarget() override;
    void performShowContextMenu (juce::Component* component, int cellIndex) override;
    void performDragAndDrop (const juce::String& dropTargetPath, const juce::var& dragDescription) override;

    // The list's data: one section of plain rows.
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override { return cellModels.size(); }
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;

    //==============================================================================
    /** The plug-in folder "selectedPluginItem" names, when it lies under "PLUGIN PRESETS". */
    std::shared_ptr<velmo::mvc::ModelNode> getSelectedPluginFolder();
    /** The next saved item after the item in the section's rows; none after the last. */
    std::shared_ptr<velmo::mvc::ModelNode> findNextSavedItem (const std::shared_ptr<velmo::mvc::ModelNode>& item) const;
    void showSaveToSetlistWindow (const Items& models);
    void showEditDetailsWindow (std::shared_ptr<velmo::mvc::ModelNode> browser, std::shared_ptr<velmo::mvc::ModelNode> item);
    void updateUserPresetsView();
    bool isUserPresetsFolderSelected();
    bool isSelectedFolderEmpty();
    juce::String getDropZoneImageName() override { return "userPresetsWizard"; }
    juce::String getDropZoneContainerName() override { return "userPresetsWizardContainer"; }
    /** The image under the pointer while presets are dragged: the text, "Move" with "Hold
        Option to Copy", or "Copy" while Option is held; blank without drag data. */
    juce::Image createDragImage (const juce::var& description);
    /** Whether the zone takes the dragged files: at least one, each with an accepted extension. */
    bool acceptsPresetFiles (const juce::StringArray& paths) const;
    /** Opens the file chooser for desktop preset files. */
    void browseForUserPresets();
    /** Opens the converter window, then posts the paths and the folder key to it. */
    void handOverPresetFiles (const juce::StringArray& paths);

    void showContextMenu (juce::Component& component, const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> folder,
                          std::shared_ptr<velmo::mvc::ModelNode> browser, std::function<void (int)> onClosed);
    /** Fills the menu as showContextMenu does; what tests and the menu share. */
    void fillContextMenu (juce::PopupMenu& menu, const Items& targets, std::shared_ptr<velmo::mvc::ModelNode> folder,
                          std::shared_ptr<velmo::mvc::ModelNode> browser);

    /** The desktop folder holding the plug-ins' preset folders, where the chooser starts; an
        empty file puts the system's back. */
    static void setHostPresetsFolder (const juce::File& folder);
    static juce::File getHostPresetsFolder();

protected:
    void registerActions() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear() override;
    void connectToModel() override;

private:
    std::shared_ptr<velmo::mvc::ModelNode> findFolderForPath (const juce::String& path);
    void setupUserPresetsDragAndDrop();
    void installCellCallbacks (layout::DirectoryCell& cell, size_t index, bool draggable);
    void loadItem (const std::shared_ptr<velmo::mvc::ModelNode>& item, bool showGrid);
    void openDeleteModal (const Items& targets, bool withFocusRequest);

    juce::String currentPluginItemKey;
    juce::String presetFilePatterns { "*.xml" };
    juce::String presetFilePatternSeparator { ";" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectoryPluginPresetsViewController)
};
} // namespace velmo::malvor::common
