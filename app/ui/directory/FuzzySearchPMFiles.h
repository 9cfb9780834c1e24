#pragma once

#include "app/ui/modelBrowser/SearchCaptureFilter.h"
#include "app/ui/directory/FolderSearchResult.h"

#include <functional>

namespace velmo::malvor::common
{
using ModelResolver = std::function<std::shared_ptr<velmo::mvc::ModelNode> (const std::shared_ptr<velmo::mvc::ModelNode>&)>;

/** The library's search: for each folder, in input order, the entries whose "name" (or their
    "referencedModel"'s) contains the text ignoring case, without unsaved slots, sorted by the
    mode ("Relevance", "Banks", "Name", "Date", "Author", "Instrument", "Gain"; any other text
    leaves the order undefined) and narrowed by the capture filter when it is active. Sort
    keys and the filter read the resolved model. Exactly one result per folder, empty for a
    folder that is no collection. "Date" sorts upwards when descending is set. Message thread. */
std::vector<FolderSearchResult> fuzzySearchPMFiles (const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& folders,
                                                    const juce::String& searchText, const juce::String& sortMode, bool descending,
                                                    const SearchCaptureFilter& filter, const ModelResolver& resolve);
} // namespace velmo::malvor::common
