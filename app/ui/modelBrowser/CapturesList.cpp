/*
 * Turns the directory's capture folders into a tree of categories and fills the visible ones with
 * captures that are searched, filtered, sorted and grouped under headers. buildFolderTree() sets
 * up the tree, selectCaptureCategory() moves the current category, and getSection() translates a
 * section index into a category according to the current folder and the library mode.
 * refreshCategory() does the filling and reads the settings from the "filterCaptures" model afresh
 * on each run, so a changed setting shows after the next refresh. A new tree starts without
 * captures. Rebuilding it destroys the categories below the root, so pointers to them must not be
 * kept across buildFolderTree().
 */
#include "app/ui/modelBrowser/CapturesList.h"

#include "app/state/DirectoryStateController.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"

#include <algorithm>

namespace velmo::malvor::common
{
namespace
{
    // Accepts an optional minus and then digits up to the end. "-12" passes, while "+5" and "1.5"
    // are plain texts.
    bool isWholeNumber (const juce::String& text)
    {
        auto p = text.getCharPointer();
        if (*p == '-')
            ++p;
        // An empty text or a lone "-" would otherwise skip the loop below and count as a number.
        if (p.isEmpty())
            return false;
        for (; ! p.isEmpty(); ++p)
            if (*p < '0' || *p > '9')
                return false;
        return true;
    }

    /** Compares two whole numbers written in decimal (no leading zeros, as the model writes
        them) by value, without reading them: the sign, then the length, then the digits. */
    int compareWholeNumbers (const juce::String& a, const juce::String& b)
    {
        const bool aNegative = a.startsWithChar ('-'), bNegative = b.startsWithChar ('-');
        // Differing signs decide at once: "-5" comes before "3" whatever their lengths.
        if (aNegative != bNegative)
            return aNegative ? -1 : 1;
        // With no leading zeros the longer text is the larger amount: "950" against "1000" gives
        // -1 by length, where a text comparison would put "1000" first. Equal lengths compare
        // digit by digit.
        int order = a.length() != b.length() ? (a.length() < b.length() ? -1 : 1) : a.compare (b);
        // Below zero the larger amount is the smaller number: "-5" against "-12" gives -1 by
        // length and 1 after the negation.
        return aNegative ? -order : order;
    }

    // Reads a property as text. A null node or an absent property gives an empty text, so callers
    // can pass the result of a failed look-up straight in.
    juce::String textOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? node->get (property).toString() : juce::String();
    }

    // As textOf(), with 0 for a null node or an absent property. A capture without a version or a
    // date therefore counts as version 0 or as dated 1970.
    juce::int64 int64Of (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) ? static_cast<juce::int64> (node->get (property)) : 0;
    }

    // As textOf(), with false for a null node or an absent property.
    bool boolOf (const mvc::ModelNode* node, const juce::String& property)
    {
        return node != nullptr && node->hasProperty (property) && static_cast<bool> (node->get (property));
    }

    /** Greater name first, natural and ignoring case: the order of entries whose sort values tie. */
    bool nameBefore (const CapturesList::SortEntry& a, const CapturesList::SortEntry& b, bool ascending, bool byName)
    {
        // The natural comparison takes digits inside a name by value, so "Amp 2" is less than "Amp
        // 10".
        const auto natural = a.name.compareNatural (b.name, false);
        // Sorting by name follows the direction setting, where ascending puts the greater name at
        // the top. As a tie-break the direction is ignored.
        if (byName)
            return ascending ? natural > 0 : natural < 0;
        return natural > 0;
    }
} // namespace

// Keeps numbers and texts in two separate groups, which the header set needs for a consistent
// order. Compared across the groups, "10" < "1a" < "9" would hold as text while 9 < 10 holds by
// value, which is a circle. Equal texts are never less than each other, so the set holds each
// header once.
bool CapturesList::HeaderOrder::operator() (const juce::String& a, const juce::String& b) const
{
    const auto aNumber = isWholeNumber (a), bNumber = isWholeNumber (b);
    if (aNumber != bNumber)
        return aNumber;
    if (aNumber)
        return compareWholeNumbers (a, b) < 0;
    return a.compare (b) < 0;
}

