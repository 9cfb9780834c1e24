// The grid's commands on the preset as a whole, against a connected unit and a library of
// preset setlists: saving waits for the unit's confirmation, stepping wraps within a setlist or
// the downloads, the MIDI info toast, and creating a preset in the first free slot.
#include "GridCommandsFixture.h"

using namespace malvor::test;

namespace
{
// Folder keys are paths on the unit. The fixture finds or makes a setlist by its key, so using the
// same constant again in a test refers to the same setlist and does not add another.
const juce::String userRoot { "/media/p4/Presets/My Presets" };
const juce::String userSet { "/media/p4/Presets/Set" };
const juce::String other { "/media/p4/Presets/A" };
const juce::String factoryKey { "/opt/brantel/Factory Library" };

/** A downloaded current preset that the downloads list does not hold (the list lost it). */
struct DetachedDownload : velmo::malvor::ICurrentPresetState
{
    // Null until detachCurrentPreset has made the item.
    std::shared_ptr<velmo::mvc::ModelNode> getCurrentPresetModel() const override { return item; }
    // No folder although the preset counts as a download, so a step cannot start from a position
    // in a folder.
    std::shared_ptr<velmo::mvc::ArrayModelNode> getCurrentPresetFolder() const override { return {}; }
    bool isCurrentPresetDirty() const override { return false; }
    bool isCurrentPresetPluginPreset() const override { return false; }
    bool isCurrentPresetInCloudFolder() const override { return true; }
    bool isCurrentPresetFactory() const override { return false; }
    std::shared_ptr<velmo::mvc::ModelNode> item;
};

// Runs the preset commands against setlists built in the directory model and checks both ends: the
// requests the unit receives, and the toasts, windows and notifications on this side. The return
// value of a command is checked separately, because a command can return true and still send
// nothing.
class PresetCommands : public GridCommandsFixture
{
protected:
    std::vector<pb::SetlistPositionMessage> setlistSince (size_t since) { return received<pb::SetlistPositionMessage> (Type::SetlistPosition, since); }

    /** The grid asks the real presets queries, with a current preset that is in no folder. */
    void detachCurrentPreset (Grid& grid, const juce::String& id)
    {
        // Created but not added to any list, which is what makes it missing from the downloads.
        detached.item = documents.create ("presetModel.xml");
        detached.item->set ("cloudProductId", id);
        auto* directory = device()->getMainStateController()->getDirectoryStateController();
        // Replaces the source installed by connectCommands for the rest of the test. Only the
        // current preset is substituted; the presets queries are still the directory's own. The
        // source is asked anew for each command, so switching withLibrary later still has an
        // effect.
        grid.setDirectoryQueriesSource ([this, directory]
        {
            return withLibrary ? std::optional<Grid::DirectoryQueries> (Grid::DirectoryQueries { &detached, directory->getPresetsQueries() })
                               : std::nullopt;
        });
    }

    // A member because the grid's source hands out its address: it has to live as long as commands
    // can ask for it.
    DetachedDownload detached;
};
} // namespace

TEST_F (PresetCommands, SavingIsConfirmedByTheUnitsReportAndWarnsWithoutOne)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    LogCapture log;
    // Fills slot 4 and makes it the unit's current preset; the instrument is then set on that same
    // slot.
    loadPreset (other, 4, true)->set ("instrument", "Bass");

    const auto since = mark (Type::File);
    EXPECT_TRUE (grid->savePreset());
    EXPECT_TRUE (toasts.isEmpty()) << "nothing is said before the unit answers";
    ASSERT_TRUE (unitReceived (Type::File, since + 1));
    const auto request = received<pb::FileMessage> (Type::File, since).front();
    EXPECT_EQ (request.action(), 0) << "CREATE";
    EXPECT_EQ (request.type(), 0);
    EXPECT_EQ (request.folder().key(), other);
    ASSERT_EQ (request.folder().files_size(), 1);
    EXPECT_EQ (request.folder().files (0).index(), 4);
    EXPECT_EQ (request.folder().files (0).instrument(), 2) << "the position of \"Bass\" after no instrument and \"Guitar\"";
    EXPECT_FALSE (request.folder().files (0).has_name());
    ASSERT_TRUE (until ([&] { return toasts.contains ("Grid: Preset saved."); }));

    // A unit that does not answer: no toast, a warning once the wait is over.
    unit->answer (Type::File, [] (const UnitFrame&) { return std::vector<UnitFrame>(); });
    // Removes the first save's toast, so that an empty list at the end speaks for the second save
    // alone.
    toasts.clear();
    // True means that the request went out, not that the preset was saved.
    EXPECT_TRUE (grid->savePreset());
    ASSERT_TRUE (until ([&] { return ! log.linesWith ("did not confirm saving the preset").isEmpty(); }));
    EXPECT_TRUE (log.linesWith ("did not confirm saving the preset")[0].contains ("WARN"));
    post ("gridCommandsSettle");
    EXPECT_TRUE (toasts.isEmpty());
}

