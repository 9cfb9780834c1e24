#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
class ModelTransaction;
}

namespace velmo::malvor::usb
{
/** The unit's audio ports, expression ports, headphones and USB audio into the device
    settings. Levels and selections arrive as 0..1 and are mapped into the properties'
    ranges. Answers to requests other than the reset are echoes and change nothing. A
    port id without a settings model is logged and skipped. */
class IOSettingsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::IOSettingsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit IOSettingsMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

    /** The settings sub-model of an input or output port id; null for ids without one. */
    static const char* inputSettingsName (std::uint32_t inputPortId) noexcept;
    static const char* outputSettingsName (std::uint32_t outputPortId) noexcept;

protected:
    int handleParsedMessage (const malvor_protobuf_v2::IOSettingsMessage& message) override;

private:
    void applyPorts (const malvor_protobuf_v2::PortSettings& settings, mvc::ModelTransaction& transaction);
    void renameUsbOutputs (float dryWet, mvc::ModelTransaction& transaction);

    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> main, deviceSettings, usbSettings, hpSettings;
};
} // namespace velmo::malvor::usb
