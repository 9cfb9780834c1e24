#include "app/usb/receivers/ConfirmationMessageReceiver.h"

#include "app/usb/receivers/LibraryModels.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
int ConfirmationMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::ConfirmationMessage& message)
{
    if (confirmations == nullptr)
        if (auto main = library::mainModelOr (givenMain))
            confirmations = main->getSubModel ("confirmationMessages");
    auto* list = dynamic_cast<mvc::ListModelNode*> (confirmations.get());
    if (list == nullptr)
        return handled;

    auto element = mvc::ModelFactory::getInstance()->createModel (juce::String ("confirmationMessageModel.xml"));
    if (element == nullptr)
        return handled;

    // The whole id, as the bit pattern of the signed 64-bit property.
    element->set ("messageId", static_cast<juce::int64> (message.confirmation_id()), nullptr);
    element->set ("msg", library::text (message.msg()), nullptr);
    element->set ("title", library::text (message.title()), nullptr);
    if (message.has_ok_title())
        element->set ("okTitle", library::text (message.ok_title()), nullptr);
    if (message.has_cancel_title())
        element->set ("cancelTitle", library::text (message.cancel_title()), nullptr);
    for (const auto action : message.actions())
    {
        if (action == malvor_protobuf_v2::ConfirmationAction::OK)
            element->set ("hasOkAction", true, nullptr);
        else if (action == malvor_protobuf_v2::ConfirmationAction::CANCEL)
            element->set ("hasCancelAction", true, nullptr);
    }

    mvc::ModelTransaction transaction;
    list->addListItem (element, &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