CapturesList::CapturesList (mvc::ModelNode* main, DirectoryStateController* directoryState)
    : mainModel (main), directory (directoryState), current (&root)
{
    // A borrowed pointer: the main model has to keep its "grid" node for as long as this object is
    // used. Without a main model it stays null and the settings read as empty, 0 or false.
    if (mainModel != nullptr)
        gridModel = mainModel->getSubModel ("grid").get();
    // The ranks used when sorting by instrument or type. Captures with an empty value rank last
    // among the listed ones, and unlisted values follow after them through rankOf().
    instrumentOrder = { { "Guitar", 0 }, { "Bass", 1 }, { "Synth", 2 }, { "Vocal", 3 }, { "Other", 4 }, { "Undefined", 5 }, { "", 6 } };
    typeOrder = { { "Amp", 0 },        { "AmpCab", 1 }, { "ComboAmp", 2 },  { "Cab", 3 },     { "Pedal", 4 },
                  { "Compressor", 5 }, { "Fuzz", 6 },   { "Overdrive", 7 }, { "Default", 8 }, { "", 9 } };
    buildFolderTree();
}

CapturesList::~CapturesList() = default;

// An empty function brings back the system time, because passesFilter() tests the clock before it
// calls it.
void CapturesList::setClock (Clock newClock) { clock = std::move (newClock); }

//==============================================================================
void CapturesList::buildFolderTree()
{
    // This destroys the old categories, so the current pointer is set back to the root right after
    // it.
    root.children.clear();
    current = &root;
    const auto localRoot = directory != nullptr ? directory->getLocalVCsRootFolder() : nullptr;
    // The library and the root share one node. The library has neither children nor a parent and
    // serves only as a holder of captures.
    library.node = localRoot;
    root.node = localRoot;

    // The real folders go in first and the three fixed categories after them, so the index in
    // root.children is also the section index in folder mode.
    buildSubtree (root);

    // Adds a category even when its node is null, so the three fixed sections exist without a
    // directory too. No subtree is built for them, which is why their subfolders are read from the
    // node instead of from children.
    const auto addFixed = [this] (const char* name, std::shared_ptr<mvc::ListModelNode> node)
    {
        auto category = std::make_unique<CaptureCategory>();
        category->name = name;
        category->node = std::move (node);
        category->parent = &root;
        root.children.push_back (std::move (category));
    };
    addFixed ("DOWNLOADS", directory != nullptr ? directory->getCloudVCsRootFolder() : nullptr);
    addFixed ("RECENT", directory != nullptr ? directory->getRecentVCsFolder() : nullptr);
    addFixed ("FAVORITES", directory != nullptr ? directory->getFavoriteVCsFolder() : nullptr);
}

// Adds the subfolders of a category depth first. A category without a node or without a
// "subfolders" list stays a leaf.
void CapturesList::buildSubtree (CaptureCategory& category)
{
    if (category.node == nullptr)
        return;
    auto subfolders = category.node->getSubModel<mvc::ListModelNode> ("subfolders");
    if (subfolders == nullptr)
        return;
    // The top-level folders "1_f" and "2_f" give their kinds to everything below them.
    const bool top = &category == &root;
    // Asked for at the top level alone. Deeper down both stay null and the kind comes from the
    // parent.
    const auto folder1 = top && directory != nullptr ? directory->getVCsFolder1f() : nullptr;
    const auto folder2 = top && directory != nullptr ? directory->getVCsFolder2f() : nullptr;
    for (const auto& entry : subfolders->getItems())
    {
        auto folder = std::dynamic_pointer_cast<mvc::ListModelNode> (entry);
        if (folder == nullptr)
            continue;
        auto child = std::make_unique<CaptureCategory>();
        child->name = folder->getName();
        child->node = folder;
        child->parent = &category;
        // For example "1_f" gets 1, a folder inside it gets 3 and a folder inside that gets 3
        // again, while everything under an ordinary top-level folder stays 0.
        if (top)
            child->kind = folder == folder1 ? 1 : (folder == folder2 ? 2 : 0);
        else
            child->kind = category.kind != 0 ? 3 : 0;
        // Grandchildren store the child's address as their parent. It stays valid when the child
        // moves into the vector, because the unique_ptr moves and the category itself does not.
        buildSubtree (*child);
        category.children.push_back (std::move (child));
    }
}

