/*
 * Holds a simulated unit's settings as protobuf messages and turns each settings request into the
 * frames sent back for it. teach hangs one handler per message type on the unit; the handler reads
 * the action and id, answers a READ from the stored state, and passes an UPDATE to applyUpdate,
 * which changes the state first and then answers with the result. Replies are built from a copy of
 * the stored message, so the stored one is not stamped with a request's id. One non-recursive
 * mutex guards the state, the reset count and the scene recall; the static functions work on the
 * state passed in and take no lock.
 */
#include "support/simulated_unit/SimulatedSettingsFamily.h"

#include <algorithm>

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;

namespace
{
template <typename T>
T parse (const UnitFrame& frame)
{
    return frame.parsed<T>();
}

// The message comes by value, so stamping the action and id touches a copy and not the stored
// state. Without an id the field is cleared, since a state given to setState may still carry one,
// and a change made on the unit would then look like an answer.
template <typename T>
UnitFrame frameOf (int type, T message, std::optional<std::uint64_t> requestId)
{
    message.set_action (MessageAction::UPDATE);
    if (requestId.has_value())
        message.set_request_id (*requestId);
    else
        message.clear_request_id();
    return UnitFrame::of (type, message);
}

// Merges the entry into the first one with the same id, or appends it when there is none.
// MergeFrom overwrites just the fields the entry has set, so a port sent with only its id and
// level keeps its other values. Repeated fields inside an entry would be appended, so use this
// only for entries without them.
template <typename Entries, typename Entry, typename Id>
void mergeById (Entries& entries, const Entry& entry, Id id)
{
    for (auto& existing : entries)
        if (id (existing) == id (entry))
        {
            existing.MergeFrom (entry);
            return;
        }
    *entries.Add() = entry;
}

// Copies only what the request has set: a missing link flag or port leaves the stored one as it
// was, so a request for one port does not disturb the others.
void mergeIO (pb::IOSettingsMessage& state, const pb::IOSettingsMessage& request)
{
    if (request.has_xlr1_2_linked())
        state.set_xlr1_2_linked (request.xlr1_2_linked());
    if (request.has_out3_4_linked())
        state.set_out3_4_linked (request.out3_4_linked());
    if (! request.has_settings())
        return;

    const auto& in = request.settings();
    auto& ports = *state.mutable_settings();
    for (const auto& port : in.in_port())
        mergeById (*ports.mutable_in_port(), port, [] (const auto& p) { return p.input_port_id(); });
    for (const auto& port : in.out_port())
        mergeById (*ports.mutable_out_port(), port, [] (const auto& p) { return p.output_port_id(); });
    for (const auto& port : in.exp_port())
        mergeById (*ports.mutable_exp_port(), port, [] (const auto& p) { return p.exp_port_id(); });
    // The headphone port is taken apart by hand because MergeFrom would append the request's feeds
    // to the stored list, leaving two entries for one output_port_id. Only the level and the feeds
    // are taken over; the plugged flag of a request is ignored.
    if (in.has_hp_port())
    {
        if (in.hp_port().has_level())
            ports.mutable_hp_port()->set_level (in.hp_port().level());
        for (const auto& feed : in.hp_port().hp_feed())
            mergeById (*ports.mutable_hp_port()->mutable_hp_feed(), feed, [] (const auto& f) { return f.output_port_id(); });
    }
    if (in.has_usb_port())
        ports.mutable_usb_port()->MergeFrom (in.usb_port());
}

// Works on a copy of the request: fields that a plain merge would treat wrongly are cleared there,
// the rest is merged in one go, and the cleared settings are then applied from the original
// request by their own rules. A new field with such a rule needs both steps.
void mergeGeneral (pb::GeneralSettingsMessage& state, const pb::GeneralSettingsMessage& request)
{
    auto changes = request;
    changes.clear_action();
    changes.clear_request_id();
    // The reset fields are commands, not settings; left in, they would be stored and repeated in
    // each later report of the general settings.
    changes.clear_reset_settings();
    changes.clear_reset_wifi_networks();
    changes.clear_factory_reset();
    // MergeFrom appends to repeated fields, so without these clears a request with eight looper
    // assignments would turn the stored eight into sixteen.
    changes.clear_download_destination_folders();
    changes.clear_looper_stomp_assignments();
    changes.clear_power_option();
    state.MergeFrom (changes);

    // A request's rows and outputs are whole: a merge would keep the ones it turns off.
    if (request.has_global_bypass_cab())
        *state.mutable_global_bypass_cab() = request.global_bypass_cab();
    if (request.has_global_bypass_ir())
        *state.mutable_global_bypass_ir() = request.global_bypass_ir();
    if (request.has_master_volume_assignment())
        *state.mutable_master_volume_assignment() = request.master_volume_assignment();

    // Folders are matched by type, so a request that names type 1 alone leaves the key of type 2
    // in place.
    for (const auto& folder : request.download_destination_folders())
        mergeById (*state.mutable_download_destination_folders(), folder, [] (const auto& f) { return f.type(); });
    // A repeated field has no presence of its own: an empty list looks the same as one not sent,
    // so it changes nothing. A list with entries replaces the stored one whole, whatever its
    // length.
    if (request.looper_stomp_assignments_size() > 0)
        *state.mutable_looper_stomp_assignments() = request.looper_stomp_assignments();
    // Other power options are not stored, yet the request is still answered with the state as it
    // stands.
    if (request.has_power_option()
        && (request.power_option() == pb::PowerOptions::STANDBY || request.power_option() == pb::PowerOptions::WAKE_UP))
        state.set_power_option (request.power_option());
}

// Groups are matched by their source and replaced whole. Merging them would append the request's
// messages to the stored ones, so a group could not get shorter.
void mergeMidi (pb::MIDISettingsMessage& state, const pb::MIDISettingsMessage& request)
{
    const auto mergeGroups = [] (pb::GeneralMIDIMessages& into, const pb::GeneralMIDIMessages& groups)
    {
        for (const auto& group : groups.messages())
        {
            bool replaced = false;
            // Presence is compared along with the value, so a group without a source does not
            // match one whose source is set to the default value. Two groups that both lack a
            // source do match.
            for (auto& existing : *into.mutable_messages())
                if (existing.has_source() == group.has_source() && existing.source() == group.source())
                {
                    existing = group;
                    replaced = true;
                }
            if (! replaced)
                *into.add_messages() = group;
        }
    };
    if (request.has_preset_load_messages())
        mergeGroups (*state.mutable_preset_load_messages(), request.preset_load_messages());
    if (request.has_general_midi_messages())
        mergeGroups (*state.mutable_general_midi_messages(), request.general_midi_messages());
}

// Turns protobuf's presence flag and value into an optional, which keeps a request id of 0 apart
// from no id at all.
std::optional<std::uint64_t> idOf (bool has, std::uint64_t id)
{
    return has ? std::optional<std::uint64_t> (id) : std::nullopt;
}
} // namespace

