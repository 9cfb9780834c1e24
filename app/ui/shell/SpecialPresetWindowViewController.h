#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/LambdaTreeView.h"
#include "velmo_layout/List.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::layout
{
class TreeView;
}

namespace velmo::malvor::common
{
namespace layout
{
    class DirectoryEntryCell;
}

/** The modal window that lists the stored special presets of one kind (I/O settings, global
    EQ, a block's virtual device presets, the captures'): a tree of the factory and the user
    folder, and the presets of the chosen folder, each with its name, a "DEFAULT" badge and a
    more button for its context menu. A click loads a preset (a block preset is auditioned
    first: Return keeps it, Escape reverts, closing restores the block). It follows the presets
    live and changes no preset itself: it posts the special-preset notifications. The opener
    fills "/main/specialPresets/specialPresetsBrowser" first. Message thread. */
class SpecialPresetWindowViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                                public velmo::layout::NavigationList::DataSource,
                                                public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "specialPresetWindowViewController";

    /** One row: the preset entry, its cell while the list shows it, and its state (0 normal,
        1 the active preset, or the one active before an audition, 2 the one auditioned). */
    struct CellInfo
    {
        std::shared_ptr<velmo::mvc::ModelNode> entry;
        layout::DirectoryEntryCell* cell = nullptr;
        int state = 0;
    };

    /** The window's title: the category in palette colour 10, then the name in its colour. */
    struct TitleInfo
    {
        juce::String category;
        juce::String modelName;
        juce::Colour modelColour;
        juce::String suffix;
    };

    using BaseMalvorViewController::BaseMalvorViewController;
    ~SpecialPresetWindowViewController() override;

    void registerActions() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void connectToModel() override;

    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList&, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList&, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const velmo::IndexPath& path) override;
    bool handlesKeyboardNavigation (velmo::layout::NavigationList&) override;
    void selectionMovedByKeyboard (velmo::layout::NavigationList&, const velmo::IndexPath& newPath, const velmo::IndexPath& oldPath,
                                   bool shiftHeld) override;
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }

    void setCategoryAndModelName (const TitleInfo& title);

    /** The row states again from the active preset and the audition; ends the wait. */
    void refreshCellStates();
    /** The rows again from the folder shown. */
    void rebuildList();

    const std::vector<CellInfo>& getCells() const noexcept { return cells; }
    /** The text of the kind shown ("ioPreset", ...). */
    juce::String getPresetKind() const;
    std::shared_ptr<velmo::mvc::ModelNode> getActivePreset() const;
    bool isWaitingForUnit() const noexcept { return waitingForUnit; }
    /** The tree's heading, the kind's title ("IO SETTINGS PRESETS", ...). */
    const juce::String& getTreeTitle() const noexcept { return treeTitle; }
    /** How many times the rows were built. */
    int getNumRebuilds() const noexcept { return numRebuilds; }
    velmo::layout::NavigationList* getPresetList() const;
    velmo::layout::TreeView* getFolderTree() const;

    /** Same preset: equal "hash", "isFactory" and "value"; never when either is empty. */
    static bool isSamePreset (const std::shared_ptr<velmo::mvc::ModelNode>& a, const std::shared_ptr<velmo::mvc::ModelNode>& b);
    /** Factory order: the model's own preset ("SpecialFactoryModelPresetID") first, then by
        name, naturally and without regard to case. */
    static void sortFactorySpecialPresets (std::vector<CellInfo>& rows);

private:
    std::shared_ptr<velmo::mvc::ModelNode> browserModel() const;
    void connectObservers();
    void disconnectObservers();
    void connectToPresetModel();
    void updateBrowserTreeView();
    void selectFolderTreeItem();
    int getListWidth() const;
    void updateCell (CellInfo& row) const;
    void bindCellCallbacks (layout::DirectoryEntryCell& cell, size_t row);
    void selectPreset (size_t row);
    void loadPreset (size_t row);
    void revertAudition();
    void showMoreMenu (size_t row, juce::Component* anchor);
    void subscribe (bool on);
    void showSpinner (bool shown);
    void closeWindow (AllowClosing allow);

    std::vector<CellInfo> cells;
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> rootItem;
    velmo::mvc::Controller::AsyncMethod<&SpecialPresetWindowViewController::rebuildList> rebuildTrigger;
    bool observersConnected = false;
    bool waitingForUnit = false;
    int numRebuilds = 0;
    std::vector<std::pair<std::weak_ptr<velmo::mvc::ModelNode>, unsigned long>> rowObservers;
    std::optional<velmo::IndexPath> subscribedSlot;
    juce::String subscribedKind;
    juce::String treeTitle;

    const std::unordered_map<juce::String, juce::String> titles { { "virtualDevicePreset", "VIRTUAL DEVICE PRESETS" },
                                                                  { "ioPreset", "IO SETTINGS PRESETS" },
                                                                  { "globalEQPreset", "GLOBAL EQ PRESETS" },
                                                                  { "velmoCapturePreset", "VIRTUAL DEVICE PRESETS" },
                                                                  { "velmoCapture2Preset", "VIRTUAL DEVICE PRESETS" } };
    const std::unordered_map<juce::String, juce::String> activePresetProperties { { "virtualDevicePreset", "activeVirtualDevicePreset" },
                                                                                  { "ioPreset", "activeIOSettingsPreset" },
                                                                                  { "globalEQPreset", "activeGlobalEQPreset" },
                                                                                  { "velmoCapturePreset", "activeVelmoCapturePreset" },
                                                                                  { "velmoCapture2Preset", "activeVelmoCapture2Preset" } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpecialPresetWindowViewController)
};
} // namespace velmo::malvor::common
