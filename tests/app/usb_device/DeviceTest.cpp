// A device over a simulated unit: the walk to Connected, the frames on the link, the
// status it gives, the unit's faults, the waits that run out, the keep-alive's online
// flag and unplugging.
#include "../usb_link/LinkBytes.h"

#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/ManualClock.h"
#include "support/simulated_unit/UnitConnection.h"

#include "app/usb/Device.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace velmo::malvor::usb;
using namespace malvor::test;
using namespace std::chrono_literals;
namespace pb = malvor_protobuf_v2;
using Reply = UnitConnection::Reply;
using Echo = UnitConnection::Echo;

namespace
{
// Runs a Device against a SimulatedUnit plugged into a fake HID backend, on a clock the tests move
// by hand. A UnitConnection script says how the unit answers or misbehaves; start() teaches it to
// the unit, plugs the unit in and creates the Device, which works on its own thread. The tests
// therefore wait for a state or a frame before they assert, and step the clock to reach time
// limits. Cases run in a loop share one path, so each takes a fresh unit and drops its device at
// the end. The constant names the device's thread to the clock.
const juce::String deviceThread { "MLVRPTTHD" };

class DeviceOverUnit : public ::testing::Test
{
protected:
    // Drops the device while the unit, backend and clock it works with are still there, also when
    // an assertion has cut the test short.
    void TearDown() override { device.reset(); }

    // The order matters: the Device begins its walk as soon as it is created, so the unit must
    // already know its script and be plugged in. waitLimit is measured on the manual clock; tests
    // that are not about running out of time pass 10s to keep the limit out of the way.
    void start (const UnitConnection& script = {}, std::chrono::milliseconds waitLimit = 200ms)
    {
        script.teach (*unit);
        backend.plug (path, unit);
        device = std::make_unique<Device> (path, DeviceDescription { "4.2.0", [] { return juce::String ("4.2.0"); } },
                                           backend, clock, waitLimit);
    }

    // The result of getStatus is dropped on purpose: once the device thread has ended, the status
    // keeps its defaults and state() reads 0.
    DeviceStatus status() const
    {
        DeviceStatus s;
        device->getStatus (s);
        return s;
    }

    int state() const { return status().stateId; }

    // Looks at the current state, so one that the device merely passes through can go unseen.
    // Tests that need a middle state hold the device there by leaving a reply out of the script.
    bool waitForState (int id)
    {
        return clock.waitUntil ([&] { return state() == id; });
    }

    /** Moves time on and waits until the device thread has run with it. */
    void advance (std::chrono::milliseconds step)
    {
        clock.advance (step);
        // A failed ASSERT in a helper like this returns from the helper alone; the calling test
        // goes on with the failure recorded.
        ASSERT_TRUE (clock.waitForPasses (deviceThread));
    }

    /** Until the unit has nothing more to say and the device thread has taken in all
        it said. */
    void settle()
    {
        // The unit comes first: a pass of the device thread counted before the last report was
        // sent would prove nothing about that report.
        ASSERT_TRUE (unit->waitUntilSent());
        ASSERT_TRUE (clock.waitForPasses (deviceThread));
    }

    /** Brings a healthy unit to Connected. */
    void connectFully (const UnitConnection& script = {})
    {
        start (script);
        // The device gets to Disconnected by itself once the version is accepted, and rests there
        // until connect() is called.
        ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
        device->connect();
        ASSERT_TRUE (waitForState (DeviceStateId::Connected));
    }

    std::vector<pb::KeepAliveMessage> keepAlives() const
    {
        std::vector<pb::KeepAliveMessage> found;
        for (const auto& f : unit->framesOfType (MalvorMessageType::KeepAlive))
            found.push_back (f.frame.parsed<pb::KeepAliveMessage>());
        return found;
    }

    /** Whether the next keep-alive says online. */
    bool nextKeepAliveOnline()
    {
        // Counted before the clock moves, so that a keep-alive sent under an earlier online flag
        // is not taken for the new one.
        const auto before = keepAlives().size();
        clock.advance (1s);
        EXPECT_TRUE (unit->waitUntil ([&] { return keepAlives().size() > before; }));
        return keepAlives().back().is_online();
    }

