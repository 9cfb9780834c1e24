// Tempo and metronome, looper, MIDI messages, master volume, tuner, modes, gig view,
// CPU load and diagnostics into their models.
#include "SettingsFixture.h"

#include "support/LogCapture.h"
#include "support/NotificationCounter.h"

#include "app/core/NotificationService.h"
#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/CPULoadMessageReceiver.h"
#include "app/usb/receivers/DiagnosticsMessageReceiver.h"
#include "app/usb/receivers/GlobalTempoMessageReceiver.h"
#include "app/usb/receivers/LooperMessageReceiver.h"
#include "app/usb/receivers/MIDISettingsMessageReceiver.h"
#include "app/usb/receivers/MasterVolumeMessageReceiver.h"
#include "app/usb/receivers/ModeMessageReceiver.h"
#include "app/usb/receivers/ShowGigViewMessageReceiver.h"
#include "app/usb/receivers/TunerMessageReceiver.h"

using namespace malvor::test;
using namespace velmo::malvor::usb;
namespace notifications = velmo::malvor::notifications;

namespace
{
template <typename Receiver>
int handle (Receiver& receiver, int type, const google::protobuf::Message& message)
{
    return receiver.handleMessage (received (type, message));
}

double number (const juce::var& v) { return static_cast<double> (v); }
} // namespace

TEST (GlobalTempoReceiver, MetronomeAndParametersOfTheUnitsOwnChanges)
{
    auto main = makeMainModel();
    std::vector<std::shared_ptr<velmo::malvor::modelRepo::Parameter>> parameters;
    fillTempo (main, { { 40.0, 240.0 }, { 0.0, 10.0 } }, parameters);
    GlobalTempoMessageReceiver receiver (main.get());

    pb::GlobalTempoMessage m;
    m.set_action (MessageAction::UPDATE);
    auto* status = m.mutable_metronome_status();
    status->set_is_enabled (2);
    status->set_preroll_enabled (0);
    status->set_current_beat (3);
    status->set_count_in_bars_remaining (-1);
    auto* tempo = m.add_params();
    tempo->set_index (0);
    tempo->add_param_values()->set_float_value (0.5f);
    auto* beyond = m.add_params();
    beyond->set_index (30);
    beyond->add_param_values()->set_float_value (1.0f);
    auto* empty = m.add_params();
    empty->set_index (1);

    // An answer to one of the application's requests changes nothing.
    const auto before = number (value (main, "tempo/[0]", "value"));
    m.set_request_id (5);
    EXPECT_EQ (handle (receiver, MalvorMessageType::GlobalTempo, m), MessageReceiver::handled);
    EXPECT_FALSE (static_cast<bool> (value (main, "tempo", "enabled")));
    EXPECT_EQ (number (value (main, "tempo/[0]", "value")), before);

    m.clear_request_id();
    EXPECT_EQ (handle (receiver, MalvorMessageType::GlobalTempo, m), MessageReceiver::handled);
    EXPECT_TRUE (static_cast<bool> (value (main, "tempo", "enabled"))) << "is_enabled 2";
    EXPECT_EQ (static_cast<int> (value (main, "tempo", "currentBeat")), 3);
    EXPECT_EQ (static_cast<int> (value (main, "tempo", "countInBarsRemaining")), -1);
    EXPECT_DOUBLE_EQ (number (value (main, "tempo/[0]", "value")), 140.0) << "0.5 of 40 to 240";
    EXPECT_EQ (number (value (main, "tempo/[1]", "value")), 0.0) << "no value, nothing written";

    // With an empty list only the metronome is written.
    auto bare = makeMainModel();
    GlobalTempoMessageReceiver bareReceiver (bare.get());
    EXPECT_EQ (handle (bareReceiver, MalvorMessageType::GlobalTempo, m), MessageReceiver::handled);
    EXPECT_TRUE (static_cast<bool> (value (bare, "tempo", "enabled")));
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::GlobalTempo)), MessageReceiver::parseFailed);
}

