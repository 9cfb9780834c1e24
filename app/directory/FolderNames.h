#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace velmo::mvc
{
class ListModelNode;
}

namespace velmo::malvor::common
{
/** The "folderName" of every folder of the list, in list order, as UTF-8 text; a folder
    without one gives an empty string. */
std::vector<std::string> getFolderNames (const std::shared_ptr<mvc::ListModelNode>& folders);

/** A name for a new setlist that no presets folder has: the last presets folder's name
    numbered on ("Setlist 3" -> "Setlist 4"), "My Presets 2" when there is none. Message
    thread; the fallback alone without a directory. */
juce::String getDefaultSetlistName();
} // namespace velmo::malvor::common
