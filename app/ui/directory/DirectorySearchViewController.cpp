/*
 * Runs the directory search and shows its results as a sectioned list. Model observers and
 * notifications lead to rebuildList, which searches the preset, capture, impulse response and
 * plug-in folders through searchFolders, keeps the results for the current text and copies the set
 * that matches "searchType" into displayedSections. The list then asks this object, as its data
 * source, for counts, headers and cells, and all of them index into displayedSections. Selected
 * paths are indices into the same sections, so the selection is cleared before the text, type or
 * capture filter changes what is shown. A result is revealed through showInDirectory.
 */
#include "app/ui/directory/DirectorySearchViewController.h"

#include "app/state/CloudStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/directory/DirectoryModals.h"
#include "app/ui/directory/DirectorySearchFieldViewController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/directory/FuzzySearchPMFiles.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/DirectoryCell.h"
#include "app/ui/layout/DirectoryEntryBrowser.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
using velmo::IndexPath;
using velmo::layout::NavigationList;
using velmo::mvc::ListModelNode;
using velmo::mvc::ModelNode;
using velmo::mvc::ModelObserverSpec;

namespace
{
constexpr auto lateEvent = ModelObserverSpec::didChangeLate;
using Nodes = std::vector<std::shared_ptr<ModelNode>>;

// The order is tied to the flags array in searchFolders, which pairs the two by index: entry 3,
// "captureFilterCab", sets filter.cab. A name added here needs its target at the same position
// there, as the loop runs to the size of this array and would otherwise read past the end of the
// other.
const char* const captureTypeFlags[] = { "captureFilterAmp",   "captureFilterComboAmp",   "captureFilterAmpCab",
                                         "captureFilterCab",   "captureFilterPedal",      "captureFilterFuzz",
                                         "captureFilterCompressor", "captureFilterOverdrive", "captureFilterDefault" };

// The three readers accept a null node and a missing property and return false, 0 or an empty
// string, so callers can pass browserModel().get() without a check of their own.
bool flag (const ModelNode* node, const char* name) { return node != nullptr && node->hasProperty (name) && (bool) node->get (name); }
int integer (const ModelNode* node, const char* name) { return node != nullptr && node->hasProperty (name) ? (int) node->get (name) : 0; }
juce::String text (const ModelNode* node, const char* name) { return node != nullptr && node->hasProperty (name) ? node->get (name).toString() : juce::String(); }

// Null while there is no main state controller, so each caller has to check the result.
DirectoryStateController* directoryState()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getDirectoryStateController() : nullptr;
}

// Drops null folders, so the search receives only existing ones. The order of the calls is the
// order in which folders reach fuzzySearchPMFiles.
template <typename List>
void append (Nodes& nodes, const List& folder)
{
    if (folder != nullptr)
        nodes.push_back (folder);
}

/** The section index of the sidebar table for a search type. */
int sectionOfSearchType (const juce::String& type)
{
    // The comparison is case-sensitive. An unknown type gives -1, for which requestShowInDirectory
    // posts nothing.
    if (type == "captures")
        return 4;
    if (type == "irs")
        return 5;
    return type == "presets" ? 3 : -1;
}
} // namespace

DirectorySearchViewController::DirectorySearchViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                              const juce::Identifier& identifierToUse, const juce::String& viewFileToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse)
{
}

DirectorySearchViewController::DirectorySearchViewController (velmo::mvc::Manager& managerToUse, velmo::mvc::ViewController* parentController,
                                                              const juce::Identifier& identifierToUse, const juce::String& viewFileToUse,
                                                              std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definitionToUse)
    : BaseMalvorViewController (managerToUse, parentController, identifierToUse, viewFileToUse, std::move (definitionToUse))
{
}

DirectorySearchViewController::~DirectorySearchViewController()
{
    // The callbacks capture this. connectToModel registers one whether or not a view was loaded,
    // so removal can't be left to viewWillUnload alone.
    removeAllNotificationObservers();
}

std::shared_ptr<ModelNode> DirectorySearchViewController::browserModel() const { return DirectorySectionViewControllerBase::getDirectoryBrowserModel(); }

