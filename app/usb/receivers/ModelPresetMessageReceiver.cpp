/*
 * Keeps the preset lists of the repository's models in step with the unit and tells the
 * application which preset is loaded. Each message is sorted by action into adding, updating,
 * removing or reporting; the first three find a model by the preset's hash, then one of its two
 * lists, then the entry by its value. Changes are made without a transaction, and additions,
 * updates and load reports go out as notification records.
 */
#include "app/usb/receivers/ModelPresetMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;
using common::specialPresets::SpecialPresetNotificationData;

namespace
{
modelRepo::Repository* repositoryOf (const std::shared_ptr<mvc::ModelNode>& node) { return dynamic_cast<modelRepo::Repository*> (node.get()); }

// Null when the model has no such list, so callers must test the result.
std::shared_ptr<mvc::ListModelNode> listOf (modelRepo::Model& model, const pb::ModelPresetID& id)
{
    return std::dynamic_pointer_cast<mvc::ListModelNode> (model.getSubModel (id.is_factory() ? "factoryPresets" : "userPresets"));
}

// Compares the value text alone, since the caller has already narrowed the search by hash and by
// factory or user list. Null when nothing matches.
std::shared_ptr<mvc::ModelNode> find (mvc::ListModelNode& list, const pb::ModelPresetID& id)
{
    const auto value = library::text (id.value());
    for (int i = 0; i < list.getNumItems(); ++i)
        if (auto item = list.getItemUnchecked (i); item != nullptr && item->get ("value").toString() == value)
            return item;
    return nullptr;
}

// Posted for updated presets as well as new ones. The var keeps its own reference to the record,
// which therefore outlives the local pointer.
void postCreated (const mvc::ModelNode& node)
{
    SpecialPresetNotificationData::Ptr record (new SpecialPresetNotificationData (node));
    library::post (notifications::specialPresetCreatedNotification, juce::var (record.get()));
}

// Only the first value counts; a parameter without values, or with a value of another kind, gives
// a void var.
juce::var firstValue (const ::Param& param)
{
    if (param.param_values_size() == 0)
        return {};
    const auto& v = param.param_values (0);
    if (v.has_int_value()) return v.int_value();
    if (v.has_float_value()) return static_cast<double> (v.float_value());
    if (v.has_string_value()) return library::text (v.string_value());
    return {};
}
} // namespace

int ModelPresetMessageReceiver::handleParsedMessage (const pb::ModelPresetMessage& message)
{
    // The lookup is tried again with each message until the node is found, which is then kept.
    if (repository == nullptr)
        if (auto main = library::mainModelOr (givenMain))
            repository = main->getSubModel ("modelRepoRepository");
    // The methods below use the cast repository without testing it, so nothing may reach them
    // before this check.
    if (repositoryOf (repository) == nullptr)
        return handled;

    switch (message.action())
    {
        case MessageAction::DELETE: remove (message); break;
        case MessageAction::CREATE: addAll (message); break;
        case MessageAction::UPDATE:
            // A load report takes precedence: presets in the same message are then not read. A row
            // counts only together with its column.
            if (message.has_loaded_preset_id() || (message.has_loaded_row() && message.has_loaded_column()) || message.has_loaded_hash()
                || message.has_loaded_capture_version())
                reportLoaded (message);
            else if (message.presets_size() == 1)
            {
                applyDefaults (message);
                updateOne (message.presets (0));
            }
            else if (message.presets_size() > 1)
                addAll (message);
            break;
        default: break;
    }
    return handled;
}

void ModelPresetMessageReceiver::addAll (const pb::ModelPresetMessage& message)
{
    auto* models = repositoryOf (repository);
    for (const auto& preset : message.presets())
    {
        // An unknown hash, or a model without the list, skips this preset only.
        auto model = models->getModel (static_cast<int> (preset.id().hash()));
        auto list = model != nullptr ? listOf (*model, preset.id()) : nullptr;
        if (list == nullptr)
            continue;
        // A preset already listed is updated in place, never listed twice.
        auto node = find (*list, preset.id());
        const bool isNew = node == nullptr;
        if (isNew)
            node = mvc::ModelFactory::getInstance()->createModel (juce::String ("modelRepoModelPreset.xml"));
        if (node == nullptr)
            continue;
        node->set ("value", library::text (preset.id().value()), nullptr);
        node->set ("isFactory", preset.id().is_factory(), nullptr);
        node->set ("hash", static_cast<int> (preset.id().hash()), nullptr);
        node->set ("name", library::text (preset.name()), nullptr);
        node->set ("isDefault", preset.is_default(), nullptr);
        // A new node joins the list after its properties are set, so it is complete when it
        // appears there.
        if (isNew)
            list->addListItem (node, nullptr);
        postCreated (*node);
    }
    applyDefaults (message);
}

