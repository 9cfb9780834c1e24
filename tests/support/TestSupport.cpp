#include "support/TestSupport.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

namespace malvor::test
{
juce::File sourceRoot()
{
    if (auto* dir = std::getenv ("MALVOR_SOURCE_DIR"))
        return juce::File (dir);
    return juce::File::getCurrentWorkingDirectory();
}

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp: tests run in parallel processes, so the name must be unique across them.
    std::string pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("malvor-test-XXXXXX").getFullPathName().toStdString();
    if (::mkdtemp (pattern.data()) != nullptr)
        folder = juce::File (pattern);
    else
        folder = juce::File::createTempFile ("malvor-test");
    folder.createDirectory();
}

TemporaryFolder::~TemporaryFolder()
{
    folder.deleteRecursively();
}

bool runMessageLoopUntil (const std::function<bool()>& predicate, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! predicate())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

bool drainMessageQueue (int rounds, int timeoutMs)
{
    for (int round = 0; round < rounds; ++round)
    {
        // Shared, so a marker delivered after a time-out writes nothing that has gone.
        auto delivered = std::make_shared<std::atomic<bool>> (false);
        if (! juce::MessageManager::callAsync ([delivered] { delivered->store (true); }))
            return false;
        if (! runMessageLoopUntil ([&] { return delivered->load(); }, timeoutMs))
            return false;
    }
    return true;
}
} // namespace malvor::test
