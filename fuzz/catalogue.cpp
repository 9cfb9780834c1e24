// libFuzzer target: bytes as the gzip model catalogue the unit sends while it connects, through
// unpackModelCatalogue and buildModelRepository, with a stop function that the input arms.
//
// Input: the first two bytes (little-endian) are how many times the stop function answers "go
// on" before it asks to stop; 0xffff never asks. Bit 0 of the third byte set: the rest is the
// catalogue's text, which the target gzips (so mutations reach the XML and the repository);
// clear: the rest is the payload as it travels (so they reach the inflation).
//
// Checks: a repository is built only from a payload that unpacks and only when nobody asked to
// stop; a built repository answers for every model it lists, each model's parameters are there
// and a lookup by id finds the model; the tempo values are bound to parameters of the tempo
// program model, one each.

#include "FuzzEnvironment.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/ModelRepositoryBuilder.h"
#include "app/modelRepo/Parameter.h"
#include "app/program/ProgramNodes.h"

#include <cstdlib>

namespace
{
void check (bool condition)
{
    if (! condition)
        std::abort();
}

juce::MemoryBlock gzipped (const juce::MemoryBlock& text)
{
    juce::MemoryOutputStream out;
    {
        juce::GZIPCompressorOutputStream gzip (out, 1, 15 + 16);
        gzip.write (text.getData(), text.getSize());
    }
    return out.getMemoryBlock();
}

void walk (const velmo::malvor::modelRepo::Repository& repository)
{
    for (int c = 0; c < repository.getNumCategories(); ++c)
    {
        auto category = repository.getCategory (c);
        check (category != nullptr);
        for (int s = 0; s < category->getNumSubCategories(); ++s)
        {
            auto subCategory = category->getSubCategory (s);
            check (subCategory != nullptr);
            for (bool visible : { false, true })
                for (int m = 0; m < subCategory->getNumModels (visible); ++m)
                    check (subCategory->getModel (m, visible) != nullptr);
        }
    }
    for (const auto& model : repository.getAllModels())
    {
        check (model != nullptr);
        for (int p = 0; p < model->getNumParameters(); ++p)
            check (model->getParameter (p) != nullptr);
        const auto id = static_cast<int> (model->get ("id"));
        check (repository.hasModel (id) && repository.getModel (id) != nullptr);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    prepareFuzzEnvironment();
    if (size < 3)
        return 0;

    const int goOnFor = data[0] | (data[1] << 8);
    int asked = 0;
    bool stopped = false;
    const std::function<bool()> shouldStop = [&]
    {
        if (goOnFor == 0xffff || asked++ < goOnFor)
            return false;
        stopped = true;
        return true;
    };

    juce::MemoryBlock payload (data + 3, size - 3);
    if ((data[2] & 1) != 0)
        payload = gzipped (payload);
    const bool unpacks = velmo::malvor::modelRepo::unpackModelCatalogue (payload).isValid();

    auto built = velmo::malvor::modelRepo::buildModelRepository (payload, shouldStop);
    check (built.repository != nullptr);
    if (! built.repository->isBuilt())
    {
        check (built.tempoValues.empty());
        return 0;
    }

    check (unpacks && ! stopped);
    walk (*built.repository);

    auto tempo = built.repository->getModel (25000);
    check (built.tempoValues.size() == (tempo != nullptr ? (size_t) tempo->getNumParameters() : 0u));
    for (size_t i = 0; i < built.tempoValues.size(); ++i)
        check (built.tempoValues[i] != nullptr && built.tempoValues[i]->getRepositoryParameter() == tempo->getParameter ((int) i).get());
    return 0;
}