// Searches the category itself first and then its children in order, comparing nodes by address.
CapturesList::CaptureCategory* CapturesList::findCategory (CaptureCategory& from, const mvc::ListModelNode* node)
{
    // The null test matters because a fixed category can have a null node, which a search for null
    // would otherwise find.
    if (node != nullptr && from.node.get() == node)
        return &from;
    for (auto& child : from.children)
        if (auto* found = findCategory (*child, node))
            return found;
    return nullptr;
}

bool CapturesList::selectCaptureCategory (const std::shared_ptr<mvc::ListModelNode>& folder)
{
    // The root holds the same node as the library, so the search starts at its children.
    CaptureCategory* found = nullptr;
    for (auto& child : root.children)
        if ((found = findCategory (*child, folder.get())) != nullptr)
            break;
    // A top-level folder is one of the root's sections, so choosing it shows the root.
    if (found == nullptr || found->parent == &root)
        found = &root;
    // The current category is switched before the refresh, since the sections to refill depend on
    // it. Choosing the same folder again refills nothing.
    const bool changed = found != current;
    current = found;
    if (changed)
        refreshAllSections();
    return changed;
}

//==============================================================================
bool CapturesList::isLibraryMode() const { return boolOf (gridModel, "captureLibrarySelectedDeviceBrowser"); }

// A deeper folder or the library is one section. Otherwise each child of the root is one, which
// makes at least the three fixed ones.
int CapturesList::getNumSections() const
{
    if (current != &root || isLibraryMode())
        return 1;
    return (int) root.children.size();
}

CapturesList::CaptureCategory* CapturesList::getSection (int section) const
{
    if (section < 0 || section >= getNumSections())
        return nullptr;
    // The library mode is tested before the current folder, so it wins even while a deeper folder
    // is selected. The cast is needed because this const method hands out a category that callers
    // may refill.
    if (isLibraryMode())
        return const_cast<CaptureCategory*> (&library);
    if (current != &root)
        return current;
    return root.children[(size_t) section].get();
}

// A deeper folder counts the categories built for it, while a section of the root counts the
// node's own "subfolders" list, which also covers the fixed categories.
int CapturesList::getNumSubfolders (int section) const
{
    if (isLibraryMode() || section < 0 || section >= getNumSections())
        return 0;
    if (current != &root)
        return (int) current->children.size();
    const auto& node = root.children[(size_t) section]->node;
    if (node == nullptr)
        return 0;
    auto subfolders = node->getSubModel<mvc::ListModelNode> ("subfolders");
    return subfolders != nullptr ? (int) subfolders->getItems().size() : 0;
}

// Takes the row from the node's own list. An entry that is not a list node gives null.
std::shared_ptr<mvc::ListModelNode> CapturesList::getSubfolder (int section, int row) const
{
    if (section < 0 || section >= getNumSections() || row < 0)
        return nullptr;
    const auto& node = current != &root ? current->node : root.children[(size_t) section]->node;
    if (node == nullptr)
        return nullptr;
    auto subfolders = node->getSubModel<mvc::ListModelNode> ("subfolders");
    if (subfolders == nullptr || row >= (int) subfolders->getItems().size())
        return nullptr;
    return std::dynamic_pointer_cast<mvc::ListModelNode> (subfolders->getListItem (row));
}

// The index means a child of the root here, whichever folder is shown, and the state lives in that
// folder's node.
bool CapturesList::isSectionCollapsed (int section) const
{
    if (section < 0 || section >= (int) root.children.size())
        return false;
    return boolOf (root.children[(size_t) section]->node.get(), "collapsed");
}

// A deeper folder counts as expanded and gives 0. The answer is -1 when every section of the root
// is collapsed.
int CapturesList::getFirstExpandedSection() const
{
    if (current != &root)
        return 0;
    for (int i = 0; i < getNumSections(); ++i)
        if (! isSectionCollapsed (i))
            return i;
    return -1;
}

