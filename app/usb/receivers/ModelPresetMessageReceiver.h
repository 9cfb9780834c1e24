#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** The stored presets of repository models (their "factoryPresets" and "userPresets"
    lists) and which one the unit has loaded. */
class ModelPresetMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::ModelPresetMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit ModelPresetMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::ModelPresetMessage& message) override;

private:
    void addAll (const malvor_protobuf_v2::ModelPresetMessage& message);
    void updateOne (const malvor_protobuf_v2::ModelPreset& preset);
    void remove (const malvor_protobuf_v2::ModelPresetMessage& message);
    void applyDefaults (const malvor_protobuf_v2::ModelPresetMessage& message);
    void reportLoaded (const malvor_protobuf_v2::ModelPresetMessage& message);

    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> repository;
};
} // namespace velmo::malvor::usb
