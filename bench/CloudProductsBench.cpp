// One page of the user's cloud products (1,000 of them) as the background fetch handles it:
// the reply parsed as JSON on the fetch's own thread (as the request runner reads every
// answer), then appended to a cloud folder in one change on the message thread. Its peer is
// one frame of a 60 Hz display (16.7 ms), the time the message thread may spend on it:
// "ratioToFrame" is the message thread's step, the append; "parseToFrame" the parse, which
// the message thread does not wait for.
#include "app/directory/DirectoryUtils.h"
#include "support/ApplicationModels.h"
#include "velmo_core/utils/JsonReader.h"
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

/** "ratioToFrame": the mean time of one page's append against one frame; "parseToFrame":
    of its parse, off the message thread. */
void BM_ParseAndAppendPageOf1000Products (benchmark::State& state)
{
    malvor::test::prepareModelKinds();
    const auto text = pageOfProducts (1000);
    double parseSeconds = 0.0;
    double appendSeconds = 0.0;
    for (auto _ : state)
    {
        auto folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (
            velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("folderModel.xml")));
        const auto start = std::chrono::steady_clock::now();
        const auto parsed = velmo::JsonReader::parse (text);
        const auto read = std::chrono::steady_clock::now();
        velmo::malvor::common::DirectoryUtils::addCloudProducts (*folder, parsed);
        appendSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - read).count();
        parseSeconds += std::chrono::duration<double> (read - start).count();
        benchmark::DoNotOptimize (folder->getNumItems());
    }
    state.counters["ratioToFrame"] = appendSeconds / (double) state.iterations() / frameSeconds;
    state.counters["parseToFrame"] = parseSeconds / (double) state.iterations() / frameSeconds;
}
BENCHMARK (BM_ParseAndAppendPageOf1000Products)->Unit (benchmark::kMillisecond);
} // namespace