std::shared_ptr<ModelNode> DirectorySearchViewController::directoryModel() const
{
    auto* main = getMainStateController();
    return main != nullptr && main->getMainModel() != nullptr ? main->getMainModel()->getSubModel ("directory") : nullptr;
}

// Null until the view is loaded or when the view has no such browser. rebuildList can therefore
// run without a view and still search.
NavigationList* DirectorySearchViewController::getList() const
{
    auto* browser = isViewLoaded() ? dynamic_cast<layout::DirectoryEntryBrowser*> (getComponent ("directoryEntryBrowserNoBanks").get()) : nullptr;
    return browser != nullptr ? &browser->getList() : nullptr;
}

// Computed on first use and then reused for all headers and cells. rebuildList refreshes it before
// the list asks for new cells.
const juce::Identifier& DirectorySearchViewController::cellOwnerPath()
{
    if (! ownerPath.isValid())
        ownerPath = juce::Identifier (getPath());
    return ownerPath;
}

// Does nothing before the view is loaded or for a name the view lacks, so observers may call it at
// any time. viewDidLoad applies the model's state once the components exist.
void DirectorySearchViewController::setVisible (const char* name, bool visible)
{
    if (isViewLoaded())
        if (auto component = getView()->getTree()->getComponent<juce::Component> (name))
            component->setVisible (visible);
}

//==============================================================================
// Actions, observers.
void DirectorySearchViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    // Registers "recallSearch0" to "recallSearch2". The slot is captured by value because the loop
    // variable is gone when the action runs.
    for (int slot = 0; slot < 3; ++slot)
        registerAction ("recallSearch" + juce::String (slot), [this, slot] (const velmo::mvc::ViewController::ActionArguments&) { recallSearch (slot); });
    // Empties the three entries instead of removing them; updateRecentSearches counts an empty
    // entry as none and hides the view when all three are empty.
    registerAction ("clearRecentSearches", [this] (const velmo::mvc::ViewController::ActionArguments&)
    {
        if (auto browser = browserModel())
            for (const char* name : { "recentSearch0", "recentSearch1", "recentSearch2" })
                browser->set (name, juce::String());
    });
    registerAction ("browseToSelected", [this] (const velmo::mvc::ViewController::ActionArguments&)
    {
        // Only a single selected result can be revealed; with none or several the action does
        // nothing. The type is lowered because sectionOfSearchType compares exact lower-case
        // names.
        const auto selected = getSelectedItems();
        if (selected.size() == 1)
            showInDirectory (selected.front().item, text (browserModel().get(), "searchType").toLowerCase());
    });
    registerAction ("showFilterWindow", [this] (const velmo::mvc::ViewController::ActionArguments&)
    {
        if (text (browserModel().get(), "searchType") == "captures")
            DirectoryModals::Captures::showFilterCapturesModal (*this);
    });
}

void DirectorySearchViewController::recallSearch (int slot)
{
    auto browser = browserModel();
    if (browser == nullptr)
        return;
    // The pointer from toRawUTF8 belongs to a temporary string that lives until the end of this
    // statement, so the name must be used here and not stored.
    const auto recalled = text (browser.get(), ("recentSearch" + juce::String (slot)).toRawUTF8());
    // The model is written before the notification goes out, and both carry the same string. The
    // new text reaches the results through the "searchText" observer, not through a direct call.
    browser->set ("searchText", recalled);
    velmo::mvc::Notification clicked;
    clicked.setName ("recentSearchClicked").setData (recalled);
    sendNotification (clicked);
}

void DirectorySearchViewController::clearSelection()
{
    if (auto selection = DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths())
        selection->clearListItems (nullptr);
}

void DirectorySearchViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    using velmo::mvc::NotificationObserver;
    addNotificationObserver (NotificationObserver (this).forNotification ("cloudFoldersUpdatedNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&)
        {
            // The stored results are keyed by the search text alone. Changed folders leave the
            // text as it was, so without this reset rebuildList would show the old results again.
            resultsCached = false;
            rebuildList();
        }));

    if (auto* directory = directoryState())
        for (const auto& folder : directory->getAllPresetsFolders())
            if (folder != nullptr)
                observeModel (folder, ModelObserverSpec (lateEvent, [this] (int)
                {
                    resultsCached = false;
                    rebuildList();
                }, [this] (int)
                {
                    resultsCached = false;
                    rebuildList();
                }, {}), 0);

    if (auto browser = browserModel())
    {
        // The stored results stay valid here, since rebuildList searches all kinds at once.
        // Switching from "presets" to "captures" with the same text only picks another stored set.
        observeModel (browser, ModelObserverSpec ("searchType", lateEvent, [this]
        {
            clearSelection();
            updateListHeaders();
            rebuildList();
        }), 0);
        observeModel (browser, ModelObserverSpec ("searchText", lateEvent, [this]
        {
            // The selection goes first because it holds positions, not items: a path of section 0,
            // row 2 would name a different result after the rebuild.
            clearSelection();
            updateSearchTextViews();
            rebuildList();
        }), 0);
        observeModel (browser, ModelObserverSpec (juce::StringArray { "recentSearch0", "recentSearch1", "recentSearch2" }, lateEvent,
                                                  [this] { updateRecentSearches(); }), 0);
        if (auto selection = browser->getSubModel<ListModelNode> ("selectedPaths"))
            observeModel (selection, ModelObserverSpec (lateEvent, [this] (int) { updateSelectionTrigger.trigger (*this); },
                                                        [this] (int) { updateSelectionTrigger.trigger (*this); }, {}), 0);
    }
    // Sort mode and direction are applied inside the search and are not part of the cache key, so
    // a change needs a new search, not just a new display.
    if (auto directory = directoryModel())
        observeModel (directory, ModelObserverSpec (juce::StringArray { "sortModeIsDescending", "sortModeSearch" }, lateEvent, [this]
        {
            resultsCached = false;
            rebuildList();
        }), 0);
}

void DirectorySearchViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    using velmo::mvc::NotificationObserver;
    // The capture filter is read in searchFolders and is likewise not part of the cache key, so
    // the results are dropped before the rebuild.
    addNotificationObserver (NotificationObserver (this).forNotification ("captureFilterUpdatedNotification").setCallback (
        [this] (const velmo::mvc::NotificationManager&, const juce::var&)
        {
            clearSelection();
            updateFilterButtons();
            resultsCached = false;
            rebuildList();
        }));
    // Observers report later changes only, so the state the model already has is applied once
    // here, now that the components can be found.
    rebuildList();
    updateSearchTextViews();
    updateListHeaders();
    updateFilterButtons();
    updateRecentSearches();
}

// Item observers and cell records are released before the base class unloads the view, while the
// cells those records point to are still there.
void DirectorySearchViewController::viewWillUnload()
{
    disconnectObservers();
    cells.clear();
    removeAllNotificationObservers();
    BaseMalvorViewController::viewWillUnload();
}

// Counts the displayed sections only: with presets shown, found captures don't add to the number.
int DirectorySearchViewController::totalResults() const
{
    int total = 0;
    for (const auto& section : displayedSections)
        total += (int) section.results.size();
    return total;
}

// Repeats the call made by rebuildList, because a child may be added after the last rebuild.
void DirectorySearchViewController::didAddChild() { DirectorySectionViewControllerBase::setGlobalCheckboxItemCount (*this, totalResults()); }

