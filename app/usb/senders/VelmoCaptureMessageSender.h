#pragma once

#include "app/usb/MessageSender.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** The first capture version's requests to the unit: the wizard's dialog, state, capture
    I/O, A/B comparison with its cabinet or IR model, and the save information. Every
    operation sends UPDATE with a request id and answers whether its message was queued. */
class VelmoCaptureMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit VelmoCaptureMessageSender (usb::DataSender* dataSender) noexcept
        : MessageSender (dataSender, usb::MalvorMessageType::VelmoCapture)
    {
    }

    /** With onlyTry, asks the unit whether the dialog may open (`try_to_show_dialog`);
        otherwise opens or closes it (`show_dialog`). Only one of the two is written. */
    bool showDialog (bool show, bool onlyTry) const;
    bool showDialogFailReason (const juce::String& reason) const;
    bool updateState (int state) const;
    /** One capture I/O parameter by its port index. */
    bool updatePort (int index, float value) const;
    bool toggleABModels (bool on) const;
    bool updateInfo (const juce::String& name, int device, int instrument) const;
    /** The comparison's cabinet simulation on or off, sent as its bypass. */
    bool toggleCabsim (bool active) const;
    /** A new cabinet or IR model holding one parameter with a number value. */
    bool updateCabIRParameter (unsigned int index, float value) const;
    /** A new cabinet model holding only its id. */
    bool updateCabsimModel (int modelId) const;
    /** A new IR model holding one parameter with a text value. */
    bool updateIRParameter (unsigned int index, const juce::String& value) const;
    /** A stored preset of the comparison's model, named by the node's "hash", "isFactory"
        and "value" (0, false and empty when the node lacks them). */
    bool loadCabsimPreset (const std::shared_ptr<mvc::ModelNode>& preset) const;

    // One request on a sender made for the call.
    static bool sendUpdateInfo (usb::DataSender* dataSender, const juce::String& name, int device, int instrument);
    static bool sendUpdateState (usb::DataSender* dataSender, int state);
    /** The state the wizard sends from its last step. */
    static bool sendUpdateState (usb::DataSender* dataSender);

    static constexpr int finalState = 7;

private:
    bool sendUpdate (std::function<void (pb::VelmoCaptureMessage&)> builder) const;
};
} // namespace velmo::malvor::common
