/*
 * Turns the start, progress and end reports of a long unit operation into properties of the main
 * model. The action picks the properties, which are gathered in one transaction and applied
 * together. The file-limit notification follows the end of an operation, after the model has been
 * written.
 */
#include "app/usb/receivers/BulkOperationMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/LibraryModels.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
int BulkOperationMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::BulkOperationMessage& message)
{
    auto main = library::mainModelOr (givenMain);
    if (! hasTarget (main != nullptr, "main"))
        return handled;

    mvc::ModelTransaction transaction;
    bool finished = false;
    switch (message.action())
    {
        case MessageAction::CREATE:
            // Without a progress message the text already in the model stays, which is the empty
            // string if a DELETE came before.
            if (message.has_progress_message())
                main->set ("bulkOpMessage", library::text (message.progress_message()), &transaction);
            main->set ("bulkOpProgress", 0.0, &transaction);
            main->set ("isBulkOpBlocking", message.blocking(), &transaction);
            main->set ("isBulkOpCancellable", message.cancellable(), &transaction);
            main->set ("isBulkOpRunning", true, &transaction);
            break;
        case MessageAction::UPDATE:
            main->set ("bulkOpProgress", static_cast<double> (message.progress()), &transaction);
            if (message.has_is_multiselection_active())
                main->set ("isMultiSelectionActive", message.is_multiselection_active(), &transaction);
            break;
        // The progress goes to 1.0 even when finished() is false, so "wasBulkOpCompleted" is what
        // tells a completed run from one that stopped early.
        case MessageAction::DELETE:
            main->set ("bulkOpProgress", 1.0, &transaction);
            main->set ("wasBulkOpCompleted", message.finished(), &transaction);
            main->set ("isBulkOpRunning", false, &transaction);
            main->set ("bulkOpMessage", juce::String(), &transaction);
            finished = true;
            break;
        default:
            return handled;
    }
    transaction.perform();
    // Sent after perform(), so a listener that reads the model finds the operation already ended.
    if (finished)
        library::post (notifications::checkFileLimitsNotification);
    return handled;
}
} // namespace velmo::malvor::usb