// Refills the categories shown at the moment. Within this class only selectCaptureCategory() calls
// it, so after changing a setting or the library mode the caller has to ask for the refresh.
void CapturesList::refreshAllSections()
{
    for (int i = 0; i < getNumSections(); ++i)
        if (auto* section = getSection (i))
            refreshCategory (*section);
}

// Empties the captures of the sections shown and leaves their headers and subfolders in place.
void CapturesList::clearAllSections()
{
    for (int i = 0; i < getNumSections(); ++i)
        if (auto* section = getSection (i))
            section->items.clear();
}

//==============================================================================
mvc::ModelNode* CapturesList::getFilterModel() const
{
    return gridModel != nullptr ? gridModel->getSubModel ("filterCaptures").get() : nullptr;
}

juce::String CapturesList::getSortMode() const { return textOf (getFilterModel(), "sortMode"); }

bool CapturesList::isSortAscending() const { return boolOf (getFilterModel(), "sortAscending"); }

// Stores the text only; the sections follow at the next refresh.
void CapturesList::setSearchString (const juce::String& text)
{
    if (auto* filter = getFilterModel())
        filter->set<juce::String> ("searchString", text);
}

// Takes one snapshot of the settings, so that filtering, sorting and headers of one refresh agree.
// Categories of kind 3 are not filtered by time, hence the fixed "none".
CapturesList::SearchProperties CapturesList::readSearchProperties (int kind) const
{
    const auto* filter = getFilterModel();
    SearchProperties properties;
    properties.sortMode = textOf (filter, "sortMode");
    properties.searchString = textOf (filter, "searchString");
    properties.ascending = boolOf (filter, "sortAscending");
    properties.timeFilter = kind == 3 ? juce::String ("none") : textOf (filter, "timeFilter");
    return properties;
}

// Copies the version and the instrument and type switches from the model. The time filter is not
// among them: readSearchProperties() carries it.
void CapturesList::fillSearchCaptureFilter (SearchCaptureFilter& filter) const
{
    const auto* model = getFilterModel();
    filter.version = (int) int64Of (model, "captureFilterVersion");
    filter.guitar = boolOf (model, "guitar");
    filter.bass = boolOf (model, "bass");
    filter.synth = boolOf (model, "synth");
    filter.vocal = boolOf (model, "vocal");
    filter.other = boolOf (model, "other");
    filter.amp = boolOf (model, "amp");
    filter.combo = boolOf (model, "combo");
    filter.ampCab = boolOf (model, "ampCab");
    filter.cab = boolOf (model, "cab");
    filter.pedal = boolOf (model, "pedal");
    filter.compressor = boolOf (model, "compressor");
    filter.fuzz = boolOf (model, "fuzz");
    filter.overdrive = boolOf (model, "overdrive");
    filter.defaultType = boolOf (model, "default");
}

// No value means that no filter is active, which callers tell apart from a text. The parts follow
// in the order version, instrument, type, time.
std::optional<juce::String> CapturesList::getFilterDescription() const
{
    SearchCaptureFilter filter (mainModel);
    fillSearchCaptureFilter (filter);
    if (! filter.isActive())
        return std::nullopt;
    juce::String description;
    if (filter.version != 0)
        filter.appendVersionDescription (description);
    if (filter.hasInstrumentFilter())
        filter.appendInstrumentDescription (description);
    if (filter.hasTypeFilter())
        filter.appendTypeDescription (description);
    if (filter.hasTimeFilter())
        SearchCaptureFilter::appendTimeDescription (getFilterModel(), description);
    return description;
}

// With the ten entries of typeOrder an unlisted type gets rank 10, one past the empty type's 9.
int CapturesList::rankOf (const std::map<juce::String, int>& order, const juce::String& value)
{
    if (const auto found = order.find (value); found != order.end())
        return found->second;
    return (int) order.size();
}

