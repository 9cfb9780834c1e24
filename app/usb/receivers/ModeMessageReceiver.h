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
    static constexpr std::uint32_t highestMode = 8;
    static constexpr std::uint32_t noMode = 15;

    /** The packed form of "availableModes": the first three modes, four bits each, the first
        in bits 8 to 11; a missing one is 15. A number above 8 (other than 15) is no mode: it
        is refused with a WARN line and its place reads 15, the other places as given. */
    static int packAvailableModes (const google::protobuf::RepeatedField<std::uint32_t>& modes);

    /** Over the given main model; null uses the application's. */
    explicit ModeMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::ModeMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