TEST (LooperReceiver, WritesTheStatusAndTellsWhichPartChanged)
{
    auto manager = std::make_shared<velmo::mvc::NotificationManager>();
    auto* service = velmo::malvor::NotificationService::getInstance();
    service->setNotificationManager (manager.get());

    auto main = makeMainModel();
    LooperMessageReceiver receiver (main.get());
    const juce::StringArray names { notifications::didUpdateLooperStatusNotification, notifications::didUpdateLooperStateNotification,
                                    notifications::didUpdateLooperMeterNotification, notifications::didUpdateLooperButtonsNotification };
    {
        NotificationCounter counter (manager, names);
        pb::LooperMessage m;
        m.set_action (MessageAction::UPDATE);
        auto* s = m.mutable_status();
        s->set_armed (2147483648u); // negative as a signed 32-bit number
        s->set_redo_available (1);
        s->set_progress (0.25f);
        s->set_loop_length (48000);
        m.set_state (3);
        m.set_quantize_enabled (true);
        m.set_update_type (pb::LooperUpdateType::BUTTONS);
        EXPECT_EQ (handle (receiver, MalvorMessageType::Looper, m), MessageReceiver::handled);

        EXPECT_FALSE (static_cast<bool> (value (main, "grid/looper", "armed")));
        EXPECT_TRUE (static_cast<bool> (value (main, "grid/looper", "redoAvailable")));
        EXPECT_DOUBLE_EQ (number (value (main, "grid/looper", "progress")), 0.25);
        EXPECT_EQ (static_cast<int> (value (main, "grid/looper", "loopLength")), 48000);
        EXPECT_EQ (static_cast<int> (value (main, "grid/looper", "currentState")), 3);
        EXPECT_TRUE (static_cast<bool> (value (main, "grid/looper", "quantizeEnabled")));
        EXPECT_EQ (counter.order, (juce::StringArray { names[0], names[1], names[3] }));
    }
    {
        NotificationCounter counter (manager, names);
        for (int type : { 0, 5 })
        {
            pb::LooperMessage m;
            m.set_action (MessageAction::UPDATE);
            m.set_update_type (static_cast<pb::LooperUpdateType::Enum> (type));
            EXPECT_EQ (handle (receiver, MalvorMessageType::Looper, m), MessageReceiver::handled);
        }
        EXPECT_EQ (counter.order, (juce::StringArray { names[2] })) << "METER alone, then nothing for 5";
        EXPECT_EQ (static_cast<int> (value (main, "grid/looper", "currentState")), 3);
    }
    service->setNotificationManager (nullptr);
}

TEST (MIDISettingsReceiver, GroupsFillTheSlotsOfTheirSource)
{
    struct Case
    {
        const char* name;
        bool presetLoad;
        std::optional<std::uint32_t> source;
        int count;
        int first, last; // items written; first > last for none
        int sourceWritten;
    };
    const Case cases[] = {
        { "preset load, no source", true, std::nullopt, 4, 0, 3, -1 },
        { "source 2", false, 2u, 12, 36, 47, 2 },
        { "the whole table", false, 2u, 120, 12, 131, 2 },
        { "no messages", false, 2u, 0, 1, 0, -1 },
        { "more than a source's twelve", false, 0u, 13, 12, 23, 0 },
        { "a source beyond the list", false, 1000u, 3, 1, 0, -1 },
        { "the largest source", false, 0xffffffffu, 3, 1, 0, -1 },
    };
    for (const auto& c : cases)
    {
        auto main = makeMainModel();
        fillMidiMessages (main, 144);
        MIDISettingsMessageReceiver receiver (main.get());
        pb::MIDISettingsMessage m;
        m.set_action (MessageAction::UPDATE);
        auto* group = (c.presetLoad ? m.mutable_preset_load_messages() : m.mutable_general_midi_messages())->add_messages();
        if (c.source)
            group->set_source (*c.source);
        for (int i = 0; i < c.count; ++i)
        {
            auto* entry = group->add_msg();
            entry->set_type (1 + (std::uint32_t) i % 3);
            entry->set_channel (5);
            entry->set_param1 ((std::uint32_t) i);
        }
        LogCapture log;
        EXPECT_EQ (handle (receiver, MalvorMessageType::MIDISettings, m), MessageReceiver::handled) << c.name;
        for (int item = 0; item < 144; ++item)
        {
            const auto path = "grid/program/midiMessages/[" + juce::String (item) + "]";
            const bool written = item >= c.first && item <= c.last;
            EXPECT_EQ (static_cast<int> (value (main, path, "channel")), written ? 5 : -1) << c.name << " item " << item;
            if (written)
            {
                EXPECT_EQ (static_cast<int> (value (main, path, "param1")), item - c.first) << c.name;
                EXPECT_EQ (static_cast<int> (value (main, path, "source")), c.sourceWritten) << c.name;
            }
        }
        const bool logged = c.count == 13 || (c.source.value_or (0) >= 1000);
        EXPECT_EQ (log.linesWith ("MIDI SETTINGS").size() > 0, logged) << c.name;
    }
}

