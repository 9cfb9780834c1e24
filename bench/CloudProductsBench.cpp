// One page of the user's cloud products (1,000 of them) as the background fetch handles it:
// the reply parsed as JSON, then appended to a cloud folder in one change. Its peer is one
// frame of a 60 Hz display (16.7 ms), the time the message thread may spend on it.
#include "app/program/DirectoryUtils.h"
#include "support/ApplicationModels.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
juce::String pageOfProducts (int count)
{
    juce::StringArray products;
    for (int i = 0; i < count; ++i)
        products.add (R"({"id":"c)" + juce::String (i) + R"(","type":"velmo_capture","name":"Capture )" + juce::String (i)
                      + R"(","author_username":"ana","created":"2024-05-01T10:00:00.123Z","metadata":{"instrument_type":"guitar","device_type":"amp_head","gain_type":2,"version":2}})");
    return "[" + products.joinIntoString (",") + "]";
}

constexpr double frameSeconds = 1.0 / 60.0;

/** "ratioToFrame": the mean time of one page against one frame. */
void BM_ParseAndAppendPageOf1000Products (benchmark::State& state)
{
    malvor::test::prepareModelKinds();
    const auto text = pageOfProducts (1000);
    double seconds = 0.0;
    for (auto _ : state)
    {
        auto folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (
            velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("folderModel.xml")));
        const auto start = std::chrono::steady_clock::now();
        const auto parsed = juce::JSON::parse (text);
        velmo::malvor::common::DirectoryUtils::addCloudProducts (*folder, parsed);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (folder->getNumItems());
    }
    state.counters["ratioToFrame"] = seconds / (double) state.iterations() / frameSeconds;
}
BENCHMARK (BM_ParseAndAppendPageOf1000Products)->Unit (benchmark::kMillisecond);
} // namespace
