/*
 * Turns a folder record into its place in a library section's tree. The parent node and the parent
 * key come from the same search and both fall back to the section itself, so they agree for one
 * record. The path is worked out from the record's key and the embedded folder table, without the
 * tree.
 */
#include "app/directory/LibraryBasedModelCreationStrategy.h"

#include "app/directory/DirectoryUtils.h"

namespace velmo::malvor::common
{
std::shared_ptr<mvc::ListModelNode> LibraryBasedModelCreationStrategy::findParent (const FolderInfo& record,
                                                                                    const std::shared_ptr<mvc::ModelNode>& sectionList)
{
    auto subfolders = sectionList != nullptr ? sectionList->getSubModel<mvc::ListModelNode> ("subfolders") : nullptr;
    if (subfolders == nullptr)
        return {};
    // A match that is not a list node cannot hold subfolders; the cast makes it null, which counts
    // as no parent.
    return std::dynamic_pointer_cast<mvc::ListModelNode> (DirectoryUtils::findFolderBreadthFirst (subfolders->getItems(), record.parentKey));
}

juce::StringArray LibraryBasedModelCreationStrategy::getPathComponents (const FolderInfo& record) const
{
    // The table is tested before splitting: "a/b" stays one component if it is an embedded key,
    // and otherwise gives "a" and "b".
    if (getEmbeddedFolders().count (record.key) > 0)
        return juce::StringArray (record.key);
    return juce::StringArray::fromTokens (record.key, "/", {});
}

std::shared_ptr<mvc::ModelNode> LibraryBasedModelCreationStrategy::getParentFolder (const FolderInfo& record,
                                                                                   const std::shared_ptr<mvc::ModelNode>& sectionList) const
{
    if (auto parent = findParent (record, sectionList))
        return parent;
    return sectionList;
}

juce::String LibraryBasedModelCreationStrategy::getParentFolderKey (const FolderInfo& record, const std::shared_ptr<mvc::ModelNode>& sectionList) const
{
    if (auto parent = findParent (record, sectionList))
        return parent->get ("folderKey").toString();
    // A section model is named by its section id.
    return sectionList != nullptr ? sectionList->getName() : juce::String();
}
} // namespace velmo::malvor::common