    const juce::String path { "/dev/hidraw-sim0" };
    ManualClock clock;
    FakeHidBackend backend;
    std::shared_ptr<SimulatedUnit> unit = std::make_shared<SimulatedUnit> (clock);
    // Declared last and so destroyed first, before the unit, backend and clock above it.
    std::unique_ptr<Device> device;
};
} // namespace

TEST_F (DeviceOverUnit, WalksToConnectedOverTheUnit)
{
    start();
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));

    auto s = status();
    EXPECT_EQ (s.deviceVersion, 3);
    EXPECT_EQ (s.deviceType, 0);
    EXPECT_TRUE (s.isEss);
    EXPECT_EQ (s.cloudEndpoint, juce::String ("prod"));
    ASSERT_TRUE (s.versionStrings.has_value());
    EXPECT_EQ ((*s.versionStrings)[0], "Stage Left");
    EXPECT_EQ ((*s.versionStrings)[2], "4.2.0-b7c1");
    EXPECT_EQ ((*s.versionStrings)[7], "PM-000123");
    EXPECT_EQ (s.errorText, "No Error");

    // The program's answer to the unit's own version question.
    const auto versions = unit->framesOfType (MalvorMessageType::Version);
    // The first is the program's own READ, the second its answer to the unit, hence index 1 below.
    ASSERT_EQ (versions.size(), 2u);
    const auto answer = versions[1].frame.parsed<pb::VersionMessage>();
    EXPECT_EQ (answer.action(), MessageAction::UPDATE);
    EXPECT_EQ (answer.malvor_control_version(), "4.2.0");

    device->connect();
    ASSERT_TRUE (waitForState (DeviceStateId::Connected));
    s = status();
    ASSERT_NE (s.modelRepoPayload, nullptr);
    EXPECT_EQ (stringOf (*s.modelRepoPayload), UnitConnection::catalogueFixture());
    // Compares the pointers, not the contents: a second status must hold the same block instead of
    // a copy.
    EXPECT_EQ (s.modelRepoPayload, status().modelRepoPayload) << "statuses share the bytes";
    ASSERT_NE (s.moduleStats, nullptr);
    EXPECT_TRUE (s.moduleStats->stats.contains (25000));

    // The catalogue's bytes hold model 25000.
    juce::MemoryInputStream compressed (*s.modelRepoPayload, false);
    // Neither stream owns its source: the payload stays alive through s and compressed lives on
    // the stack, so both are told not to copy or delete.
    juce::GZIPDecompressorInputStream xml (&compressed, false, juce::GZIPDecompressorInputStream::gzipFormat);
    EXPECT_TRUE (xml.readEntireStreamAsString().contains ("id=\"25000\""));

    // The boot reads went out in order, after the catalogue and statistics requests.
    std::vector<int> sequence;
    // Keep-alives go out by the clock and may fall between any two frames, so they are left out of
    // the order check.
    for (const auto& f : unit->frames())
        if (f.frame.type != MalvorMessageType::KeepAlive)
            sequence.push_back (f.frame.type);
    // Of the two Connection frames, one goes out on reaching Disconnected and the other follows
    // connect(). With these eight frames ahead of them, the boot reads begin at the ninth.
    std::vector<int> expected { MalvorMessageType::ResetCommsBuffers, MalvorMessageType::Version,
                                MalvorMessageType::Version,           MalvorMessageType::CPULoad,
                                MalvorMessageType::Connection,        MalvorMessageType::Connection,
                                MalvorMessageType::ModelRepo,         MalvorMessageType::ModuleStats };
    expected.insert (expected.end(), bootReadTypes().begin(), bootReadTypes().end());
    EXPECT_EQ (sequence, expected);

    // From Building on, the unit's messages wait for the application: the catalogue,
    // the statistics and the replies to the boot reads but the library listing (the unit's
    // library is empty: no folder to list), the Updater reply last.
    std::vector<int> queued;
    DeviceMessage message;
    while (device->popReceivedMessage (message))
        queued.push_back (message.getType());
    // 29 is the catalogue, the statistics and 27 boot replies: 28 reads are sent, and the library
    // listing's gets none here.
    ASSERT_EQ (queued.size(), 29u);
    EXPECT_EQ (std::count (queued.begin(), queued.end(), (int) MalvorMessageType::File), 0);
    EXPECT_EQ (queued.front(), MalvorMessageType::ModelRepo);
    EXPECT_EQ (queued[1], MalvorMessageType::ModuleStats);
    EXPECT_EQ (queued.back(), MalvorMessageType::Updater);
    // The pop that ended the loop left message as it was, so it still holds the last one taken.
    EXPECT_EQ (message.getDevicePath(), path);
}

