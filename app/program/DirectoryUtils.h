#pragma once
// The library browser's cloud folders: which folder paths are cloud folders, the local folder
// shown in place of one, and the list that receives the cloud items of a product type.

#include "app/cloud/ProductType.h"
#include "app/program/IDirectoryTraverser.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common::DirectoryUtils
{
bool isCloudFolderPath (const juce::String& folderPath);
/** The local folder shown in place of a cloud folder; empty text for any other path. */
juce::String getCloudFolderFallback (const juce::String& folderPath);
/** The list below the "directory" model that receives cloud products of the type: presets
    first, then captures, then impulse responses; empty when none matches or the folder
    found is not a list. */
std::shared_ptr<mvc::ListModelNode> getCloudProductsFolder (const mvc::ModelNode* directory, cloud::ProductType type,
                                                            IDirectoryTraverser& traverser);
/** Appends one "cloudProductModel.xml" item per product object of a cloud product list (a
    JSON array) to the folder, in one change: "id", "type", "author_username", "name",
    "created" (an ISO 8601 time) and, for presets and captures, the metadata they carry.
    Products of other types, and products whose "id", "name" or "type" is not text, are
    skipped (the latter with a warning). Anything but an array adds nothing. */
void appendCloudProductsToFolder (mvc::ListModelNode& folder, const juce::var& products);
/** The plug-in preset d places from the preset in its own plug-in folder (found by its
    "folderKey" among the folders of "directory"/"pluginPresets"), wrapping around; empty
    when the folder or the preset is not found. */
std::shared_ptr<mvc::ModelNode> getAdjacentPluginPreset (const mvc::ModelNode* mainModel, const std::shared_ptr<mvc::ModelNode>& preset,
                                                         int step);
} // namespace velmo::malvor::common::DirectoryUtils
