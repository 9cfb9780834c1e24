#pragma once

#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"

#include <memory>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::usb
{
/** The MIDI messages of the loaded preset and of the unit's other MIDI sources into the
    program's "midiMessages", twelve slots per source. A group beyond its twelve slots or
    a source past the list is logged and skipped. */
class MIDISettingsMessageReceiver : public MessageReceiverOf<malvor_protobuf_v2::MIDISettingsMessage>
{
public:
    /** Over the given main model; null uses the application's. */
    explicit MIDISettingsMessageReceiver (mvc::ModelNode* mainModel = nullptr) : givenMain (mainModel) {}

protected:
    int handleParsedMessage (const malvor_protobuf_v2::MIDISettingsMessage& message) override;

private:
    mvc::ModelNode* givenMain;
    std::shared_ptr<mvc::ModelNode> program;
    bool modelsFetched = false;

    void applyGroup (const malvor_protobuf_v2::GeneralMIDIMessage& group);
};
} // namespace velmo::malvor::usb
