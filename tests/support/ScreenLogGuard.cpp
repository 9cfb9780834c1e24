/*
 * Collects ERROR messages that report something missing and turns the unexcused ones into failures
 * of the test that logged them. The log watcher puts each matching message in records, while
 * expect gathers the texts that excuse them; both lists are shared under recordsLock and emptied
 * when a test starts. Judging waits until the test ends, so a text may be declared expected after
 * its line was logged. The listener that drives this is added only for executables whose name
 * installFor accepts.
 */
#include "support/ScreenLogGuard.h"

#include "support/KnowinglyAbsentWindows.h"
#include "velmo_core/logmessage/LogWatcher.h"
#include "velmo_core/logmessage/Logger.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace malvor::test
{
namespace
{
struct Record
{
    juce::String kind, message;
};

std::mutex recordsLock;
std::vector<Record> records;         // guarded by recordsLock
juce::StringArray expectedTexts; // guarded by recordsLock
bool active = false;

void watch (int level, const juce::String& message)
{
    if (level != velmo::logmessage::ERROR)
        return;
    // Messages that report no missing thing are dropped before the lock is taken.
    const auto kind = ScreenLogGuard::kindOf (message);
    if (kind.isEmpty())
        return;
    // A text of its own: the logger composes its messages in a buffer that it reuses.
    const juce::String copy (message.toRawUTF8());
    const std::scoped_lock lock (recordsLock);
    records.push_back ({ kind, copy });
}

/** Makes sure ERROR events reach the watcher: a fixture that never starts the logger would
    otherwise log nothing at all. Starts no output of its own. */
void letErrorsThrough()
{
    using namespace velmo::logmessage;
    // When some logger already takes errors, its settings are left as they are.
    if (Logger::anyLoggerWants (ERROR))
        return;
    if (auto* logger = Logger::getInstance())
        logger->start (Logger::Options ("Test", "Test", "0").withLevelMask (WARN | ERROR | FATAL).withConsoleOutput (false));
}

class Listener final : public testing::EmptyTestEventListener
{
    void OnTestStart (const testing::TestInfo&) override
    {
        {
            // Lines logged after the previous test was judged are dropped here, so they are not
            // charged to this one.
            const std::scoped_lock lock (recordsLock);
            records.clear();
            expectedTexts.clear();
        }
        letErrorsThrough();
        velmo::logmessage::setLogWatcher (&watch);
    }

    void OnTestEnd (const testing::TestInfo& info) override
    {
        std::vector<Record> found;
        juce::StringArray expected;
        {
            // Takes the data out under the lock and judges it after release: watch locks the same
            // non-recursive mutex, so an error logged on this thread while judging would otherwise
            // deadlock.
            const std::scoped_lock lock (recordsLock);
            found.swap (records);
            expected = expectedTexts;
        }
        // A skipped test is not judged, whatever it logged before skipping.
        if (info.result() != nullptr && info.result()->Skipped())
            return;

        // One failure per distinct line, with how often it came.
        std::map<juce::String, std::pair<juce::String, int>> defects;
        for (const auto& record : found)
        {
            if (findKnowinglyAbsentWindow (record.message) != nullptr)
                continue;
            bool isExpected = false;
            for (const auto& text : expected)
                isExpected = isExpected || record.message.contains (text);
            if (isExpected)
                continue;
            // A new entry starts at 0, so a message logged twice ends at 2 and its failure says
            // "(2 times)", while a single one shows no count.
            auto& entry = defects[record.message];
            entry.first = record.kind;
            ++entry.second;
        }
        for (const auto& [message, entry] : defects)
            ADD_FAILURE() << "The program logged a missing " << entry.first << ": \"" << message << "\""
                          << (entry.second > 1 ? " (" + juce::String (entry.second) + " times)" : juce::String())
                          << ". Ship what it names, or list a window of a later subsystem in KnowinglyAbsentWindows.h.";
    }
};

bool hasExtension (const juce::String& name, std::initializer_list<const char*> extensions)
{
    for (const char* extension : extensions)
        if (name.trim().endsWithIgnoreCase (extension))
            return true;
    return false;
}
} // namespace

void ScreenLogGuard::installFor (const juce::String& executablePath, testing::TestEventListeners& listeners)
{
    // Only the file name is compared, so the folder the executable runs from does not matter.
    const auto name = juce::File (executablePath).getFileName();
    if (! name.startsWith ("test_app_") && ! name.startsWith ("test_gui_"))
        return;
    active = true;
    listeners.Append (new Listener()); // the run owns it
}

bool ScreenLogGuard::isActive() noexcept { return active; }

void ScreenLogGuard::expect (const juce::String& text)
{
    // Every string contains the empty text, so keeping it would excuse all lines of the test.
    if (text.isEmpty())
        return;
    const std::scoped_lock lock (recordsLock);
    expectedTexts.addIfNotAlreadyThere (text);
}

juce::StringArray ScreenLogGuard::linesOfThisTest()
{
    const std::scoped_lock lock (recordsLock);
    juce::StringArray lines;
    for (const auto& record : records)
        lines.add (record.kind + ": " + record.message);
    return lines;
}

juce::String ScreenLogGuard::kindOf (const juce::String& message)
{
    if (message.contains ("Cannot find style"))
        return "style";
    if (message.contains ("cannot find component"))
        return "component";
    if (message.contains ("undefined colour"))
        return "colour";
    if (message.contains ("not found in layout resources"))
        return "picture";
    if (message.startsWith ("Resource not found: "))
    {
        // Documents and pictures only: a data file of the maker's (the factory library) is
        // not the program's to ship.
        const auto name = message.fromFirstOccurrenceOf (": ", false, false);
        // "Resource not found: knob.svg" leaves "knob.svg" and gives "picture"; a name ending in
        // ".bin" is in neither list, gives empty text and so is not recorded by watch.
        if (hasExtension (name, { ".svg", ".png", ".jpg", ".jpeg", ".gif" }))
            return "picture";
        return hasExtension (name, { ".xml", ".html", ".json", ".xlf" }) ? "document" : juce::String();
    }
    if (message.contains ("window has no layout (") || message.contains ("window is not in this program yet"))
        return "document";
    return {};
}
} // namespace malvor::test
