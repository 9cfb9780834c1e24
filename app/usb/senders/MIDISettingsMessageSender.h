#pragma once

#include "app/usb/MessageSender.h"

#include <vector>

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

/** One MIDI message of a group, as the editor keeps it; type 0 marks an empty slot. */
struct MidiMessageData
{
    std::uint32_t type = 0;
    std::uint32_t channel = 0;
    std::uint32_t param1 = 0;
    std::uint32_t param2 = 0;
    std::uint32_t param3 = 0;
};

/** One group of MIDI messages: those the preset sends when it loads, or those of one of
    the unit's MIDI sources. Answers whether the message was queued. */
class MIDISettingsMessageSender : public usb::MessageSender
{
public:
    using MessageAction = usb::MessageAction;

    explicit MIDISettingsMessageSender (usb::DataSender* dataSender) noexcept : MessageSender (dataSender, usb::MalvorMessageType::MIDISettings) {}

    /** UPDATE with a request id. Selector 0 is the preset's own group; selector s from 1 is
        source s - 1. Every record takes its slot; an empty one goes as all zeros. */
    bool updateMidiMessages (std::uint32_t source, const std::vector<MidiMessageData>& messages) const;
};
} // namespace velmo::malvor::common
