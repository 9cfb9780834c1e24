#pragma once

#include "app/ui/modelBrowser/DeviceBrowserState.h"
#include "app/ui/modelBrowser/DeviceCellController.h"
#include "velmo_layout/Animation.h"
#include "velmo_layout/List.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo
{
class VelmoDragAndDropContainer;
}

namespace velmo::malvor::common::layout
{
class ModelListCell;
}

namespace velmo::malvor::usb
{
class DataSender;
}

namespace velmo::malvor::common
{
/** Feeds the model browser's lists: the category column (one row per repository category,
    one record per row kept for the life of the browser), the multi list beside it (the
    selected category's header, placeholders and one collapsable list per subcategory, capture
    section or plug-in group) and every collapsable list (headers, nested plug-in lists and
    cells). Collapsed states live in the models. Rows or sections gone since the lists were
    built give no cell. Message thread. */
class DeviceBrowserListsState final : public velmo::layout::NavigationList::DataSource,
                                      public velmo::layout::NavigationList::StateSource,
                                      public velmo::layout::MultiList::DataSource,
                                      public velmo::layout::MultiList::StateSource,
                                      public velmo::layout::CollapsableList::DataSource,
                                      public velmo::layout::CollapsableList::StateSource
{
public:
    /** Becomes the sources of the navigation list (when given) and rebuilds it. */
    DeviceBrowserListsState (DeviceBrowserState& state, velmo::layout::AnimationManager& animations,
                             const velmo::layout::ColourPalette& palette, velmo::layout::NavigationList* navigationList);
    ~DeviceBrowserListsState() override;

    // Category column
    size_t getNumSections (velmo::layout::NavigationList&) override { return 1; }
    size_t getNumRows (velmo::layout::NavigationList&, size_t) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList&, const IndexPath&) override;
    std::unique_ptr<juce::Component> createDetailComponent (velmo::layout::NavigationList&, juce::int64, juce::int64) override;
    void cellMouseEntered (velmo::layout::NavigationList&, juce::int64 section, juce::int64 row) override;
    bool handlesKeyboardNavigation (velmo::layout::NavigationList&) override { return true; }
    /** The column asks to open or close: kept in "modelRepoRepository"/"collapsed". */
    void expandRequested (velmo::layout::NavigationList&) override;
    void collapseRequested (velmo::layout::NavigationList&) override;
    /** Before a category is chosen the search bar snaps to its resting layout. */
    void cellWillBeSelected (velmo::layout::NavigationList&, juce::int64, juce::int64) override;
    /** Selects the row's category. A capture audition goes on only for row 2 (the captures),
        an impulse-response one only for row 14; every other audition ends first. */
    void cellClicked (velmo::layout::NavigationList&, juce::int64 section, juce::int64 row) override;

    // Multi list
    std::unique_ptr<velmo::layout::ListCell> createHeader (velmo::layout::MultiList&) override;
    size_t getNumLists (velmo::layout::MultiList&) override;
    std::unique_ptr<velmo::layout::CollapsableList> createList (velmo::layout::MultiList&, long level, size_t index) override;
    int getHeaderSpacing (velmo::layout::MultiList&) override;
    size_t getNumPlaceholders (velmo::layout::MultiList&) override { return 19; }
    std::unique_ptr<velmo::layout::ListCell> createPlaceholder (velmo::layout::MultiList&, long level, size_t index) override;
    void mouseEntered (velmo::layout::MultiList&) override { resetHover(); }

