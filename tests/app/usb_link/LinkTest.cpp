// The HID link over a simulated unit: keep-alives, closing frame, pacing, thread names,
// failed writes, unplugging, and frames both ways.
#include "LinkBytes.h"

#include "support/LogCapture.h"
#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/SteppedClock.h"

#include "app/usb/DeviceHandler.h"
#include "app/usb/DeviceMessage.h"
#include "app/usb/HidLogger.h"
#include "app/usb/HidapiBackend.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

using velmo::malvor::usb::DeviceHandler;
using velmo::malvor::usb::DeviceMessage;
using velmo::malvor::usb::HidLogger;
using velmo::malvor::usb::HidResult;
using velmo::malvor::usb::MalvorMessageType;
using velmo::malvor::usb::MessageAction;
using namespace malvor::test;
using namespace std::chrono_literals;

namespace pb = malvor_protobuf_v2;

namespace
{
constexpr int keepAliveType = MalvorMessageType::KeepAlive;
constexpr int connectionType = MalvorMessageType::Connection;
constexpr int threadExitLimitMs = 20000; // guards a broken test only

double millisecondsOf (std::chrono::nanoseconds t)
{
    return std::chrono::duration<double, std::milli> (t).count();
}

// Byte 0 is the report id, so the header sits in bytes 1 and 2, low byte first: 0x7E then 0x40
// gives 0x407E. The low 14 bits are the length, 0x4000 marks a first report and 0x8000 a last one.
std::uint16_t headerOf (const SimulatedUnit::Report& r)
{
    return static_cast<std::uint16_t> (r[1] | (r[2] << 8));
}

/** A frame of exactly `size` bytes: `fill` bytes and a File trailer. */
std::string fileFrame (std::size_t size, char fill)
{
    // The trailer takes 8 bytes, so 1500 gives 1492 fill bytes plus the trailer. A size below 8
    // would wrap around, as the subtraction is unsigned.
    return UnitFrame { MalvorMessageType::File, std::string (size - 8, fill) }.bytes();
}

/** The program's continuation reports of a frame filled with the byte. */
SimulatedUnit::WriteMatch continuationOf (char fill)
{
    // Header 0x007E is a full report of 126 bytes with neither the first nor the last flag. The
    // frame's opening report carries 0x407E and does not match, so the earliest match is the
    // second report. Byte 3 is the first body byte, which tells this frame from others.
    return [fill] (const SimulatedUnit::Report& r)
    { return headerOf (r) == 0x007E && r[3] == static_cast<std::uint8_t> (fill); };
}

// Plugs a fresh simulated unit in before each test but leaves opening it to connect(), so a test
// can set up faults and answers on the unit before the link's threads start.
class Link : public ::testing::Test
{
protected:
    void SetUp() override { backend.plug (path, unit); }

    void connect()
    {
        // A failed assertion here leaves only connect(), not the test that called it, so the test
        // body still runs on after the failure is recorded.
        handler.emplace (path, backend, clock);
        ASSERT_TRUE (handler->isConnected());
    }

    bool waitForFrames (int type, std::size_t n)
    {
        // Waits for at least n frames. More may have arrived by the time the caller looks, so
        // callers index from the front or read the count again.
        return unit->waitUntil ([&] { return unit->framesOfType (type).size() >= n; });
    }

    bool queue (const std::string& frame) { return handler->queueFrame (blockOfBytes (frame)); }

    /** Every frame the receiver has rebuilt so far. */
    std::vector<std::string> receivedFrames()
    {
        std::vector<std::string> frames;
        juce::MemoryBlock frame;
        // Popping removes the frames, so a second call returns only what was completed since the
        // first.
        while (handler->getReceiver()->popFrame (frame))
            frames.push_back (stringOf (frame));
        return frames;
    }

    bool bothThreadsEnd()
    {
        // The sender is waited for only if the receiver has ended, so a hang in the receiver costs
        // one time limit, not two.
        return handler->getReceiver()->waitForThreadToExit (threadExitLimitMs)
            && handler->getSender()->waitForThreadToExit (threadExitLimitMs);
    }

