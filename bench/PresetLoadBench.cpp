// A full preset (4 chains of 8 slots, each slot a model of 30 catalogue parameters, with the
// splitters, mixers, port controls, bypass matrix and tempo program) loaded into the grid's
// program and saved again through the preset state, as the application does when the unit
// sends a preset and when it stores one. The figure that matters is each time against one
// 60 Hz frame ("ratioToFrame", 16.7 ms): reading and writing together should fit in one.
#include "app/program/PresetState.h"
#include "app/program/ProgramNodes.h"

#include "support/ApplicationModelBench.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace velmo::malvor;

constexpr int numChains = 4;
constexpr int numColumns = 8;
constexpr int parametersPerModel = 30;
constexpr int numSlotModels = 8;
constexpr double frameSeconds = 0.0167;

juce::String parameters (int count)
{
    juce::String xml;
    for (int p = 0; p < count; ++p)
    {
        xml << "<Parameter name=\"P" << p << "\"";
        if (p % 7 == 3)
            xml << " type=\"int\" min=\"0\" max=\"5\" defaultValue=\"2\"/>";
        else
            xml << " type=\"float\" min=\"0\" max=\"10\" defaultValue=\"" << (p % 10) << "\"/>";
    }
    return xml;
}

juce::String makeCatalogue()
{
    juce::String xml ("<Models><Category id=\"1\" name=\"Guitar Amplifier\">");
    for (int m = 0; m < numSlotModels; ++m)
        xml << "<Model id=\"" << (1001 + m) << "\" name=\"Model " << m << "\" blob=\"b\">" << parameters (parametersPerModel) << "</Model>";
    xml << "</Category><Category id=\"90\" name=\"Delay\" hidden=\"true\">";
    const std::pair<int, int> fixedRoles[] = { { 10004, 7 }, { 11000, 4 }, { 23000, 3 }, { 25000, 2 }, { 28000, 3 } };
    for (const auto& [id, count] : fixedRoles)
        xml << "<Model id=\"" << id << "\" name=\"Fixed " << id << "\" blob=\"b\">" << parameters (count) << "</Model>";
    return xml << "</Category></Models>";
}

/** The application's model tree with a built repository, and a preset state on its program. */
struct Fixture
{
    Fixture()
    {
        models = malvor::bench::makeModelService (makeCatalogue());
        state = std::make_shared<PresetState> (*models);
        fillProgram();
        state->saveToMemoryBlock (presetBytes);
    }

    void fillProgram()
    {
        auto* program = models->getProgramModel();
        if (program == nullptr)
            return;
        program->set ("name", "Bench preset");
        for (int i = 0; i < 8; ++i)
        {
            program->addStompLabel()->set ("index", i);
            program->addSceneLabel()->set ("text", "Scene " + juce::String (i));
        }
        for (int c = 0; c < numChains; ++c)
        {
            auto chain = program->addChain();
            chain->set ("input", 1);
            chain->set ("output", 1);
            for (int column = 0; column < numColumns; ++column)
            {
                auto model = chain->addModel();
                model->assignModel (1001 + (c * numColumns + column) % numSlotModels);
                model->set ("column", column);
                for (int p = 0; p < model->getNumParameters(); ++p)
                    for (int scene = 0; scene < 8; ++scene)
                        if (auto value = model->getParameter (p)->getValue (scene); value != nullptr && value->get<int> ("type") == 0)
                            value->set ("value", (double) ((p + scene) % 10));
            }
            chain->addSplitControlPoint()->setQuickSplitMixType (3);
            chain->addSplitter();
            chain->addMixer();
            chain->addInputControl();
            chain->addOutputControl();
            for (int scene = 0; scene < 8; ++scene)
            {
                chain->addSplitBypass();
                chain->addMixBypass()->set ("bypass", scene % 2 == 0);
            }
            program->addBypass()->set ("row", c);
        }
        program->addTempoProgram();
    }

    bool hasExpectedShape() const
    {
        auto* program = models->getProgramModel();
        if (program == nullptr || program->getNumChains() != numChains || presetBytes.getSize() == 0)
            return false;
        for (int c = 0; c < numChains; ++c)
            for (int column = 0; column < numColumns; ++column)
                if (auto model = program->getChain (c)->getModel (column); model == nullptr || model->getNumParameters() != parametersPerModel + 2)
                    return false;
        return true;
    }

    std::unique_ptr<ModelService> models;
    std::shared_ptr<PresetState> state;
    juce::MemoryBlock presetBytes;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

template <typename Step>
void timeSteps (benchmark::State& state, Step&& step)
{
    auto& f = fixture();
    if (! f.hasExpectedShape() || f.state->loadFromMemoryBlock (f.presetBytes) != presetDone || ! f.hasExpectedShape())
    {
        state.SkipWithError ("the bench preset did not build or load as 4 chains of 8 models of 30 parameters");
        return;
    }

    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        step (f);
        seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    }
    state.counters["presetBytes"] = (double) f.presetBytes.getSize();
    state.counters["ratioToFrame"] = seconds / (double) state.iterations() / frameSeconds;
}

void BM_ReadPreset (benchmark::State& state)
{
    timeSteps (state, [] (Fixture& f) { benchmark::DoNotOptimize (f.state->loadFromMemoryBlock (f.presetBytes)); });
}

void BM_WritePreset (benchmark::State& state)
{
    timeSteps (state, [] (Fixture& f)
               {
                   juce::MemoryBlock bytes;
                   benchmark::DoNotOptimize (f.state->saveToMemoryBlock (bytes));
               });
}

void BM_ReadAndWritePreset (benchmark::State& state)
{
    timeSteps (state, [] (Fixture& f)
               {
                   benchmark::DoNotOptimize (f.state->loadFromMemoryBlock (f.presetBytes));
                   juce::MemoryBlock bytes;
                   benchmark::DoNotOptimize (f.state->saveToMemoryBlock (bytes));
               });
}

BENCHMARK (BM_ReadPreset)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_WritePreset)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_ReadAndWritePreset)->Unit (benchmark::kMillisecond)->UseRealTime();
} // namespace
