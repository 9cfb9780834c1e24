#pragma once

#include <map>

#include "app/ui/directory/BankScrollAnimation.h"
#include "app/ui/directory/SearchResultCell.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::layout
{
class LambdaTreeViewItem;
class ListCell;
class NavigationList;
class TreeView;
}

namespace velmo::malvor::common
{
/** The window of the unit's presets that the grid's bar opens: the tree of folders on the
    left; the chosen folder's slots bank by bank ("BANK 1" ...) with 32 bank buttons that
    scroll to a bank and light up as the list scrolls, or a plain list for recent, favourite
    and downloaded presets; the current preset (or, while a preset's details are edited, the
    chosen save place) selected. In browse mode a click on a slot makes the unit load it under
    the spinner (an empty slot closes the window); in save-as mode it only chooses the place.
    A click on the header edits the current preset's details: the header grows (animated) to
    show the name editor, the five instrument buttons, Cancel and Save, and Save asks the unit
    to store the grid's preset under that name and instrument in the chosen slot (after a
    question when that slot holds another preset in save-as mode). Escape cancels an edit or
    closes the window, Return saves; a click on the dimmed area around it closes it.
    Message thread. */
class GridPresetWindowViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "gridPresetWindowViewController";
    static constexpr const char* defaultChildDefinition = "gridPresetWindowViewController.xml";
    static constexpr const char* windowName = "presetModalWindow";
    static constexpr int numBankButtons = 32;

    static constexpr const char* searchPath = "/treeRoot/SEARCH";
    static constexpr const char* recentPath = "/treeRoot/recent";
    static constexpr const char* favoritesPath = "/treeRoot/favorites";
    static constexpr const char* presetsPath = "/treeRoot/PRESETS/";
    static constexpr const char* downloadsPath = "/treeRoot/PRESETS/Downloads";
    static constexpr const char* factoryPath = "/treeRoot/PRESETS/Factory Presets";
    static constexpr const char* pluginsGroup = "PLUGIN PRESETS";
    static constexpr const char* pluginsPath = "/treeRoot/PLUGIN PRESETS";
    static constexpr int numInstruments = 5;
    static constexpr int maxSearchLength = 30;

    /** What a save does to edit mode: ends it, or keeps it (a save on the way to another slot
        while editing in browse mode). */
    enum class EditModeSelectionType : std::uint8_t
    {
        leaveEditMode = 0,
        stayInEditMode = 1
    };

