#include "app/ui/directory/FuzzySearchPMFiles.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/FuzzySearch.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

#include <algorithm>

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

Comparator makePropertyComparator (const KeyRow& row, bool descending, const ModelResolver& resolve)
{
    const bool greaterFirst = descending != row.inverted;
    return [resolve, property = juce::String (row.property), natural = row.natural, greaterFirst] (const Result& a, const Result& b)
    {
        const auto keyOf = [&] (const Result& r)
        {
            auto model = resolve (r.model);
            return model != nullptr ? model->get (property).toString() : juce::String();
        };
        const auto ka = keyOf (a), kb = keyOf (b);
        const int order = natural ? ka.compareNatural (kb, false) : ka.compare (kb);
        return greaterFirst ? order > 0 : order < 0;
    };
}

Comparator makeComparator (const juce::String& sortMode, bool descending, const ModelResolver& resolve)
{
    if (sortMode == "Relevance")
        return makeRelevanceComparator (descending);
    for (const auto& row : keyRows)
        if (sortMode == row.mode)
            return makePropertyComparator (row, descending, resolve);
    return {};
}

std::vector<std::shared_ptr<ModelNode>> itemsOf (const std::shared_ptr<ModelNode>& folder)
{
    if (auto array = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (folder))
        return array->getItems();
    if (auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (folder))
        return list->getItems();
    return {};
}

/** Whether the entry's name (its referenced model's, where it declares one) contains the text,
    ignoring case, as the fuzzy search decides it: only those can be results, so only those are
    scored. */
bool nameContains (const std::shared_ptr<ModelNode>& item, const juce::String& searchText)
{
    if (item == nullptr)
        return false;
    const ModelNode* named = item.get();
    std::shared_ptr<ModelNode> held;
    if (item->hasProperty ("referencedModel"))
    {
        held = velmo::mvc::PropertyTypeModel::getNode (item->get ("referencedModel"));
        named = held.get();
    }
    if (named == nullptr || ! named->hasProperty ("name"))
        return false;
    const auto name = named->get ("name").toString();
    return name.isNotEmpty() && (searchText.isEmpty() || name.containsIgnoreCase (searchText));
}

bool isUnsaved (const std::shared_ptr<ModelNode>& item)
{
    return item != nullptr && item->hasProperty ("isSaved") && ! (bool) item->get ("isSaved");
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

    const auto comparator = makeComparator (sortMode, descending, resolve);
    const bool filtering = filter.isActive();

    std::vector<FolderSearchResult> results;
    results.reserve (folders.size());
    for (const auto& folder : folders)
    {
        auto candidates = itemsOf (folder);
        candidates.erase (std::remove_if (candidates.begin(), candidates.end(),
                                          [&searchText] (const std::shared_ptr<ModelNode>& item) { return ! nameContains (item, searchText); }),
                          candidates.end());
        auto scored = FuzzySearch::scoreModelsThroughProperty (searchText, "referencedModel", candidates, { "name" }, options);
        scored.erase (std::remove_if (scored.begin(), scored.end(), [] (const Result& r) { return isUnsaved (r.model); }), scored.end());
        if (comparator)
            std::sort (scored.begin(), scored.end(), comparator);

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