TEST (FrontPanelReceivers, MasterVolumeTunerModeAndGigView)
{
    auto main = makeMainModel();
    MasterVolumeMessageReceiver volume (main.get());
    TunerMessageReceiver tuner (main.get());
    ModeMessageReceiver mode (main.get());
    ShowGigViewMessageReceiver gigView (main.get());

    pb::MasterVolumeMessage v;
    v.set_action (MessageAction::UPDATE);
    v.set_engaged (false);
    v.set_volume (0.3f);
    v.set_request_id (7);
    EXPECT_EQ (handle (volume, MalvorMessageType::MasterVolume, v), MessageReceiver::handled);
    EXPECT_DOUBLE_EQ (number (value (main, "masterVolume", "masterVolume")), 0.5) << "an answer: left alone";
    v.clear_request_id();
    EXPECT_EQ (handle (volume, MalvorMessageType::MasterVolume, v), MessageReceiver::handled);
    EXPECT_NEAR (number (value (main, "masterVolume", "masterVolume")), 0.3, 1e-6);
    EXPECT_TRUE (static_cast<bool> (value (main, "masterVolume", "engaged"))) << "the volume write comes second";

    pb::TunerMessage t;
    t.set_action (MessageAction::UPDATE);
    t.set_meter (0.42f);
    EXPECT_EQ (handle (tuner, MalvorMessageType::Tuner, t), MessageReceiver::handled);
    EXPECT_NEAR (number (value (main, "tuner", "meter")), 0.42, 1e-6);
    EXPECT_EQ (static_cast<int> (value (main, "tuner", "inputPort")), 1) << "only the meter came";
    t.set_input_port_id (2);
    t.set_frequency (-12.5f);
    t.set_mute (true);
    EXPECT_EQ (handle (tuner, MalvorMessageType::Tuner, t), MessageReceiver::handled);
    EXPECT_EQ (static_cast<int> (value (main, "tuner", "inputPort")), 2);
    EXPECT_DOUBLE_EQ (number (value (main, "tuner", "frequencyOffset")), -12.5);
    EXPECT_TRUE (static_cast<bool> (value (main, "tuner", "mute")));

    for (auto [modes, packed] : { std::pair { std::vector<std::uint32_t> { 2 }, 767 }, { { 1, 0 }, 271 }, { { 0, 1, 2 }, 18 },
                                  { {}, 4095 }, { { 0, 1, 2, 3 }, 18 } })
    {
        pb::ModeMessage m;
        m.set_action (MessageAction::UPDATE);
        m.mutable_available_modes();
        for (auto each : modes)
            m.mutable_available_modes()->add_modes (each);
        EXPECT_EQ (handle (mode, MalvorMessageType::Mode, m), MessageReceiver::handled);
        EXPECT_EQ (static_cast<int> (main->get ("availableModes")), packed);
    }
    {
        // A number that is no mode would spill into its neighbours' four bits: refused alone.
        malvor::test::LogCapture log;
        pb::ModeMessage m;
        m.set_action (MessageAction::UPDATE);
        for (std::uint32_t each : { 2u, 17u, 1u })
            m.mutable_available_modes()->add_modes (each);
        EXPECT_EQ (handle (mode, MalvorMessageType::Mode, m), MessageReceiver::handled);
        EXPECT_EQ (static_cast<int> (main->get ("availableModes")), 0x2F1);
        EXPECT_EQ (log.linesWith ("AVAILABLE MODE 17 REFUSED").size(), 1);
    }
    main->set ("modesConfigurationSelected", true);
    pb::ModeMessage m;
    m.set_action (MessageAction::UPDATE);
    m.set_mode (4);
    m.set_udra_page (3);
    EXPECT_EQ (handle (mode, MalvorMessageType::Mode, m), MessageReceiver::handled);
    EXPECT_EQ (static_cast<int> (main->get ("selectedMode")), 4);
    EXPECT_FALSE (static_cast<bool> (main->get ("modesConfigurationSelected")));
    EXPECT_EQ (static_cast<int> (main->get ("gigviewSelectedPage")), 3);

    pb::ShowGigViewMessage g;
    g.set_action (MessageAction::UPDATE);
    g.set_show (true);
    EXPECT_EQ (handle (gigView, MalvorMessageType::ShowGigView, g), MessageReceiver::handled);
    EXPECT_TRUE (static_cast<bool> (main->get ("gigviewVisibleOnDevice")));
    g.set_action (MessageAction::READ);
    g.set_show (false);
    EXPECT_EQ (handle (gigView, MalvorMessageType::ShowGigView, g), MessageReceiver::handled);
    EXPECT_TRUE (static_cast<bool> (main->get ("gigviewVisibleOnDevice")));

    for (int type : { MalvorMessageType::MasterVolume, MalvorMessageType::Tuner, MalvorMessageType::Mode, MalvorMessageType::ShowGigView })
    {
        MessageReceiver* receivers[] = { &volume, &tuner, &mode, &gigView };
        const int index = type == MalvorMessageType::MasterVolume ? 0 : type == MalvorMessageType::Tuner ? 1 : type == MalvorMessageType::Mode ? 2 : 3;
        EXPECT_EQ (receivers[index]->handleMessage (malformed (type)), MessageReceiver::parseFailed) << type;
    }
}