    const juce::String path { "/dev/hidraw-sim0" };
    SteppedClock clock;
    FakeHidBackend backend;
    std::shared_ptr<SimulatedUnit> unit = std::make_shared<SimulatedUnit> (clock);
    // Declared last so that it is destroyed first: the handler holds on to the clock and backend
    // by reference, and its destructor may still write to the unit. Being optional, it also lets a
    // test close the link at a chosen point with reset().
    std::optional<DeviceHandler> handler;
};
} // namespace

TEST_F (Link, KeepAlivesBeginAfterOneSecondAndComeOncePerSecond)
{
    connect();
    ASSERT_TRUE (waitForFrames (keepAliveType, 3));

    const auto reports = unit->reports();
    const auto keepAlives = unit->framesOfType (keepAliveType);
    // Starts at zero so that the first pass measures the delay from the start of the clock to the
    // first keep-alive, and later passes the gap between neighbours.
    std::chrono::nanoseconds previous {};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        const auto& k = keepAlives[i];
        EXPECT_EQ (k.firstReport, k.lastReport); // one report each
        EXPECT_EQ (hexOf (k.frame.bytes()), "08 01 10 00 20 00 00 00 00 00 00 00"); // offline until told otherwise
        // firstReport is an index into the list of all reports, which is where the write times are
        // kept.
        const auto at = reports[k.firstReport].time;
        EXPECT_NEAR (millisecondsOf (at - previous), 1000.0, 100.0); // the sender started at 0
        previous = at;
    }

    handler->getSender()->setKeepAliveOnline (true);
    // The new state only shows in a keep-alive sent after the call, so this waits until the latest
    // one carries it. back() is valid because three keep-alives were already seen.
    ASSERT_TRUE (unit->waitUntil (
        [&]
        {
            const auto all = unit->framesOfType (keepAliveType);
            return all.back().frame.parsed<pb::KeepAliveMessage>().is_online();
        }));
    // Compared with the offline form, the payload gains 18 01, which is protobuf field 3 as a
    // varint of 1. A false value is left out of the bytes altogether.
    EXPECT_EQ (hexOf (unit->framesOfType (keepAliveType).back().frame.bytes()),
               "08 01 10 00 18 01 20 00 00 00 00 00 00 00");
}

TEST_F (Link, ThreadNamesCarryTheDigitsOfThePath)
{
    connect();
    ASSERT_TRUE (waitForFrames (keepAliveType, 1));

    // front() needs at least one report, which the wait above provides.
    const auto senderName = unit->reports().front().thread; // the thread that wrote to the unit
    const std::regex form ("MLVSNDTHD-[0-9a-f]{16}");
    ASSERT_TRUE (std::regex_match (senderName.toStdString(), form)) << senderName;
    EXPECT_EQ (handler->getSender()->getThreadName(), senderName);
    // Cutting at the first dash, without the dash itself, leaves the 16 hex digits. Both thread
    // names of one link must share them.
    EXPECT_EQ (handler->getReceiver()->getThreadName(), "MLVRCVTHD-" + senderName.fromFirstOccurrenceOf ("-", false, false));

    handler.reset();
    connect(); // the same path opened again: the same names
    EXPECT_EQ (handler->getSender()->getThreadName(), senderName);
    handler.reset();

    // A second path must give other digits, or the threads of two units could not be told apart by
    // name.
    const juce::String otherPath ("/dev/hidraw-sim1");
    backend.plug (otherPath, std::make_shared<SimulatedUnit> (clock));
    DeviceHandler other (otherPath, backend, clock);
    EXPECT_NE (other.getSender()->getThreadName(), senderName);
}