TEST_F (PresetCommands, PresetsThatCannotBeOverwrittenAskForTheSaveWindow)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    juce::Array<juce::var> windows;
    velmo::mvc::NotificationObserver observer;
    // The owner identifier is the one under which TearDown removes observers, so this one goes
    // with them.
    observer.ownerIdentifier = "GridCommandsFixture";
    observer.notificationNames = { "showPresetSaveAsWindowNotification" };
    // Keeps the payload itself, which count() would drop: its bool tells the cases apart.
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var& payload) { windows.add (payload); };
    manager.getNotificationManager()->addObserver (observer);
    const auto since = mark (Type::File);

    struct Case
    {
        const char* what;
        bool saved, factory, cloud;
        bool window;
        const char* toast;
    };
    // Saved presets that cannot be overwritten give true as the payload, the empty slot false. A
    // download shows no toast.
    for (const auto& c : { Case { "an empty slot", false, false, false, false, "Grid: Unsaved Presets details cannot be edited." },
                           Case { "a saved factory preset", true, true, false, true, "Grid: Factory Presets details cannot be edited." },
                           Case { "a download", true, false, true, true, nullptr } })
    {
        SCOPED_TRACE (c.what);
        windows.clear();
        toasts.clear();
        // Put back for each case, so the check after the loop shows what the last case's commands
        // selected.
        mainModel().set ("selectedSection", 0);
        loadPreset (other, 2, c.saved)->set ("isFactory", c.factory);
        if (c.cloud)
        {
            // The key has to match in both places: the download's cloudProductId and the current
            // preset's downloadedKey. loadPreset leaves downloadedKey empty, so the other cases
            // stay ordinary presets.
            addDownload (*downloads(), "A download", "d-id");
            setCurrent (other, 2, "d-id");
        }
        // The grid preset window that these ask for cannot save yet: neither reports a save.
        EXPECT_FALSE (grid->savePreset());
        EXPECT_FALSE (grid->editPresetDetails());
        post ("gridCommandsSettle");
        // Saving and editing can each ask for a window; only the first request is examined.
        ASSERT_GE (windows.size(), 1);
        EXPECT_EQ ((bool) windows[0], c.window);
        EXPECT_EQ (toasts.joinIntoString ("|"), c.toast != nullptr ? juce::String (c.toast) : juce::String());
    }
    EXPECT_TRUE (grid->isGridSectionSelected()) << "save-as switches to the grid";
    // An empty key with index -1 stands for no current preset, and then both commands refuse.
    setCurrent ({}, -1, {});
    EXPECT_FALSE (grid->savePresetAs());
    EXPECT_FALSE (grid->showPresetMidiInfo());
    EXPECT_EQ (mark (Type::File), since) << "no file request for any of them";
}

TEST_F (PresetCommands, TheMidiInfoNamesBankAndProgram)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // The order matters for the expected numbers: the user root gives CC#32 = 1, the set made
    // after it 2.
    setlist (userRoot, 0, "embedded");
    setlist (userSet);

    struct Case
    {
        const char* folderKey;
        int index;
        const char* message;
    };
    // The slot index splits into banks of 128: 130 = 1 * 128 + 2 gives CC#0 = 1 and program 2, 127
    // is the last program of bank 0, and 128 starts bank 1 at program 0. CC#32 depends on the
    // folder alone.
    for (const auto& c : { Case { userSet.toRawUTF8(), 130, "Preset MIDI Info:   CC#0 = 1   CC#32 = 2   Program# = 2" },
                           Case { userRoot.toRawUTF8(), 127, "Preset MIDI Info:   CC#0 = 0   CC#32 = 1   Program# = 127" },
                           Case { userRoot.toRawUTF8(), 128, "Preset MIDI Info:   CC#0 = 1   CC#32 = 1   Program# = 0" },
                           Case { factoryKey.toRawUTF8(), 3, "Preset MIDI Info:   CC#0 = 0   CC#32 = 0   Program# = 3" } })
    {
        toasts.clear();
        // Made only for the last case, after both user folders, yet its number is 0: the factory
        // folder does not take the next number in the list.
        if (juce::String (c.folderKey) == factoryKey)
            setlist (factoryKey, 0, "embedded");
        loadPreset (c.folderKey, c.index, true);
        EXPECT_TRUE (grid->showPresetMidiInfo());
        post ("gridCommandsSettle");
        EXPECT_EQ (toasts.joinIntoString ("|"), "PresetMidiCC: " + juce::String (c.message));
    }
}

