// libFuzzer target: bytes as a BinaryPreset through PresetState: read into a program of its own,
// put in the grid's place, written back, and the written preset read and written once more.
// The program is the one of a main model made from the application's documents, linked to a
// repository built from the catalogue seed; each input starts from the program's defaults.
//
// Checks: a load answers done or not-read; after a failed load the program writes what it
// wrote before; after a successful one writing succeeds, the written bytes load again, and
// writing that gives the same preset (what the program writes, it reads back unchanged;
// compared as messages, since the order of map entries on the wire is not fixed).

#include "FuzzEnvironment.h"

#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/program/ModelService.h"
#include "app/program/ProgramNodes.h"
#include "app/state/PresetState.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include "Preset.pb.h"

#include <google/protobuf/util/field_comparator.h>
#include <google/protobuf/util/message_differencer.h>

#include <cstdlib>

namespace
{
using namespace velmo::malvor;

void check (bool condition)
{
    if (! condition)
        std::abort();
}

struct Shared
{
    Shared()
    {
        prepareFuzzEnvironment();
        models = std::make_unique<ModelService> (velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("applicationModel.xml")));
        check (models->getProgramModel() != nullptr && models->getModelRepository() != nullptr);
        juce::MemoryBlock catalogue;
        juce::File (MALVOR_FUZZ_REPOSITORY_CATALOGUE).loadFileAsData (catalogue);
        models->getModelRepository()->buildFromCatalogue (modelRepo::unpackModelCatalogue (catalogue), {});
        check (models->getModelRepository()->isBuilt());
        state = std::make_shared<PresetState> (*models);
    }

    std::unique_ptr<ModelService> models;
    std::shared_ptr<PresetState> state;
};

::BinaryPreset parsed (const juce::MemoryBlock& bytes)
{
    ::BinaryPreset preset;
    check (preset.ParseFromArray (bytes.getData(), (int) bytes.getSize()));
    return preset;
}

bool samePreset (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    google::protobuf::util::DefaultFieldComparator comparator;
    comparator.set_treat_nan_as_equal (true);
    google::protobuf::util::MessageDifferencer differencer;
    differencer.set_field_comparator (&comparator);
    return differencer.Compare (parsed (a), parsed (b));
}

juce::MemoryBlock save (PresetState& state)
{
    juce::MemoryBlock bytes;
    check (state.saveToMemoryBlock (bytes) == presetDone);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto& shared = *new Shared(); // never destroyed, like the environment
    auto& state = *shared.state;
    state.resetProgram (shared.models->getModelRepository());

    const auto before = save (state);
    const auto result = state.loadFromMemoryBlock (juce::MemoryBlock (data, size));
    check (result == presetDone || result == presetNotRead);
    if (result != presetDone)
    {
        check (samePreset (save (state), before));
        return 0;
    }

    const auto written = save (state);
    check (state.loadFromMemoryBlock (written) == presetDone);
    check (samePreset (save (state), written));
    return 0;
}