// Builds a fresh state on each call and takes no lock, so applyUpdate can call it for a reset
// while it holds the mutex. The same values are the starting state of a new family.
SimulatedSettingsFamily::State SimulatedSettingsFamily::factoryState()
{
    State s;

    auto& ports = *s.io.mutable_settings();
    s.io.set_xlr1_2_linked (false);
    s.io.set_out3_4_linked (false);
    // Id 3 is left out of the input and output ports alike, so a port's place in the list is not
    // its id: id 4 is at index 2. Look ports up by id.
    for (std::uint32_t id : { 1u, 2u, 4u, 5u })
    {
        auto* port = ports.add_in_port();
        port->set_input_port_id (id);
        port->set_plugged (id <= 2);
        port->set_level (0.25f);
        // Nine choices spread over 0 to 1 lie 1/8 apart, so 0.875 is 7/8, the eighth of them.
        port->set_input_zmode (0.875f); // "1M" of nine impedances
        port->set_input_type (0.5f);
        port->set_ground_lift (0.0f);
    }
    for (std::uint32_t id : { 1u, 2u, 4u, 5u, 6u, 7u, 8u, 9u })
    {
        auto* port = ports.add_out_port();
        port->set_output_port_id (id);
        port->set_plugged (true);
        port->set_level (0.75f);
        port->set_ground_lift (0.0f);
        port->set_mute (false);
    }
    for (int id : { 1, 2 })
    {
        auto* port = ports.add_exp_port();
        port->set_exp_port_id (id);
        port->set_plugged (id == 1);
        port->set_level (0.0f);
        port->set_calibrating (false);
    }
    auto* hp = ports.mutable_hp_port();
    hp->set_plugged (true);
    hp->set_level (0.5f);
    for (std::uint32_t id = 0; id < 24; ++id)
    {
        auto* feed = hp->add_hp_feed();
        feed->set_output_port_id (id);
        // The level is the gain's place in its range: (6 + 40) / (12 + 40) = 46/52, about 0.885.
        feed->set_level (46.0f / 52.0f); // 6 dB of -40 to 12
    }
    auto* usbPort = ports.mutable_usb_port();
    usbPort->set_plugged (true);
    usbPort->set_level (1.0f);
    usbPort->set_hp_select (1.0f);
    usbPort->set_dry_wet (0.0f);

    auto& g = s.general;
    g.set_screen_brightness (50);
    g.set_led_brightness (27);
    g.set_dimmed_led_brightness (6);
    g.set_enable_preset_dimmed (false);
    g.set_enable_scene_dimmed (false);
    g.set_enable_stomp_dimmed (true);
    g.set_internal_midi_clock_enabled (true);
    g.set_midi_channel (1);
    g.set_midi_over_usb (true);
    g.set_midi_thru (pb::GeneralSettingsMessage::MODE_OFF);
    g.set_ignore_duplicate_pc (false);
    g.set_midi_clock_in_enabled (false);
    g.set_midi_clock_out (pb::MidiClockOut::OFF);
    g.set_lock_screen_and_volume_knob (false);
    g.set_scene_block_bypass (pb::SceneBlockBypass::ALWAYS_OVERWRITE);
    g.set_udra_power_mode (pb::UdraPowerOnMode::POWER_ON_WHEN_PLUGGED_IN);
    g.mutable_global_bypass_cab()->set_row1 (false);
    g.mutable_global_bypass_ir()->set_row1 (false);
    g.set_power_button_sensitivity (2);
    g.set_available_disk_space (20.0f);
    g.set_total_disk_space (32.0f);
    g.set_stomp_mode_auto_assign (true);
    g.set_swap_tempo_tuner_access (false);
    auto* knob = g.mutable_master_volume_assignment();
    knob->set_out12 (true);
    knob->set_out34 (true);
    knob->set_send12 (false);
    knob->set_headphones (true);
    auto* irs = g.add_download_destination_folders();
    irs->set_type (1);
    irs->set_key ("/irs/downloads");
    auto* captures = g.add_download_destination_folders();
    captures->set_type (2);
    captures->set_key ("/captures/downloads");
    g.set_disable_internet_connection_check (false);
    g.set_enable_dynamic_delay_compensation (true);
    for (int i = 0; i < 8; ++i)
        g.add_looper_stomp_assignments (-1);
    g.set_udra_looper_lock_mode (false);
    auto* storage = g.mutable_storage_info();
    // Only the first element names std::pair; its type, with an int count, is the one the other
    // two are built as.
    for (auto [type, used] : { std::pair { pb::StorageInfoType::PRESETS, 120 }, { pb::StorageInfoType::VELMO_CAPTURES, 12 },
                               { pb::StorageInfoType::IMPULSE_RESPONSES, 30 } })
    {
        auto* entity = storage->add_storage_entities();
        entity->set_entity_type (type);
        entity->set_size_current (used);
        entity->set_size_maximum (2048);
    }
    g.set_cloud_domain (pb::CloudDomain::DEFAULT_DOMAIN);
    g.set_gig_view_stomp_access_enabled (false);
    g.set_hold_timing (3);
    g.set_external_midi_clock_tempo (120.0f);
    g.set_external_midi_clock_out_of_range (false);

    s.eq.set_bypassed (false);
    // The index is stored as well as implied by the position, because updates find a parameter by
    // parameter_index. Indices 0 to 25 start at 0.5, 26 at 1 and 27 at 0.
    for (int i = 0; i < 28; ++i)
    {
        auto* parameter = s.eq.add_parameters();
        parameter->set_parameter_index (i);
        parameter->set_value (i == 26 ? 1.0f : i == 27 ? 0.0f : 0.5f);
    }

    auto* metronome = s.tempo.mutable_metronome_status();
    metronome->set_is_enabled (0);
    metronome->set_current_beat (1);
    metronome->set_current_bar (1);
    auto* tempoParam = s.tempo.add_params();
    tempoParam->set_index (0);
    tempoParam->add_param_values()->set_float_value (0.4f);

    // A single group with no source and twelve empty messages. An update whose group also has no
    // source takes its place; one with a source is added beside it.
    auto* presetGroup = s.midi.mutable_preset_load_messages()->add_messages();
    for (int i = 0; i < 12; ++i)
        presetGroup->add_msg();

    s.masterVolume.set_volume (0.5f);
    s.masterVolume.set_engaged (false);

    s.tuner.set_input_port_id (1);
    s.tuner.set_frequency (0.0f);
    s.tuner.set_mute (false);
    s.tuner.set_meter (0.0f);

    // Mode 0 has no scene part in sceneOfFootswitch, so a gig view press recalls nothing until the
    // mode is changed.
    s.mode.set_mode (0);
    s.mode.set_udra_page (0);
    for (std::uint32_t mode : { 0u, 1u, 2u })
        s.mode.mutable_available_modes()->add_modes (mode);

    s.gigView.set_show (false);

    s.cpuLoad.set_cpu_total_load (42.5f);
    for (int chain = 0; chain < 4; ++chain)
    {
        auto* loads = s.cpuLoad.add_chains();
        for (int column = 0; column < 8; ++column)
        {
            auto* load = loads->add_columns();
            // Gives each slot its own load, so a mix-up of chains or columns shows: chain 0,
            // column 0 has 0.01, and chain 3, column 7 has 0.01 × (24 + 7 + 1) = 0.32.
            load->set_cpu_load (0.01f * static_cast<float> (chain * 8 + column + 1));
            load->set_is_on_core2 (column >= 4);
        }
    }

    // Too big for 32 bits: a reader that cuts the count to 32 bits would see 7. The MIDI out count
    // below works the same way and would be cut to 2.
    s.diagnostics.set_soc1_to_soc2_dropped_count ((1ull << 32) + 7);
    auto* arm = s.diagnostics.mutable_soc2armcorediagnostics();
    arm->set_usbconnected (1);
    arm->set_usbaudiorxframe (123456);
    arm->set_usbmidioutcount ((1ull << 32) + 2);
    arm->set_usbaudiooutbufferresets (3);
    for (auto* core : { s.diagnostics.mutable_soc1core1diagnostics(), s.diagnostics.mutable_soc1core2diagnostics(),
                        s.diagnostics.mutable_soc2core1diagnostics(), s.diagnostics.mutable_soc2core2diagnostics() })
    {
        core->set_status1 (1);
        core->set_process_cpu (25.0f);
        core->set_error_flags (0);
    }
    // Has to follow the loop, which sets the flags of all four cores to 0. This leaves one core
    // that differs from the rest.
    s.diagnostics.mutable_soc1core2diagnostics()->set_error_flags (7);
    return s;
}

