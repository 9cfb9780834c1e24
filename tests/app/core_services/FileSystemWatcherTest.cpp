/*
 * Tests the path from raw inotify masks to the events a FileSystemWatcher reports. The classifier
 * tests need no disk: flagsFromInotifyMask turns a mask into item flags, classify picks one event
 * from flags and existence, and classifyBatch does so for a list of paths. The watcher tests
 * change real files in a temporary folder and run the message loop until the callbacks have filled
 * their local records. Those records are cleared between steps, so a step has to wait for its own
 * events before the next one starts.
 */
#include "support/TestSupport.h"
#include "velmo_core/filesystem/FileSystemWatcher.h"
#include "velmo_core/filesystem/FolderEventClassifier.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <sys/inotify.h>

namespace fe = velmo::folderevents;

namespace
{
// Written in place: replaceWithText would go through a temporary file and a rename.
bool writeInPlace (const juce::File& file, const juce::String& text)
{
    // The stream creates a missing file and would append to an existing one. It closes when the
    // function returns, and that close after writing is what inotify reports as IN_CLOSE_WRITE.
    juce::FileOutputStream out (file);
    return out.openedOk() && out.writeText (text, false, false, nullptr);
}
} // namespace

TEST (FolderEventClassifier, TheFirstKindInTableOrderWins)
{
    struct Case
    {
        std::uint32_t flags;
        bool exists;
        std::optional<velmo::FileSystemWatcher::FileSystemEvent> expected;
    };
    // Created beats removed, removed beats modified, and modified beats renamed. The second row
    // sets three flags on a path that no longer exists and still gives created. Existence decides
    // just for a lone rename: present means movedHere, absent means movedAway. The last two rows
    // expect no event at all.
    const Case cases[] = {
        { fe::itemCreated, true, velmo::FileSystemWatcher::FileSystemEvent::created },
        { fe::itemCreated | fe::itemRemoved | fe::itemModified, false, velmo::FileSystemWatcher::FileSystemEvent::created },
        { fe::itemRemoved | fe::itemModified, false, velmo::FileSystemWatcher::FileSystemEvent::removed },
        { fe::itemModified | fe::itemRenamed, true, velmo::FileSystemWatcher::FileSystemEvent::modified },
        { fe::itemRenamed, true, velmo::FileSystemWatcher::FileSystemEvent::movedHere },
        { fe::itemRenamed, false, velmo::FileSystemWatcher::FileSystemEvent::movedAway },
        { 0x400, true, std::nullopt },
        { 0, true, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fe::classify (c.flags, c.exists), c.expected) << std::hex << c.flags;

    EXPECT_EQ (fe::flagsFromInotifyMask (IN_CREATE), (std::uint32_t) fe::itemCreated);
    EXPECT_EQ (fe::flagsFromInotifyMask (IN_DELETE), (std::uint32_t) fe::itemRemoved);
    EXPECT_EQ (fe::flagsFromInotifyMask (IN_CLOSE_WRITE), (std::uint32_t) fe::itemModified);
    // Both halves of a move give the same flag, so the direction is lost here. That is why
    // classify also needs to know whether the path exists.
    EXPECT_EQ (fe::flagsFromInotifyMask (IN_MOVED_FROM), (std::uint32_t) fe::itemRenamed);
    EXPECT_EQ (fe::flagsFromInotifyMask (IN_MOVED_TO), (std::uint32_t) fe::itemRenamed);
    // Attribute changes and opens map to 0, for which classify gives no event.
    EXPECT_EQ (fe::flagsFromInotifyMask (IN_ATTRIB | IN_OPEN), 0u);
}

TEST (FolderEventClassifier, ABatchMergesEachPathsEventsInFirstSeenOrder)
{
    // These paths are just names; nothing is read from disk, since the existence test is passed in
    // below.
    const juce::File folder ("/watched");
    const auto saved = folder.getChildFile ("saved.json");
    const auto old = folder.getChildFile ("old.json");
    const auto renamed = folder.getChildFile ("new.json");
    // The three entries for saved.json are spread over the batch and must end up as one event.
    // IN_CREATE is among them, so the result is created, in first place because that path was seen
    // first.
    const std::vector<fe::RawEvent> batch {
        { saved, fe::flagsFromInotifyMask (IN_CREATE) },
        { old, fe::flagsFromInotifyMask (IN_MOVED_FROM) },
        { saved, fe::flagsFromInotifyMask (IN_MODIFY) },
        { renamed, fe::flagsFromInotifyMask (IN_MOVED_TO) },
        { saved, fe::flagsFromInotifyMask (IN_CLOSE_WRITE) },
    };
    // Says that new.json alone exists. The two renames therefore split into movedAway for old.json
    // and movedHere for new.json, while saved.json is reported as created although it counts as
    // missing.
    const auto events = fe::classifyBatch (batch, [&] (const juce::File& f) { return f == renamed; });
    const std::vector<std::pair<juce::File, velmo::FileSystemWatcher::FileSystemEvent>> expected {
        { saved, velmo::FileSystemWatcher::FileSystemEvent::created }, { old, velmo::FileSystemWatcher::FileSystemEvent::movedAway }, { renamed, velmo::FileSystemWatcher::FileSystemEvent::movedHere }
    };
    EXPECT_EQ (events, expected);
}

TEST (FileSystemWatcher, AddsExistingFoldersOnce)
{
    malvor::test::TemporaryFolder temp;
    const auto plainFile = temp.getChildFile ("plain.txt");
    ASSERT_TRUE (plainFile.replaceWithText ("x"));

    velmo::FileSystemWatcher watcher ({}, {});
    EXPECT_TRUE (watcher.addFolder (temp.get()));
    // A folder that is already watched is refused, as are a plain file and a path that does not
    // exist.
    EXPECT_FALSE (watcher.addFolder (temp.get()));
    EXPECT_FALSE (watcher.addFolder (plainFile));
    EXPECT_FALSE (watcher.addFolder (temp.getChildFile ("missing")));
}

TEST (FileSystemWatcher, ReportsRealChangesOnTheMessageThread)
{
    malvor::test::TemporaryFolder temp;
    // The callbacks hold references to these locals. They are declared before the watcher so that
    // they are destroyed after it.
    int folderCalls = 0;
    std::vector<std::pair<juce::File, velmo::FileSystemWatcher::FileSystemEvent>> events;
    bool allOnMessageThread = true;
    velmo::FileSystemWatcher watcher ([&] (const juce::File& folder)
                                      {
                                          // The folder callback is given the watched folder, not
                                          // the path that changed inside it.
                                          EXPECT_EQ (folder, temp.get());
                                          ++folderCalls;
                                      },
                                      [&] (const juce::File& file, velmo::FileSystemWatcher::FileSystemEvent event)
                                      {
                                          // Combined with &= so that a single call on another
                                          // thread leaves the flag false to the end.
                                          allOnMessageThread &= juce::MessageManager::getInstance()->isThisTheMessageThread();
                                          events.emplace_back (file, event);
                                      });
    ASSERT_TRUE (watcher.addFolder (temp.get()));

    const auto backup = temp.getChildFile ("Local backup 1.json");
    ASSERT_TRUE (writeInPlace (backup, "{}"));
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return ! events.empty(); }));
    EXPECT_GE (folderCalls, 1);
    // Only the first event is pinned down, because the creation and the write may be delivered in
    // more than one batch.
    EXPECT_EQ (events.front(), std::make_pair (backup, velmo::FileSystemWatcher::FileSystemEvent::created));

    events.clear();
    const auto renamed = temp.getChildFile ("Local backup 2.json");
    ASSERT_TRUE (backup.moveFileTo (renamed));
    // One rename inside the folder yields two events, first for the old path and then for the new
    // one.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return events.size() >= 2; }));
    EXPECT_EQ (events[0], std::make_pair (backup, velmo::FileSystemWatcher::FileSystemEvent::movedAway));
    EXPECT_EQ (events[1], std::make_pair (renamed, velmo::FileSystemWatcher::FileSystemEvent::movedHere));

    events.clear();
    ASSERT_TRUE (renamed.deleteFile());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return ! events.empty(); }));
    EXPECT_EQ (events.back(), std::make_pair (renamed, velmo::FileSystemWatcher::FileSystemEvent::removed));
    EXPECT_TRUE (allOnMessageThread);

    // Changes in a subfolder are not reported.
    const auto sub = temp.getChildFile ("sub");
    events.clear();
    ASSERT_TRUE (sub.createDirectory());
    // The new subfolder is itself a direct child and is reported. Its event has to be consumed
    // before the list is cleared, or it would later pass for a report about inner.json.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return ! events.empty(); }));
    events.clear();
    ASSERT_TRUE (sub.getChildFile ("inner.json").replaceWithText ("{}"));
    // Silence cannot be waited for with a condition, so the loop runs for a fixed 200 ms and the
    // list must still be empty.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    EXPECT_TRUE (events.empty());
}

TEST (FileSystemWatcher, WithoutFileCallbackBatchesStillReachTheFolderCallback)
{
    malvor::test::TemporaryFolder temp;
    int folderCalls = 0;
    // The file callback is left empty; the folder callback must be called regardless.
    velmo::FileSystemWatcher watcher ([&] (const juce::File&) { ++folderCalls; }, {});
    ASSERT_TRUE (watcher.addFolder (temp.get()));
    ASSERT_TRUE (writeInPlace (temp.getChildFile ("a.json"), "{}"));
    EXPECT_TRUE (malvor::test::runMessageLoopUntil ([&] { return folderCalls > 0; }));
}
