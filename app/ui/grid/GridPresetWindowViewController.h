#pragma once

#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <memory>
#include <vector>

namespace velmo::layout
{
class LambdaTreeViewItem;
class NavigationList;
class TreeView;
}

namespace velmo::malvor::common
{
/** The window of the unit's presets that the grid's bar opens: 32 bank buttons over the
    presets of the chosen folder, the tree of folders beside them, and the current preset (or,
    while a preset's details are edited, the chosen save place) selected. Escape or a click on
    the dimmed area around it closes it; it cannot save a preset yet. Message thread. */
class GridPresetWindowViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "gridPresetWindowViewController";
    static constexpr const char* defaultChildDefinition = "gridPresetWindowViewController.xml";
    static constexpr const char* windowName = "presetModalWindow";
    static constexpr int numBankButtons = 32;

    /** One section of the list: a folder's presets, or one bank of them. */
    struct Section
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        juce::String folderName;
        std::vector<std::shared_ptr<velmo::mvc::ModelNode>> cells;
    };

    GridPresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile);
    GridPresetWindowViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                    const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~GridPresetWindowViewController() override;

    /** Closes an open window, then opens it again over the root; in edit-details mode when asked. */
    static std::shared_ptr<GridPresetWindowViewController> showPresetWindow (velmo::mvc::ViewController& from, bool editDetails,
                                                                             bool selectSavePath, int mode);
    static void closePresetWindow (velmo::mvc::ViewController& from);
    /** Closes the window when it is open, else opens it. */
    static void togglePresetWindow (velmo::mvc::ViewController& from, bool editDetails, bool selectSavePath, int mode);
    /** The open window; null when none is. */
    static std::shared_ptr<GridPresetWindowViewController> findPresetWindow (velmo::mvc::ViewController& from);

    void registerActions() override;
    void viewDidAppear() override;
    void connectToModel() override;

    void updateBankButtons();
    /** The folder tree: its root "treeRoot" holding Recent, Favorites, Downloads and the
        unit's preset folders; choosing one shows it in the list. */
    void updateBrowserTreeView();
    void updatePresetSelection();
    void revealSelectedTreeItem();
    void rebuildBrowserList();

    bool isEditingDetails() const noexcept { return editDetails; }
    const std::vector<Section>& getSections() const noexcept { return sections; }
    velmo::layout::NavigationList* getPresetsList() const;

    //==============================================================================
    /** The text of bank button i (1 to 32) with that many presets banks per button. */
    static juce::String bankButtonText (int button, int presetsPerButton);
    /** The font height a bank button's text asks for: 8 past 5 characters, 10 at 5, none below. */
    static std::optional<int> bankButtonFontHeight (const juce::String& text);
    /** (bank, row) of a preset index; (-1, -1) when a bank holds no preset. */
    static velmo::IndexPath bankSelection (int index, int presetsPerBank);
    /** Presets per bank: the footswitches of a row with a gig-view mode that has a preset
        part, else all footswitches. */
    static int presetsPerBank();

private:
    velmo::mvc::ModelNode* browserModel() const;
    velmo::layout::TreeView* getBrowserTree() const;
    void focusMask();
    bool showsBanks() const;

    bool editDetails = false;
    std::vector<Section> sections;
    struct ListSource;
    std::unique_ptr<ListSource> listSource;
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> treeRootItem;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridPresetWindowViewController)
};
} // namespace velmo::malvor::common
