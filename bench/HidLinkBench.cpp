// Throughput of the HID link, as a ratio of its ceiling: the pacing of 6 ms after every
// tenth 126-byte report allows 1,260 bytes per 6 ms, 210,000 bytes/s.
//
//   BM_FramingInMemory: 10 MB cut into 150,000-byte chunk messages, each serialised,
//                       framed, split into reports, reassembled, decoded and parsed,
//                       all in memory; the pacing pauses are counted, not slept.
//   BM_ProgramToSimulatedUnit: 1 MB of chunk messages queued on the link's sender
//                       thread and written, paced in real time, to a simulated unit;
//                       the time runs until the unit holds every frame.
//   BM_SimulatedUnitToProgram: 1 MB sent by the simulated unit and rebuilt by the
//                       link's receiver thread; the time runs until every frame is in.
//
// ratio_of_ceiling = payload bytes per second / 210,000. One run each.
#include "support/simulated_unit/FakeHidBackend.h"

#include "app/usb/DeviceHandler.h"
#include "app/usb/DeviceMessage.h"
#include "app/usb/DeviceReportStream.h"
#include "app/usb/HidReport.h"
#include "app/usb/protocol/MessageCatalogue.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace
{
using namespace velmo::malvor::usb;
namespace pb = malvor_protobuf_v2;

constexpr double ceilingBytesPerSecond = 210000.0;

juce::MemoryBlock payloadOf (std::size_t size)
{
    juce::MemoryBlock block (size);
    juce::Random random (17);
    random.fillBitsRandomly (block.getData(), block.getSize());
    return block;
}

/** The payload as chunk messages, each one encoded frame. */
std::vector<juce::MemoryBlock> chunkFrames (const juce::MemoryBlock& payload)
{
    std::vector<juce::MemoryBlock> frames;
    DeviceReportStream stream (payload);
    stream.writeAll (
        [&] (const char* data, unsigned long size, DeviceReportStream::Status status)
        {
            pb::BackupsForwardMessage message;
            message.set_action (MessageAction::UPDATE);
            message.set_backups_request_id (1);
            message.mutable_response()->set_payload (data, size);
            message.mutable_response()->set_is_last_chunk (status == DeviceReportStream::lastChunk);
            juce::MemoryBlock frame;
            DeviceMessage ("bench").setType (MalvorMessageType::BackupsForward).setPayload (message).encode (frame);
            frames.push_back (std::move (frame));
        });
    return frames;
}

void reportRatio (benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed (static_cast<std::int64_t> (state.iterations() * bytes));
    state.counters["ratio_of_ceiling"] =
        benchmark::Counter (static_cast<double> (state.iterations() * bytes) / ceilingBytesPerSecond,
                            benchmark::Counter::kIsRate);
}

void BM_FramingInMemory (benchmark::State& state)
{
    const auto payload = payloadOf (10'000'000);
    std::size_t received = 0;
    int pauses = 0;
    for (auto _ : state)
    {
        ReportReassembler reassembly ("bench");
        DeviceReportStream stream (payload);
        stream.writeAll (
            [&] (const char* data, unsigned long size, DeviceReportStream::Status status)
            {
                pb::BackupsForwardMessage message;
                message.set_action (MessageAction::UPDATE);
                message.mutable_response()->set_payload (data, size);
                message.mutable_response()->set_is_last_chunk (status == DeviceReportStream::lastChunk);
                juce::MemoryBlock frame;
                DeviceMessage ("bench").setType (MalvorMessageType::BackupsForward).setPayload (message).encode (frame);

                writeFrameAsReports (
                    frame.getData(), frame.getSize(),
                    [&] (const hidreport::Report& report)
                    {
                        if (reassembly.apply (report, hidreport::reportSize))
                        {
                            juce::MemoryBlock rebuilt;
                            reassembly.takeFrame (rebuilt);
                            DeviceMessage in ("bench");
                            pb::BackupsForwardMessage parsed;
                            if (in.decodeTrailer (rebuilt) && in.decodePayload (rebuilt) && in.parsePayload (parsed))
                                received += parsed.response().payload().size();
                        }
                        return true;
                    },
                    [&] (int) { ++pauses; });
            });
    }
    if (received != payload.getSize() * state.iterations())
        state.SkipWithError ("payload lost");
    state.counters["pauses"] = pauses / static_cast<double> (state.iterations());
    reportRatio (state, payload.getSize());
}

/** A simulated unit on a fake bus, and the program's link to it. */
struct SimulatedLink
{
    explicit SimulatedLink (LinkClock& clock) : unit (std::make_shared<malvor::test::SimulatedUnit> (clock))
    {
        backend.plug ("/dev/hidraw-bench", unit);
        handler.emplace ("/dev/hidraw-bench", backend, clock);
    }

    malvor::test::FakeHidBackend backend;
    std::shared_ptr<malvor::test::SimulatedUnit> unit;
    std::optional<DeviceHandler> handler;
};

void BM_ProgramToSimulatedUnit (benchmark::State& state)
{
    const auto payload = payloadOf (1'000'000);
    const auto frames = chunkFrames (payload);
    auto& clock = LinkClock::system();
    for (auto _ : state)
    {
        state.PauseTiming();
        SimulatedLink link (clock);
        auto& unit = link.unit;
        auto& handler = link.handler;
        state.ResumeTiming();

        for (const auto& frame : frames)
            handler->queueFrame (frame);
        const bool all = unit->waitUntil (
            [&] { return unit->framesOfType (MalvorMessageType::BackupsForward).size() == frames.size(); },
            std::chrono::seconds (120));

        state.PauseTiming();
        handler.reset(); // the threads' shutdown is not part of the transfer
        if (! all)
            state.SkipWithError ("the unit did not receive every frame");
        state.ResumeTiming();
    }
    reportRatio (state, payload.getSize());
}

void BM_SimulatedUnitToProgram (benchmark::State& state)
{
    const auto payload = payloadOf (1'000'000);
    const auto frames = chunkFrames (payload);
    auto& clock = LinkClock::system();
    for (auto _ : state)
    {
        state.PauseTiming();
        SimulatedLink link (clock);
        auto& unit = link.unit;
        auto& handler = link.handler;
        state.ResumeTiming();

        for (const auto& frame : frames)
        {
            const auto bytes = std::string (static_cast<const char*> (frame.getData()), frame.getSize());
            unit->send (malvor::test::UnitFrame::fromBytes (bytes));
        }
        const bool sent = unit->waitUntilSent();
        std::size_t got = 0;
        juce::MemoryBlock frame;
        while (handler->popFrame (frame))
            ++got;

        state.PauseTiming();
        handler.reset();
        if (! sent || got != frames.size())
            state.SkipWithError ("the program did not receive every frame");
        state.ResumeTiming();
    }
    reportRatio (state, payload.getSize());
}
} // namespace

BENCHMARK (BM_FramingInMemory)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_ProgramToSimulatedUnit)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_SimulatedUnitToProgram)->Iterations (1)->Unit (benchmark::kMillisecond)->UseRealTime();
