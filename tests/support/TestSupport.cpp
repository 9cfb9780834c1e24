#include "support/TestSupport.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace malvor::test
{
namespace
{
/** MALVOR_SOURCE_DIR when set (CTest sets it), else the folder the program was built from.
    A folder without the shipped resources stops the program with one line that names it. */
juce::File findSourceRoot()
{
    const auto* fromEnvironment = std::getenv ("MALVOR_SOURCE_DIR");
    const auto root = juce::File::getCurrentWorkingDirectory().getChildFile (
        fromEnvironment != nullptr ? juce::String::fromUTF8 (fromEnvironment) : juce::String (MALVOR_TEST_SOURCE_ROOT));
    if (root.getChildFile ("Product/Resources").isDirectory())
        return root;

    std::cerr << juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFileName() << ": no repository at "
              << root.getFullPathName() << " (" << (fromEnvironment != nullptr ? "MALVOR_SOURCE_DIR" : "the folder it was built from")
              << "): Product/Resources is missing; set MALVOR_SOURCE_DIR to the repository's folder" << std::endl;
    std::_Exit (2);
}
} // namespace

juce::File sourceRoot()
{
    static const juce::File root = findSourceRoot();
    return root;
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
