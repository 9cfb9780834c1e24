#include "app/usb/receivers/ShowGigViewMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
int ShowGigViewMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::ShowGigViewMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;

    if (auto main = settings::mainModelOr (givenMain))
    {
        mvc::ModelTransaction transaction;
        main->set ("gigviewVisibleOnDevice", message.show(), &transaction);
        transaction.perform();
    }
    return handled;
}
} // namespace velmo::malvor::usb
