/*
 * Chooses the name and the model document of a preset folder from the embedded folder table, with
 * a fallback for keys it lacks.
 */
#include "app/directory/PresetsModelCreationStrategy.h"

namespace velmo::malvor::common
{
juce::String PresetsModelCreationStrategy::getFolderName (const LevelContext& context) const
{
    const auto key = getFolderKey (context);
    // Without an embedded name, "A/B" is shown as "B".
    return getEmbeddedName (key).value_or (key.containsChar ('/') ? key.fromLastOccurrenceOf ("/", false, false) : key);
}

juce::String PresetsModelCreationStrategy::getFolderModelFileName (const juce::String& key) const
{
    const auto table = getEmbeddedFolders();
    const auto found = table.find (key);
    // An unknown key counts as a setlist.
    return found != table.end() && found->second.folderKind != EmbeddedFolder::setlist ? "folderModel.xml" : "presetSetlistModel.xml";
}
} // namespace velmo::malvor::common