    /** Where a save goes: the folder, its slot and the flat slot index (-1 outside a banked
        view, which no save accepts). */
    struct SaveTarget
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        std::shared_ptr<velmo::mvc::ModelNode> slot;
        int index = -1;
    };

    /** One shown item: the folder it comes from, the item (a slot, a setlist entry resolved to
        its preset, a downloaded preset) and the cell that shows it now (null while none). */
    struct Row
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        std::shared_ptr<velmo::mvc::ModelNode> item;
        velmo::layout::ListCell* cell = nullptr;
    };

    /** What the list shows: one folder's rows (a banked folder is one section that the list
        cuts into banks). */
    struct Section
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        std::vector<Row> rows;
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
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    void viewWillDisappear() override;
    void connectToModel() override;

    void updateBankButtons();
    /** The folder tree: its root "treeRoot" holding Recent, Favorites, Downloads and the
        unit's preset folders; choosing one shows it in the list. */
    void updateBrowserTreeView();
    void updatePresetSelection();
    void revealSelectedTreeItem();
    void rebuildBrowserList();

    /** Whether the tree path shows a folder's slots by bank (not search, recent, favourites,
        Downloads nor the plug-in presets' root). */
    static bool isBankedFolderView (const juce::String& treePath);
    bool showsBanks() const;
    /** The list's sections: the unit's banks (twice as many in a gig-view mode with a preset
        part) in a banked view, else those of `sections`. */
    int getNumSections() const;
    int getNumRows (int section) const;
    /** The row a cell of the list shows: in a banked view the flat slot section x slots per
        bank + row of the one section; null outside the rows. */
    const Row* findRow (int section, int row) const;
    /** Browse mode: the unit loads the slot's preset under the spinner, and an empty slot
        closes the window; save-as mode and edit mode: the slot becomes the save place. */
    void selectSlot (int section, int row);
    void doubleClickSlot (const velmo::layout::ListCell& cell);
    /** Scrolls the list to a section's header: at once, or animated from where it is (the
        bank lights then start from the bank lit before the click and follow the scroll). */
    void scrollToBank (int section, bool animated);
    /** Scrolls a banked list to the first bank of the bank button that holds the current
        preset's slot, when the list shows it. */
    void scrollToCurrentPreset();
    /** The bank button lit for the list's middle section. */
    void visibleRangeChanged (const velmo::IndexPath& middle);
    bool areObserversConnected() const noexcept { return observersConnected; }
    /** The header: the current preset's name (its first 20 characters, "*" when changed;
        "Unsaved" for an empty slot) and slot address ("--" for a downloaded or plug-in preset). */
    void updatePresetHeader();
    /** Moves the watch from the last current preset (its row rebuilds when it changes) to the
        new one (the header and the row follow its name and saved state, the instrument buttons
        its instrument). */
    void updateCurrentPreset();
    /** "selectedItem" follows a folder renamed from oldKey to newKey when it showed it. */
    void followRenamedFolder (const juce::String& oldKey, const juce::String& newKey);
    /** The empty-search page (with the recent searches) while a search finds nothing, the
        search's sort selector while it finds something, the downloads' one in Downloads. */
    void updateSearchViews();
    /** A click on a search hit: its folder is shown and its slot scrolled to and blinking. */
    void showSearchHit (int section, int row);
    /** A folder shown alone keeps where its list was scrolled to (not while the list is
        refilled, nor for a search), and gets it back when shown again. */
    void storeScrollPosition();
    void restoreScrollPosition();
    /** Places the list beside the bank buttons in a banked view (x 328, 542 wide), else
        beside the tree (x 177, 693 wide, under the sort selector in search and Downloads);
        the bank buttons show only in a banked view, the divider only outside one. */
    void layoutEditState();

    //==============================================================================
    /** Edit mode, animated: nothing when already editing, without a current preset, or for a
        factory, downloaded or plug-in preset. */
    void enterEditMode();
    /** Saves the edit into the save target (the chosen slot) under the editor's clean name:
        nothing outside edit mode, without a name or without a target in a banked view; in
        save-as mode a slot that holds another preset asks "Overwrite Preset" first. */
    void performSave();
    /** Leaves edit mode with the current preset's name back in the editor; closes the window
        when it was opened in edit mode. Nothing outside edit mode. */
    void performCancel();
    /** Asks the unit to store the grid's preset in the folder's slot under the name and the
        chosen instrument, under the 500 ms spinner; ends edit mode (animated) or keeps it. */
    void saveToSlot (const std::shared_ptr<velmo::mvc::ModelNode>& folder, int index, const juce::String& name,
                     EditModeSelectionType selectionType);
    std::optional<SaveTarget> getSaveTarget() const;
    /** Save is enabled with a long enough name and a target slot in a user folder or setlist. */
    void updateSaveButton();
    /** The tree and the bank buttons are locked while editing in browse mode. */
    void updateEditOverlays();
    void copyCurrentInstrument();
    void focusNameEditor();
    /** The position of an instrument in the enumeration ("" 0, "Guitar" 1 ... "Other" 5); -1
        for a value that is not one. */
    static int instrumentIndex (const juce::String& instrument);
    /** The width of an instrument button (0 Guitar ... 4 Other) widened by the expansion. */
    static int instrumentButtonWidth (int instrument, float expansion);

    bool isEditMode() const noexcept { return editMode; }
    bool wasOpenedInEditMode() const noexcept { return openedInEditMode; }
    float getEditProgress() const noexcept { return editProgress; }
    int getMode() const noexcept { return mode; }
    const std::vector<Section>& getSections() const noexcept { return sections; }
    /** The records of the search and Downloads rows the list has made (a row the list has
        deleted keeps a record without a cell until the next rebuild). */
    const std::vector<SearchResultCell>& getDirectoryCells() const noexcept { return directoryCells; }
    velmo::layout::NavigationList* getPresetsList() const;

    //==============================================================================
    /** The text of bank button i (1 to 32) with that many presets banks per button. */
    static juce::String bankButtonText (int button, int presetsPerButton);
    /** The font height a bank button's text asks for: 8 past 5 characters, 10 at 5, none below. */
    static std::optional<int> bankButtonFontHeight (const juce::String& text);
    /** (bank, row) of a preset index; (-1, -1) when a bank holds no preset. */
    static velmo::IndexPath bankSelection (int index, int presetsPerBank);
    /** The address of a flat slot index: bank number and the letter of its footswitch, the
        letters starting at the offset ("2F" for 13 with 8 per bank); empty when a bank holds
        no slot or the letter would lie past "H". */
    static juce::String slotAddress (int index, int presetsPerBank, int letterOffset);
    /** The letter offset of the slot addresses: a row of footswitches when a gig-view mode
        ends in presets (they sit on the second row), else 0. */
    static int slotLetterOffset();
    /** Presets per bank: the footswitches of a row with a gig-view mode that has a preset
        part, else all footswitches. */
    static int presetsPerBank();

