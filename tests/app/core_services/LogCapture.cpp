/*
 * Collects what the program writes to standard error, so that tests can look for log lines. While
 * a LogCapture lives, descriptor 2 points to a temporary file, and the destructor puts the saved
 * descriptor back. Lines may arrive later than the call that logged them, so settle() logs a
 * marker and runs the message loop until text() contains it. A global test environment starts the
 * logger with console output for the whole program.
 */
#include "LogCapture.h"

#include "support/TestSupport.h"
#include "velmo_core/logmessage/Logger.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace malvor::test
{
namespace
{
/** Every level on, console output only, for the whole test program. */
class LoggerEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        auto* logger = velmo::logmessage::Logger::getInstance();
        logger->start (velmo::logmessage::Logger::Options ("Brantel", "Pentar Malvor Control", "4.2.0")
                           .withLevelMask (velmo::logmessage::allLevelsMask)
                           .withConsoleOutput (true)
                           .withFileOutput (false));
    }
};

// Registered during static initialisation, so before the tests run. GoogleTest takes ownership of
// the object and deletes it.
[[maybe_unused]] const auto* loggerEnvironment = testing::AddGlobalTestEnvironment (new LoggerEnvironment());
} // namespace

LogCapture::LogCapture()
    : file (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("malvor-log-", ".txt", false))
{
    // Text still buffered belongs to the time before the capture; without the flush it would land
    // in the file after the switch.
    std::cerr.flush();
    std::fflush (stderr);
    savedDescriptor = ::dup (2);
    captureDescriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (captureDescriptor >= 0)
        ::dup2 (captureDescriptor, 2);
}

LogCapture::~LogCapture()
{
    // Lines still on their way must arrive before the descriptor is switched back, or they would
    // end up on the real standard error.
    settle();
    std::cerr.flush();
    std::fflush (stderr);
    if (savedDescriptor >= 0)
    {
        ::dup2 (savedDescriptor, 2);
        ::close (savedDescriptor);
    }
    if (captureDescriptor >= 0)
        ::close (captureDescriptor);
    file.deleteFile();
}

juce::String LogCapture::text() const
{
    std::cerr.flush();
    std::fflush (stderr);
    return file.loadFileAsString();
}

bool LogCapture::settle()
{
    // The fresh Uuid keeps a marker from an earlier call from matching. The result is false if the
    // marker has not shown up after 3000 ms.
    const auto marker = "LOG CAPTURE MARKER " + juce::Uuid().toString();
    VELMO_LOG_WARN (marker);
    return runMessageLoopUntil ([&] { return text().contains (marker); }, 3000);
}

juce::StringArray LogCapture::linesWith (const juce::String& needle) const
{
    juce::StringArray lines;
    lines.addLines (text());
    juce::StringArray result;
    for (const auto& line : lines)
        if (line.contains (needle))
            result.add (line);
    return result;
}
} // namespace malvor::test
