// Property writes on a model node with one observer attached: plain writes (each its own
// transaction, done at once) and writes batched into shared transactions.
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelKinds.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/registry/FrameworkRegistration.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

using namespace velmo::mvc;

namespace
{
// Sets three things that must agree: the names p0 to p15, the wrap of the write index in
// BM_TransactionWrite and the item count of BM_UndoRedo.
constexpr int numProperties = 16;

juce::String propertyName (int i) { return "p" + juce::String (i); }

juce::StringArray allPropertyNames()
{
    juce::StringArray names;
    for (int i = 0; i < numProperties; ++i)
        names.add (propertyName (i));
    return names;
}

// Builds the definition in code, so no model document has to be loaded; the class key and name are
// filled in by hand before the factory makes the node from it.
std::shared_ptr<ModelNode> makeNode()
{
    auto& factory = *ModelFactory::getInstance();
    auto definition = factory.createDefinition (ModelKindKeys::model);
    definition->classKey = ModelKindKeys::model;
    definition->name = "benchModel.xml";
    // The default of 0 matters to the benchmarks: BM_PlainWriteUnchanged writes that same 0, while
    // the others start from 1 so that their first write differs.
    for (int i = 0; i < numProperties; ++i)
        definition->addPropertyDefinition (juce::ValueTree ("intProperty", { { "id", propertyName (i) }, { "default", "0" } }));
    return factory.createModel (std::shared_ptr<const ModelDefinition> (definition));
}

void BM_PlainWrite (benchmark::State& state)
{
    auto node = makeNode();
    juce::int64 told = 0;
    node->addObserver ({ "p0", ModelObserverSpec::didChangeLate, [&] { ++told; } });

    juce::int64 value = 0;
    // Made once outside the loop, so that building the string is not part of the timed write.
    const juce::String name ("p0");
    for (auto _ : state)
        node->set (name, ++value);

    state.SetItemsProcessed (state.iterations());
    state.counters["told"] = (double) told;
}
BENCHMARK (BM_PlainWrite);

void BM_PlainWriteUnchanged (benchmark::State& state)
{
    auto node = makeNode();
    node->addObserver ({ "p0", ModelObserverSpec::didChangeLate, [] {} });
    const juce::String name ("p0");
    // Writes the default again in every iteration, so the value never differs from what the node
    // holds.
    for (auto _ : state)
        node->set (name, (juce::int64) 0);
    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (BM_PlainWriteUnchanged);

// range(0) writes per transaction, over the node's properties in turn; the one observer
// watches them all (so it is told once per transaction).
void BM_TransactionWrite (benchmark::State& state)
{
    auto node = makeNode();
    const auto names = allPropertyNames();
    juce::int64 told = 0;
    node->addObserver ({ names, ModelObserverSpec::didChangeLate, [&] { ++told; } });

    const int writes = (int) state.range (0);
    juce::int64 value = 0;
    for (auto _ : state)
    {
        // Made anew in each iteration, so its construction and destruction count in the time.
        ModelTransaction transaction;
        // Raised once per iteration, not per write: with 256 writes each of the 16 properties is
        // set 16 times to the same value, and with 1 write only p0 is touched.
        ++value;
        for (int i = 0; i < writes; ++i)
            node->set (names[i % numProperties], value, &transaction);
        transaction.perform();
    }

    state.SetItemsProcessed (state.iterations() * writes);
    state.counters["told"] = (double) told;
}
BENCHMARK (BM_TransactionWrite)->Arg (1)->Arg (16)->Arg (256);

// Undo and redo of a 16-write transaction: 32 property changes per iteration.
void BM_UndoRedo (benchmark::State& state)
{
    auto node = makeNode();
    const auto names = allPropertyNames();
    node->addObserver ({ names, ModelObserverSpec::didChangeLate, [] {} });

    ModelTransaction transaction;
    // Values 1 to 16, none equal to the default 0, so each property has a change to undo.
    for (int i = 0; i < numProperties; ++i)
        node->set (names[i], i + 1, &transaction);
    // Performed before the loop so that the first undo has something to take back; each iteration
    // ends performed again, ready for the next.
    transaction.perform();

    for (auto _ : state)
    {
        transaction.undo();
        transaction.perform();
    }
    state.SetItemsProcessed (state.iterations() * 2 * numProperties);
}
BENCHMARK (BM_UndoRedo);
} // namespace

int main (int argc, char** argv)
{
    // Stands first so that JUCE is up before types are registered and nodes made, and goes down
    // only when main returns.
    juce::ScopedJuceInitialiser_GUI juce;
    velmo::mvc::registerFrameworkTypes(); // nodes get their environments as in the program
    benchmark::Initialize (&argc, argv);
    // Initialize takes out the flags it knows; whatever is left, such as a misspelt flag, ends the
    // run with 1 before anything is timed.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