// Writes only the fields that are present, unlike addAll, and never adds: a preset not yet listed
// is ignored, without a notification.
void ModelPresetMessageReceiver::updateOne (const pb::ModelPreset& preset)
{
    auto model = repositoryOf (repository)->getModel (static_cast<int> (preset.id().hash()));
    auto list = model != nullptr ? listOf (*model, preset.id()) : nullptr;
    auto node = list != nullptr ? find (*list, preset.id()) : nullptr;
    if (node == nullptr)
        return;
    if (preset.has_name())
        node->set ("name", library::text (preset.name()), nullptr);
    if (preset.has_is_default())
        node->set ("isDefault", preset.is_default(), nullptr);
    postCreated (*node);
}

void ModelPresetMessageReceiver::remove (const pb::ModelPresetMessage& message)
{
    auto* models = repositoryOf (repository);
    // A DELETE that names no preset empties both lists of every model.
    if (message.presets_size() == 0)
    {
        for (const auto& model : models->getAllModels())
            for (const auto* name : { "factoryPresets", "userPresets" })
                if (auto list = std::dynamic_pointer_cast<mvc::ListModelNode> (model->getSubModel (name)))
                    list->clearListItems (nullptr);
        return;
    }
    for (const auto& preset : message.presets())
    {
        auto model = models->getModel (static_cast<int> (preset.id().hash()));
        auto list = model != nullptr ? listOf (*model, preset.id()) : nullptr;
        if (auto node = list != nullptr ? find (*list, preset.id()) : nullptr)
            list->removeListItem (node, nullptr);
    }
}

void ModelPresetMessageReceiver::applyDefaults (const pb::ModelPresetMessage& message)
{
    auto* models = repositoryOf (repository);
    for (const auto& preset : message.presets())
    {
        if (! preset.has_model())
            continue;
        auto model = models->getModel (static_cast<int> (preset.id().hash()));
        if (model == nullptr)
            continue;
        const auto& params = preset.model().params();
        // Parameters are matched by position, and the shorter side ends the loop: five sent for a
        // model with three set the first three.
        for (int i = 0; i < params.size() && i < model->getNumParameters(); ++i)
        {
            auto parameter = model->getParameter (i);
            if (parameter == nullptr)
                continue;
            const auto converted = parameter->convertFrom0to1 (firstValue (params.Get (i)));
            parameter->set ("defaultValue", converted, nullptr);
            // The converted default also replaces the parameter's current value.
            if (auto value = parameter->getParameterValue())
                value->set ("value", converted, nullptr);
        }
    }
}

// Posts one record for each kind of report present, so a message can post up to three: for a row
// with its column, for a loaded hash and for a capture version. An identifier alone posts nothing.
void ModelPresetMessageReceiver::reportLoaded (const pb::ModelPresetMessage& message)
{
    // Without an identifier protobuf returns the default instance, so the records then carry an
    // empty value and isFactory false.
    const auto& id = message.loaded_preset_id();
    const auto post = [&id] (int hash, std::optional<int> captureVersion)
    {
        SpecialPresetNotificationData::Ptr record (new SpecialPresetNotificationData());
        record->value = library::text (id.value());
        record->isFactory = id.is_factory();
        record->hash = hash;
        record->captureVersion = captureVersion;
        library::post (notifications::activeSpecialPresetChangedMessageNotification, juce::var (record.get()));
    };
    // A report of a loaded preset without its identifier (nothing loaded) carries -1.
    const auto idHash = message.has_loaded_preset_id() ? static_cast<int> (id.hash()) : -1;

    if (message.has_loaded_row() && message.has_loaded_column())
        post (idHash, std::nullopt);
    if (message.has_loaded_hash())
    {
        // The first two hashes are posted as they came; 14000 and 14001 become capture versions 1
        // and 2 under the identifier's hash. A loaded hash of 14001 without an identifier is thus
        // posted as hash -1, version 2.
        switch (message.loaded_hash())
        {
            case 4004: post (4004, std::nullopt); break;
            case 31000: post (31000, std::nullopt); break;
            case 14000: post (idHash, 1); break;
            case 14001: post (idHash, 2); break;
            default: break;
        }
    }
    if (message.has_loaded_capture_version())
        post (idHash, message.loaded_capture_version());
}
} // namespace velmo::malvor::usb
