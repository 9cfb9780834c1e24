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

/** The second capture version's requests to the unit: the dialog, the wizard's state (the
    A/B switch travels as a state too), capture I/O, the cabinet or IR model, the save
    information, the cloud job and restarting from scratch. Every operation sends UPDATE
    with a request id, except loadCabsimPreset, which goes without one; each answers whether
    its message was queued. */
class VelmoCapture2MessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit VelmoCapture2MessageSender (usb::DataSender* dataSender) noexcept
        : MessageSender (dataSender, usb::MalvorMessageType::VelmoCapture2)
    {
    }

    bool showDialog (bool open) const;
    bool updateState (int state) const;
    /** One capture I/O parameter by its port index. */
    bool updatePort (int index, float value) const;
    /** Sent as state 5 (on) or 4 (off). */
    bool toggleABModels (bool on) const;
    bool updateInfo (const juce::String& name, int device, int instrument) const;
    /** The cabinet simulation on or off, sent as its bypass. */
    bool toggleCabsim (bool active) const;
    /** A new cabinet or IR model holding one parameter (the index's low 32 bits) with a
        number value. */
    bool updateCabIRParameter (unsigned long index, float value) const;
    /** A new cabinet model holding only its id. */
    bool updateCabsimModel (int modelId) const;
    /** A new IR model holding one parameter with a text value. */
    bool updateIRParameter (unsigned long index, const juce::String& value) const;
    bool sendJobId (const juce::String& jobId) const;
    bool startFromScratch () const;
    /** A stored preset of the cabinet or IR model, as the first version sends it, but
        without a request id. */
    bool loadCabsimPreset (const std::shared_ptr<mvc::ModelNode>& preset) const;

    // One request on a sender made for the call.
    static bool updateState (usb::DataSender* dataSender, int state);
    static bool sendStartFromScratch (usb::DataSender* dataSender);

    static constexpr int abOnState = 5;
    static constexpr int abOffState = 4;

private:
    bool sendUpdate (std::function<void (pb::VelmoCapture2Message&)> builder, bool withRequestId = true) const;
};
} // namespace velmo::malvor::common
