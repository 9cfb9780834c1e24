#pragma once

#include "app/usb/MessageSender.h"
#include "app/cloud/credentials/TokenData.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The account the unit is signed in with. Every operation answers whether its message was queued. */
class CloudLoginMessageSender : public usb::MessageSender
{
public:
        using MessageAction = usb::MessageAction;

    explicit CloudLoginMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::CloudLogin) {}

    /** CREATE with a request id: the user name and the tokens, the lifetime in whole seconds. */
    bool login (const juce::String& username, const cloud::credentials::TokenData& token) const;
    /** DELETE with a request id: signs the unit out. */
    bool logout() const;
    /** READ without a request id: the unit answers with the account it is signed in with. */
    bool readLoginState() const;
};
} // namespace velmo::malvor::common
