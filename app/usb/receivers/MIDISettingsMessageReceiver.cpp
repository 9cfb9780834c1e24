/*
 * Spreads groups of MIDI messages over the flat "midiMessages" list, where the preset's own twelve
 * slots come first and each source's twelve follow. A group's size and source number give its
 * first slot, and its entries are then written in order. Preset groups are applied before general
 * ones, so where both reach the same slot the general one stays. The program model is looked up
 * once, on the first message.
 */
#include "app/usb/receivers/MIDISettingsMessageReceiver.h"

#include "app/program/ProgramNodes.h"
#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
namespace
{
constexpr std::int64_t slotsPerSource = 12;
/** A whole table of the unit's sources in one group: it starts after the preset's own slots. */
constexpr int wholeTableCount = 120;
} // namespace

int MIDISettingsMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::MIDISettingsMessage& message)
{
    if (! modelsFetched)
    {
        modelsFetched = true;
        program = settings::subModel (settings::subModel (settings::mainModelOr (givenMain), "grid"), "program");
    }

    if (message.action() != MessageAction::UPDATE || ! hasTarget (program != nullptr, "program"))
        return handled;

    if (message.has_preset_load_messages())
        for (const auto& group : message.preset_load_messages().messages())
            applyGroup (group);
    if (message.has_general_midi_messages())
        for (const auto& group : message.general_midi_messages().messages())
            applyGroup (group);
    return handled;
}

// Needs a non-null program, which handleParsedMessage checks before it calls. An empty group
// leaves its slots as they are.
void MIDISettingsMessageReceiver::applyGroup (const malvor_protobuf_v2::GeneralMIDIMessage& group)
{
    const auto count = group.msg_size();
    if (count == 0)
        return;

    auto messages = program->getSubModel ("midiMessages");
    const auto available = static_cast<std::int64_t> (settings::itemCount (messages.get()));

    // The count alone marks a whole table: 120 entries fill slots 12 to 131, whatever source the
    // group names.
    const bool wholeTable = count == wholeTableCount;
    // Without a source the group starts at slot 0, source 0 starts at 12 and source 3 at 48. The
    // product is formed in 64 bits, so a large source number cannot wrap round to a valid slot.
    const std::int64_t base = wholeTable ? slotsPerSource
                                         : group.has_source() ? slotsPerSource * static_cast<std::int64_t> (group.source()) + slotsPerSource
                                                              : 0;
    if (base >= available)
    {
        VELMO_LOG_WARN ("MIDI SETTINGS: SOURCE " << (juce::int64) group.source() << " HAS NO SLOTS, SKIPPED");
        return;
    }

    // A group holds the twelve slots of its source; more would overwrite the next source's.
    const auto slots = wholeTable ? count : static_cast<int> (std::min<std::int64_t> (count, slotsPerSource));
    // Fifteen entries for one source write twelve and report three as skipped.
    if (slots < count)
        VELMO_LOG_WARN ("MIDI SETTINGS: " << count << " MESSAGES FOR THE 12 SLOTS OF ONE SOURCE, "
                        << (count - slots) << " SKIPPED");

    // -1 marks slots that were filled by a group without a source.
    const juce::int64 source = group.has_source() ? static_cast<juce::int64> (group.source()) : -1;
    for (int i = 0; i < slots; ++i)
    {
        auto* item = dynamic_cast<program::MidiMessage*> (settings::itemAt (messages.get(), base + i).get());
        // A slot past the end of the list or of another type is passed over, and the remaining
        // entries still go to their own slots.
        if (item == nullptr)
            continue;
        const auto& entry = group.msg (i);
        item->set ("source", source);
        // The values travel as unsigned 32-bit words: -1 (a parameter "Off") comes as all bits
        // set and is read back as -1, as the preset reader does.
        item->set ("type", static_cast<juce::int64> (static_cast<std::int32_t> (entry.type())));
        item->set ("channel", static_cast<juce::int64> (static_cast<std::int32_t> (entry.channel())));
        item->set ("param1", static_cast<juce::int64> (static_cast<std::int32_t> (entry.param1())));
        item->set ("param2", static_cast<juce::int64> (static_cast<std::int32_t> (entry.param2())));
        item->set ("param3", static_cast<juce::int64> (static_cast<std::int32_t> (entry.param3())));
    }
}
} // namespace velmo::malvor::usb
