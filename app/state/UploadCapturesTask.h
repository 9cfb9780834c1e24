#pragma once

#include "app/directory/DirectoryUtils.h"
#include "app/state/Task.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::malvor::common
{
class MainStateController;

/** Sends local captures to the cloud through the unit: one upload request per folder the
    captures lie in (file type 2), with the cloud transfer state listing each capture. The
    directory browser's selection is cleared once the requests are out; the upload's progress
    and end arrive later from the unit. */
class UploadCapturesTask : public Task
{
public:
    using KeysByFolder = std::unordered_map<juce::String, std::vector<juce::String>>;

    UploadCapturesTask (MainStateController* controller, std::vector<DirectoryUtils::FolderModelPair> captures,
                        std::shared_ptr<velmo::mvc::ListModelNode> selection);
    ~UploadCapturesTask() override;

    void execute() override;

    /** "isUploading" true, "transferredFileType" 2 and no entry left in "cloudItemsTransferred". */
    void markUploadStarted();
    /** Each folder's key with its captures' keys in pair order; every capture gets its
        "cloudItemsTransferred" entry. */
    KeysByFolder groupByFolder();

private:
    MainStateController* mainStateController;
    std::vector<DirectoryUtils::FolderModelPair> items;
    std::shared_ptr<velmo::mvc::ListModelNode> selectedPaths;
};
} // namespace velmo::malvor::common
