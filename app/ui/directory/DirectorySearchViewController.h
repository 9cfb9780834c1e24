#pragma once

#include "app/ui/directory/FolderSearchResult.h"
#include "app/ui/directory/SearchResultCell.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_layout/List.h"
#include "velmo_mvc/mvc/properties/IndexPath.h"

#include <map>
#include <memory>
#include <vector>

namespace velmo::malvor::common
{
namespace layout
{
class DirectoryCell;
}

/** The library's search results: the presets (with the plug-in presets after them), captures
    or impulse responses whose name contains the browser's "searchText", by "searchType",
    grouped under one header per folder that has matches and sorted by "sortModeSearch";
    captures narrowed by the capture filter. Without text it shows a hint and the recent
    searches. A click or Return on a result reveals it in its own section.

    Each new text searches all four kinds at once and keeps the results, so that a type switch,
    a property change of a shown item or a reload of the view rebuilds from them; the cache is
    dropped by a cloud folder update, a change of the presets folders, the sort and the capture
    filter. The list makes the cells of the rows it shows only. Message thread. */
class DirectorySearchViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>,
                                            public velmo::layout::NavigationList::DataSource,
                                            public velmo::layout::NavigationList::StateSource
{
public:
    static constexpr const char* defaultChildType = "directorySearchViewController";

    struct SearchResultItem
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        std::shared_ptr<velmo::mvc::ModelNode> item;
    };

    struct SearchResultSection
    {
        std::shared_ptr<velmo::mvc::ModelNode> folder;
        std::vector<SearchResultItem> results;
    };

    DirectorySearchViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile);
    DirectorySearchViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent, const juce::Identifier& identifier,
                                   const juce::String& viewFile, std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition);
    ~DirectorySearchViewController() override;

    // The list's data.
    size_t getNumSections (velmo::layout::NavigationList& list) override;
    std::unique_ptr<velmo::layout::ListCell> getSectionHeader (velmo::layout::NavigationList& list, size_t section) override;
    size_t getNumRows (velmo::layout::NavigationList& list, size_t section) override;
    std::unique_ptr<velmo::layout::ListCell> getCell (velmo::layout::NavigationList& list, const velmo::IndexPath& path) override;
    void cellClicked (velmo::layout::NavigationList& list, juce::int64 section, juce::int64 row) override;

    //==============================================================================
    void rebuildList();
    void updateSelection();
    std::vector<SearchResultSection> searchFolders (const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& folders, bool applyCaptureFilter);
    void connectObservers();
    void disconnectObservers();
    std::vector<SearchResultItem> getSelectedItems() const;
    void recallSearch (int slot);

    void updateSearchTextViews();
    void updateListHeaders();
    void updateFilterButtons();
    void updateRecentSearches();
    void updateNoResultsView();

    const std::vector<SearchResultSection>& getDisplayedSections() const noexcept { return displayedSections; }
    bool isResultsCacheValid() const noexcept { return resultsCached; }
    void invalidateResultsCache() noexcept { resultsCached = false; }
    /** The result list; null while the view is not loaded. */
    velmo::layout::NavigationList* getList() const;
    /** How many result cells the list has made since the last rebuild. */
    int getNumCellsMade() const noexcept { return cellsMade; }
    /** How many times the folders have been searched. */
    int getNumSearches() const noexcept { return searches; }

protected:
    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewWillUnload() override;
    void didAddChild() override;

private:
    void showInDirectory (const std::shared_ptr<velmo::mvc::ModelNode>& item, const juce::String& searchType);
    void clearSelection();
    int totalResults() const;
    std::shared_ptr<velmo::mvc::ModelNode> browserModel() const;
    std::shared_ptr<velmo::mvc::ModelNode> directoryModel() const;
    void setVisible (const char* name, bool visible);
    /** The path the cells' layouts are loaded under: this controller's, read at each rebuild. */
    const juce::Identifier& cellOwnerPath();

    std::vector<SearchResultSection> displayedSections;
    std::vector<SearchResultSection> presetResults, captureResults, irResults, pluginPresetResults;
    juce::String cachedSearchText;
    juce::Identifier ownerPath;
    bool resultsCached = false;
    velmo::IndexPath selectionAnchor { 0, 0 };
    velmo::IndexPath selectionRangeEnd { -1, -1 };
    std::map<std::pair<juce::int64, juce::int64>, SearchResultCell> cells;
    std::vector<velmo::mvc::ModelNode*> observedNodes;
    int cellsMade = 0;
    int searches = 0;
    velmo::mvc::Controller::AsyncMethod<&DirectorySearchViewController::rebuildList> rebuildListTrigger;
    velmo::mvc::Controller::AsyncMethod<&DirectorySearchViewController::updateSelection> updateSelectionTrigger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DirectorySearchViewController)
};
} // namespace velmo::malvor::common