juce::String CapturesList::localMidnightText (juce::int64 millis)
{
    const juce::Time time (millis);
    // Built from the calendar fields with local time switched on, because rounding the
    // milliseconds down to whole days would give midnight in UTC.
    const juce::Time midnight (time.getYear(), time.getMonth(), time.getDayOfMonth(), 0, 0, 0, 0, true);
    return juce::String (midnight.toMilliseconds());
}

//==============================================================================
CapturesList::Comparator CapturesList::setPredicateFunc (const SearchProperties& properties) const
{
    // The returned function captures copies, so it may outlive the properties. Each branch answers
    // with a strict comparison, as the standard sort demands, and in each one ascending puts the
    // greater value first.
    const bool ascending = properties.ascending;
    const auto mode = properties.sortMode;
    const bool byName = mode == "name";

    if (mode == "gain")
        return [ascending] (const SortEntry& a, const SortEntry& b)
        {
            // Compared as integers, since as texts "10" would come before "9".
            if (a.gain != b.gain)
                return ascending ? a.gain > b.gain : a.gain < b.gain;
            return nameBefore (a, b, ascending, false);
        };

    if (mode == "instrument" || mode == "type")
        return [ascending, order = mode == "type" ? typeOrder : instrumentOrder] (const SortEntry& a, const SortEntry& b)
        {
            // Values outside the map share one rank after every listed one, so the order stays strict.
            const auto rankA = rankOf (order, a.sortValue), rankB = rankOf (order, b.sortValue);
            if (rankA != rankB)
                return ascending ? rankA > rankB : rankA < rankB;
            return nameBefore (a, b, ascending, false);
        };

    const bool byDate = mode == "date";
    return [ascending, byName, byDate] (const SortEntry& a, const SortEntry& b)
    {
        if (byName)
            return nameBefore (a, b, ascending, true);
        // A capture without a date counts as 0 and so sorts as the oldest.
        if (byDate)
        {
            // Dates are milliseconds since 1970: as numbers, not as text.
            const auto order = compareWholeNumbers (a.sortValue.isEmpty() ? juce::String ("0") : a.sortValue,
                                                    b.sortValue.isEmpty() ? juce::String ("0") : b.sortValue);
            if (order != 0)
                return ascending ? order > 0 : order < 0;
            return nameBefore (a, b, ascending, false);
        }
        if (a.sortValue != b.sortValue)
            return ascending ? a.sortValue.compare (b.sortValue) > 0 : a.sortValue.compare (b.sortValue) < 0;
        return nameBefore (a, b, ascending, false);
    };
}

// Gives the capture that an entry refers to, or the entry itself when the directory is absent or
// cannot resolve it. The result is null only for a null item.
std::shared_ptr<mvc::ModelNode> CapturesList::resolve (const std::shared_ptr<mvc::ModelNode>& item) const
{
    if (directory == nullptr || item == nullptr)
        return item;
    auto resolved = directory->resolveReference (item);
    return resolved != nullptr ? resolved : item;
}

bool CapturesList::passesFilter (const std::shared_ptr<mvc::ModelNode>& item, const SearchProperties& properties, const SearchCaptureFilter& filter) const
{
    // An empty time filter counts as "none" and lets every date pass.
    if (properties.timeFilter.isNotEmpty() && properties.timeFilter != "none")
    {
        const auto now = clock ? clock() : juce::Time::getCurrentTime();
        juce::RelativeTime back;
        if (properties.timeFilter == "today")
            back = juce::RelativeTime::hours (24);
        else if (properties.timeFilter == "week")
            back = juce::RelativeTime::days (7);
        else if (properties.timeFilter == "month")
            back = juce::RelativeTime::days (30);
        else if (properties.timeFilter == "year")
            back = juce::RelativeTime::weeks (52);
        // The date is read from the item as it was passed in, and the checks below read the
        // resolved capture. With "week" on the 10th, a capture dated before the same time on the
        // 3rd drops out.
        if (int64Of (item.get(), "date") < (now - back).toMilliseconds())
            return false;
    }

    const auto resolved = resolve (item);
    if (! filter.matchesVersion ((int) int64Of (resolved.get(), "version")))
        return false;
    // A type or instrument is judged only while at least one such filter is set, so with none set
    // captures of every type pass.
    if (filter.hasTypeFilter() && ! filter.matchesType (textOf (resolved.get(), "type")))
        return false;
    if (filter.hasInstrumentFilter() && ! filter.matchesInstrument (textOf (resolved.get(), "instrument")))
        return false;
    return true;
}

