#pragma once

#include "app/directory/DirectoryUtils.h"

#include <memory>
#include <vector>

namespace velmo::malvor::common
{
/** One searched folder and its matching entries, in sort order; each pair holds the folder
    and its own entry (never the model a reference entry resolves to). */
struct FolderSearchResult
{
    std::shared_ptr<velmo::mvc::ModelNode> folder;
    std::vector<DirectoryUtils::FolderModelPair> matches;
};
} // namespace velmo::malvor::common
