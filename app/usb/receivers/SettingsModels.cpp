#include "app/usb/receivers/SettingsModels.h"

#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

namespace velmo::malvor::usb::settings
{
std::uint64_t resetRequestId (const mvc::ModelNode* main)
{
    const auto stored = main != nullptr ? static_cast<std::int32_t> (static_cast<juce::int64> (main->get ("resetSettingsRequestId"))) : -1;
    return static_cast<std::uint64_t> (static_cast<std::int64_t> (stored));
}

std::size_t itemCount (const mvc::ModelNode* collection)
{
    const auto* items = dynamic_cast<const mvc::CollectionModelNode*> (collection);
    return items != nullptr ? items->getItems().size() : 0;
}

std::shared_ptr<mvc::ModelNode> itemAt (const mvc::ModelNode* collection, std::int64_t index)
{
    const auto* items = dynamic_cast<const mvc::CollectionModelNode*> (collection);
    if (items == nullptr || index < 0 || index >= static_cast<std::int64_t> (items->getItems().size()))
        return nullptr;
    return items->getItems()[static_cast<std::size_t> (index)];
}
} // namespace velmo::malvor::usb::settings
