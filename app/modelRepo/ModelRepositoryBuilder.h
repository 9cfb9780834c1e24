#pragma once
// Turns the catalogue bytes the unit sends while it connects into a model repository. Runs on
// the model-repository builder thread: everything it makes is outside the model tree, so no
// observer runs there; the connection installs the result on the message thread.

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"

#include <functional>
#include <vector>

namespace velmo::malvor::modelRepo
{
/** The most XML an unpacked catalogue may hold; a larger one is refused. */
inline constexpr size_t maxCatalogueTextBytes = 64u * 1024u * 1024u;

/** Inflates the gzip payload, takes the text from its first "<" and parses it, with ill-formed
    UTF-8 replaced by U+FFFD and processing instructions left out. A payload that is not gzip,
    inflates past maxCatalogueTextBytes, holds no "<" or does not parse gives an invalid tree. */
juce::ValueTree unpackModelCatalogue (const juce::MemoryBlock& payload);

struct BuiltModelRepository
{
    /** A new repository, not part of any model tree; never null when the factory can make
        one, built (isBuilt) only when the catalogue was valid and nobody asked to stop,
        neither during the repository's build nor while the tempo values were made. */
    std::shared_ptr<Repository> repository;
    /** One value per parameter of the tempo program model (25000), bound to its parameter,
        for the main model's "tempo" list. */
    std::vector<std::shared_ptr<program::ParameterValue>> tempoValues;
};

/** Builds a new repository from the payload, asking shouldStop (which may be empty) at every
    element. Nothing of the model tree is read or written. */
BuiltModelRepository buildModelRepository (const juce::MemoryBlock& payload, const std::function<bool()>& shouldStop);
} // namespace velmo::malvor::modelRepo
