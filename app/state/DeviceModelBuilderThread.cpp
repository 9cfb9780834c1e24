/*
 * Runs the two loading jobs in turn on a background thread, stores their results under a lock and
 * then calls the completion. The owner moves the result out with takeResult; destroying the object
 * cancels the work and joins the thread.
 */
#include "app/state/DeviceModelBuilderThread.h"

namespace velmo::malvor::common
{
DeviceModelBuilderThread::DeviceModelBuilderThread (const juce::MemoryBlock& catalogueBytes, const juce::String& unitSystemVersion,
                                                    std::function<void()> whenDone)
    : juce::Thread ("MLVMPTHREAD"),
      repositoryJob (std::make_unique<DeviceModelRepoLoader> (catalogueBytes)),
      factoryContentJob (std::make_unique<DeviceFactoryContentLoader> (unitSystemVersion)),
      completion (std::move (whenDone))
{
    // Started last, because run may begin at once and uses both jobs and the completion.
    startThread (juce::Thread::Priority::high);
}

DeviceModelBuilderThread::~DeviceModelBuilderThread()
{
    signalThreadShouldExit();
    // The jobs are deleted only after this wait, since run may still be inside one of them.
    stopThread (-1);
    factoryContentJob.reset();
    repositoryJob.reset();
}

void DeviceModelBuilderThread::run()
{
    const std::function<bool()> shouldStop = [this] { return threadShouldExit(); };

    auto repository = repositoryJob->load (shouldStop);
    std::shared_ptr<const ModelParameterMap> catalogueIndex;
    // A failed build leaves the map null, yet the completion still runs, so the owner can see the
    // failure.
    if (repository.repository != nullptr && repository.repository->isBuilt() && ! threadShouldExit())
        catalogueIndex = std::make_shared<const ModelParameterMap> (repository.repository->getCatalogue());
    auto factoryContent = factoryContentJob->load (shouldStop);

    if (threadShouldExit())
        return;

    {
        const juce::ScopedLock sl (resultLock);
        result.repository = std::move (repository);
        result.catalogueIndex = std::move (catalogueIndex);
        result.factoryContent = std::move (factoryContent);
    }

    if (completion)
        completion();
}

DeviceModelBuilderThread::Result DeviceModelBuilderThread::takeResult()
{
    const juce::ScopedLock sl (resultLock);
    return std::move (result);
}
} // namespace velmo::malvor::common
