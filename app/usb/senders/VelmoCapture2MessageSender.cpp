#include "app/usb/senders/VelmoCapture2MessageSender.h"

#include "app/usb/senders/CaptureMessageParts.h"

namespace velmo::malvor::common
{
bool VelmoCapture2MessageSender::sendUpdate (std::function<void (pb::VelmoCapture2Message&)> builder,
                                             bool withRequestId) const
{
    return send (SendOptions<pb::VelmoCapture2Message>{MessageAction::UPDATE, std::move (builder), withRequestId, 0});
}

bool VelmoCapture2MessageSender::showDialog (bool open) const
{
    return sendUpdate ([open] (pb::VelmoCapture2Message& message) { message.set_open_dialog (open); });
}

bool VelmoCapture2MessageSender::updateState (int state) const
{
    return sendUpdate ([state] (pb::VelmoCapture2Message& message) { message.set_state (state); });
}

bool VelmoCapture2MessageSender::updatePort (int index, float value) const
{
    return sendUpdate (
        [index, value] (pb::VelmoCapture2Message& message)
        {
            auto* parameter = message.add_parameters ();
            parameter->set_index (index);
            parameter->set_value (value);
        });
}

bool VelmoCapture2MessageSender::toggleABModels (bool on) const
{
    return updateState (on ? abOnState : abOffState);
}

bool VelmoCapture2MessageSender::updateInfo (const juce::String& name, int device, int instrument) const
{
    return sendUpdate (
        [text = name.toStdString (), device, instrument] (pb::VelmoCapture2Message& message)
        {
            auto* info = message.mutable_save_info ();
            info->set_name (text);
            info->set_device (device);
            info->set_instrument (instrument);
        });
}

bool VelmoCapture2MessageSender::toggleCabsim (bool active) const
{
    return sendUpdate ([active] (pb::VelmoCapture2Message& message) { message.set_cabsim_bypass (!active); });
}

bool VelmoCapture2MessageSender::updateCabIRParameter (unsigned long index, float value) const
{
    const auto low = static_cast<std::uint32_t> (index);
    return sendUpdate ([low, value] (pb::VelmoCapture2Message& message)
                       { message.set_allocated_cabsim (captureParts::modelWithParameter (low, value).release ()); });
}

bool VelmoCapture2MessageSender::updateCabsimModel (int modelId) const
{
    return sendUpdate (
        [modelId] (pb::VelmoCapture2Message& message) {
            message.set_allocated_cabsim (
                captureParts::modelWithHash (static_cast<std::uint32_t> (modelId)).release ());
        });
}

bool VelmoCapture2MessageSender::updateIRParameter (unsigned long index, const juce::String& value) const
{
    const auto low = static_cast<std::uint32_t> (index);
    return sendUpdate ([low, value] (pb::VelmoCapture2Message& message)
                       { message.set_allocated_cabsim (captureParts::modelWithParameter (low, value).release ()); });
}

bool VelmoCapture2MessageSender::sendJobId (const juce::String& jobId) const
{
    return sendUpdate ([text = jobId.toStdString ()] (pb::VelmoCapture2Message& message)
                       { message.set_job_id (text); });
}

bool VelmoCapture2MessageSender::startFromScratch () const
{
    return sendUpdate ([] (pb::VelmoCapture2Message& message) { message.set_start_from_scratch (true); });
}

bool VelmoCapture2MessageSender::loadCabsimPreset (const std::shared_ptr<mvc::ModelNode>& preset) const
{
    std::shared_ptr<const pb::ModelPresetID> id = captureParts::presetIdOf (preset);
    return sendUpdate ([id] (pb::VelmoCapture2Message& message) { *message.mutable_cabsim_model_preset () = *id; },
                       false);
}

bool VelmoCapture2MessageSender::updateState (usb::DataSender* dataSender, int state)
{
    return VelmoCapture2MessageSender (dataSender).updateState (state);
}

bool VelmoCapture2MessageSender::sendStartFromScratch (usb::DataSender* dataSender)
{
    return VelmoCapture2MessageSender (dataSender).startFromScratch ();
}
} // namespace velmo::malvor::common
