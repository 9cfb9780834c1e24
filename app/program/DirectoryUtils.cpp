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

namespace
{
    std::shared_ptr<mvc::ModelNode> findPluginFolder (const mvc::ModelNode& node, const juce::String& key)
    {
        auto* collection = dynamic_cast<const mvc::CollectionModelNode*> (&node);
        if (collection == nullptr)
            return {};
        for (const auto& item : collection->getItems())
        {
            if (item == nullptr)
                continue;
            if (dynamic_cast<const mvc::CollectionModelNode*> (item.get()) != nullptr && item->get ("folderKey").toString() == key)
                return item;
            if (auto below = item->getSubModel ("subfolders"))
                if (auto found = findPluginFolder (*below, key))
                    return found;
        }
        return {};
    }
} // namespace

std::shared_ptr<mvc::ModelNode> getAdjacentPluginPreset (const mvc::ModelNode* mainModel, const std::shared_ptr<mvc::ModelNode>& preset, int step)
{
    auto directory = mainModel != nullptr ? mainModel->getSubModel ("directory") : nullptr;
    auto plugins = directory != nullptr ? directory->getSubModel ("pluginPresets") : nullptr;
    if (plugins == nullptr || preset == nullptr)
        return {};
    auto folder = findPluginFolder (*plugins, preset->get ("folderKey").toString());
    auto* items = dynamic_cast<mvc::CollectionModelNode*> (folder.get());
    if (items == nullptr || items->getNumItems() == 0)
        return {};
    const int n = items->getNumItems();
    for (int p = 0; p < n; ++p)
        if (items->getItemUnchecked (p) == preset)
            return items->getItemUnchecked (((p + step) % n + n) % n);
    return {};
}
} // namespace velmo::malvor::common::DirectoryUtils