private:
    velmo::mvc::ModelNode* browserModel() const;
    std::shared_ptr<velmo::layout::TreeView> findBrowserTree() const;
    void focusMask();
    std::unique_ptr<velmo::layout::ListCell> makeSectionHeader (velmo::layout::NavigationList& list, int section);
    std::unique_ptr<velmo::layout::ListCell> makeCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path);
    void updateSlotCell (int section, int row);
    /** A search or Downloads row: the library's preset row, 48 high, that a record binds to its item. */
    std::unique_ptr<velmo::layout::ListCell> makeDirectoryCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path, Row& row);
    /** Fills the row from its item with the binoculars look on its menu button, which Downloads hides. */
    void bindDirectoryCell (SearchResultCell& record);
    /** Every search or Downloads row marked when it shows the current preset. */
    void markCurrentDirectoryCells();
    /** The row observers: a change of a shown preset's name or saved state rebuilds the list. */
    void connectObservers();
    void disconnectObservers();
    void triggerRebuild();
    std::shared_ptr<velmo::mvc::ModelNode> findFolder (const juce::String& treePath) const;

    /** Runs an animation of the edit progress (or of an instrument button's expansion) that
        stores each value and lays the header out; it holds the window weakly. */
    void animateEditValue (const juce::Identifier& name, int& generation, float from, float to,
                           std::function<void (GridPresetWindowViewController&, float)> store);
    void animateEditProgress (float to);
    void animateInstrument (const juce::String& instrument, bool widen);
    /** The chosen instrument's button widened and the others collapsed, at once. */
    void widenChosenInstrument();
    bool editMode = false;
    EditModeSelectionType editModeSelectionType = EditModeSelectionType::leaveEditMode;
    bool openedInEditMode = false;
    float editProgress = 0.0f;
    std::array<float, numInstruments> instrumentExpansion {};
    /** The count of animations started for the edit progress, then for each instrument's expansion. */
    std::array<int, numInstruments + 1> animationGenerations {};
    int mode = 0;
    BankScrollAnimation scrollAnimation;
    bool isRebuilding = false;
    bool observersConnected = false;
    bool rebuildPending = false;
    std::vector<std::pair<std::weak_ptr<velmo::mvc::ModelNode>, unsigned long>> rowObservers;
    std::vector<std::pair<std::weak_ptr<velmo::mvc::ModelNode>, unsigned long>> presetObservers;
    std::weak_ptr<velmo::mvc::ModelNode> currentPresetModel;
    /** The tree's folder names by folder key, as last shown: a renamed folder is found by its old key. */
    std::map<juce::String, juce::String> shownFolderNames;
    std::vector<Section> sections;
    std::vector<SearchResultCell> directoryCells;
    struct ListSource;
    std::unique_ptr<ListSource> listSource;
    std::unique_ptr<velmo::layout::LambdaTreeViewItem> treeRootItem;
    /** The tree view that shows treeRootItem: it can outlive this window's view, so the root is
        taken off it before the item goes. */
    std::weak_ptr<velmo::layout::TreeView> treeShowingRoot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridPresetWindowViewController)
};
} // namespace velmo::malvor::common
