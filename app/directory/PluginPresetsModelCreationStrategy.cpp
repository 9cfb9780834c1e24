/*
 * Splits a record's key into path components and derives each level's key, type and class from
 * them. Type and class are both read from the key that getFolderKey builds, so they depend on how
 * it joins the parts.
 */
#include "app/directory/PluginPresetsModelCreationStrategy.h"

#include "app/directory/DirectoryUtils.h"

namespace velmo::malvor::common
{
namespace
{
    bool isReferencesType (int type) { return type == DirectoryItem::recentFolder || type == DirectoryItem::favoritesFolder; }
} // namespace

// Recents and favourites are no unit paths, so their key stays whole as a single component. A
// relative path "Foo/User/Bar" gives three: "Foo", "User" and "Bar".
juce::StringArray PluginPresetsModelCreationStrategy::getPathComponents (const FolderInfo& record) const
{
    if (isReferencesType (record.folderType))
        return juce::StringArray (record.key);
    juce::StringArray components;
    if (const auto relative = DirectoryUtils::getPluginRelativePath (record.key); relative.isNotEmpty())
        components.addTokens (relative, "/", {});
    return components;
}

juce::String PluginPresetsModelCreationStrategy::getFolderKey (const LevelContext& context) const
{
    return context.parentFolderKey + "/" + (context.path.isEmpty() ? juce::String() : context.path[0]);
}

juce::String PluginPresetsModelCreationStrategy::getFolderTypeName (const LevelContext& context) const
{
    if (isReferencesType (context.folderType))
        return DirectoryItem::getFolderTypeName (context.folderType);
    return getFolderKey (context).contains ("/User") ? "localUser" : "localFactory";
}

// The closing slash matters: a key ending in "Foo/User" is "localUser" but still "embedded", while
// "Foo/User/Bar" is "localUser" and "custom".
juce::String PluginPresetsModelCreationStrategy::getFolderClassName (const LevelContext& context) const
{
    return getFolderKey (context).contains ("/User/") ? "custom" : "embedded";
}
} // namespace velmo::malvor::common
