#pragma once

#include "app/ui/browser/DeviceBrowserState.h"
#include "app/ui/browser/DeviceCellController.h"
#include "velmo_layout/List.h"

#include <memory>
#include <unordered_map>
#include <vector>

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

    using velmo::layout::NavigationList::StateSource::expandRequested;
    using velmo::layout::NavigationList::StateSource::collapseRequested;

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

    std::unordered_map<juce::String, juce::String> dragImageNames;
    DeviceBrowserState& browserState;
    velmo::layout::AnimationManager& animations;
    const velmo::layout::ColourPalette& palette;
    velmo::layout::NavigationList* navigationList = nullptr;
    std::vector<std::unique_ptr<DeviceCellController>> categoryCellRecords;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceBrowserListsState)
};
} // namespace velmo::malvor::common
