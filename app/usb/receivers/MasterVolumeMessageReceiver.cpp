/*
 * Writes the unit's knob position and engaged state into the "masterVolume" model, which is looked
 * up once on the first message. Both go through one transaction, performed at the end.
 */
#include "app/usb/receivers/MasterVolumeMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
int MasterVolumeMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::MasterVolumeMessage& message)
{
    if (! modelsFetched)
    {
        modelsFetched = true;
        masterVolume = settings::subModel (settings::mainModelOr (givenMain), "masterVolume");
    }

    if (message.action() != MessageAction::UPDATE || message.has_request_id() || ! hasTarget (masterVolume != nullptr, "masterVolume"))
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_engaged())
        masterVolume->set ("engaged", message.engaged(), &transaction);
    // The order matters: with engaged false and volume 0.5 in one message, the later write leaves
    // the model engaged.
    if (message.has_volume())
    {
        // Turning the knob engages it, whatever the same message says of engaged.
        masterVolume->set ("engaged", true, &transaction);
        masterVolume->set ("masterVolume", static_cast<double> (message.volume()), &transaction);
    }
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