// Returns a copy, so changing it has no effect on the unit until it is handed to setState. An
// update handled between the two calls is overwritten by that setState.
SimulatedSettingsFamily::State SimulatedSettingsFamily::state() const
{
    const std::lock_guard lock (mutex);
    return current;
}

// Replaces the whole state and sends nothing; a caller that wants the program to hear of the
// change builds a frame with report and sends it through the unit.
void SimulatedSettingsFamily::setState (const State& state)
{
    const std::lock_guard lock (mutex);
    current = state;
}

int SimulatedSettingsFamily::resets() const
{
    const std::lock_guard lock (mutex);
    return resetCount;
}

UnitFrame SimulatedSettingsFamily::report (int type, const State& state)
{
    return answer (type, state, {});
}

// Picks the stored message that belongs to the type. It takes no lock, which lets handle and
// applyUpdate call it with the mutex held. A type that has no message here gives a
// default-constructed frame.
UnitFrame SimulatedSettingsFamily::answer (int type, const State& s, std::optional<std::uint64_t> id)
{
    switch (type)
    {
        case MalvorMessageType::IOSettings: return frameOf (type, s.io, id);
        case MalvorMessageType::GeneralSettings: return frameOf (type, s.general, id);
        case MalvorMessageType::GlobalEQ: return frameOf (type, s.eq, id);
        case MalvorMessageType::GlobalTempo: return frameOf (type, s.tempo, id);
        case MalvorMessageType::MIDISettings: return frameOf (type, s.midi, id);
        case MalvorMessageType::MasterVolume: return frameOf (type, s.masterVolume, id);
        case MalvorMessageType::Tuner: return frameOf (type, s.tuner, id);
        case MalvorMessageType::Mode: return frameOf (type, s.mode, id);
        case MalvorMessageType::ShowGigView: return frameOf (type, s.gigView, id);
        case MalvorMessageType::CPULoad: return frameOf (type, s.cpuLoad, id);
        case MalvorMessageType::Diagnostics: return frameOf (type, s.diagnostics, id);
        default: return {};
    }
}