TEST_F (DeviceOverUnit, TheFirstFrameOpensASessionAndTheVersionReadIsExact)
{
    UnitConnection script;
    // Without a version reply the walk stops in VersionValidating, so the two opening frames can
    // be examined undisturbed.
    script.version = Reply::none;
    start (script);
    ASSERT_TRUE (unit->waitUntil ([&] { return ! unit->framesOfType (MalvorMessageType::Version).empty(); }));

    const auto frames = unit->frames();
    ASSERT_GE (frames.size(), 2u);
    EXPECT_EQ (frames[0].frame.type, MalvorMessageType::ResetCommsBuffers);
    const auto opening = frames[0].frame.parsed<pb::ResetCommsBuffersMessage>();
    EXPECT_EQ (opening.request_id(), 1u);
    const juce::String id (opening.session_id());
    // The length is checked separately because containsOnly also accepts an empty string. Lower
    // case matters too: an echo in upper case ends in Invalid in the fault cases below.
    EXPECT_EQ (id.length(), 32);
    EXPECT_TRUE (id.containsOnly ("0123456789abcdef")) << id;

    // VersionValidating's report: a Version READ, whole in one report.
    const auto& version = frames[1];
    ASSERT_EQ (version.frame.type, MalvorMessageType::Version);
    ASSERT_EQ (version.firstReport, version.lastReport);
    const auto report = unit->reports()[version.firstReport].bytes;
    // 13 bytes and 116 zeros make 129: 3 bytes of report header and 126 of content, the same split
    // the trickled catalogue uses further down. The whole report is compared, so the unused tail
    // must be zero as well.
    const std::string golden = bytesFromHex ("02 0A C0 08 03 0A 00 00 00 00 00 00 00") + std::string (116, '\0');
    EXPECT_EQ (hexOf (std::string (report.begin(), report.end())), hexOf (golden));

    EXPECT_FALSE (status().versionStrings.has_value()) << "withheld while validating";
}