//==============================================================================
// Searching.
std::vector<DirectorySearchViewController::SearchResultSection> DirectorySearchViewController::searchFolders (const Nodes& folders,
                                                                                                                bool applyCaptureFilter)
{
    auto* main = getMainStateController();
    auto browser = browserModel();
    auto directory = directoryModel();
    // Without applyCaptureFilter the filter stays as constructed. The user's capture settings are
    // copied in for the capture search alone.
    SearchCaptureFilter filter (main != nullptr ? main->getMainModel() : nullptr);
    if (applyCaptureFilter && browser != nullptr)
    {
        const auto* b = browser.get();
        // The "own" filter works by text: the signed-in user's credentials string is what the
        // search gets to match against. Without a cloud state controller this restriction is left
        // out.
        if (flag (b, "captureFilterOwn") && main != nullptr && main->getCloudStateController() != nullptr)
            filter.text = main->getCloudStateController()->getCredentialsString();
        filter.version = integer (b, "captureFilterVersion");
        bool* flags[] = { &filter.amp, &filter.combo, &filter.ampCab, &filter.cab, &filter.pedal, &filter.fuzz, &filter.compressor, &filter.overdrive,
                          &filter.defaultType };
        for (size_t i = 0; i < std::size (captureTypeFlags); ++i)
            *flags[i] = flag (b, captureTypeFlags[i]);
    }
    auto* state = directoryState();
    // Turns a reference item into the item it stands for. With no directory state the item is used
    // as it is.
    const ModelResolver resolve = [state] (const std::shared_ptr<ModelNode>& item) { return state != nullptr ? state->resolveReference (item) : item; };

    // Rises once per call, so by four for a rebuild that searches and by none for one served from
    // stored results.
    ++searches;
    std::vector<SearchResultSection> sections;
    for (auto& group : fuzzySearchPMFiles (folders, text (browser.get(), "searchText"), text (directory.get(), "sortModeSearch"),
                                           flag (directory.get(), "sortModeIsDescending"), filter, resolve))
    {
        // Folders without a match are left out, so every section has at least one row.
        // updateNoResultsView relies on this when it takes an empty section list to mean no
        // results.
        if (group.matches.empty())
            continue;
        SearchResultSection section { group.folder, {} };
        for (auto& pair : group.matches)
            section.results.push_back ({ pair.folder, pair.item });
        sections.push_back (std::move (section));
    }
    return sections;
}

void DirectorySearchViewController::rebuildList()
{
    // observedNodes holds raw pointers, and the result sets below share ownership of those nodes.
    // The observers must go before the sets are cleared, or removal could touch a deleted node.
    disconnectObservers();
    auto browser = browserModel();
    const auto searchText = text (browser.get(), "searchText");
    const auto searchType = text (browser.get(), "searchType");

    // The old results survive only if they are still marked valid and were found for the same,
    // non-empty text. An empty text also lands here, which releases the items of the last search.
    if (! resultsCached || searchText != cachedSearchText || searchText.isEmpty())
    {
        presetResults.clear();
        captureResults.clear();
        irResults.clear();
        pluginPresetResults.clear();
        resultsCached = false;
    }
    displayedSections.clear();

    if (searchText.isNotEmpty())
    {
        // All four groups are searched, whatever type is shown, so that a later type change needs
        // no search.
        if (! resultsCached)
        {
            Nodes presets, captures, irs, plugins;
            if (auto* directory = directoryState())
            {
                append (presets, directory->getCloudPresetsRootFolder());
                append (presets, directory->getCloudPresetsFolder());
                append (presets, directory->getFactoryPresetsRootFolder());
                for (const auto& folder : directory->getAllPresetsFolders())
                    append (presets, folder);
                append (captures, directory->getLocalVCsRootFolder());
                append (captures, directory->getCloudVCsFolder());
                append (captures, directory->getCloudVCsRootFolder());
                append (irs, directory->getLocalIRsRootFolder());
                append (irs, directory->getCloudIRsFolder());
                for (const auto& folder : directory->getAllPluginPresetsFolders())
                    append (plugins, folder);
            }
            presetResults = searchFolders (presets, false);
            captureResults = searchFolders (captures, true);
            irResults = searchFolders (irs, false);
            pluginPresetResults = searchFolders (plugins, false);
            // Text and flag are set together after the searches. Anything else that influences the
            // results has to reset resultsCached itself.
            cachedSearchText = searchText;
            resultsCached = true;
        }
        if (searchType == "presets")
        {
            // Plug-in presets follow the ordinary ones, which fixes their section index: after two
            // preset sections the first plug-in section is number 2. An unknown type leaves the
            // list empty.
            displayedSections = presetResults;
            displayedSections.insert (displayedSections.end(), pluginPresetResults.begin(), pluginPresetResults.end());
        }
        else if (searchType == "captures")
            displayedSections = captureResults;
        else if (searchType == "irs")
            displayedSections = irResults;
    }

    // The count and the observers are handled before the check for a list, so the count is passed
    // on even when no view is loaded.
    DirectorySectionViewControllerBase::setGlobalCheckboxItemCount (*this, totalResults());
    connectObservers();

    auto* list = getList();
    if (list == nullptr)
        return;
    // Both are positions in the previous list and mean nothing in the new one. The range end of
    // -1, -1 names no row.
    selectionAnchor = { 0, 0 };
    selectionRangeEnd = { -1, -1 };
    // The records point to cells owned by the list, so they are dropped before rebuild lets the
    // list replace those cells.
    cells.clear();
    cellsMade = 0;
    list->setScrollBarsShown (true, true);
    list->setScrollBarThickness (8);
    list->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, layout::paletteColour (3));
    list->getHorizontalScrollBar().setColour (juce::ScrollBar::thumbColourId, layout::paletteColour (3));
    list->setTopPadding (0);
    list->setSectionSpacing (0);
    list->setDataSource (this);
    list->setStateSource (this);
    list->setScrollOnDragEnabled (false);
    // Must precede rebuild, since the headers and cells made from then on are loaded with this
    // path.
    ownerPath = juce::Identifier (getPath());
    list->rebuild();
    // Starts the new list without a selected row; updateSelection later copies the model's
    // selection into it.
    list->setSelectedIndexPath (-1, -1);
    updateNoResultsView();
}

