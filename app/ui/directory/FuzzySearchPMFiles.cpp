#include "app/ui/directory/FuzzySearchPMFiles.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velmo::malvor::common
{
namespace
{
using velmo::mvc::FuzzySearch;
using velmo::mvc::ModelNode;
using Result = FuzzySearch::ModelScoreResult;
using Comparator = std::function<bool (const Result&, const Result&)>;

struct KeyRow
{
    const char* mode;
    const char* property;
    bool natural;
    /** "Date" reads the flag the other way round. */
    bool inverted;
};

constexpr KeyRow keyRows[] = {
    { "Banks", "index", false, false },  { "Name", "name", true, false },         { "Date", "date", false, true },
    { "Author", "author", false, false }, { "Instrument", "instrument", false, false }, { "Gain", "gain", true, false },
};

Comparator makeRelevanceComparator (bool descending)
{
    if (descending)
        return [] (const Result& a, const Result& b)
        {
            if (a.containsSearchText != b.containsSearchText)
                return a.containsSearchText;
            return a.score > b.score;
        };
    return [] (const Result& a, const Result& b)
    {
        if (a.containsSearchText != b.containsSearchText)
            return b.containsSearchText;
        return b.score > a.score;
    };
}

const KeyRow* keyRowOf (const juce::String& sortMode)
{
    for (const auto& row : keyRows)
        if (sortMode == row.mode)
            return &row;
    return nullptr;
}

/** Sorts by the property of each result's resolved model, read once per result before the
    sort rather than at each comparison: the comparisons, and so the order, are the same. */
void sortByProperty (std::vector<Result>& scored, const KeyRow& row, bool descending, const ModelResolver& resolve)
{
    struct Keyed
    {
        juce::String key;
        Result result;
    };
    const juce::String property (row.property);
    std::vector<Keyed> keyed;
    keyed.reserve (scored.size());
    for (auto& r : scored)
    {
        auto model = resolve (r.model);
        keyed.push_back ({ model != nullptr ? model->get (property).toString() : juce::String(), std::move (r) });
    }
    const bool greaterFirst = descending != row.inverted;
    std::sort (keyed.begin(), keyed.end(), [natural = row.natural, greaterFirst] (const Keyed& a, const Keyed& b)
    {
        const int order = natural ? a.key.compareNatural (b.key, false) : a.key.compare (b.key);
        return greaterFirst ? order > 0 : order < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        scored[i] = std::move (keyed[i].result);
}

const std::vector<std::shared_ptr<ModelNode>>* itemsOf (const std::shared_ptr<ModelNode>& folder)
{
    if (auto* array = dynamic_cast<velmo::mvc::ArrayModelNode*> (folder.get()))
        return &array->getItems();
    if (auto* list = dynamic_cast<velmo::mvc::ListModelNode*> (folder.get()))
        return &list->getItems();
    return nullptr;
}

/** The names the search reads, pooled once rather than at every entry. */
struct Names
{
    const juce::Identifier referencedModel { "referencedModel" }, name { "name" }, isSaved { "isSaved" };
};

const Names& names()
{
    static const Names pooled;
    return pooled;
}

/** The value of a property the node has, through its slot; void when it has none. */
juce::var valueOf (const ModelNode& node, int slot)
{
    const auto* info = node.getPropertyInfoAt (slot);
    return info != nullptr ? info->getValue() : juce::var();
}

/** juce::String::containsIgnoreCase for one search text over many names: two characters match
    when they are equal or JUCE upper-cases them alike. An ASCII name against an ASCII text is
    compared through a table of JUCE's own upper-casing, asked once; anything else goes to JUCE. */
class CaseFreeText
{
public:
    explicit CaseFreeText (const juce::String& searchText) : text (searchText), upper (upperCaseTable())
    {
        for (auto p = searchText.getCharPointer(); ascii && ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            ascii = c < 128;
            if (ascii)
                folded.push_back (upper[(size_t) c]);
        }
    }

    bool isEmpty() const noexcept { return text.isEmpty(); }

    bool isIn (const juce::String& name) const
    {
        if (! ascii)
            return name.containsIgnoreCase (text);
        const auto* bytes = reinterpret_cast<const unsigned char*> (name.toRawUTF8());
        const auto length = std::strlen (reinterpret_cast<const char*> (bytes));
        for (size_t i = 0; i < length; ++i)
            if (bytes[i] >= 128)
                return name.containsIgnoreCase (text);
        const auto needed = folded.size();
        if (needed == 0)
            return true;
        for (size_t start = 0; start + needed <= length; ++start)
        {
            size_t j = 0;
            while (j < needed && upper[bytes[start + j]] == folded[j])
                ++j;
            if (j == needed)
                return true;
        }
        return false;
    }

private:
    using Table = std::array<juce::juce_wchar, 128>;

    static const Table& upperCaseTable()
    {
        static const Table table = []
        {
            Table t {};
            for (juce::juce_wchar c = 0; c < 128; ++c)
                t[(size_t) c] = juce::CharacterFunctions::toUpperCase (c);
            return t;
        }();
        return table;
    }

    const juce::String text;
    const Table& upper;
    std::vector<juce::juce_wchar> folded;
    bool ascii = true;
};

/** Whether the entry's name (its referenced model's, where it declares one) contains the text,
    ignoring case, as the fuzzy search decides it: only those can be results, so only those are
    scored. */
bool nameContains (const std::shared_ptr<ModelNode>& item, const CaseFreeText& searchText, const Names& pooled)
{
    if (item == nullptr)
        return false;
    const ModelNode* named = item.get();
    std::shared_ptr<ModelNode> held;
    if (const auto slot = item->getPropertySlot (pooled.referencedModel); slot != velmo::mvc::PropertySlots::notFound)
    {
        held = velmo::mvc::PropertyTypeModel::getNode (valueOf (*item, slot));
        named = held.get();
    }
    if (named == nullptr)
        return false;
    const auto slot = named->getPropertySlot (pooled.name);
    if (slot == velmo::mvc::PropertySlots::notFound)
        return false;
    const auto name = valueOf (*named, slot).toString();
    return name.isNotEmpty() && (searchText.isEmpty() || searchText.isIn (name));
}

bool isUnsaved (const std::shared_ptr<ModelNode>& item, const Names& pooled)
{
    if (item == nullptr)
        return false;
    const auto slot = item->getPropertySlot (pooled.isSaved);
    return slot != velmo::mvc::PropertySlots::notFound && ! (bool) valueOf (*item, slot);
}
} // namespace

std::vector<FolderSearchResult> fuzzySearchPMFiles (const std::vector<std::shared_ptr<ModelNode>>& folders, const juce::String& searchText,
                                                    const juce::String& sortMode, bool descending, const SearchCaptureFilter& filter,
                                                    const ModelResolver& resolve)
{
    velmo::FuzzyMatchOptions options;
    options.maxDepth = 10;
    options.skipMaxDepth = 2;
    options.allowSkip = true;

    const Comparator relevance = sortMode == "Relevance" ? makeRelevanceComparator (descending) : Comparator();
    const auto* keyRow = relevance ? nullptr : keyRowOf (sortMode);
    const bool filtering = filter.isActive();
    const CaseFreeText caseFree (searchText);
    const auto& pooled = names();
    const juce::String holderProperty ("referencedModel");
    const std::vector<juce::String> searchedProperties { "name" };

    std::vector<FolderSearchResult> results;
    results.reserve (folders.size());
    for (const auto& folder : folders)
    {
        std::vector<std::shared_ptr<ModelNode>> candidates;
        if (const auto* items = itemsOf (folder))
        {
            // The entries lie apart in memory: each node is asked for a few entries ahead of its
            // turn, so that fetching it overlaps reading the ones before.
            constexpr size_t ahead = 6;
            const auto count = items->size();
            for (size_t i = 0; i < count; ++i)
            {
                if (i + ahead < count)
                    __builtin_prefetch ((*items)[i + ahead].get());
                const auto& item = (*items)[i];
                if (! isUnsaved (item, pooled) && nameContains (item, caseFree, pooled)) // unsaved slots are never results
                    candidates.push_back (item);
            }
        }
        // A folder without a single name holding the text has no result: nothing to score.
        if (candidates.empty())
        {
            results.push_back ({ folder, {} });
            continue;
        }
        auto scored = FuzzySearch::scoreModelsThroughProperty (searchText, holderProperty, candidates, searchedProperties, options);
        if (relevance)
            std::sort (scored.begin(), scored.end(), relevance);
        else if (keyRow != nullptr && scored.size() > 1)
            sortByProperty (scored, *keyRow, descending, resolve);

        FolderSearchResult result { folder, {} };
        for (const auto& entry : scored)
        {
            if (! entry.containsSearchText)
                continue;
            if (filtering && ! filter.matches (SearchCaptureFilter::makeCaptureInfo (resolve (entry.model).get())))
                continue;
            result.matches.push_back ({ folder, entry.model });
        }
        results.push_back (std::move (result));
    }
    return results;
}
} // namespace velmo::malvor::common