TEST_F (PresetCommands, SteppingWrapsWithinTheFolderAndTheDownloads)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    // Moves up by one for each expected message, so that since - 1 marks the point just before the
    // latest one.
    auto since = mark (Type::SetlistPosition);

    struct Case
    {
        int index;
        bool previous;
        std::uint32_t position;
    };
    // A setlist has slots 0 to 255: back from 0 gives 255, on from 255 gives 0.
    for (const auto& c : { Case { 0, true, 255 }, Case { 255, false, 0 }, Case { 7, false, 8 } })
    {
        // Slot 255 is loaded as an empty one, so stepping also has to work from a slot without a
        // preset.
        loadPreset (userSet, c.index, c.index != 255);
        EXPECT_TRUE (grid->recallAdjacentPreset (c.previous));
        ASSERT_TRUE (unitReceived (Type::SetlistPosition, ++since));
        const auto sent = setlistSince (since - 1).front();
        EXPECT_EQ (sent.folder_key(), userSet);
        EXPECT_EQ (sent.position(), c.position) << c.index << (c.previous ? " back" : " on");
    }

    // The downloads, sorted by name: B loaded steps to C and to A; C wraps to A.
    auto list = downloads();
    for (const auto& [name, id] : { std::pair { "C", "c-id" }, std::pair { "A", "a-id" }, std::pair { "B", "b-id" } })
        addDownload (*list, name, id);
    auto browser = mainModel().getSubModel ("gridPresetBrowser");
    ASSERT_NE (browser, nullptr);
    // The neighbours expected below depend on this sort mode.
    EXPECT_EQ (browser->get ("sortModeDownloads").toString(), "Name");
    struct Step
    {
        const char* loaded;
        bool previous;
        const char* recalled;
    };
    // The missing preset has to come last, because detaching it replaces the grid's source and the
    // steps through setCurrent would no longer be seen.
    for (const auto& step : { Step { "b-id", false, "c-id" }, Step { "b-id", true, "a-id" }, Step { "c-id", false, "a-id" },
                              Step { "missing", false, "a-id" } })
    {
        if (juce::String (step.loaded) == "missing")
            detachCurrentPreset (*grid, step.loaded);
        else
            setCurrent (userSet, 0, step.loaded);
        EXPECT_TRUE (grid->recallAdjacentPreset (step.previous));
        ASSERT_TRUE (unitReceived (Type::SetlistPosition, ++since));
        const auto sent = setlistSince (since - 1).front();
        EXPECT_TRUE (sent.is_downloads());
        EXPECT_EQ (sent.key_in_downloads(), step.recalled) << step.loaded << (step.previous ? " back" : " on") << " (a missing one goes to the first)";
    }

    // An empty downloads list has nothing to step to.
    downloads();
    // Returns true although nothing is sent, unlike the call without a library below.
    EXPECT_TRUE (grid->recallAdjacentPreset (false));
    post ("gridCommandsSettle");
    EXPECT_EQ (mark (Type::SetlistPosition), since);

    // Makes the source return no queries, so the command has nothing to work with and reports
    // false.
    withLibrary = false;
    EXPECT_FALSE (grid->recallAdjacentPreset (false));
}

TEST_F (PresetCommands, CreatingFindsTheFirstFreeSlotOrSaysThereIsNone)
{
    auto* grid = connectCommands();
    ASSERT_NE (grid, nullptr);
    count ("createNewPresetNoSpaceNotification");
    auto since = mark (Type::SetlistPosition);

    // A factory preset starts in the user root, which is full, then goes through every folder.
    setlist (userRoot, 256, "embedded");
    // Slots 0 and 1 are taken, which makes slot 2 the first free one.
    setlist (userSet, 2);
    setlist (factoryKey, 0, "embedded");
    loadPreset (factoryKey, 9, true)->set ("isFactory", true);
    EXPECT_TRUE (grid->createNewPreset());
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, ++since));
    auto sent = setlistSince (since - 1).front();
    EXPECT_EQ (sent.folder_key(), userSet);
    EXPECT_EQ (sent.position(), 2u);

    // The current folder first.
    setlist (userRoot, 1);
    // The user root now has room from slot 1 on, so a result in the other folder shows that the
    // current folder goes first.
    setlist (userSet, 0);
    // Clearing the folder and then saving slot 0 leaves slot 1 as the first free one.
    loadPreset (userSet, 0, true);
    EXPECT_TRUE (grid->createNewPreset());
    ASSERT_TRUE (unitReceived (Type::SetlistPosition, ++since));
    sent = setlistSince (since - 1).front();
    EXPECT_EQ (sent.folder_key(), userSet);
    EXPECT_EQ (sent.position(), 1u) << "the slot after the current preset";

    // Only the two user folders are filled. The factory folder still has unsaved slots, but they
    // do not count as room for a new preset.
    setlist (userRoot, 256);
    setlist (userSet, 256);
    // Finding no space still returns true: the command was handled, and the notification tells the
    // user.
    EXPECT_TRUE (grid->createNewPreset());
    post ("gridCommandsSettle");
    EXPECT_EQ (countOf ("createNewPresetNoSpaceNotification"), 1);
    EXPECT_EQ (mark (Type::SetlistPosition), since);

    withLibrary = false;
    EXPECT_FALSE (grid->createNewPreset());
}
