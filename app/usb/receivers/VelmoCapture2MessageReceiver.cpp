#include "app/usb/receivers/VelmoCapture2MessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/program/ModelService.h"
#include "app/usb/receivers/CaptureModelWrites.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

VelmoCapture2MessageReceiver::VelmoCapture2MessageReceiver ()
    : VelmoCapture2MessageReceiver (&ModelService::getCurrentMainModel)
{
}

VelmoCapture2MessageReceiver::VelmoCapture2MessageReceiver (MainModelLookup lookup) : mainModel (std::move (lookup)) {}

bool VelmoCapture2MessageReceiver::findModels ()
{
    if (captureModel == nullptr)
        if (auto* main = mainModel ? mainModel () : nullptr)
        {
            captureModel = main->getSubModel (capture::velmoCapture);
            capture2Model = captureModel != nullptr ? captureModel->getSubModel (capture::capture2Model) : nullptr;
            if (capture2Model == nullptr)
                captureModel = nullptr; // looked up again, together, on the next message
        }
    return captureModel != nullptr;
}

int VelmoCapture2MessageReceiver::handleParsedMessage (const pb::VelmoCapture2Message& message)
{
    const bool found = findModels ();
    if (message.action () != MessageAction::UPDATE)
        return handled;

    if (!found)
    {
        VELMO_LOG_ERROR ("VelmoCapture2 message ignored: there is no capture model to write");
        return handled;
    }

    // Each step performs its own transaction before the next one starts.
    auto& model = *captureModel;
    auto& model2 = *capture2Model;

    if ((!message.has_state () || message.state () == 0) && message.has_error_id () && message.error_id () == -1 &&
        message.has_error_string ())
        capture::post (notifications::velmoCaptureCantOpenOnPmNotification);

    if (message.has_job_id ())
    {
        mvc::ModelTransaction transaction;
        model2.set (capture::controlWasDisconnected, true, &transaction);
        model2.set (capture::jobId, juce::String::fromUTF8 (message.job_id ().data (), (int)message.job_id ().size ()),
                    &transaction);
        transaction.perform ();
    }

    if (message.has_save_info ())
    {
        mvc::ModelTransaction transaction;
        capture::writeSaveInfo (model, message.save_info (), transaction);
        if (model.get<int> (capture::uiState) != -1)
            model.set (capture::captureSavedFromPM, true, &transaction);
        transaction.perform ();
    }

    if (message.has_start_from_scratch ())
    {
        capture::post (notifications::receivedStartFromScratchMessageNotification);
        mvc::ModelTransaction transaction;
        model.set (capture::captureSavedFromPM, false, &transaction);
        transaction.perform ();
    }

    if (message.has_state ())
    {
        const bool open = message.state () != 0 && message.state () != 6;
        capture::post (notifications::setVelmoCaptureWizardSelectedNotification, open);
        mvc::ModelTransaction transaction;
        model.set (capture::selectedCaptureVersion, open ? 1 : -1, &transaction);
        model2.set (capture::usbState, message.state (), &transaction);
        transaction.perform ();
        capture::post (notifications::receivedUsbStateChangeNotification);
    }

    mvc::ModelTransaction transaction;
    if (message.has_cabsim_bypass ())
        model.set (capture::cabsimActive, !message.cabsim_bypass (), &transaction);
    if (message.has_cabsim ())
        capture::applyComparisonModel (model, message.cabsim (), transaction);
    for (const auto& parameter : message.parameters ())
        capture::writePortParameter (model, parameter, transaction);
    transaction.perform ();
    return handled;
}
} // namespace velmo::malvor::usb
