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
/** The footswitch mode, the gig-view page and the available modes into the main model. */
class ModeMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::ModeMessage>
{
public:
    /** The packed form of "availableModes": the first three modes, four bits each, the first
        in bits 8 to 11; a missing one is 15. */
    static int packAvailableModes (const google::protobuf::RepeatedField<std::uint32_t>& modes) noexcept;

    /** Over the given main model; null uses the application's. */
    explicit ModeMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::ModeMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