TEST_F (Link, DestructionSendsOneClosingFrame)
{
    connect();
    ASSERT_TRUE (waitForFrames (keepAliveType, 1));
    handler.reset();

    // The unit is read straight after reset() without a wait, so the destructor must have written
    // the closing frame before it returns.
    const auto closing = unit->framesOfType (connectionType);
    ASSERT_EQ (closing.size(), 1u);
    EXPECT_EQ (hexOf (closing[0].frame.bytes()), "08 00 10 00 31 00 00 00 00 00 00 00");
    // Nothing may follow the closing frame, not even a keep-alive that was due at the same time.
    EXPECT_EQ (unit->frames().back().frame.type, connectionType);
    EXPECT_EQ (backend.closeCount (path), 1);
    EXPECT_EQ (unit->framingViolations(), 0);
}

TEST_F (Link, AfterAnUnplugNoClosingFrameIsAttempted)
{
    connect();
    ASSERT_TRUE (waitForFrames (keepAliveType, 1));
    backend.unplug (path);

    // The handler still exists here, so both threads must end by themselves on losing the unit,
    // not because the destructor stops them.
    ASSERT_TRUE (bothThreadsEnd());
    EXPECT_FALSE (handler->isConnected());
    // Once the link is down a frame is refused at the queue, so the caller learns at once that it
    // will not be sent.
    EXPECT_FALSE (queue (fileFrame (20, 'a')));

    handler.reset();
    // A closing frame tried from the destructor would raise this count to 2.
    EXPECT_EQ (unit->writeAttemptsWhileUnplugged(), 1u); // the one that found the unit gone
    EXPECT_TRUE (unit->framesOfType (connectionType).empty());
    EXPECT_EQ (backend.closeCount (path), 1);
}

TEST_F (Link, LargeFramesPauseAfterEveryTenthReport)
{
    connect();
    ASSERT_TRUE (queue (fileFrame (1500, 'a')));
    ASSERT_TRUE (queue (fileFrame (150001, 'b')));
    ASSERT_TRUE (waitForFrames (MalvorMessageType::File, 2));

    const auto reports = unit->reports();
    const auto files = unit->framesOfType (MalvorMessageType::File);
    // Each report carries up to 126 bytes. 1500 is 11 full reports and 114 bytes, so 12; 150001 is
    // 1190 full reports and 61 bytes, so 1191.
    const std::size_t counts[] { 12, 1191 };
    for (std::size_t f = 0; f < 2; ++f)
    {
        SCOPED_TRACE (f);
        const auto& frame = files[f];
        EXPECT_EQ (frame.frame.bytes(), fileFrame (f == 0 ? 1500 : 150001, f == 0 ? 'a' : 'b'));
        // The index span equals the report count only if no keep-alive or other frame was written
        // between the reports of this one.
        ASSERT_EQ (frame.lastReport - frame.firstReport + 1, counts[f]); // nothing in between
        for (std::size_t k = 1; k < counts[f]; ++k)
        {
            const auto gap = reports[frame.firstReport + k].time - reports[frame.firstReport + k - 1].time;
            // k reports of the frame are already out when this gap begins. For 1500 bytes only k =
            // 10 needs the pause; the other ten gaps must stay below 6 ms. The count starts again
            // with each frame.
            if (k % 10 == 0)
                ASSERT_GE (gap, 6ms) << "after report " << k;
            else
                ASSERT_LT (gap, 6ms) << "after report " << k;
        }
    }
    EXPECT_EQ (unit->framingViolations(), 0);
}

