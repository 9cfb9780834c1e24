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
/** Whether the unit's current preset is edited, posted as a bool. */
class PresetDirtyMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::PresetDirtyMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit PresetDirtyMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::PresetDirtyMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
