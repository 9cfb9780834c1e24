#include "app/usb/receivers/GlobalEQMessageReceiver.h"

#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
int GlobalEQMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::GlobalEQMessage& message)
{
    if (! modelsFetched)
    {
        modelsFetched = true;
        main = settings::mainModelOr (givenMain);
        globalEQ = settings::subModel (settings::subModel (main, "deviceSettings"), "globalEQ");
    }

    if (message.action() != MessageAction::UPDATE || settings::isEchoOfOtherRequest (message, main.get()) || ! hasTarget (globalEQ != nullptr, "globalEQ"))
        return handled;

    mvc::ModelTransaction transaction;
    if (message.has_bypassed())
        globalEQ->set ("bypass", message.bypassed(), &transaction);

    for (const auto& parameter : message.parameters())
    {
        const auto index = parameter.parameter_index();
        if (index >= 0 && index <= 24)
        {
            if (auto element = settings::itemAt (globalEQ.get(), index))
            {
                element->set ("index", index, &transaction);
                element->set ("value", static_cast<double> (parameter.value()), &transaction);
            }
        }
        else if (index == 25)
            globalEQ->setNormalised ("output", &transaction, parameter.value());
        else if (index == 26)
            globalEQ->set ("out12assigned", parameter.value() != 0.0f, &transaction);
        else if (index == 27)
            globalEQ->set ("out34assigned", parameter.value() != 0.0f, &transaction);
        else
            VELMO_LOG_WARN ("GLOBAL EQ: PARAMETER INDEX " << index << " OUTSIDE 0 TO 27, SKIPPED");
    }
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
