#include "app/program/DirectoryUtils.h"

#include <map>

namespace velmo::malvor::common::DirectoryUtils
{
namespace
{
    const juce::String treeRoot { "/treeRoot/" };

    /** Cloud folder path to its fallback folder path, compared exactly. */
    const std::map<juce::String, juce::String>& cloudFolders()
    {
        static const std::map<juce::String, juce::String> table {
            { treeRoot + "PRESETS/Cloud Presets", "/treeRoot/PRESETS/Factory Presets" },
            { treeRoot + "VELMO CAPTURES/Cloud Captures", "/treeRoot/VELMO CAPTURES/LIBRARY/1_f" },
            { treeRoot + "IMPULSE RESPONSES/Cloud IRs", "/treeRoot/IMPULSE RESPONSES/LIBRARY" },
        };
        return table;
    }
} // namespace

bool isCloudFolderPath (const juce::String& folderPath)
{
    return cloudFolders().count (folderPath) > 0;
}

juce::String getCloudFolderFallback (const juce::String& folderPath)
{
    const auto found = cloudFolders().find (folderPath);
    return found != cloudFolders().end() ? found->second : juce::String();
}

std::shared_ptr<mvc::ListModelNode> getCloudProductsFolder (const mvc::ModelNode* directory, cloud::ProductType type,
                                                            IDirectoryTraverser& traverser)
{
    if (directory == nullptr)
        return {};

    struct Place
    {
        const char* section;
        const char* folder;
    };
    Place place;
    if (type.isPreset())
        place = { "presets", "cloudPresets" };
    else if (type.isCapture())
        place = { "vcs", "cloudVCs" };
    else if (type.isImpulseResponse())
        place = { "irs", "cloudIRs" };
    else
        return {};

    auto root = directory->getSubModel (place.section);
    if (root == nullptr)
        return {};
    return std::dynamic_pointer_cast<mvc::ListModelNode> (traverser.findFolder (place.folder, root));
}
} // namespace velmo::malvor::common::DirectoryUtils