// Carries the selection from the model to the list. An index path is read from each entry, and a
// null entry counts as a default path.
void DirectorySearchViewController::updateSelection()
{
    auto* list = getList();
    auto selection = DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths();
    if (list == nullptr || selection == nullptr)
        return;
    std::vector<IndexPath> paths;
    for (const auto& entry : selection->getItems())
        paths.push_back (entry != nullptr ? DirectorySectionViewControllerBase::readIndexPath (*entry, "path") : IndexPath {});
    list->setSelectedIndexPaths (paths);
}

void DirectorySearchViewController::connectObservers()
{
    // Whatever the last rebuild observed goes first: an item shown again is heard once.
    disconnectObservers();
    if (! isViewLoaded())
        return;
    const auto observeItems = [this] (const std::vector<SearchResultSection>& sections, const juce::StringArray& properties, bool folders)
    {
        for (const auto& section : sections)
        {
            // Folders are observed only where asked, and only if they are list nodes. Presets pass
            // false; the folders of getAllPresetsFolders already have observers from
            // connectToModel.
            if (folders)
                if (auto list = std::dynamic_pointer_cast<ListModelNode> (section.folder))
                {
                    observeModel (list, ModelObserverSpec (lateEvent, [this] (int) { rebuildListTrigger.trigger (*this); },
                                                           [this] (int) { rebuildListTrigger.trigger (*this); }, {}), 0);
                    // Each observed node is noted so that disconnectObservers can find it again.
                    // An observer added without this line would outlive the next rebuild.
                    observedNodes.push_back (list.get());
                }
            for (const auto& result : section.results)
                if (result.item != nullptr)
                {
                    observeModel (result.item, ModelObserverSpec (properties, lateEvent, [this] { rebuildListTrigger.trigger (*this); }), 0);
                    observedNodes.push_back (result.item.get());
                }
        }
    };
    // The observers cover the stored sets, not just the displayed one, so a renamed capture is
    // noticed while presets are shown. Each kind lists its own properties; "gain" and "type", for
    // example, matter for captures alone.
    observeItems (presetResults, { "isSaved", "name", "author", "date", "instrument" }, false);
    observeItems (captureResults, { "name", "author", "date", "instrument", "type", "gain" }, true);
    observeItems (irResults, { "name", "author", "date" }, true);
}

void DirectorySearchViewController::disconnectObservers()
{
    for (auto* node : observedNodes)
        removeModelObservers (node);
    observedNodes.clear();
}

// Translates the stored paths into results and skips those that fit no displayed row. With one
// section of three results, 0, 2 is found, while 0, 3 and 1, 0 are skipped, as is a header path
// such as 0, -1. The result can be shorter than the selection.
std::vector<DirectorySearchViewController::SearchResultItem> DirectorySearchViewController::getSelectedItems() const
{
    std::vector<SearchResultItem> items;
    auto selection = DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths();
    if (selection == nullptr)
        return items;
    for (const auto& entry : selection->getItems())
    {
        const auto path = entry != nullptr ? DirectorySectionViewControllerBase::readIndexPath (*entry, "path") : IndexPath {};
        if (path.first >= 0 && path.first < (juce::int64) displayedSections.size() && path.second >= 0
            && path.second < (juce::int64) displayedSections[(size_t) path.first].results.size())
            items.push_back (displayedSections[(size_t) path.first].results[(size_t) path.second]);
    }
    return items;
}