TEST_F (Link, AFrameTheUnitAnswersComesBackWhole)
{
    // The answer is registered before the link opens, so it is in place when the request arrives.
    unit->answer (MalvorMessageType::Version,
                  [] (const UnitFrame& request)
                  {
                      EXPECT_EQ (request.parsed<pb::VersionMessage>().action(), MessageAction::READ);
                      pb::VersionMessage version;
                      version.set_action (MessageAction::UPDATE);
                      version.set_app_fw_version (std::string (1500, 'v')); // several reports
                      return std::vector<UnitFrame> { UnitFrame::of (MalvorMessageType::Version, version) };
                  });
    connect();

    pb::VersionMessage read;
    read.set_action (MessageAction::READ);
    juce::MemoryBlock frame;
    ASSERT_TRUE (DeviceMessage (path).setType (MalvorMessageType::Version).setPayload (read).encode (frame));
    ASSERT_TRUE (handler->queueFrame (frame));
    ASSERT_TRUE (waitForFrames (MalvorMessageType::Version, 1));
    // Seeing the request does not mean the answer is out. popFrame below is tried once, without a
    // retry, so this wait has to come first.
    ASSERT_TRUE (unit->waitUntilSent());

    juce::MemoryBlock answerFrame;
    ASSERT_TRUE (handler->popFrame (answerFrame));
    DeviceMessage answer (path);
    // The trailer is decoded before the payload, and the payload is not touched if the trailer
    // fails.
    ASSERT_TRUE (answer.decodeTrailer (answerFrame) && answer.decodePayload (answerFrame));
    pb::VersionMessage version;
    ASSERT_TRUE (answer.parsePayload (version));
    EXPECT_EQ (version.app_fw_version(), std::string (1500, 'v'));
    // The answer's several reports must add up to one frame, leaving nothing further to pop.
    EXPECT_FALSE (handler->popFrame (answerFrame));
}

