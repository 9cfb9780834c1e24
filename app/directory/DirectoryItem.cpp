/*
 * Turns folder type and class numbers into the texts for them.
 */
#include "app/directory/DirectoryItem.h"

namespace velmo::malvor::common
{
juce::String DirectoryItem::getFolderTypeName (int type)
{
    // Indexed by FolderType, so the order must match that enum: 4 gives "localUser".
    static const char* const names[] = { "undefined", "downloads", "cloud", "localFactory", "localUser", "library", "recent", "favorites" };
    return juce::isPositiveAndBelow (type, (int) std::size (names)) ? names[type] : names[0];
}

juce::String DirectoryItem::getFolderClassName (int folderClass) { return folderClass == customClass ? "custom" : "embedded"; }
} // namespace velmo::malvor::common