void DirectorySearchViewController::showInDirectory (const std::shared_ptr<ModelNode>& item, const juce::String& searchType)
{
    DirectorySearchFieldViewController::requestShowInDirectory (this, item, sectionOfSearchType (searchType));
}

//==============================================================================
// View updates.
void DirectorySearchViewController::updateSearchTextViews()
{
    // Exactly one of the two views is visible, depending on the text in the model.
    const bool empty = text (browserModel().get(), "searchText").isEmpty();
    setVisible ("noTextView", empty);
    setVisible ("hasTextView", ! empty);
}

void DirectorySearchViewController::updateListHeaders()
{
    const auto type = text (browserModel().get(), "searchType");
    setVisible ("directoryItemListHeaderPresets", type == "presets");
    setVisible ("directoryItemListHeaderCaptures", type == "captures");
    setVisible ("directoryItemListHeaderIRs", type == "irs");
}

void DirectorySearchViewController::updateFilterButtons()
{
    auto browser = browserModel();
    // The button is lit as soon as one filter deviates: a version other than 0, the "own" flag or
    // any of the nine type flags.
    bool active = integer (browser.get(), "captureFilterVersion") != 0 || flag (browser.get(), "captureFilterOwn");
    for (const char* name : captureTypeFlags)
        active = active || flag (browser.get(), name);
    if (! isViewLoaded())
        return;
    // The search view has the filter button only; the captures section has all three.
    auto* tree = getView()->getTree();
    for (const char* name : { "filterButton", "filterButtonCloud", "filterButtonDownloads" })
        if (tree->hasComponent (name))
            if (auto button = tree->getComponent<velmo::layout::DrawableButton> (name))
                button->setToggleState (active, juce::dontSendNotification);
}

void DirectorySearchViewController::updateRecentSearches()
{
    auto browser = browserModel();
    bool any = false;
    for (const char* name : { "recentSearch0", "recentSearch1", "recentSearch2" })
        any = any || text (browser.get(), name).isNotEmpty();
    setVisible ("recentsView", any);
}

void DirectorySearchViewController::updateNoResultsView()
{
    if (! isViewLoaded())
        return;
    // Covers both a search that found nothing and an empty search text, since rebuildList leaves
    // the sections empty in either case.
    const bool none = displayedSections.empty();
    setVisible ("noResultsImage", none);
    setVisible ("noResultsText1", none);
    if (none)
        if (auto label = getView()->getTree()->getComponent<velmo::layout::TextLabel> ("noResultsText1"))
            label->setText ("No results for '" + text (browserModel().get(), "searchText") + "'", juce::dontSendNotification);
}

//==============================================================================
// The list's data.
size_t DirectorySearchViewController::getNumSections (NavigationList&) { return displayedSections.size(); }

// A section index beyond the end gives 0 rows instead of reading outside the vector.
size_t DirectorySearchViewController::getNumRows (NavigationList&, size_t section)
{
    return section < displayedSections.size() ? displayedSections[section].results.size() : 0;
}

std::unique_ptr<velmo::layout::ListCell> DirectorySearchViewController::getSectionHeader (NavigationList&, size_t section)
{
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    if (section >= displayedSections.size() || layer == nullptr || factory == nullptr)
        return nullptr;
    // Row -1 marks the cell as a header; getCell rejects such a path.
    auto cell = std::make_unique<layout::DirectoryCell> (IndexPath { (juce::int64) section, -1 }, 768, 34, *layer);
    cell->loadLayout ("directorySectionHeaderCellView.xml", *factory, cellOwnerPath(), getInterpreter());
    cell->attachLayout();
    cell->applySkin();
    cell->updateLayout();
    // Every state gets the same fill, so the header looks alike whichever state it is in.
    for (auto& colours : cell->stateColours)
        colours.fill = layout::paletteColour (4);
    cell->repaint();
    auto* tree = cell->getLayoutTree();
    // Without a layout tree the bare cell is still returned, only without its title.
    if (tree == nullptr)
        return cell;
    if (auto line = tree->getComponent<juce::Component> ("line"))
        line->setVisible (false);

    const auto& folder = displayedSections[section].folder;
    auto header = folder != nullptr ? folder->getName() : juce::String();
    // Sections of local factory captures take their title from "folderName"; all others use the
    // node's own name.
    if (text (browserModel().get(), "searchType") == "captures" && text (folder.get(), "folderType") == "localFactory")
        header = text (folder.get(), "folderName");
    if (auto label = tree->getComponent<velmo::layout::TextLabel> ("header"))
        label->setText (header, juce::dontSendNotification);
    return cell;
}

