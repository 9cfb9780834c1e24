#include "app/usb/receivers/VelmoCaptureMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/program/ModelService.h"
#include "app/usb/receivers/CaptureModelWrites.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

VelmoCaptureMessageReceiver::VelmoCaptureMessageReceiver ()
    : VelmoCaptureMessageReceiver (&ModelService::getCurrentMainModel)
{
}

VelmoCaptureMessageReceiver::VelmoCaptureMessageReceiver (MainModelLookup lookup) : mainModel (std::move (lookup)) {}

int VelmoCaptureMessageReceiver::handleParsedMessage (const pb::VelmoCaptureMessage& message)
{
    auto* main = mainModel ? mainModel () : nullptr;
    if (captureModel == nullptr && main != nullptr)
        captureModel = main->getSubModel (capture::velmoCapture);

    if (message.action () != MessageAction::UPDATE)
        return handled;

    if (main == nullptr || captureModel == nullptr)
    {
        VELMO_LOG_ERROR ("VelmoCapture message ignored: there is no capture model to write");
        return handled;
    }

    // Every write but the elements' goes into one transaction, performed last; the
    // notifications go out on the way, before its changes are visible.
    auto& model = *captureModel;
    mvc::ModelTransaction transaction;

    if (message.has_try_to_show_dialog ())
    {
        main->set (capture::velmoCaptureSelected, message.try_to_show_dialog (), &transaction);
        capture::post (notifications::sendShowCaptureDialogMessageNotification);
    }

    if (message.has_show_dialog ())
    {
        model.set (capture::selectedCaptureVersion, message.show_dialog () ? 0 : -1, &transaction);
        main->set (capture::velmoCaptureSelected, message.show_dialog (), &transaction);
    }

    if (message.has_show_dialog_fail_reason ())
        capture::post (notifications::velmoCaptureCantOpenOnPmNotification);

    if (message.has_toggle_ab_model ())
        model.set (capture::compareABDevices, message.toggle_ab_model (), &transaction);

    if (message.has_model_ab_bypass ())
        model.set (capture::cabsimActive, !message.model_ab_bypass (), &transaction);

    if (message.has_model_ab ())
        capture::applyComparisonModel (model, message.model_ab (), transaction);

    if (message.has_save_info ())
    {
        capture::writeSaveInfo (model, message.save_info (), transaction);
        model.set (capture::captureSavedFromPM, true, &transaction);
    }

    if (message.has_progress ())
        model.set (capture::captureProgress, message.progress (), &transaction);

    if (message.has_error_id ())
        model.set (capture::errorMessage, capture::errorText (message.error_id ()), &transaction);

    if (message.has_state ())
    {
        model.set (capture::uiState, message.state (), &transaction);
        if (message.state () <= 1)
            model.set (capture::captureSavedFromPM, false, &transaction);
    }

    for (const auto& parameter : message.parameters ())
        capture::writePortParameter (model, parameter, transaction);

    transaction.perform ();
    return handled;
}
} // namespace velmo::malvor::usb