// Rebuilds the items and headers of one category: collect, score by the search text, filter, sort,
// store, then derive the headers from the stored order.
void CapturesList::refreshCategory (CaptureCategory& category)
{
    SearchCaptureFilter filter (mainModel);
    fillSearchCaptureFilter (filter);
    // Comes after the filling, which writes the version and the switches anew and would undo the
    // adjustment.
    filter.applyCategoryKind (category.kind);

    const auto properties = readSearchProperties (category.kind);
    const auto comparator = setPredicateFunc (properties);

    std::vector<std::shared_ptr<mvc::ModelNode>> candidates;
    if (category.node != nullptr)
    {
        // Outside the library the entries are resolved first, so that the search sees the
        // capture's own name. The library keeps its entries as they are.
        const bool library = isLibraryMode();
        candidates.reserve (category.node->getItems().size());
        for (const auto& entry : category.node->getItems())
            candidates.push_back (library ? entry : resolve (entry));
    }

    const auto matches = mvc::FuzzySearch::scoreModels (properties.searchString, candidates, { "name" }, { 10, 2, true });
    std::vector<SortEntry> entries;
    entries.reserve (matches.size());
    for (const auto& match : matches)
    {
        if (! match.containsSearchText || ! passesFilter (match.model, properties, filter))
            continue;
        const auto resolved = resolve (match.model);
        SortEntry entry;
        entry.node = match.model;
        entry.name = textOf (resolved.get(), "name");
        // The sort mode doubles as the property name: mode "date" reads "date".
        entry.sortValue = textOf (resolved.get(), properties.sortMode);
        entry.gain = properties.sortMode == "gain" ? (int) int64Of (resolved.get(), "gain") : 0;
        entry.pinned = boolOf (resolved.get(), "pinned");
        entries.push_back (std::move (entry));
    }

    // Pinned captures come first in either direction. The sort is stable, so entries that compare
    // equal keep the order in which the search returned them.
    std::stable_sort (entries.begin(), entries.end(),
                      [&comparator] (const SortEntry& a, const SortEntry& b)
                      {
                          if (a.pinned != b.pinned)
                              return a.pinned;
                          return comparator (a, b);
                      });

    category.items.clear();
    category.items.reserve (entries.size());
    for (auto& entry : entries)
        category.items.push_back (std::move (entry.node));

    // Cleared before the early return, or the headers of the former sort mode would remain when
    // switching to name or gain, which have none.
    category.headers.clear();
    const auto& mode = properties.sortMode;
    if (mode == "name" || mode == "gain")
        return;
    // Sorted by date, neighbouring captures mostly share their day: its bounds are kept.
    juce::int64 dayStart = 0, dayEnd = 0;
    juce::String dayText;
    for (const auto& item : category.items)
    {
        const auto resolved = resolve (item);
        if (mode == "date")
        {
            const auto date = int64Of (resolved.get(), "date");
            // A local day lasts 23 hours at the least.
            if (dayText.isEmpty() || date < dayStart || date >= dayEnd)
            {
                // The stored span is 82,800,000 ms. A capture at 23:30 lies 84,600,000 ms after
                // midnight and so falls outside, is worked out again and gives the same text,
                // which the set takes once.
                dayText = localMidnightText (date);
                dayStart = dayText.getLargeIntValue();
                dayEnd = dayStart + (juce::int64) 23 * 3600 * 1000;
            }
            category.headers.insert (dayText);
            continue;
        }
        // Captures without a value share the header of those that carry the word "Undefined" or
        // "Default" themselves.
        auto value = textOf (resolved.get(), mode);
        if (value.isEmpty())
            value = mode == "instrument" ? "Undefined" : "Default";
        category.headers.insert (value);
    }
}
} // namespace velmo::malvor::common
