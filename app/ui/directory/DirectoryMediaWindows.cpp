#include "app/ui/directory/DirectoryMediaWindows.h"

#include "app/core/RepeatedWhitespace.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/manager/Manager.h"

namespace velmo::malvor::common::DirectoryMediaWindows
{
std::shared_ptr<const velmo::layout::Style> menuItemStyle (velmo::mvc::ViewController& controller, const char* name, bool platform)
{
    auto* factory = controller.getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    if (skin == nullptr)
        return nullptr;
    return platform ? skin->getPlatformStyle ("malvorMenuItem", name) : skin->getStyle ("malvorMenuItem", name);
}

std::function<void()> guarded (velmo::mvc::ViewController& controller, std::function<void()> action)
{
    std::weak_ptr<velmo::mvc::ViewController> alive (controller.weak_from_this());
    return [alive, action]
    {
        if (! alive.expired() && action)
            action();
    };
}

juce::String cleanName (const juce::String& name) { return removeRepeatedWhitespace (name).trim(); }

bool isNameTaken (const std::shared_ptr<velmo::mvc::ModelNode>& folder, const juce::String& cleanedName, const juce::String& ownKey)
{
    auto items = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (folder);
    if (items == nullptr)
        return false;
    for (const auto& item : items->getItems())
        if (item != nullptr && textOf (item.get(), "name") == cleanedName && textOf (item.get(), "key") != ownKey)
            return true;
    return false;
}

void close (velmo::mvc::ViewController& dialog) { dialog.closeSelf (velmo::mvc::ViewController::AllowClosing::TopLevelOnly); }

juce::String textOf (const velmo::mvc::ModelNode* item, const char* name)
{
    return item != nullptr && item->hasProperty (name) ? item->get (name).toString() : juce::String();
}

bool flagOf (const velmo::mvc::ModelNode* item, const char* name) { return item != nullptr && item->hasProperty (name) && item->get<bool> (name); }

juce::String folderDisplayName (const std::shared_ptr<velmo::mvc::ModelNode>& folder)
{
    if (folder == nullptr)
        return {};
    const auto name = textOf (folder.get(), "folderName");
    return name.isNotEmpty() ? name : folder->getName();
}

std::vector<DirectoryUtils::FolderModelPair> pairsOf (const std::shared_ptr<velmo::mvc::ModelNode>& folder,
                                                      const std::vector<std::shared_ptr<velmo::mvc::ModelNode>>& items)
{
    std::vector<DirectoryUtils::FolderModelPair> pairs;
    for (const auto& item : items)
        pairs.push_back ({ folder, item });
    return pairs;
}
} // namespace velmo::malvor::common::DirectoryMediaWindows
