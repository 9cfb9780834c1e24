#include "app/usb/receivers/CompilerInhibitedModulesMessageReceiver.h"

#include "app/usb/receivers/LibraryModels.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
int CompilerInhibitedModulesMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::CompilerInhibitedModulesMessage& message)
{
    if (message.action() != MessageAction::UPDATE)
        return handled;
    auto main = library::mainModelOr (givenMain);
    if (! hasTarget (main != nullptr, "main"))
        return handled;
    mvc::ModelTransaction transaction;
    if (message.has_global_eq())
        main->set ("globalEQDisabled", message.global_eq(), &transaction);
    if (message.has_global_gate())
        main->set ("inputGateControlDisabled", message.global_gate(), &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