TEST_F (Link, ReportsTheUnitLosesOrSpoilsNeverMixFrames)
{
    // A: three reports (outgoing reports 0 to 2), B: one report (3).
    const UnitFrame a { MalvorMessageType::Version, std::string (300, 'a') };
    // Two payload bytes and the 8-byte trailer make 10 bytes, which fit one report. Frame A has
    // 308 bytes, cut as 126, 126 and 56.
    const UnitFrame b { MalvorMessageType::Updater, "\x08\x01" };
    using Fault = SimulatedUnit::Fault;
    // Replaces the low 14 bits and keeps the two flags. On the middle report of A, 0x007E becomes
    // 0x0000 for length 0 and 0x007F for 127, one more than a report can hold.
    const auto lengthTo = [] (std::uint16_t length)
    {
        return [length] (SimulatedUnit::Report& r)
        {
            const auto header = static_cast<std::uint16_t> (((r[1] | (r[2] << 8)) & ~0x3fff) | length);
            r[1] = static_cast<std::uint8_t> (header & 0xff);
            r[2] = static_cast<std::uint8_t> (header >> 8);
        };
    };
    struct Case
    {
        const char* name;
        // Index among the reports the unit sends, counted from 0. Without a value no fault is set,
        // and the fault and corruption fields go unused.
        std::optional<std::size_t> report;
        Fault fault;
        std::function<void (SimulatedUnit::Report&)> corruption;
        bool aArrives;
    };
    const Case cases[] {
        { "no fault", std::nullopt, Fault::drop, {}, true },
        { "first report lost", 0, Fault::drop, {}, false },
        { "last report lost", 2, Fault::drop, {}, false },
        { "first report twice", 0, Fault::repeat, {}, true },
        { "last report twice", 2, Fault::repeat, {}, true },
        { "length 0", 1, Fault::corrupt, lengthTo (0), false },
        { "length 127", 1, Fault::corrupt, lengthTo (127), false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new unit for each case starts the count of outgoing reports at 0 again, which the
        // indices in the table rely on.
        unit = std::make_shared<SimulatedUnit> (clock);
        backend.plug (path, unit);
        if (c.report)
            unit->faultOutgoingReport (*c.report, c.fault, c.corruption);
        connect();
        unit->send (a);
        unit->send (b);
        ASSERT_TRUE (unit->waitUntilSent());

        std::vector<std::string> expected;
        if (c.aArrives)
            expected.push_back (a.bytes());
        // B is expected in every case: damage to A may cost A itself but not the frame behind it.
        // With the last report of A lost, B's first report arrives while A is still open and must
        // replace it, not extend it.
        expected.push_back (b.bytes());
        // Comparing the whole list also catches duplicates: a repeated report must not deliver A
        // twice.
        EXPECT_EQ (receivedFrames(), expected);
        handler.reset();
    }
}

TEST_F (Link, AFailedWriteFailsItsFrameAndTheSenderGoesOn)
{
    const std::pair<HidResult, const char*> failures[] {
        { HidResult::error(), "MALVOR HID WRITE FAILED. REASON: UNKNOWN HID ERROR" },
        { HidResult::nothing(), "MALVOR HID WRITE FAILED. REASON: No bytes transferred" },
    };
    for (const auto& [failure, line] : failures)
    {
        SCOPED_TRACE (line);
        // Created anew in each pass, so the line count below covers one failure only.
        LogCapture log;
        unit = std::make_shared<SimulatedUnit> (clock);
        backend.plug (path, unit);
        // Set before the link opens and the frame is queued, so the refusal is waiting when the
        // second report is written.
        unit->refuseWrite (continuationOf ('x'), failure); // the second report of the frame
        connect();
        ASSERT_TRUE (queue (fileFrame (1500, 'x')));
        ASSERT_TRUE (queue (UnitFrame { MalvorMessageType::Version, "\x08\x03" }.bytes()));
        ASSERT_TRUE (waitForFrames (MalvorMessageType::Version, 1));
        // The count is taken after the later frame got through, so one more keep-alive shows that
        // the sender's loop outlived the failure.
        const auto keepAlivesSoFar = unit->framesOfType (keepAliveType).size();
        ASSERT_TRUE (waitForFrames (keepAliveType, keepAlivesSoFar + 1)); // still running

        // Counts the reports whose first body byte is x. Only the opening report was accepted; the
        // refused one and the ten behind it must not appear.
        int reportsOfX = 0;
        for (const auto& r : unit->reports())
            reportsOfX += r.bytes[3] == 'x' ? 1 : 0;
        EXPECT_EQ (reportsOfX, 1); // the rest of the frame was not sent
        EXPECT_TRUE (unit->framesOfType (MalvorMessageType::File).empty());
        EXPECT_TRUE (handler->isConnected());
        EXPECT_EQ (log.count (line), 1);
        handler.reset();
    }
}

TEST_F (Link, OnlyATypedDisconnectEndsTheSender)
{
    LogCapture log;
    // The same refusal at the same report as in the failed-write test, but with the disconnected
    // result. The kind of result, not the failure as such, decides whether the sender stops.
    unit->refuseWrite (continuationOf ('x'), HidResult::disconnected());
    connect();
    ASSERT_TRUE (queue (fileFrame (1500, 'x')));
    ASSERT_TRUE (handler->getSender()->waitForThreadToExit (threadExitLimitMs));
    EXPECT_FALSE (handler->isConnected());
    EXPECT_FALSE (queue (UnitFrame { MalvorMessageType::Version, "\x08\x03" }.bytes()));
    EXPECT_EQ (log.count ("MALVOR HID WRITE FAILED. REASON: Device is disconnected"), 1);

    handler.reset();
    // The unit itself was never unplugged here, so a closing frame would have been recorded. Its
    // absence shows that the handler did not try one after the disconnect.
    EXPECT_TRUE (unit->framesOfType (connectionType).empty());
}

TEST_F (Link, UnpluggingWhileTheProgramWritesAFrameEndsBothThreads)
{
    // The first report of the frame goes through and the unit vanishes at the second, so the frame
    // is cut in the middle.
    unit->unplugAtWrite (continuationOf ('x'));
    connect();
    ASSERT_TRUE (queue (fileFrame (1500, 'x')));
    ASSERT_TRUE (bothThreadsEnd());
    EXPECT_FALSE (handler->isConnected());
    EXPECT_TRUE (unit->framesOfType (MalvorMessageType::File).empty());
    handler.reset();
    // The write that met the unplug is the one counted. Neither the remaining reports nor a
    // closing frame may be tried after it.
    EXPECT_EQ (unit->writeAttemptsWhileUnplugged(), 1u);
    EXPECT_TRUE (unit->framesOfType (connectionType).empty());
}

TEST_F (Link, UnpluggingWhileTheUnitSendsAFrameDeliversNothingOfIt)
{
    const UnitFrame whole { MalvorMessageType::Updater, "\x08\x01" }; // one report
    const UnitFrame cut { MalvorMessageType::Version, std::string (300, 'a') }; // three reports
    // 300 bytes and the trailer make 308, so the third report is needed to complete the frame.
    unit->unplugAfterSending (3); // the whole one and two reports of the other
    connect();
    unit->send (whole);
    unit->send (cut);

    ASSERT_TRUE (bothThreadsEnd());
    EXPECT_FALSE (handler->isConnected());
    // Frames completed before the unplug can still be popped after the threads have ended, while
    // the two reports of the cut frame leave no partial frame behind.
    EXPECT_EQ (receivedFrames(), std::vector<std::string> { whole.bytes() });
}

TEST_F (Link, OpeningLogsTheDeviceOrTheFailure)
{
    {
        // The scope ends this capture before the next one begins, so the connect line and the
        // failure line are counted apart.
        LogCapture log;
        connect();
        const auto lines = log.lines();
        EXPECT_EQ (log.linesWith ("[INFO ] MALVOR HID DEVICE CONNECTED: ").size(), 1);
        EXPECT_EQ (countContaining (lines, "Vendor ID: 5418"), 1);
        EXPECT_EQ (countContaining (lines, "Bus Type: USB"), 1);
    }
    {
        LogCapture log;
        DeviceHandler absent ("/dev/hidraw-none", backend, clock);
        EXPECT_FALSE (absent.isConnected());
        // A failed open leaves no sender, so callers must check the pointer. queueFrame and
        // popFrame may still be called and just return false.
        EXPECT_EQ (absent.getSender(), nullptr);
        // Eight bytes are a trailer with no payload, the shortest frame there is, so the refusal
        // comes from the missing link and not from the length.
        EXPECT_FALSE (absent.queueFrame (blockOf ("20 00 00 00 00 00 00 00")));
        juce::MemoryBlock frame;
        EXPECT_FALSE (absent.popFrame (frame));
        EXPECT_EQ (log.count ("MALVOR HID DEVICE CONNECTION FAILED. REASON: UNKNOWN HID ERROR"), 1);
        EXPECT_EQ (log.linesWith ("[ERROR]").size(), 1);
    }
}

TEST (HidLoggerText, DescribesADeviceLineByLine)
{
    auto* logger = HidLogger::getInstance();
    auto info = SimulatedUnit::defaultInfo();
    EXPECT_EQ (logger->describeDevice (&info),
               "\n\nVendor ID: 5418\nProduct ID: 34826\nSerial Number: SIM0001\nRelease Number: 256"
               "\nManufacturer: Pentar\nProduct: Pentar Malvor\nUsage Page: 65280\nUsage: 1"
               "\nInterface Number: 0\nBus Type: USB");

    // USB is covered by the default info above. Both 0 and the unlisted 7 must fall back to
    // Unknown.
    const std::pair<int, const char*> buses[] { { 0, "Unknown" }, { 2, "Bluetooth" }, { 3, "I2C" }, { 4, "SPI" }, { 7, "Unknown" } };
    for (const auto& [bus, name] : buses)
    {
        info.busType = bus;
        EXPECT_TRUE (logger->describeDevice (&info).endsWith (juce::String ("\nBus Type: ") + name)) << bus;
    }
    // The interface number is printed with its sign, so -1 must appear as it is and not as a large
    // unsigned value.
    info.interfaceNumber = -1;
    EXPECT_TRUE (logger->describeDevice (&info).contains ("\nInterface Number: -1\n"));
    EXPECT_EQ (logger->describeDevice (nullptr), "INVALID HID DEVICE");
}

TEST (HidapiBackend, APathWithNoDeviceDoesNotOpen)
{
    velmo::malvor::usb::HidapiBackend hid;
    ASSERT_TRUE (hid.init());
    // Uses the real hidapi backend, without a unit: init and exit must succeed even so, and a
    // missing path gives an empty result.
    EXPECT_FALSE (hid.open ("/dev/malvor-no-such-device").has_value());
    EXPECT_TRUE (hid.exit());
}
