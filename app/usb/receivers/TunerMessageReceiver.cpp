#include "app/usb/receivers/TunerMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"

namespace velmo::malvor::usb
{
int TunerMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::TunerMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;

    if (tuner == nullptr)
        tuner = settings::subModel (settings::mainModelOr (givenMain), "tuner");
    if (! hasTarget (tuner != nullptr, "tuner"))
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_input_port_id())
        tuner->set ("inputPort", message.input_port_id(), &transaction);
    if (message.has_frequency())
        tuner->set ("frequencyOffset", static_cast<double> (message.frequency()), &transaction);
    if (message.has_mute())
        tuner->set ("mute", message.mute(), &transaction);
    if (message.has_meter())
        tuner->set ("meter", static_cast<double> (message.meter()), &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