    // Collapsable lists
    std::unique_ptr<velmo::layout::ListCell> getHeaderCell (velmo::layout::CollapsableList&) override;
    size_t getNumSublists (velmo::layout::CollapsableList&) override;
    std::unique_ptr<velmo::layout::CollapsableList> createSublist (velmo::layout::CollapsableList&, size_t) override;
    bool isSublistCollapsed (velmo::layout::CollapsableList&, size_t) override;
    size_t getNumCells (velmo::layout::CollapsableList&) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::CollapsableList&, const IndexPath&) override;
    void expandRequested (velmo::layout::CollapsableList&) override;
    void collapseRequested (velmo::layout::CollapsableList&) override;
    void cellMouseEntered (velmo::layout::CollapsableList&, juce::int64, juce::int64) override { resetHover(); }
    /** A chosen model or capture row: applied to the selected slot when it holds a block,
        forced for Return (strong) or an empty block. */
    void cellActivated (velmo::layout::CollapsableList&, juce::int64 section, juce::int64 row, bool strong) override;

    /** The first choice auditions the row in the selected slot, a second places it, the model
        the audition replaces cancels it; forced, any audition ends and a new one starts. The
        multi list's position is then kept in the slot's "scrollPosition". */
    void applyCellSelection (const IndexPath& indexPath, bool force);

    //==============================================================================
    /** Finds a component of the browser's view by name; by default the owner's view. */
    using ComponentFinder = std::function<juce::Component* (const juce::String&)>;
    void setComponentFinder (ComponentFinder finder) { componentFinder = std::move (finder); }
    /** Where pins are sent; by default the current unit's link. */
    void setDataSender (usb::DataSender* sender) noexcept { dataSender = sender; }

    // Cell menu: the pin item and, for a slot, the virtual device presets.
    /** Fills the menu of the model or capture row; nothing for a row gone since. */
    void fillCellMenu (juce::PopupMenu& menu, const IndexPath& indexPath, bool pinned);
    void showCellMenu (layout::ModelListCell& cell);
    /** Pins (CREATE) or unpins (DELETE) the row's capture key or model id on the unit. */
    bool sendPin (const IndexPath& indexPath, bool pin);
    /** Places the preset's model with the preset in the selected slot. */
    void choosePreset (const std::shared_ptr<mvc::ModelNode>& preset);
    bool isCellMenuOpen() const noexcept { return cellMenuOpen; }

    // Drag of a row to the grid.
    /** (model id, capture key) of the row; void for a row gone since. */
    juce::var getDragDescription (const IndexPath& indexPath) const;
    /** The picture file of the row's drag image; empty for a row gone since. */
    juce::String getDragImageName (const IndexPath& indexPath) const;
    /** 140 x 140; null for a row gone since or a missing picture. */
    juce::Image createDragImage (const IndexPath& indexPath) const;
    void dragStarted (velmo::layout::ListCell& cell);
    void dragEnded();
    velmo::layout::ListCell* getDraggedCell() const noexcept { return draggedCell; }

    // Capture folders (both posted to the message loop).
    void openSubfolder (int listIndex, int cellIndex);
    void goUp();

    // Updates asked by the browser.
    void updateDeviceViewButtons();
    void setInstrumentButtonToggle (int tag, bool collapsed);
    void updateDisabledMask();
    void selectCurrentCategoryRow();
    void applySidebarCollapsedState (bool animated);
    void refreshCategoryNewMark (int index);
    void setBlinkLevel (float level);
    void selectCapture (const juce::String& key, bool auditioning);
    void scrollToSelection (const juce::String& key);

    // The capture bar: search field, filter button and window, sort menu.
    void updateSearchFilterView();
    void layoutDeviceView();
    void clearSearch (bool giveAwayFocus);
    void updateEraseButton();
    void startTextFieldAnimation (bool focused);
    void updateFilterButton();
    void updateFilterButtonEnablement();
    std::shared_ptr<mvc::ViewController> showFilterDevicesModal();
    /** The filters in force to their pending copies ("next"), or back when applying. */
    void copyFilters (bool toPending);
    void fillSortModeMenu (juce::PopupMenu& menu);
    void showSortModeMenu();
    const std::shared_ptr<velmo::layout::VariantAnimation<float>>& getSearchFieldAnimation() const noexcept { return searchFieldAnimation; }

    velmo::layout::MultiList* getMultiList() const;
    velmo::layout::NavigationList* getNavigationList() const noexcept { return navigationList; }
    /** Told of every row cell the lists make, so its state follows the slot from the start. */
    std::function<void (velmo::layout::ListCell&)> onCellMade;

    /** The page of a new multi list: 0 for the root or a top-level capture folder, else the
        current folder's depth minus one. */
    int getCaptureLevel() const;

    const std::vector<std::unique_ptr<DeviceCellController>>& getCategoryCellRecords() const noexcept { return categoryCellRecords; }
    const std::unordered_map<juce::String, juce::String>& getDragImageNames() const noexcept { return dragImageNames; }

private:
    enum class Kind { none, capture, plugins, cab, morph, ordinary };
    Kind getKind() const;
    bool isPluginGroupList (const velmo::layout::CollapsableList& list) const;
    void resetHover();
    void saveScrollPosition();
    void setCollapsedOfTopLevelFolders (int openIndex);
    juce::Colour colour (const juce::String& name) const { return palette.getColour (name); }
    std::unique_ptr<velmo::layout::ListCell> makeCaptureCell (int list, int cell) const;
    std::unique_ptr<velmo::layout::ListCell> makeModelCell (const velmo::layout::CollapsableList& list, const IndexPath& path) const;
    void installCallbacks (layout::ModelListCell& cell);
    std::shared_ptr<mvc::ModelNode> getCaptureAt (int listIndex, int cellIndex) const;
    juce::Component* component (const juce::String& name) const;
    template <typename T>
    T* find (const juce::String& name) const { return dynamic_cast<T*> (component (name)); }
    bool filterApplies() const;
    bool searchFieldHasFocus() const;
    void scrollToCaptureInFolder (const juce::String& key);
    void scrollToCapture (const juce::String& key);
    void scrollToPreviousFolder();
    mvc::ModelNode* getFilterModel() const;
    void setDragAndDropActive (bool active);

    std::unordered_map<juce::String, juce::String> dragImageNames;
    DeviceBrowserState& browserState;
    velmo::layout::AnimationManager& animations;
    const velmo::layout::ColourPalette& palette;
    velmo::layout::NavigationList* navigationList = nullptr;
    std::shared_ptr<velmo::layout::VariantAnimation<float>> searchFieldAnimation;
    std::vector<std::unique_ptr<DeviceCellController>> categoryCellRecords;
    velmo::layout::ListCell* draggedCell = nullptr;
    velmo::VelmoDragAndDropContainer* dragContainer = nullptr;
    bool cellMenuOpen = false;
    ComponentFinder componentFinder;
    usb::DataSender* dataSender = nullptr;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceBrowserListsState)
};
} // namespace velmo::malvor::common