TEST (CPULoadReceiver, WritesTheSlotsItNamesAndNoneBeyondTheGrid)
{
    auto main = makeMainModel();
    CPULoadMessageReceiver receiver (main.get());
    node (main, "grid/[1]/[0]")->set ("cpuLoad", 0.9);

    pb::CPULoadMessage m;
    m.set_action (MessageAction::UPDATE);
    auto* chain = m.add_chains();
    for (int j = 0; j < 3; ++j)
    {
        auto* column = chain->add_columns();
        column->set_cpu_load (0.1f * (float) (j + 1));
        column->set_is_on_core2 (j == 1);
    }
    EXPECT_EQ (handle (receiver, MalvorMessageType::CPULoad, m), MessageReceiver::handled);
    EXPECT_EQ (number (main->findSubModel ("grid")->get ("cpuLoad")), 0.0) << "no total: 0";
    EXPECT_NEAR (number (value (main, "grid/[0]/[2]", "cpuLoad")), 0.3, 1e-6);
    EXPECT_TRUE (static_cast<bool> (value (main, "grid/[0]/[1]", "isOnCore2")));
    EXPECT_EQ (number (value (main, "grid/[0]/[3]", "cpuLoad")), 0.0);
    EXPECT_DOUBLE_EQ (number (value (main, "grid/[1]/[0]", "cpuLoad")), 0.9) << "not named: kept";

    // A report of 6 chains of 10 columns: the grid's 4 by 8 are written, the rest left out.
    pb::CPULoadMessage big;
    big.set_action (MessageAction::UPDATE);
    big.set_cpu_total_load (55.0f);
    for (int i = 0; i < 6; ++i)
    {
        auto* c = big.add_chains();
        for (int j = 0; j < 10; ++j)
            c->add_columns()->set_cpu_load (0.5f);
    }
    LogCapture log;
    EXPECT_EQ (handle (receiver, MalvorMessageType::CPULoad, big), MessageReceiver::handled);
    EXPECT_EQ (number (main->findSubModel ("grid")->get ("cpuLoad")), 55.0);
    EXPECT_DOUBLE_EQ (number (value (main, "grid/[3]/[7]", "cpuLoad")), 0.5);
    EXPECT_EQ (log.linesWith ("BEYOND THE GRID").size(), 1);

    big.set_action (MessageAction::READ);
    big.set_cpu_total_load (1.0f);
    EXPECT_EQ (handle (receiver, MalvorMessageType::CPULoad, big), MessageReceiver::handled);
    EXPECT_EQ (number (main->findSubModel ("grid")->get ("cpuLoad")), 55.0);
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::CPULoad)), MessageReceiver::parseFailed);
}

TEST (DiagnosticsReceiver, EachPartIntoItsModel)
{
    auto main = makeMainModel();
    DiagnosticsMessageReceiver receiver (main.get());

    pb::DiagnosticsMessage m;
    m.set_action (MessageAction::UPDATE);
    auto* core = m.mutable_soc2core1diagnostics();
    core->set_status2 (4000000000u);
    core->set_process_cpu (33.5f);
    core->set_error_flags (7);
    EXPECT_EQ (handle (receiver, MalvorMessageType::Diagnostics, m), MessageReceiver::handled);
    EXPECT_EQ (static_cast<juce::int64> (value (main, "diagnostic/dspCore3", "status2")), 4000000000ll) << "unsigned";
    EXPECT_DOUBLE_EQ (number (value (main, "diagnostic/dspCore3", "processCpu")), 33.5);
    for (auto* other : { "diagnostic/dspCore1", "diagnostic/dspCore2", "diagnostic/dspCore4" })
        EXPECT_EQ (static_cast<int> (value (main, other, "errorFlags")), 0) << other;

    pb::DiagnosticsMessage counters;
    counters.set_action (MessageAction::UPDATE);
    counters.set_soc1_to_soc2_dropped_count ((1ull << 32) + 9);
    counters.mutable_soc2armcorediagnostics()->set_usbmidioutcount ((1ull << 32) + 2);
    counters.mutable_soc2armcorediagnostics()->set_usbhidincount (0xffffffffull);
    counters.mutable_soc2armcorediagnostics()->set_usbaudiooutbufferresets (11);
    counters.mutable_soc1core2diagnostics()->set_error_flags (7);
    EXPECT_EQ (handle (receiver, MalvorMessageType::Diagnostics, counters), MessageReceiver::handled);
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic", "soc1ToSoc2DroppedCount")), 9);
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic/armCore", "usbMidiOutCount")), 2);
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic/armCore", "usbHIDInCount")), -1) << "low 32 bits, signed";
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic/armCore", "usbAudioOUTBufferResets")), 11);
    EXPECT_EQ (static_cast<int> (value (main, "diagnostic/dspCore2", "errorFlags")), 7);
    EXPECT_EQ (receiver.handleMessage (malformed (MalvorMessageType::Diagnostics)), MessageReceiver::parseFailed);
}