// The unit runs these handlers inside its write, with its own mutex held, so the lock order is the
// unit's first and this family's second. Code that holds this family's mutex must not call into
// the unit, or two threads could each wait for the other.
void SimulatedSettingsFamily::teach (SimulatedUnit& unit)
{
    for (int type : { MalvorMessageType::IOSettings, MalvorMessageType::GeneralSettings, MalvorMessageType::GlobalEQ,
                      MalvorMessageType::GlobalTempo, MalvorMessageType::MIDISettings, MalvorMessageType::MasterVolume,
                      MalvorMessageType::Tuner, MalvorMessageType::ShowTuner, MalvorMessageType::Mode,
                      MalvorMessageType::ShowGigView, MalvorMessageType::CPULoad, MalvorMessageType::Diagnostics,
                      MalvorMessageType::GigViewButton })
        unit.answer (type, taught.guard ([this, type] (const UnitFrame& request) { return handle (type, request); }));
}

// Reads the header through the master volume message whatever the type is, and uses only the
// action and id from it; applyUpdate parses the request again as its real type. An empty result
// means that no answer is sent.
std::vector<UnitFrame> SimulatedSettingsFamily::handle (int type, const UnitFrame& request)
{
    // Field 1 is the action in every message of these types, field 2 the request id.
    const auto header = parse<pb::MasterVolumeMessage> (request);
    const auto id = idOf (header.has_request_id(), header.request_id());

    switch (header.action())
    {
        case MessageAction::READ:
        {
            // The lock is taken per case and not around the switch, because applyUpdate locks the
            // same mutex itself and a std::mutex must not be locked twice by one thread.
            const std::lock_guard lock (mutex);
            return { answer (type, current, id) };
        }
        case MessageAction::CREATE:
            // A CREATE for the CPU load is answered with the current load, just like a READ; for
            // the other types it gets no answer.
            if (type == MalvorMessageType::CPULoad)
            {
                const std::lock_guard lock (mutex);
                return { answer (type, current, id) };
            }
            return {};
        case MessageAction::UPDATE: return applyUpdate (type, request);
        default: return {};
    }
}

