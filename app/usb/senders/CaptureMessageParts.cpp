#include "app/usb/senders/CaptureMessageParts.h"

#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common::captureParts
{
namespace
{
Param* addParameter (Model& model, std::uint32_t index)
{
    auto* parameter = model.add_params ();
    parameter->set_index (index);
    return parameter;
}
} // namespace

std::unique_ptr<Model> modelWithParameter (std::uint32_t index, float value)
{
    auto model = std::make_unique<Model> ();
    addParameter (*model, index)->add_param_values ()->set_float_value (value);
    return model;
}

std::unique_ptr<Model> modelWithParameter (std::uint32_t index, const juce::String& value)
{
    auto model = std::make_unique<Model> ();
    addParameter (*model, index)->add_param_values ()->set_string_value (value.toStdString ());
    return model;
}

std::unique_ptr<Model> modelWithHash (std::uint32_t hash)
{
    auto model = std::make_unique<Model> ();
    model->set_hash (hash);
    return model;
}

std::unique_ptr<malvor_protobuf_v2::ModelPresetID> presetIdOf (const std::shared_ptr<mvc::ModelNode>& preset)
{
    const auto read = [&preset] (const char* name) { return preset != nullptr ? preset->get (name) : juce::var (); };

    auto id = std::make_unique<malvor_protobuf_v2::ModelPresetID> ();
    id->set_hash (static_cast<std::uint32_t> (static_cast<juce::int64> (read ("hash"))));
    id->set_is_factory (static_cast<bool> (read ("isFactory")));
    id->set_value (read ("value").toString ().toStdString ());
    return id;
}
} // namespace velmo::malvor::common::captureParts
