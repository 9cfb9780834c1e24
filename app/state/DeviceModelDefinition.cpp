/*
 * Picks the definition document for a kind of unit and loads it into a model tree in two stages:
 * the values first, then the sub-models the definition lists by name. If the main document gives
 * no model, the target stays unchanged. If a listed sub-model cannot be made, that is logged and
 * the remaining items go on.
 */
#include "app/state/DeviceModelDefinition.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

namespace velmo::malvor::common
{
std::optional<juce::String> deviceDefinitionFileFor (int deviceType, bool isEss)
{
    if (deviceType == 0)
        return juce::String (isEss ? "pmESSDeviceModel.xml" : "pmDeviceModel.xml");
    if (deviceType == 1)
        return juce::String ("udraDeviceModel.xml");
    return std::nullopt;
}

bool applyDeviceModelDefinition (const juce::String& definitionFile, velmo::mvc::ModelNode& target)
{
    std::shared_ptr<velmo::mvc::ModelNode> definition;
    if (auto* factory = velmo::mvc::ModelFactory::getInstance())
        definition = factory->createModel (definitionFile);
    if (definition == nullptr)
    {
        VELMO_LOG_ERROR ("COULD NOT CREATE DEVICE DEFINITION " << definitionFile);
        return false;
    }
    applyDeviceModelDefinition (*definition, target);
    return true;
}

void applyDeviceModelDefinition (const velmo::mvc::ModelNode& definition, velmo::mvc::ModelNode& target)
{
    target.copyFrom (definition, true, nullptr);

    auto list = std::dynamic_pointer_cast<velmo::mvc::CollectionModelNode> (definition.getSubModel ("dynamicModelDefinitions"));
    if (list == nullptr)
        return;

    // A copy: the items stay alive even if adding a sub-model changed the list.
    const auto items = list->getItems();
    // Items are applied in list order, so a later path may lead into a sub-model that an earlier
    // item added.
    for (const auto& item : items)
    {
        if (item == nullptr)
            continue;
        const auto path = item->get ("path").toString();
        const auto name = item->get ("name").toString();
        const auto file = item->get ("definition").toString();

        // An empty path means the target itself, which then has to be a dynamic node too. It must
        // also be owned by a shared_ptr, or shared_from_this throws.
        auto dynamic = std::dynamic_pointer_cast<velmo::mvc::DynamicModelNode> (path.isEmpty() ? target.shared_from_this()
                                                                                               : target.findSubModel (path));
        if (dynamic == nullptr || name.isEmpty())
            continue;

        // The old sub-model goes before the new one is made, so if the creation below fails the
        // name is absent instead of holding old state.
        if (dynamic->getSubModel (name) != nullptr)
            dynamic->removeSubModel (name, nullptr);

        auto made = velmo::mvc::ModelFactory::getInstance()->createModel (file);
        if (made == nullptr)
        {
            VELMO_LOG_ERROR ("COULD NOT CREATE DYNAMIC MODEL " << name << " FROM " << file);
            continue;
        }
        made->setName (name);
        dynamic->addSubModel (name, made, nullptr);
    }
}
} // namespace velmo::malvor::common