// Holds the lock from the change to the building of the answer, so the answer shows the state this
// request left behind, with no other thread's change mixed in. The tuner, mode and gig view
// answers carry no request id, even if the request had one.
std::vector<UnitFrame> SimulatedSettingsFamily::applyUpdate (int type, const UnitFrame& request)
{
    const std::lock_guard lock (mutex);
    auto& s = current;

    switch (type)
    {
        case MalvorMessageType::IOSettings:
        {
            const auto m = parse<pb::IOSettingsMessage> (request);
            mergeIO (s.io, m);
            return { answer (type, s, idOf (m.has_request_id(), m.request_id())) };
        }
        case MalvorMessageType::GeneralSettings:
        {
            const auto m = parse<pb::GeneralSettingsMessage> (request);
            const auto id = idOf (m.has_request_id(), m.request_id());
            // A reset comes before everything else in the request: other fields sent along with it
            // are not merged. Only I/O, EQ and general settings go back to their defaults; tempo,
            // MIDI, master volume, tuner and mode keep their values. The three answers share the
            // request's id, with the general settings last.
            if (m.reset_settings())
            {
                const auto defaults = factoryState();
                s.io = defaults.io;
                s.eq = defaults.eq;
                s.general = defaults.general;
                ++resetCount;
                return { answer (MalvorMessageType::IOSettings, s, id), answer (MalvorMessageType::GlobalEQ, s, id), answer (type, s, id) };
            }
            mergeGeneral (s.general, m);
            return { answer (type, s, id) };
        }
        case MalvorMessageType::GlobalEQ:
        {
            const auto m = parse<pb::GlobalEQMessage> (request);
            if (m.has_bypassed())
                s.eq.set_bypassed (m.bypassed());
            // Parameters not named in the request keep their values, and an index not yet stored
            // is appended.
            for (const auto& parameter : m.parameters())
                mergeById (*s.eq.mutable_parameters(), parameter, [] (const auto& p) { return p.parameter_index(); });
            return { answer (type, s, idOf (m.has_request_id(), m.request_id())) };
        }
        case MalvorMessageType::GlobalTempo:
        {
            const auto m = parse<pb::GlobalTempoMessage> (request);
            for (const auto& param : m.params())
            {
                // A tempo parameter is replaced and not merged: its values are a repeated field,
                // so a merge would put the new value behind the old 0.4 instead of in its place.
                bool replaced = false;
                for (auto& existing : *s.tempo.mutable_params())
                    if (existing.index() == param.index())
                    {
                        existing = param;
                        replaced = true;
                    }
                if (! replaced)
                    *s.tempo.add_params() = param;
            }
            return { answer (type, s, idOf (m.has_request_id(), m.request_id())) };
        }
        case MalvorMessageType::MIDISettings:
        {
            const auto m = parse<pb::MIDISettingsMessage> (request);
            mergeMidi (s.midi, m);
            return { answer (type, s, idOf (m.has_request_id(), m.request_id())) };
        }
        case MalvorMessageType::MasterVolume:
        {
            const auto m = parse<pb::MasterVolumeMessage> (request);
            // Setting the volume also marks it as engaged, even when the value is the same as
            // before. A request without a volume changes neither and is answered with the current
            // state.
            if (m.has_volume())
            {
                s.masterVolume.set_volume (m.volume());
                s.masterVolume.set_engaged (true);
            }
            return { answer (type, s, idOf (m.has_request_id(), m.request_id())) };
        }
        case MalvorMessageType::Tuner:
        {
            auto m = parse<pb::TunerMessage> (request);
            // Cleared before the merge so that the stored tuner message holds settings only; the
            // request to enable the meter itself is not kept.
            m.clear_enable_meter();
            m.clear_request_id();
            m.clear_action();
            s.tuner.MergeFrom (m);
            return { answer (type, s, {}) };
        }
        case MalvorMessageType::ShowTuner:
            s.tunerShown = parse<pb::ShowTunerMessage> (request).show();
            return {};
        case MalvorMessageType::Mode:
        {
            const auto m = parse<pb::ModeMessage> (request);
            if (m.has_mode())
                s.mode.set_mode (m.mode());
            if (m.has_udra_page())
                s.mode.set_udra_page (m.udra_page());
            // Replaced whole, since merging would append the request's modes to the stored list.
            // The mode set above is not checked against this list.
            if (m.has_available_modes())
                *s.mode.mutable_available_modes() = m.available_modes();
            return { answer (type, s, {}) };
        }
        case MalvorMessageType::ShowGigView:
            s.gigView.set_show (parse<pb::ShowGigViewMessage> (request).show());
            return { answer (type, s, {}) };
        case MalvorMessageType::GigViewButton:
        {
            const auto m = parse<pb::GigViewButtonMessage> (request);
            // Releasing a button gives no scene, so only the press half of a press and release has
            // an effect.
            const auto scene = m.pressed() ? sceneOfFootswitch (s, m.button_index()) : std::nullopt;
            if (! scene.has_value())
                return {};
            // Runs with the mutex held, so the recall must not call state, setState, resets or
            // setSceneRecall on this family: the thread would wait for itself.
            if (sceneRecall)
                return { sceneRecall (*scene) };
            pb::SceneMessage report;
            report.set_action (MessageAction::UPDATE);
            report.set_selected_scene (*scene);
            return { UnitFrame::of (MalvorMessageType::Scene, report) };
        }
        default: return {};
    }
}

