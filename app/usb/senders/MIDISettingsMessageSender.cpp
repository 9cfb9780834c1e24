#include "app/usb/senders/MIDISettingsMessageSender.h"

namespace velmo::malvor::common
{
bool MIDISettingsMessageSender::updateMidiMessages (std::uint32_t source, const std::vector<MidiMessageData>& messages) const
{
    return send (SendOptions<pb::MIDISettingsMessage> { MessageAction::UPDATE, [source, &messages] (pb::MIDISettingsMessage& message)
    {
        auto* groups = new pb::GeneralMIDIMessages();
        auto* group = groups->add_messages();
        for (const auto& record : messages)
        {
            auto* entry = group->add_msg();
            if (record.type == 0)
                continue;
            entry->set_type (record.type);
            entry->set_channel (record.channel);
            entry->set_param1 (record.param1);
            entry->set_param2 (record.param2);
            entry->set_param3 (record.param3);
        }
        if (source == 0)
            message.set_allocated_preset_load_messages (groups);
        else
        {
            group->set_source (source - 1);
            message.set_allocated_general_midi_messages (groups);
        }
    }, true, 0 });
}
} // namespace velmo::malvor::common
