/*
 * Collects folder display names from models as UTF-8 strings and derives a free name for a new
 * setlist from them.
 */
#include "app/directory/FolderNames.h"

#include "app/core/UniqueName.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::malvor::common
{
namespace
{
std::string folderNameOf (const std::shared_ptr<mvc::ModelNode>& folder)
{
    // A null folder and an unset property both end as an empty string, so the result keeps one
    // entry per folder.
    const auto name = folder != nullptr ? folder->get ("folderName") : juce::var();
    return name.isVoid() ? std::string() : name.toString().toStdString();
}
} // namespace

std::vector<std::string> getFolderNames (const std::shared_ptr<mvc::ListModelNode>& folders)
{
    std::vector<std::string> names;
    if (folders == nullptr)
        return names;
    for (const auto& folder : folders->getItems())
        names.push_back (folderNameOf (folder));
    return names;
}

juce::String getDefaultSetlistName()
{
    std::vector<std::string> names;
    // Either controller may be absent; the names then stay empty and the fallback text alone
    // decides the result.
    auto* main = getMainStateController();
    if (auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr)
        for (const auto& folder : directory->getAllPresetsFolders())
            names.push_back (folderNameOf (folder));
    // The names went in as UTF-8, so the result must be decoded as UTF-8 to keep non-ASCII letters
    // intact.
    return juce::String::fromUTF8 (makeUniqueName (names, {}, 0, false, "My Presets", false).c_str());
}
} // namespace velmo::malvor::common
