// The knob-drag hot path: one GridMessageSender::updateParameter on a loaded 4-chain preset
// (4 chains of 8 slots, 30 catalogue parameters each), from the value's conversion through
// the message build and its serialisation to the framed record with its trailer, as the
// unit's plugged-device record would queue it. The figure is the time per call against one
// 60 Hz frame ("ratioToFrame", 16.7 ms).
#include "app/program/ProgramNodes.h"
#include "app/usb/senders/GridMessageSender.h"

#include "support/ApplicationModelBench.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace velmo::malvor;

constexpr int numChains = 4;
constexpr int numColumns = 8;
constexpr int parametersPerModel = 30;
constexpr double frameSeconds = 0.0167;

juce::String makeCatalogue()
{
    juce::String xml ("<Models><Category id=\"1\" name=\"Guitar Amplifier\">");
    for (int m = 0; m < numColumns; ++m)
    {
        xml << "<Model id=\"" << (1001 + m) << "\" name=\"Model " << m << "\" blob=\"b\">";
        for (int p = 0; p < parametersPerModel; ++p)
            xml << "<Parameter name=\"P" << p << "\" type=\"float\" min=\"0\" max=\"10\" defaultValue=\"5\"/>";
        xml << "</Model>";
    }
    return xml << "</Category></Models>";
}

/** Frames every record as the unit's plugged-device record does, and keeps the last size. */
struct FramingDataSender : usb::DataSender
{
    std::optional<std::uint64_t> getRequestId() const override { return requestId; }
    std::optional<std::uint64_t> nextRequestId() override { return ++requestId; }
    usb::DeviceMessage createMessage() const override { return usb::DeviceMessage ("/dev/hidraw-bench"); }
    bool sendMessage (const usb::DeviceMessage& message, std::uint8_t) override
    {
        juce::MemoryBlock frame;
        const bool framed = message.encode (frame);
        frameBytes = frame.getSize();
        return framed;
    }

    std::uint64_t requestId = 0;
    std::size_t frameBytes = 0;
};

struct Fixture
{
    Fixture()
    {
        models = malvor::bench::makeModelService (makeCatalogue());

        auto* program = models->getProgramModel();
        if (program == nullptr)
            return;
        program->setRepository (models->getModelRepository());
        for (int c = 0; c < numChains; ++c)
        {
            auto chain = program->addChain();
            for (int column = 0; column < numColumns; ++column)
                chain->addModel()->assignModel (1001 + column);
            program->addBypass();
        }
    }

    /** Value 0 of parameter 12 of the slot at (2, 5). */
    std::shared_ptr<program::ParameterValue> knob() const
    {
        auto* program = models->getProgramModel();
        if (program == nullptr || program->getNumChains() != numChains)
            return {};
        auto model = program->getChain (2)->getModel (5);
        if (model == nullptr || model->getNumParameters() != parametersPerModel + 2)
            return {};
        auto parameter = model->getParameter (12);
        return parameter != nullptr ? parameter->getValue (0) : nullptr;
    }

    std::unique_ptr<ModelService> models;
};

void BM_UpdateParameter (benchmark::State& state)
{
    static Fixture fixture;
    const auto knob = fixture.knob();
    if (knob == nullptr || knob->getRepositoryParameter() == nullptr)
    {
        state.SkipWithError ("the bench preset did not build as 4 chains of 8 models of 30 parameters");
        return;
    }

    FramingDataSender dataSender;
    const common::GridMessageSender sender (&dataSender);
    double seconds = 0.0;
    double value = 0.0;
    for (auto _ : state)
    {
        value = value >= 10.0 ? 0.0 : value + 0.01;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (sender.updateParameter (2, 5, 12, *knob, value));
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frameBytes"] = (double) dataSender.frameBytes;
    state.counters["ratioToFrame"] = seconds / (double) state.iterations() / frameSeconds;
}

BENCHMARK (BM_UpdateParameter)->Unit (benchmark::kMicrosecond)->UseRealTime();
} // namespace
