#pragma once

#include "app/modelRepo/ModelRepositoryBuilder.h"

namespace velmo::malvor::common
{
/** Turns a unit's catalogue (gzip XML) into a model repository and the tempo program's
    values. Runs on the model builder thread and touches nothing of the model tree: the
    result is installed on the message thread. */
class DeviceModelRepoLoader
{
public:
    explicit DeviceModelRepoLoader (const juce::MemoryBlock& catalogueBytes) : catalogue (catalogueBytes) {}

    /** The built repository and tempo values; the repository is built (isBuilt) only when the
        catalogue unpacked and parsed and nobody asked to stop. */
    modelRepo::BuiltModelRepository load (const std::function<bool()>& shouldStop) const;

private:
    juce::MemoryBlock catalogue;
};
} // namespace velmo::malvor::common
