#pragma once

#include "app/ui/modelBrowser/SearchCaptureFilter.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace velmo::malvor::common
{
class DirectoryStateController;

/** The captures as the model browser shows them. Mirrors the directory's capture folders as a
    tree of categories, says which categories are the browser's sections (folder mode: the
    top-level folders, then "DOWNLOADS", "RECENT", "FAVORITES", or one deeper folder alone;
    library mode: every capture of the captures root as one section), and holds per shown
    category its searched, filtered and sorted captures with the group headers of the sort
    mode. The settings are the grid's "filterCaptures" model. Section and row indices outside
    the counts give empty answers. Message thread. */
class CapturesList
{
public:
    /** Texts that order group headers: whole numbers (dates are milliseconds) first, by
        value, then every other text by plain comparison. */
    struct HeaderOrder
    {
        bool operator() (const juce::String& a, const juce::String& b) const;
    };

    struct CaptureCategory
    {
        juce::String name;
        std::shared_ptr<mvc::ListModelNode> node;
        std::vector<std::shared_ptr<mvc::ModelNode>> items;
        std::set<juce::String, HeaderOrder> headers;
        std::vector<std::unique_ptr<CaptureCategory>> children;
        CaptureCategory* parent = nullptr;
        /** 1 the captures folder "1_f", 2 the folder "2_f", 3 below a category of another
            kind than 0, else 0. */
        int kind = 0;
    };

    struct SearchProperties
    {
        juce::String sortMode;
        juce::String searchString;
        bool ascending = false;
        juce::String timeFilter;
    };

    struct SortEntry
    {
        std::shared_ptr<mvc::ModelNode> node;
        juce::String name;
        juce::String sortValue;
        int gain = 0;
        bool pinned = false;
    };

    using Comparator = std::function<bool (const SortEntry&, const SortEntry&)>;
    using Clock = std::function<juce::Time()>;

    /** Works on the main model's "grid" and the directory's capture folders; builds the tree. */
    CapturesList (mvc::ModelNode* mainModel, DirectoryStateController* directory);
    ~CapturesList();

    /** The time filters count back from this clock (the system's by default). */
    void setClock (Clock clock);

    void buildFolderTree();
    /** Shows the folder's category (a top-level folder is shown in the root's sections, an
        unknown folder gives the root); true when the shown category changed. */
    bool selectCaptureCategory (const std::shared_ptr<mvc::ListModelNode>& folder);

    int getNumSections() const;
    /** Null outside the sections. */
    CaptureCategory* getSection (int section) const;
    int getNumSubfolders (int section) const;
    std::shared_ptr<mvc::ListModelNode> getSubfolder (int section, int row) const;
    bool isSectionCollapsed (int section) const;
    int getFirstExpandedSection() const;

    void refreshAllSections();
    void clearAllSections();
    void refreshCategory (CaptureCategory& category);

    juce::String getSortMode() const;
    bool isSortAscending() const;
    void setSearchString (const juce::String& text);
    bool isLibraryMode() const;

    Comparator setPredicateFunc (const SearchProperties& properties) const;
    bool passesFilter (const std::shared_ptr<mvc::ModelNode>& item, const SearchProperties& properties, const SearchCaptureFilter& filter) const;
    void fillSearchCaptureFilter (SearchCaptureFilter& filter) const;
    std::optional<juce::String> getFilterDescription() const;

    /** The rank of a value in an order map; values outside it rank after every listed one. */
    static int rankOf (const std::map<juce::String, int>& order, const juce::String& value);
    /** The decimal milliseconds of the local midnight that starts the day of the time. */
    static juce::String localMidnightText (juce::int64 millis);

    const CaptureCategory& getRoot() const noexcept { return root; }
    const CaptureCategory* getCurrent() const noexcept { return current; }
    /** Every capture of the captures root as one category, as the library view shows it. */
    CaptureCategory& getLibrary() noexcept { return library; }
    mvc::ModelNode* getFilterModel() const;

    bool animateSections = true;
    std::map<juce::String, int> instrumentOrder;
    std::map<juce::String, int> typeOrder;

private:
    void buildSubtree (CaptureCategory& category);
    CaptureCategory* findCategory (CaptureCategory& from, const mvc::ListModelNode* node);
    std::shared_ptr<mvc::ModelNode> resolve (const std::shared_ptr<mvc::ModelNode>& item) const;
    SearchProperties readSearchProperties (int kind) const;

    mvc::ModelNode* mainModel = nullptr;
    mvc::ModelNode* gridModel = nullptr;
    DirectoryStateController* directory = nullptr;
    CaptureCategory root;
    CaptureCategory library;
    CaptureCategory* current = nullptr;
    Clock clock;
};
} // namespace velmo::malvor::common
