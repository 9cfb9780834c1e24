#include "app/usb/senders/CloudLoginMessageSender.h"

namespace velmo::malvor::common
{
bool CloudLoginMessageSender::login (const juce::String& username, const cloud::credentials::TokenData& token) const
{
    SendOptions<pb::CloudLoginMessage> options;
    options.action = MessageAction::CREATE;
    options.withRequestId = true;
    options.builder = [username, access = token.accessToken, refresh = token.refreshToken, lifetime = token.expiresIn] (pb::CloudLoginMessage& message)
    {
        message.set_username (username.toStdString());
        auto* authorization = new pb::AuthorizationToken();
        authorization->set_access_token (access.toStdString());
        authorization->set_refresh_token (refresh.toStdString());
        authorization->set_expires_in (static_cast<juce::int32> (lifetime / 1000));
        message.set_allocated_token (authorization);
    };
    return send (options);
}

bool CloudLoginMessageSender::logout() const
{
    SendOptions<pb::CloudLoginMessage> options;
    options.action = MessageAction::DELETE;
    options.withRequestId = true;
    return send (options);
}

bool CloudLoginMessageSender::readLoginState() const
{
    SendOptions<pb::CloudLoginMessage> options;
    options.action = MessageAction::READ;
    return send (options);
}
} // namespace velmo::malvor::common