// An empty function brings back the family's plain scene report. The call waits for a press that
// is being handled, so the old recall is no longer running once this returns.
void SimulatedSettingsFamily::setSceneRecall (SceneRecall recall)
{
    const std::lock_guard lock (mutex);
    sceneRecall = std::move (recall);
}

// Numbers the scenes through the pages by the full footswitch count, even in modes where one row
// recalls scenes. With 4 footswitches, 2 per row, mode 6 and page 1, footswitch 1 is in the upper
// row and gives 1 × 4 + 1 = 5, while footswitch 2 is in the lower row and gives none.
std::optional<std::uint32_t> SimulatedSettingsFamily::sceneOfFootswitch (const State& state, std::uint64_t footswitch)
{
    // Negative counts become 0 before the cast; cast directly they would wrap to huge numbers and
    // let any footswitch through. With 0 footswitches each press is out of range.
    const auto n = (std::uint64_t) std::max (0, state.footswitches);
    const auto perRow = (std::uint64_t) std::max (0, state.footswitchesPerRow);
    if (footswitch >= n)
        return std::nullopt;
    const bool upperRow = footswitch < perRow;
    bool sceneFootswitch = false;
    switch (state.mode.mode())
    {
        case 1: sceneFootswitch = true; break;               // Scene
        case 5: case 6: sceneFootswitch = upperRow; break;   // ScenePreset, SceneStomp
        case 3: case 8: sceneFootswitch = ! upperRow; break; // PresetScene, StompScene
        default: break;
    }
    // Scenes run from 0 to 7. With 8 footswitches page 1 starts at 8, so only page 0 recalls
    // scenes; with 4, pages 0 and 1 do.
    const auto scene = (std::uint64_t) state.mode.udra_page() * n + footswitch;
    if (! sceneFootswitch || scene >= 8)
        return std::nullopt;
    return (std::uint32_t) scene;
}
} // namespace malvor::test
