/*
 * Builds the first capture version's requests as protobuf messages and queues them for the unit.
 * Each operation puts its arguments into a lambda that fills one part of the message, and
 * sendUpdate hands that lambda to the base class's send with the options they all share. The bool
 * that send returns goes back to the caller unchanged. The static functions put a temporary sender
 * around a single request and run through the same member functions.
 */
#include "app/usb/senders/VelmoCaptureMessageSender.h"

#include "app/usb/senders/CaptureMessageParts.h"

namespace velmo::malvor::common
{
bool VelmoCaptureMessageSender::sendUpdate (std::function<void (pb::VelmoCaptureMessage&)> builder) const
{
    // The true asks for the request id that each operation of this class carries.
    return send (SendOptions<pb::VelmoCaptureMessage>{MessageAction::UPDATE, std::move (builder), true, 0});
}

bool VelmoCaptureMessageSender::showDialog (bool show, bool onlyTry) const
{
    return sendUpdate (
        [show, onlyTry] (pb::VelmoCaptureMessage& message)
        {
            // Both fields take the same flag, so show = false with onlyTry writes a false
            // try_to_show_dialog and leaves show_dialog unset.
            if (onlyTry)
                message.set_try_to_show_dialog (show);
            else
                message.set_show_dialog (show);
        });
}

bool VelmoCaptureMessageSender::showDialogFailReason (const juce::String& reason) const
{
    // The text is converted here and owned by the lambda, so the builder does not depend on the
    // caller's reference.
    return sendUpdate ([text = reason.toStdString ()] (pb::VelmoCaptureMessage& message)
                       { message.set_show_dialog_fail_reason (text); });
}

bool VelmoCaptureMessageSender::updateState (int state) const
{
    return sendUpdate ([state] (pb::VelmoCaptureMessage& message) { message.set_state (state); });
}

bool VelmoCaptureMessageSender::updatePort (int index, float value) const
{
    return sendUpdate (
        [index, value] (pb::VelmoCaptureMessage& message)
        {
            // add_parameters appends an entry that the message owns, so nothing is freed here; one
            // call sends one port.
            auto* parameter = message.add_parameters ();
            parameter->set_index (index);
            parameter->set_value (value);
        });
}

bool VelmoCaptureMessageSender::toggleABModels (bool on) const
{
    return sendUpdate ([on] (pb::VelmoCaptureMessage& message) { message.set_toggle_ab_model (on); });
}

bool VelmoCaptureMessageSender::updateInfo (const juce::String& name, int device, int instrument) const
{
    return sendUpdate (
        [text = name.toStdString (), device, instrument] (pb::VelmoCaptureMessage& message)
        {
            // Name, device and instrument go out together; a caller that changes one must pass the
            // other two as well.
            auto* info = message.mutable_save_info ();
            info->set_name (text);
            info->set_device (device);
            info->set_instrument (instrument);
        });
}

bool VelmoCaptureMessageSender::toggleCabsim (bool active) const
{
    // The field is a bypass, hence the negation: active = true sends false.
    return sendUpdate ([active] (pb::VelmoCaptureMessage& message) { message.set_model_ab_bypass (!active); });
}

bool VelmoCaptureMessageSender::updateCabIRParameter (unsigned int index, float value) const
{
    // set_allocated_model_ab takes ownership of the raw pointer, so release() must give it up
    // first, or the model would be deleted twice.
    return sendUpdate (
        [index, value] (pb::VelmoCaptureMessage& message)
        { message.set_allocated_model_ab (captureParts::modelWithParameter (index, value).release ()); });
}

bool VelmoCaptureMessageSender::updateCabsimModel (int modelId) const
{
    return sendUpdate (
        [modelId] (pb::VelmoCaptureMessage& message) {
            // The id travels as an unsigned 32-bit hash; a negative id wraps, so -1 is sent as
            // 4294967295.
            message.set_allocated_model_ab (
                captureParts::modelWithHash (static_cast<std::uint32_t> (modelId)).release ());
        });
}

bool VelmoCaptureMessageSender::updateIRParameter (unsigned int index, const juce::String& value) const
{
    return sendUpdate (
        [index, value] (pb::VelmoCaptureMessage& message)
        { message.set_allocated_model_ab (captureParts::modelWithParameter (index, value).release ()); });
}

bool VelmoCaptureMessageSender::loadCabsimPreset (const std::shared_ptr<mvc::ModelNode>& preset) const
{
    // The node is read now, not when the builder runs. The lambda shares the id and copies it into
    // the message.
    std::shared_ptr<const pb::ModelPresetID> id = captureParts::presetIdOf (preset);
    return sendUpdate ([id] (pb::VelmoCaptureMessage& message) { *message.mutable_model_ab_preset () = *id; });
}

bool VelmoCaptureMessageSender::sendUpdateInfo (usb::DataSender* dataSender, const juce::String& name, int device,
                                                int instrument)
{
    return VelmoCaptureMessageSender (dataSender).updateInfo (name, device, instrument);
}

bool VelmoCaptureMessageSender::sendUpdateState (usb::DataSender* dataSender, int state)
{
    return VelmoCaptureMessageSender (dataSender).updateState (state);
}

bool VelmoCaptureMessageSender::sendUpdateState (usb::DataSender* dataSender)
{
    return sendUpdateState (dataSender, finalState);
}
} // namespace velmo::malvor::common
