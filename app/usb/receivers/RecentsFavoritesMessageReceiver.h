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
/** The unit's recents and favourites lists, posted as records by the message's action. */
class RecentsFavoritesMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::RecentsFavoritesMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit RecentsFavoritesMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::RecentsFavoritesMessage& message) override;

private:
    mvc::ModelNode* givenMain;
};
} // namespace velmo::malvor::usb