std::unique_ptr<velmo::layout::ListCell> DirectorySearchViewController::getCell (NavigationList&, const IndexPath& path)
{
    auto* layer = getView() != nullptr ? getView()->getAnimationLayer().first : nullptr;
    auto* factory = getManager().getLayoutFactory();
    if (path.first < 0 || path.first >= (juce::int64) displayedSections.size() || layer == nullptr || factory == nullptr)
        return nullptr;
    const auto& section = displayedSections[(size_t) path.first];
    if (path.second < 0 || path.second >= (juce::int64) section.results.size())
        return nullptr;
    // A copy, so the cell setup does not depend on the vector staying unchanged.
    const auto result = section.results[(size_t) path.second];
    const auto searchType = text (browserModel().get(), "searchType");
    // 2 is a capture, 1 an impulse response and 0 everything else, which includes plug-in presets.
    // The number selects the layout and is kept in the record.
    const int kind = searchType == "captures" ? 2 : (searchType == "irs" ? 1 : 0);
    const char* view = kind == 2 ? "directoryCaptureCellView.xml" : (kind == 1 ? "directoryIRCellView.xml" : "directoryPresetCellView.xml");

    auto cell = std::make_unique<layout::DirectoryCell> (path, 780, 48, *layer);
    auto* state = directoryState();
    SearchResultCell record;
    record.cell = cell.get();
    record.owner = this;
    // The record shows the resolved item, while the callbacks below keep the found one, which may
    // be a reference.
    record.model = state != nullptr ? state->resolveReference (result.item) : result.item;
    record.kind = kind;
    cell->loadLayout (view, *factory, cellOwnerPath(), getInterpreter());

    // The callbacks hold weak pointers, so a cell keeps neither the item nor this controller
    // alive. The captured this is used only after alive has been checked, as a cell may outlive
    // the controller.
    std::weak_ptr<ModelNode> weakItem (result.item);
    std::weak_ptr<velmo::mvc::ViewController> alive (weak_from_this());
    cell->onMouseDown = [this, alive, weakItem, searchType] (const velmo::layout::ListCell&, const juce::MouseEvent&)
    {
        if (! alive.expired())
            showInDirectory (weakItem.lock(), searchType);
    };
    cell->onKeyPressed = [this, alive, weakItem, searchType] (const velmo::layout::ListCell&, const juce::KeyPress& key)
    {
        // Returning false leaves other keys unhandled, so they can be processed elsewhere.
        if (key.getKeyCode() != juce::KeyPress::returnKey || alive.expired())
            return false;
        showInDirectory (weakItem.lock(), searchType);
        return true;
    };

    // The cell is made because the list shows its row: it is set up now, and only it.
    cell->attachLayout();
    cell->applySkin();
    cell->updateLayout();
    auto skin = factory->getSkinManager().getSkin();
    record.setupResultCell (skin != nullptr ? skin->getStyle ("drawableButton", "directoryBinocularsButton") : nullptr);
    ++cellsMade;
    // Stored under section and row, so a cell made again for the same row replaces the earlier
    // record. The record is set up before it is moved.
    cells[{ path.first, path.second }] = std::move (record);
    return cell;
}

// Passes the click on together with this controller's anchor and range end, which rebuildList
// resets, and the shared selection in the model.
void DirectorySearchViewController::cellClicked (NavigationList& list, juce::int64 section, juce::int64 row)
{
    DirectorySectionViewControllerBase::performCellSelection (list, *this, { section, row }, DirectorySectionViewControllerBase::getDirectoryBrowserSelectedPaths(),
                                                              selectionAnchor, selectionRangeEnd, false);
}
} // namespace velmo::malvor::common
