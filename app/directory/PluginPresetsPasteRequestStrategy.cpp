/*
 * Allows a paste only when source and target lie in the user tree of the source's plug-in.
 */
#include "app/directory/PluginPresetsPasteRequestStrategy.h"

#include "app/directory/PluginPresetsLimitsStrategy.h"

namespace velmo::malvor::common
{
namespace
{
    // The added slash keeps siblings out: the root "Foo/User" takes in "Foo/User/Bar" but not
    // "Foo/User2".
    bool liesIn (const juce::String& key, const juce::String& root) { return key == root || key.startsWith (root + "/"); }
} // namespace

bool PluginPresetsPasteRequestStrategy::canPasteBetween (const juce::String& sourceFolderKey, const juce::String& targetFolderKey) const
{
    const auto root = PluginPresetsLimitsStrategy::getUserRootKey (sourceFolderKey);
    // Without the check for an empty root, any key starting with "/" would count as lying in it.
    return root.isNotEmpty() && liesIn (sourceFolderKey, root) && liesIn (targetFolderKey, root);
}
} // namespace velmo::malvor::common
