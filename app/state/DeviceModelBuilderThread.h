#pragma once

#include "app/directory/ModelParameterMap.h"
#include "app/state/DeviceFactoryContentLoader.h"
#include "app/state/DeviceModelRepoLoader.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace velmo::malvor::common
{
/** Builds a unit's model repository from its catalogue, then the plug-in preset conversion's
    map of that catalogue, and reads the factory content, on a thread of its own
    ("MLVMPTHREAD"), one job after the other. Nothing of the model tree is
    touched here: the owner takes the result on the message thread and installs it. Asked to
    exit, a running job stops at its next check, a job not yet started returns at once, and
    the completion is not called. */
class DeviceModelBuilderThread : public juce::Thread
{
public:
    struct Result
    {
        modelRepo::BuiltModelRepository repository;
        /** Made from the built repository's catalogue tree, which no other thread holds yet;
            null when the repository was not built. */
        std::shared_ptr<const ModelParameterMap> catalogueIndex;
        DeviceFactoryContentLoader::Content factoryContent;
    };

    /** Starts at once, at high priority. The completion (may be empty) runs on this thread
        after both jobs, unless the thread was asked to exit. */
    DeviceModelBuilderThread (const juce::MemoryBlock& catalogueBytes, const juce::String& unitSystemVersion,
                              std::function<void()> completion);
    /** Asks the thread to exit and waits for it without a time limit. */
    ~DeviceModelBuilderThread() override;

    void run() override;

    /** The jobs' result; only once the completion has been called. */
    Result takeResult();

private:
    std::unique_ptr<DeviceModelRepoLoader> repositoryJob;
    std::unique_ptr<DeviceFactoryContentLoader> factoryContentJob;
    std::function<void()> completion;
    juce::CriticalSection resultLock;
    Result result;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceModelBuilderThread)
};
} // namespace velmo::malvor::common
