/*
 * Answers how one level of a folder record is keyed, named, typed and classed; the embedded folder
 * table can replace only the name.
 */
#include "app/directory/EmbeddedFolderNamesProviderModelCreationStrategy.h"

namespace velmo::malvor::common
{
juce::String EmbeddedFolderNamesProviderModelCreationStrategy::getFolderKey (const LevelContext& context) const
{
    // An empty path gives an empty key, which is then looked up like any other.
    return context.path.isEmpty() ? juce::String() : context.path[0];
}

std::optional<juce::String> EmbeddedFolderNamesProviderModelCreationStrategy::getEmbeddedName (const juce::String& key) const
{
    const auto table = getEmbeddedFolders();
    const auto found = table.find (key);
    return found != table.end() ? std::optional<juce::String> (found->second.displayName) : std::nullopt;
}

juce::String EmbeddedFolderNamesProviderModelCreationStrategy::getFolderName (const LevelContext& context) const
{
    // A table entry with an empty display name still wins, since only a missing key falls back to
    // the record's name.
    return getEmbeddedName (getFolderKey (context)).value_or (context.name);
}

juce::String EmbeddedFolderNamesProviderModelCreationStrategy::getFolderTypeName (const LevelContext& context) const
{
    return DirectoryItem::getFolderTypeName (context.folderType);
}

juce::String EmbeddedFolderNamesProviderModelCreationStrategy::getFolderClassName (const LevelContext& context) const
{
    return DirectoryItem::getFolderClassName (context.folderClass);
}
} // namespace velmo::malvor::common