TEST_F (DeviceOverUnit, FaultScriptsEndInvalidOrFailed)
{
    struct Case
    {
        const char* name;
        std::function<void (UnitConnection&)> fault;
        int state;
        int errorCode;
        // Where the version check stood at the end: 0 with no verdict or a plain refusal, 1 and 2
        // after the unit's errors 0 and 1, and 3 once accepted. The last is why faults found
        // later, such as an unknown device type, still show 3.
        int deviceVersion;
    };
    // Two kinds of ending: a reply that can't be read gives Failed (9) with error 2, while a
    // readable one whose content is not acceptable gives Invalid (3) with error 0. A catalogue
    // without its payload counts as the first kind.
    const std::vector<Case> cases {
        { "echo of another session", [] (auto& s) { s.echo = Echo::different; }, 3, 0, 0 },
        { "echo in upper case", [] (auto& s) { s.echo = Echo::upperCase; }, 3, 0, 0 },
        { "echo without the id", [] (auto& s) { s.echo = Echo::missing; }, 3, 0, 0 },
        { "echo malformed", [] (auto& s) { s.echo = Echo::malformed; }, 9, 2, 0 },
        { "unit newer (error 0)", [] (auto& s) { s.genericError = 0; }, 3, 0, 1 },
        { "unit older (error 1)", [] (auto& s) { s.genericError = 1; }, 3, 0, 2 },
        { "unknown device type", [] (auto& s) { s.deviceType = 5; }, 3, 0, 3 },
        { "no cloud endpoint", [] (auto& s) { s.cloudEndpoint.reset(); }, 3, 0, 3 },
        { "version refused", [] (auto& s) { s.versionValid = false; }, 3, 0, 0 },
        { "unit too old, no verdict", [] (auto& s) { s.versionValid.reset(); s.systemVersion = "4.1.9"; }, 3, 0, 1 },
        { "version malformed", [] (auto& s) { s.version = Reply::malformed; }, 9, 2, 0 },
        { "catalogue malformed", [] (auto& s) { s.catalogue = Reply::malformed; }, 9, 2, 3 },
        { "catalogue without payload", [] (auto& s) { s.catalogue = Reply::withoutPayload; }, 9, 2, 3 },
        { "statistics malformed", [] (auto& s) { s.moduleStats = Reply::malformed; }, 9, 2, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        unit = std::make_shared<SimulatedUnit> (clock);
        UnitConnection script;
        c.fault (script);
        start (script, 10s);
        // Waits for whichever resting state comes first, 3, 4 or 9. The catalogue and statistics
        // faults can only show after connect(), so those cases stop at Disconnected and are sent
        // on. The result is not checked here, since the wait for c.state below catches a device
        // that never came to rest.
        clock.waitUntil ([&] { return state() == 3 || state() == 4 || state() == 9; });
        if (state() == DeviceStateId::Disconnected)
            device->connect();
        ASSERT_TRUE (waitForState (c.state));
        const auto s = status();
        EXPECT_EQ (s.errorCode, c.errorCode);
        EXPECT_EQ (s.errorText, deviceErrorText (c.errorCode));
        EXPECT_EQ (s.deviceVersion, c.deviceVersion);
        // The device goes before the unplug, and the unplug frees the path for the next case's
        // unit.
        device.reset();
        backend.unplug (path);
    }
}

TEST_F (DeviceOverUnit, ASecondFailOnlyStoresTheNewerCode)
{
    start();
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    // This frame follows the arrival in Disconnected. Waiting for it keeps it from slipping in
    // after framesBefore is taken and spoiling the comparison.
    ASSERT_TRUE (unit->waitUntil ([&] { return unit->framesOfType (MalvorMessageType::Connection).size() == 1; }));
    device->disconnectWithError (3);
    ASSERT_TRUE (waitForState (DeviceStateId::Failed));
    EXPECT_EQ (status().errorText, "Invalid Cloud Endpoint");

    const auto framesBefore = unit->frames().size();
    device->fail (5);
    // Gives the device thread a run, so that a second change of state or an extra frame would have
    // had its chance to appear.
    advance (1ms);
    EXPECT_EQ (state(), DeviceStateId::Failed);
    EXPECT_EQ (status().errorText, "Invalid Model Repo Data");
    EXPECT_EQ (unit->frames().size(), framesBefore);

    device->fail (0);
    advance (1ms);
    EXPECT_EQ (state(), DeviceStateId::Failed);
    EXPECT_EQ (status().errorCode, 0) << "a code of 0 is stored and requests nothing";
}

TEST_F (DeviceOverUnit, TheUnitsConnectedFalseDisconnects)
{
    struct Case
    {
        const char* name;
        std::function<void (UnitConnection&)> fault;
        // False where the unit hangs up before the device first reaches Disconnected, so that
        // connect() is not needed to trigger the fault.
        bool connect;
    };
    for (const auto& c : { Case { "while validating the version", [] (auto& s) { s.version = Reply::disconnect; }, false },
                           Case { "while building", [] (auto& s) { s.catalogue = Reply::disconnect; }, true },
                           Case { "while initializing", [] (auto& s) { s.moduleStats = Reply::disconnect; }, true },
                           Case { "while booting", [] (auto& s) { s.boot = Reply::disconnect; }, true } })
    {
        SCOPED_TRACE (c.name);
        unit = std::make_shared<SimulatedUnit> (clock);
        UnitConnection script;
        c.fault (script);
        start (script, 10s);
        ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
        const auto disconnects = unit->framesOfType (MalvorMessageType::Connection).size();
        if (c.connect)
        {
            device->connect();
            // One Connection frame comes from connect(), the other from falling back to
            // Disconnected. Without this wait, the next line could be satisfied by the
            // Disconnected state the device was in before connect() took effect.
            ASSERT_TRUE (unit->waitUntil ([&] { return unit->framesOfType (MalvorMessageType::Connection).size() >= disconnects + 2; }));
            ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
        }
        // A disconnect asked for by the unit is an ordinary ending, not an error.
        EXPECT_EQ (status().errorCode, 0);
        device.reset();
        backend.unplug (path);
    }

    // In SessionValidating the request is refused: the state stays, nothing is sent.
    unit = std::make_shared<SimulatedUnit> (clock);
    UnitConnection script;
    script.echo = Echo::disconnect;
    start (script);
    ASSERT_TRUE (unit->waitUntil ([&] { return ! unit->framesOfType (MalvorMessageType::ResetCommsBuffers).empty(); }));
    ASSERT_TRUE (unit->waitUntilSent());
    // The unit has sent its message by now; this pass lets the device handle it, so that the
    // unchanged state and the single frame mean a refusal and not a delay.
    advance (1ms);
    EXPECT_EQ (state(), DeviceStateId::SessionValidating);
    EXPECT_EQ (unit->frames().size(), 1u);
    device.reset();
    backend.unplug (path);

    // In Connected, and the message does not reach the application.
    unit = std::make_shared<SimulatedUnit> (clock);
    connectFully();
    DeviceMessage message;
    // Empties the queue of what the walk to Connected left there, so that the last check sees
    // nothing but messages that came after it.
    while (device->popReceivedMessage (message)) {}
    pb::ConnectionMessage off;
    off.set_connected (false);
    unit->send (UnitFrame::of (MalvorMessageType::Connection, off));
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    EXPECT_FALSE (device->popReceivedMessage (message));
}

TEST_F (DeviceOverUnit, WaitsRunOutOnlyInTheWaitingStates)
{
    struct Case
    {
        const char* name;
        std::function<void (UnitConnection&)> silence;
        int waiting;
        int ends;
        int errorCode;
        std::size_t framesSent; // the program's frames up to the silence
    };
    // The same silence ends differently by stage: while the session or version is being validated
    // (1, 2) it gives Invalid without an error, from Building on (5, 6, 7) Failed with error 4. A
    // generic error of 2 is no verdict, unlike 0 and 1, so that case runs out too. The last count,
    // 36, is the 8 frames before booting and 28 boot reads.
    const std::vector<Case> cases {
        { "no echo", [] (auto& s) { s.echo = Echo::none; }, 1, 3, 0, 1 },
        { "no version", [] (auto& s) { s.version = Reply::none; }, 2, 3, 0, 2 },
        { "no verdict", [] (auto& s) { s.versionValid.reset(); }, 2, 3, 0, 3 },
        { "only an error that is no verdict", [] (auto& s) { s.genericError = 2; }, 2, 3, 0, 3 },
        { "no catalogue", [] (auto& s) { s.catalogue = Reply::none; }, 5, 9, 4, 7 },
        { "no statistics", [] (auto& s) { s.moduleStats = Reply::none; }, 6, 9, 4, 8 },
        { "no Updater reply", [] (auto& s) { s.boot = Reply::none; }, 7, 9, 4, 36 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        unit = std::make_shared<SimulatedUnit> (clock);
        UnitConnection script;
        c.silence (script);
        start (script);
        // Building and the states after it are reached only through connect().
        if (c.waiting >= DeviceStateId::Building)
        {
            ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
            device->connect();
        }
        ASSERT_TRUE (waitForState (c.waiting));
        // The state alone is not enough: the device may have entered it without having sent its
        // request yet.
        ASSERT_TRUE (unit->waitUntil ([&] { return unit->frames().size() >= c.framesSent; }));
        settle();
        // The limit is 200 ms. After 150 the device must still be waiting; 60 more make 210 and
        // take it past the limit. settle() comes first so that no report still under way restarts
        // the wait in between.
        advance (150ms);
        EXPECT_EQ (state(), c.waiting) << "not yet";
        advance (60ms);
        ASSERT_TRUE (waitForState (c.ends));
        EXPECT_EQ (status().errorCode, c.errorCode);
        EXPECT_EQ (status().errorText, deviceErrorText (c.errorCode));
        device.reset();
        backend.unplug (path);
    }

    // Disconnected and Connected wait as long as the link lasts.
    unit = std::make_shared<SimulatedUnit> (clock);
    start();
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    // 25 times the limit that ends the waiting states.
    advance (5s);
    EXPECT_EQ (state(), DeviceStateId::Disconnected);
    device->connect();
    ASSERT_TRUE (waitForState (DeviceStateId::Connected));
    advance (5s);
    EXPECT_EQ (state(), DeviceStateId::Connected);
    EXPECT_EQ (status().errorCode, 0);
}

TEST_F (DeviceOverUnit, EveryReportRestartsTheWait)
{
    UnitConnection script;
    // Keeps the unit from answering the request by itself, so the test can send the catalogue
    // piece by piece.
    script.catalogue = Reply::none;
    start (script);
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    device->connect();
    ASSERT_TRUE (waitForState (DeviceStateId::Building));
    ASSERT_TRUE (unit->waitUntilSent());

    // A catalogue of many reports trickles in, 150 ms apart: 1.5 s in all.
    pb::ModelRepoMessage catalogue;
    catalogue.set_action (MessageAction::UPDATE);
    catalogue.set_model_repo_payload (countingBytes (9 * 126));
    const auto bytes = UnitFrame::of (MalvorMessageType::ModelRepo, catalogue).bytes();
    // The 1134 payload bytes and the little that wraps them need ten reports of up to 126 bytes.
    for (std::size_t offset = 0; offset < bytes.size(); offset += 126)
    {
        const auto length = std::min<std::size_t> (bytes.size() - offset, 126);
        // The header is the length with 0x4000 added on the first report and 0x8000 on the last. A
        // full first report gives 126 | 0x4000 = 0x407E, a middle one 0x007E; the low byte is
        // written first.
        auto header = static_cast<std::uint16_t> (length);
        if (offset == 0)
            header |= 0x4000;
        if (offset + length == bytes.size())
            header |= 0x8000;
        // Sized to its content, so the last report is shorter than the others and not padded.
        std::vector<std::uint8_t> report (3 + length);
        report[0] = 1;
        report[1] = static_cast<std::uint8_t> (header & 0xff);
        report[2] = static_cast<std::uint8_t> (header >> 8);
        std::memcpy (report.data() + 3, bytes.data() + offset, length);
        unit->sendReport (report);
        ASSERT_TRUE (unit->waitUntilSent());
        // Below the 200 ms limit for one gap, but two gaps already make 300: the device survives
        // only if each report starts the wait afresh.
        advance (150ms);
        ASSERT_NE (state(), DeviceStateId::Failed) << "report at " << offset;
    }
    // With the catalogue complete, the rest of the script answers as usual and the walk goes on by
    // itself.
    ASSERT_TRUE (waitForState (DeviceStateId::Connected)) << state();
    ASSERT_NE (status().modelRepoPayload, nullptr);
    EXPECT_EQ (stringOf (*status().modelRepoPayload), countingBytes (9 * 126));
}

TEST_F (DeviceOverUnit, KeepAliveIsOnlineFromInitializingToConnected)
{
    UnitConnection script;
    script.moduleStats = Reply::none;
    // The missing statistics hold the device in Initializing; the long limit lets the keep-alive
    // checks move the clock by a second each without ending that state.
    start (script, 10s);
    device->setInternetOnline (true);
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    // The program is online, but the status says so only in the states from Initializing to
    // Connected.
    EXPECT_FALSE (status().internetAvailable);
    EXPECT_FALSE (nextKeepAliveOnline());

    device->connect();
    ASSERT_TRUE (waitForState (DeviceStateId::Initializing));
    EXPECT_TRUE (status().internetAvailable);
    EXPECT_TRUE (nextKeepAliveOnline());

    // The types of the frames sent after the first statistics request, without keep-alives. As the
    // device is held in Initializing, no boot reads mix in.
    const auto typesAfterStats = [&]
    {
        std::vector<int> types;
        bool seen = false;
        for (const auto& f : unit->frames())
        {
            seen = seen || f.frame.type == MalvorMessageType::ModuleStats;
            if (seen && f.frame.type != MalvorMessageType::KeepAlive && f.frame.type != MalvorMessageType::ModuleStats)
                types.push_back (f.frame.type);
        }
        return types;
    };
    ASSERT_TRUE (unit->waitUntil ([&] { return typesAfterStats().size() >= 2; }));
    EXPECT_EQ (typesAfterStats(), (std::vector<int> { MalvorMessageType::SystemTimeSync, MalvorMessageType::CloudLogin }));
    const auto sync = unit->framesOfType (MalvorMessageType::SystemTimeSync)[0].frame.parsed<pb::SystemTimeSyncMessage>();
    EXPECT_EQ (sync.action(), MessageAction::UPDATE);
    EXPECT_TRUE (sync.has_request_id());
    // The time sent is the computer's real time, not the manual clock's, so it is compared with a
    // minute's tolerance.
    EXPECT_NEAR ((double) sync.ms_since_epoch(), (double) juce::Time::currentTimeMillis(), 60000.0);
    const auto login = unit->framesOfType (MalvorMessageType::CloudLogin)[0].frame.parsed<pb::CloudLoginMessage>();
    EXPECT_EQ (login.action(), MessageAction::READ);
    // One byte for the field's tag and one for its value, so no other field is set.
    EXPECT_EQ (login.ByteSizeLong(), 2u) << "the action alone";

    // Going offline and online again: a second clear-to-set, a second pair.
    device->setInternetOnline (false);
    // The status follows setInternetOnline at once, with no wait for the device thread.
    EXPECT_FALSE (status().internetAvailable);
    device->setInternetOnline (true);
    EXPECT_TRUE (status().internetAvailable);
    ASSERT_TRUE (unit->waitUntil ([&] { return typesAfterStats().size() >= 4; }));
    EXPECT_EQ (unit->framesOfType (MalvorMessageType::SystemTimeSync).size(), 2u);
    EXPECT_EQ (unit->framesOfType (MalvorMessageType::CloudLogin).size(), 2u);

    device->disconnect();
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    EXPECT_FALSE (status().internetAvailable);
    EXPECT_FALSE (nextKeepAliveOnline());
}

TEST_F (DeviceOverUnit, KeepAliveTurnsOnlineOnceFromBuildingToConnected)
{
    UnitConnection script;
    // Holds the device in Building until the test sends the catalogue itself, so the step into
    // Initializing happens with the online flag already set.
    script.catalogue = Reply::none;
    start (script, 10s);
    device->setInternetOnline (true);
    ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
    device->connect();
    ASSERT_TRUE (waitForState (DeviceStateId::Building));
    EXPECT_FALSE (status().internetAvailable);

    pb::ModelRepoMessage catalogue;
    catalogue.set_action (MessageAction::UPDATE);
    catalogue.set_model_repo_payload (UnitConnection::catalogueFixture());
    unit->send (UnitFrame::of (MalvorMessageType::ModelRepo, catalogue));
    ASSERT_TRUE (waitForState (DeviceStateId::Connected));
    EXPECT_TRUE (status().internetAvailable);
    EXPECT_TRUE (nextKeepAliveOnline());

    // Once, on entering Initializing: after its statistics request, before the boot reads.
    std::vector<int> types;
    for (const auto& f : unit->frames())
        if (f.frame.type != MalvorMessageType::KeepAlive)
            types.push_back (f.frame.type);
    const auto stats = std::find (types.begin(), types.end(), (int) MalvorMessageType::ModuleStats);
    ASSERT_LE (std::distance (stats, types.end()), (long) types.size());
    // The three entries after the statistics request are read by index below, so they have to
    // exist.
    ASSERT_GE (std::distance (stats, types.end()), 4);
    EXPECT_EQ (stats[1], MalvorMessageType::SystemTimeSync);
    EXPECT_EQ (stats[2], MalvorMessageType::CloudLogin);
    EXPECT_EQ (stats[3], MalvorMessageType::CPULoad);
    // The later steps to Booting and Connected must not send the pair again.
    EXPECT_EQ (unit->framesOfType (MalvorMessageType::SystemTimeSync).size(), 1u);
    EXPECT_EQ (unit->framesOfType (MalvorMessageType::CloudLogin).size(), 1u);
}

TEST_F (DeviceOverUnit, UnplugInAnyStateEndsTheDeviceThread)
{
    struct Case
    {
        const char* name;
        std::function<void (UnitConnection&)> hold;
        // The reply to leave out or spoil so that the device stays in the state under test.
        int state;
        bool connect;
    };
    for (const auto& c : { Case { "SessionValidating", [] (auto& s) { s.echo = Echo::none; }, 1, false },
                           Case { "VersionValidating", [] (auto& s) { s.version = Reply::none; }, 2, false },
                           Case { "Invalid", [] (auto& s) { s.echo = Echo::missing; }, 3, false },
                           Case { "Disconnected", [] (auto&) {}, 4, false },
                           Case { "Building", [] (auto& s) { s.catalogue = Reply::none; }, 5, true },
                           Case { "Initializing", [] (auto& s) { s.moduleStats = Reply::none; }, 6, true },
                           Case { "Booting", [] (auto& s) { s.boot = Reply::none; }, 7, true },
                           Case { "Connected", [] (auto&) {}, 8, true },
                           Case { "Failed", [] (auto& s) { s.echo = Echo::malformed; }, 9, false } })
    {
        SCOPED_TRACE (c.name);
        unit = std::make_shared<SimulatedUnit> (clock);
        UnitConnection script;
        c.hold (script);
        start (script, 10s);
        if (c.connect)
        {
            ASSERT_TRUE (waitForState (DeviceStateId::Disconnected));
            device->connect();
        }
        ASSERT_TRUE (waitForState (c.state));
        backend.unplug (path);
        // The limit is 20 seconds of milliseconds; the thread has to end by itself, with the
        // Device object still alive for the checks below.
        ASSERT_TRUE (device->waitForThreadToExit (20000));
        DeviceStatus s;
        // Returns false and leaves s at its defaults, whatever state the unplug found the device
        // in.
        EXPECT_FALSE (device->getStatus (s));
        EXPECT_EQ (s.stateId, 0);
        EXPECT_EQ (s.errorText, "No Error");
        DeviceMessage message;
        // What was still queued is gone too; in the Connected case the boot replies had been
        // waiting there.
        EXPECT_FALSE (device->popReceivedMessage (message));
        // The opening frame carried request id 1, so 0 shows that the counter was set back.
        EXPECT_EQ (device->getRequestCounter().current(), 0u);
        EXPECT_FALSE (device->setCustomName ("gone"));
        device.reset();
    }
}

TEST_F (DeviceOverUnit, CustomNameGoesToTheUnitAndTheStatus)
{
    connectFully();
    EXPECT_TRUE (device->setCustomName ("Rehearsal"));
    // Entry 0 changes right away, before the unit has been seen to receive the new name.
    EXPECT_EQ ((*status().versionStrings)[0], "Rehearsal");
    // The third Version frame: the read and the answer to the unit came during the walk.
    ASSERT_TRUE (unit->waitUntil ([&] { return unit->framesOfType (MalvorMessageType::Version).size() >= 3; }));
    const auto sent = unit->framesOfType (MalvorMessageType::Version).back().frame.parsed<pb::VersionMessage>();
    EXPECT_EQ (sent.action(), MessageAction::UPDATE);
    EXPECT_EQ (sent.custom_name(), "Rehearsal");
    EXPECT_TRUE (sent.has_request_id());

    // The unit's own rename.
    pb::VersionMessage renamed;
    // Carries the name alone, as an update from the unit; the test expects it to replace entry 0.
    renamed.set_action (MessageAction::UPDATE);
    renamed.set_custom_name ("Front of House");
    unit->send (UnitFrame::of (MalvorMessageType::Version, renamed));
    // Unlike the program's own rename, this one arrives through the device thread, so the test has
    // to wait for it.
    ASSERT_TRUE (clock.waitUntil ([&] { return (*status().versionStrings)[0] == "Front of House"; }));
}

TEST (DeviceStatusOfSession, WithholdsWhatTheCurrentStateGathers)
{
    // Uses a session without a device, thread or unit, filled with every value first, so that an
    // absent one can only have been withheld by copyInto.
    DeviceSession session ({ "4.2.0", {} });
    session.deviceType = 1;
    session.isEss = true;
    session.deviceVersion = 3;
    session.setCloudEndpoint ("prod");
    session.setVersionStrings ({ "name" });
    session.setModelRepoPayload (std::make_shared<const juce::MemoryBlock> ("x", 1));
    session.setModuleStats (std::make_shared<const velmo::malvor::dsp::StatsConfiguration>());

    // Goes through the ids 0 to 9, which include the states no case above holds something back in.
    for (int id = 0; id <= 9; ++id)
    {
        SCOPED_TRACE (id);
        DeviceStatus status;
        session.copyInto (status, id);
        EXPECT_EQ (status.deviceType, 1);
        EXPECT_TRUE (status.isEss);
        EXPECT_EQ (status.deviceVersion, 3);
        EXPECT_EQ (status.cloudEndpoint, juce::String ("prod"));
        // Each value is missing just where it is being fetched: the version strings in 1 and 2,
        // the catalogue in 5, the statistics in 6. In other states an earlier value stays visible.
        EXPECT_EQ (status.versionStrings.has_value(), id != 1 && id != 2);
        EXPECT_EQ (status.modelRepoPayload == session.getModelRepoPayload(), id != 5);
        EXPECT_EQ (status.modelRepoPayload == nullptr, id == 5);
        EXPECT_EQ (status.moduleStats == nullptr, id == 6);
    }
}
