// The plug-in preset converter window over a booted unit whose catalogue serves the test mapping:
// desktop preset files handed over by the plug-in presets section convert one by one into
// plug-in presets of the unit; the count line, order, rows, slot report and button; cancelling;
// the rows' IR warnings; replacing a missing IR and the uploads of the IRs the unit lacks.

#include "SectionFixture.h"

#include "app/plugin_conversion/ConversionFixtures.h"
#include "support/LogCapture.h"
#include "support/ScriptedFileChooser.h"
#include "support/audio/IRAudioFiles.h"

#include "app/ui/directory/DirectoryIRLoadingWindowViewController.h"
#include "app/ui/directory/DirectoryPluginPresetConverterWindowViewController.h"
#include "app/ui/directory/DirectorySectionViewControllerBase.h"
#include "app/ui/layout/DirectoryLoadingFilesCell.h"
#include "velmo_core/data/Resources.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"

using namespace malvor::test;
namespace pb = malvor_protobuf_v2;
using Window = velmo::malvor::common::DirectoryPluginPresetConverterWindowViewController;
using Job = velmo::malvor::common::PluginPresetConverterJob;
using Warning = velmo::malvor::common::PresetOutcomeWarning;
using Cell = velmo::malvor::common::layout::DirectoryLoadingFilesCell;
using Action = velmo::malvor::usb::MessageAction;

namespace
{
// Key of the destination folder on the unit. The hand-over names it, sent presets must carry it as
// their folder key, and a converted preset's own key is this plus its name, such as ".../Mine/Lead
// Tone.pb".
const juce::String userKey ("/opt/brantel/Plugins/Grit/User/Mine");

/** The test mapping, as the plug-in's documents, with factory IR lists for the cabinet. */
juce::String gritMapping()
{
    // Each channel gets a lookup table whose entries count from 0, so a preset's leftMicType="2"
    // picks the third, CustomIR, and the overwrite source then supplies the IR path from
    // leftChosenIRFilePath. The rows' IR warnings depend on this pair.
    juce::String tables ("<cabinet>");
    for (const auto* name : { "left", "right" })
        tables << R"(<param source="cab/)" << name << R"(MicType" lookup_table="SM57,R121,CustomIR" overwrite_source="cab/)" << name
               << R"(ChosenIRFilePath"/>)";
    tables << "</cabinet>";
    // The cabinet goes in just before the closing tag, so it becomes the last child of the shared
    // mapping. This relies on that tag being spelled exactly "</mapping>"; otherwise the replace
    // changes nothing and no preset would get an IR.
    return juce::String (conversion::mappingXml).replace ("</mapping>", tables + "</mapping>");
}

// The attributes are pasted unescaped into the cab element, so callers pass complete name="value"
// pairs. The rest is constant, which leaves the cabinet as the only difference between the presets
// made here.
juce::String presetWithCabinet (const juce::String& attributes)
{
    return R"(<PX version="1.0.0"><appModel outputGain="-14" inputGain="0" tempo="120" selectedAmp="1">)"
           R"(<drive gain="5" active="true"/></appModel><cab )" + attributes + "/></PX>";
}

std::string gzip (const juce::String& text)
{
    // The compressor lives in an inner scope because its destructor finishes the gzip stream.
    // Reading the bytes while it still exists could give a truncated catalogue.
    juce::MemoryOutputStream bytes;
    {
        juce::GZIPCompressorOutputStream zipped (bytes, -1, 15 + 16); // gzip, as the unit sends it
        zipped.writeText (text, false, false, nullptr);
    }
    // The size is passed along because compressed data contains zero bytes; building the string
    // from the pointer alone would stop at the first one.
    return std::string (static_cast<const char*> (bytes.getData()), bytes.getDataSize());
}

// Boots the unit with the test catalogue and mapping, opens the converter window through the same
// notification the section posts, and reads results from three places: the window's job entries,
// the app's directory model, and the messages sent to the unit. Conversion runs on pool threads,
// so tests wait with until() and compare only after the rows have reported.
class ConverterWindow : public SectionFixture
{
protected:
    // The mapping folder, the timing hooks and the chooser factory are set before the base class
    // starts, so they are in place whenever the booted app first needs them. TearDown undoes each
    // one, since they are static and would otherwise reach into later tests.
    void SetUp() override
    {
        ASSERT_TRUE (files.getFile().createDirectory());
        ASSERT_TRUE (mappings.getFile().createDirectory());
        // The same document is stored under both names, so a lookup by either one finds the test
        // mapping.
        for (const auto* name : { "gritMapping_v2.xml", "gritMapping.xml" })
            ASSERT_TRUE (mappings.getFile().getChildFile (name).replaceWithText (gritMapping()));
        resources()->getSearchFolders().add (mappings.getFile().getFullPathName());
        Window::setJobPauseForTesting ([this] (int) { pause(); });
        velmo::malvor::common::DirectoryIRLoadingWindowViewController::setJobTimingForTesting (
            velmo::malvor::common::DirectoryIRLoadingWindowViewController::JobTiming { 60000, 250, [] (int) {} });
        // The lambda holds its own shared pointer to the script. Each chooser it makes therefore
        // reads the same answer and logs into the same request list, which the test can change
        // between clicks.
        velmo::malvor::common::DirectorySectionViewControllerBase::setFileChooserFactory (
            [s = chooser] { return std::make_unique<ScriptedFileChooser> (s); });
        SectionFixture::SetUp();
    }

    // The order matters: jobs are released first, then the window closes and pending messages run,
    // and only then are the window and the hooks dropped. The pause hook captures this fixture, so
    // it must not be cleared while a job could still enter it, nor left set once the fixture is
    // gone.
    void TearDown() override
    {
        // Lets a job still waiting in pause() leave its loop, even if the test ended early on a
        // failed assertion before cancelling.
        holdJobs = false;
        if (window != nullptr && window->isViewLoaded())
            window->closeSelfNow ({});
        flush();
        window.reset();
        Window::setJobPauseForTesting ({});
        velmo::malvor::common::DirectoryIRLoadingWindowViewController::setJobTimingForTesting (std::nullopt);
        velmo::malvor::common::DirectorySectionViewControllerBase::setFileChooserFactory ({});
        SectionFixture::TearDown();
        // Taking the folder off the search path is not enough: documents already loaded from it
        // may be cached, so the cache is emptied too and later tests do not meet this mapping.
        resources()->getSearchFolders().removeString (mappings.getFile().getFullPathName());
        resources()->clearDocumentCache();
        // Both temporary files were made into folders, and a folder with content needs the
        // recursive delete.
        files.getFile().deleteRecursively();
        mappings.getFile().deleteRecursively();
    }

    // Keeps the healthy script and swaps only the catalogue, so the models known to the app match
    // those the test mapping refers to.
    UnitConnection unitScript() const override
    {
        auto script = healthy();
        script.catalogueBytes = gzip (conversion::catalogueXml);
        return script;
    }

    static velmo::data::Resources* resources() { return velmo::data::Resources::getInstance(); }

    /** A job's pause after its outcome: held, while the test says so, until the job is told to stop. */
    void pause()
    {
        // Counted before the hold, so a test that sees 1 knows that a job has got as far as its
        // pause. The count also tells how many jobs ran at all, which the cancel test relies on.
        ++pausing;
        // This is null when the caller is not a pool thread. The loop is then skipped, so a call
        // from the message thread cannot block.
        auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob();
        while (holdJobs && job != nullptr && ! job->shouldExit())
            juce::Thread::sleep (1);
    }

    juce::File file (const juce::String& name) const { return files.getFile().getChildFile (name); }

    // Writes a preset into the temporary folder and returns the full path that the hand-over
    // expects. The default content is the shared test preset, so tests about names need not supply
    // any XML. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    juce::String write (const juce::String& name, const juce::String& xml = conversion::presetXml) const
    {
        EXPECT_TRUE (file (name).replaceWithText (xml));
        return file (name).getFullPathName();
    }

    /** The section's hand-over: the window opens, then gets the paths and the folder key. */
    std::shared_ptr<Window> hand (const juce::StringArray& paths, const juce::String& folderKey = userKey)
    {
        juce::Array<juce::var> list;
        for (const auto& path : paths)
            list.add (path);
        // The payload is a two-element array: the list of paths as a nested array, then the folder
        // key. With one file it is [["/tmp/x.xml"], key], and the paths stay separate texts.
        return handPayload (juce::var (juce::Array<juce::var> { juce::var (list), folderKey }));
    }

    // The window has to exist before the notification is sent, since it is the window that reacts
    // to it. A later call finds the window that is already open, so a test can hand over several
    // lists in turn and see what becomes of the earlier rows.
    std::shared_ptr<Window> handPayload (const juce::var& payload)
    {
        auto root = manager.getRootViewController();
        window = std::dynamic_pointer_cast<Window> (root->getOrCreateChild (
            velmo::mvc::ModalWrapperControllerOptions().attachedToRoot().withDefinition (Window::definitionName).withName (Window::windowName).asModal()));
        velmo::mvc::Notification notification;
        notification.setName ("presetFileListReadyToWorkNotification");
        notification.setData (payload);
        manager.getNotificationManager()->sendNotification (notification);
        return window;
    }

    // A row holds -1 until its job reports, and 0 or more afterwards. An empty list counts as all
    // reported, and a row that is run again keeps its old result until it is reset, so tests often
    // wait for a second sign as well.
    bool allReported() const
    {
        const auto& entries = window->getJobEntries();
        return std::all_of (entries.begin(), entries.end(), [] (const auto& entry) { return entry.result >= 0; });
    }

    /** "name:result" per row, in order. */
    juce::String rows() const
    {
        juce::StringArray out;
        for (const auto& entry : window->getJobEntries())
            out.add (entry.name + ":" + juce::String (entry.result));
        return out.joinIntoString (" ");
    }

    // Looks for a label first and a button second. The fallback text makes a missing component
    // show up as a readable mismatch instead of a null access.
    juce::String text (const char* name) const
    {
        if (auto label = window->getView()->getTree()->getComponent<velmo::layout::TextLabel> (name))
            return label->getText();
        if (auto button = window->getView()->getTree()->getComponent<velmo::layout::TextButton> (name))
            return button->getButtonText();
        return "(missing)";
    }

    // Builds a fresh cell on each call, so it shows the entries as they are at that moment; tests
    // fetch it again after a rerun. The caller owns the cell, and the result is null if the window
    // returned another cell type.
    std::unique_ptr<Cell> cellAt (int row)
    {
        auto made = window->getCell (*window->getPresetLoadingList(), { 0, row });
        return std::unique_ptr<Cell> (dynamic_cast<Cell*> (made.release()));
    }

    /** The names of the unit's plug-in presets in the destination. */
    juce::StringArray presetsOnUnit()
    {
        // Reads the app's directory model, so a name appears here only once the new preset has
        // found its way back into the folder. While the folder is unknown the list is empty, which
        // lets until() go on polling.
        juce::StringArray names;
        if (auto folderNode = directory().getPluginPresetsFolder (userKey))
            for (const auto& item : folderNode->getItems())
                names.add (item->get ("name").toString());
        return names;
    }

    /** The names of the IR files sent to the unit's library since the mark. */
    juce::StringArray irsSent (size_t since)
    {
        juce::StringArray names;
        // Presets and IRs travel as the same message type, so the IR payload tells them apart. The
        // file count is checked before the first entry is read, because indexing an empty repeated
        // field is not allowed.
        for (const auto& request : sent<pb::FileMessage> (Type::File, since))
            if (request.action() == Action::CREATE && ! request.ir_payload().empty() && request.folder().files_size() > 0)
                names.add (request.folder().files (0).name());
        return names;
    }

    // These only reserve unique paths; SetUp turns both into folders. They are separate so that
    // preset files never lie in a folder searched for mapping documents.
    juce::TemporaryFile files, mappings { "maps" };
    std::shared_ptr<FileChooserScript> chooser = std::make_shared<FileChooserScript>();
    std::shared_ptr<Window> window;
    // Both are atomic because pause() touches them on pool threads while the test reads or sets
    // them on its own thread.
    std::atomic<int> pausing { 0 };
    std::atomic<bool> holdJobs { false };
};

TEST_F (ConverterWindow, ConvertsTheFilesInNaturalOrderAndCountsTheSlots)
{
    // Handed over unsorted on purpose. Natural order compares digits as numbers, so a2 comes
    // before a10, and ignores case, so B1 follows the a's; B1 precedes Bad*Name because a digit
    // sorts before a letter.
    const juce::StringArray paths { write ("a10.xml"), write ("B1.xml"), write ("Lead Tone.xml"), write ("a2.xml"), write ("Bad*Name.xml") };
    const auto frames = mark (Type::File);
    ASSERT_NE (hand (paths), nullptr);
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 5 FILES");
    EXPECT_EQ (text ("actionButton"), "CANCEL");
    EXPECT_EQ (text ("titleLabel"), "Loading User Presets");
    // Taken before any job has reported and kept as a base, so the later check does not depend on
    // how many presets the stock library holds.
    const int used = window->getSlotCounts()->used.load();
    EXPECT_GE (used, 1) << "the folder's own preset";
    EXPECT_EQ (window->getSlotCounts()->available.load(), 512);
    EXPECT_EQ (text ("freeSlotReportLabel"), juce::String (used) + " used / 512 available");

    // Waits for three separate signs: the rows' results, the button's new text and the preset's
    // arrival in the folder. They need not come together, and the checks below use all of them.
    ASSERT_TRUE (until ([&] { return allReported() && text ("actionButton") == "CLOSE" && presetsOnUnit().contains ("Lead Tone"); })) << rows();
    // 0 means converted, 6 goes with the invalid character in "Bad*Name", and 7 with a name that
    // is too short: even the three characters of "a10" do not suffice.
    EXPECT_EQ (rows(), "a2.xml:7 a10.xml:7 B1.xml:7 Bad*Name.xml:6 Lead Tone.xml:0");
    // Only the one converted preset takes a slot; the four failed files leave the count alone.
    EXPECT_EQ (text ("freeSlotReportLabel"), juce::String (used + 1) + " used / 512 available");
    // The meter reaches its end although four of five files failed, so it measures files dealt
    // with, not successes.
    EXPECT_EQ (window->getView()->getTree()->getComponent<velmo::layout::BarMeter> ("presetLoadProgressMeter")->getValue(), 1.0f);

    // One plug-in preset sent, new, into the destination.
    int creates = 0;
    // IR uploads are CREATE requests as well, so the preset payload is checked too. An empty file
    // key marks a new preset; a rerun of a row sends the existing key instead.
    for (const auto& request : sent<pb::FileMessage> (Type::File, frames))
        if (request.action() == Action::CREATE && request.has_preset_payload())
        {
            ++creates;
            EXPECT_EQ (request.folder().key(), userKey);
            EXPECT_EQ (request.folder().files (0).name(), "Lead Tone");
            EXPECT_TRUE (request.folder().files (0).key().empty());
        }
    EXPECT_EQ (creates, 1);

    // Rows: a failed file's error line, its reason in the tooltip; a converted one without
    // warnings shows its name only.
    const struct
    {
        int row;
        juce::String tooltip; // empty: the name only
    } cases[] = {
        { 0, Job::getOutcomeMessage (Job::nameTooShort) },
        { 3, Job::getOutcomeMessage (Job::invalidCharacters) + " - Please resave the Preset with the following characters removed: \"*\"" },
        { 4, {} },
    };
    for (const auto& c : cases)
    {
        const auto cell = cellAt (c.row);
        ASSERT_NE (cell, nullptr) << c.row;
        EXPECT_EQ (cell->getCellWidth(), 490);
        EXPECT_EQ (cell->getCellHeight(), 40);
        ASSERT_NE (cell->getLabel ("basename"), nullptr);
        EXPECT_EQ (cell->getLabel ("basename")->getText(), window->getJobEntries()[(size_t) c.row].name);
        auto* message = cell->getLabel ("message");
        // An empty expected tooltip stands for a converted row, which has no message label at all
        // rather than an empty one.
        if (c.tooltip.isEmpty())
        {
            EXPECT_EQ (message, nullptr) << c.row;
            continue;
        }
        ASSERT_NE (message, nullptr) << c.row;
        EXPECT_EQ (message->getText(), "Loading Error");
        EXPECT_EQ (message->getTooltip(), c.tooltip) << c.row;
        EXPECT_NE (cell->getImage ("icon"), nullptr) << c.row;
    }

    // A report selects its row (the last one reported here); one of an id no row has stores and
    // selects nothing.
    auto* list = window->getPresetLoadingList();
    ASSERT_NE (list, nullptr);
    // Remembered so that the stray report below can be shown to leave the selection as it was.
    const auto selected = list->getSelectedIndexPaths();
    ASSERT_EQ (selected.size(), 1u);
    window->backgroundJobComplete (0x7fffff, Job::conversionFailed);
    window->backgroundJobHasComment (0x7fffff, "stray");
    // Lets anything the two calls posted run first; without it the unchanged rows might only mean
    // that the reports had not been handled yet.
    flush();
    EXPECT_EQ (list->getSelectedIndexPaths(), selected);
    EXPECT_EQ (rows(), "a2.xml:7 a10.xml:7 B1.xml:7 Bad*Name.xml:6 Lead Tone.xml:0");
    // Moves the selection to row 1 so that the report for row 3 has something to change. That
    // report repeats the row's own outcome, so only the selection differs.
    list->setSelectedIndexPath (0, 1);
    window->backgroundJobComplete (window->getJobEntries()[3].jobId, Job::invalidCharacters);
    flush();
    ASSERT_EQ (list->getSelectedIndexPaths().size(), 1u);
    EXPECT_EQ (list->getSelectedIndexPaths()[0], velmo::IndexPath (0, 3));

    // No IR was pending: the upload queue was never listened to nor given a job.
    EXPECT_FALSE (window->isListeningToUploads());
    EXPECT_EQ (window->getIRUploadQueue().getNumJobs(), 0);

    // "CLOSE" closes.
    window->performAction ("performButtonAction", {});
    flush();
    EXPECT_FALSE (window->isViewLoaded());
}

TEST_F (ConverterWindow, TheJobsGetTheCatalogueMapMadeWithTheRepository)
{
    const juce::String madeHere ("no catalogue map came with the model repository; made on the message thread");
    // The unit's boot made the map with its repository, before any file list.
    const auto handed = main->getCatalogueIndex();
    // A map must already exist here, before any window is opened. The lookup on the next line
    // shows that it was built from the test catalogue.
    ASSERT_NE (handed, nullptr);
    EXPECT_NE (handed->findParameter ("AmpA", "GAIN"), nullptr);
    {
        // The inner scope ends this capture before the next one starts, so the count taken at the
        // end covers the second and third lists only.
        LogCapture log;
        ASSERT_NE (hand ({ write ("Lead Tone.xml") }), nullptr);
        EXPECT_EQ (window->getCatalogueIndex(), handed);
        EXPECT_TRUE (log.linesWith (madeHere).isEmpty());
        // The first list has to finish before the map is exchanged, so that no running job is
        // caught by the change.
        ASSERT_TRUE (until ([&] { return allReported() && presetsOnUnit().contains ("Lead Tone"); })) << rows();
    }

    // A map of another catalogue tree is none: the first list makes one, which the unit's state
    // keeps for the next list.
    main->setCatalogueIndex (handed, juce::ValueTree ("Models"));
    EXPECT_EQ (main->getCatalogueIndex(), nullptr);
    LogCapture log;
    ASSERT_NE (hand ({ write ("Second Tone.xml") }), nullptr);
    const auto made = window->getCatalogueIndex();
    ASSERT_NE (made, nullptr);
    EXPECT_NE (made, handed);
    EXPECT_EQ (main->getCatalogueIndex(), made);
    ASSERT_TRUE (until ([&] { return allReported() && presetsOnUnit().contains ("Second Tone"); })) << rows();
    ASSERT_NE (hand ({ write ("Third Tone.xml") }), nullptr);
    EXPECT_EQ (window->getCatalogueIndex(), made);
    // Two lists were handed over during this capture but only one map was made: the second list
    // built it and the third took the stored one.
    EXPECT_EQ (log.linesWith (madeHere).size(), 1);
    ASSERT_TRUE (until ([&] { return allReported() && presetsOnUnit().contains ("Third Tone"); })) << rows();
}

TEST_F (ConverterWindow, TakesOnlyTheSectionsListOfPaths)
{
    const auto one = write ("Only One.xml");
    ASSERT_NE (hand ({ one }), nullptr);
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 1 FILE");
    ASSERT_TRUE (until ([&] { return allReported() && text ("actionButton") == "CLOSE"; })) << rows();

    ASSERT_NE (hand ({}), nullptr);
    // The singular is used for 0 as well as 1; the plural starts at 2.
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 0 FILE");
    EXPECT_TRUE (window->getJobEntries().empty());
    EXPECT_EQ (window->getConversionQueue().getNumPoolJobs(), 0);

    ASSERT_NE (hand ({ one, write ("Second One.xml") }), nullptr);
    EXPECT_EQ (text ("fileCountLabel"), "ADDING 2 FILES");
    // The rows must be final before the bad payloads arrive, since the loop checks that they are
    // left as they are.
    ASSERT_TRUE (until ([&] { return allReported(); })) << rows();

    // A joined text of paths, a list holding no texts, no list: a log line each, the rows stay.
    const juce::var others[] = {
        juce::var (juce::Array<juce::var> { one + ";" + one, userKey }),
        juce::var (juce::Array<juce::var> { juce::var (juce::Array<juce::var> { 3 }), userKey }),
        juce::var (one),
    };
    // The three payloads fail in different ways: text where the nested list belongs, a nested list
    // holding a number, and a bare path without the outer array. Each is refused as a whole, so
    // the label and the two rows of the last good list remain.
    for (const auto& payload : others)
    {
        // A new capture for each payload, so that exactly one line is expected every time instead
        // of a growing total.
        LogCapture log;
        ASSERT_NE (handPayload (payload), nullptr);
        EXPECT_EQ (log.linesWith ("the file list is no list of file paths").size(), 1) << juce::JSON::toString (payload);
        EXPECT_EQ (text ("fileCountLabel"), "ADDING 2 FILES");
        EXPECT_EQ (window->getJobEntries().size(), 2u);
    }
}

TEST_F (ConverterWindow, CancelLeavesTheWaitingRowsBareAndASecondPressCloses)
{
    // Has to be set before the hand-over; otherwise the first job could pass its pause and let the
    // next one start before the cancel.
    holdJobs = true;
    ASSERT_NE (hand ({ write ("One.xml"), write ("Two.xml"), write ("Six.xml") }), nullptr);
    // From here one job sits in its pause with its outcome already decided, while the other two
    // are still waiting in the queue.
    ASSERT_TRUE (until ([&] { return pausing.load() >= 1; }));

    // The first press cancels: the held job is told to stop, which ends its loop in pause(), and
    // the waiting ones are dropped. The window stays open so that the rows can still be read.
    window->performAction ("performButtonAction", {});
    EXPECT_EQ (text ("actionButton"), "CLOSE");
    EXPECT_TRUE (window->isViewLoaded());
    flush();
    const auto& entries = window->getJobEntries();
    ASSERT_EQ (entries.size(), 3u);
    // Sorted by name the rows are One, Six, Two, so these are Six and Two. They keep -1 because a
    // cancelled row gets no outcome of its own.
    EXPECT_EQ (entries[1].result, -1);
    EXPECT_EQ (entries[2].result, -1);
    EXPECT_EQ (pausing.load(), 1) << "the waiting jobs never ran";
    EXPECT_EQ (window->getConversionQueue().getNumPoolJobs(), 0);

    window->performAction ("performButtonAction", {});
    flush();
    EXPECT_FALSE (window->isViewLoaded());
}

TEST_F (ConverterWindow, RowsShowTheIRWarningsOfEachChannel)
{
    // Cellar is new to the unit (its library holds a "Room").
    ASSERT_TRUE (audio::writeAudioFile (file ("Cellar.wav"), 1, 48000, 1500));
    // Despite its name, this is the path of Cellar.wav, an IR the unit lacks and which therefore
    // has to be uploaded.
    const auto room = file ("Cellar.wav").getFullPathName();
    const juce::StringArray paths {
        write ("Both Missing.xml", presetWithCabinet (R"(leftMicType="2" leftChosenIRFilePath="/nowhere/l.wav" rightMicType="2" rightChosenIRFilePath="/nowhere/r.wav")")),
        write ("Upload And Missing.xml", presetWithCabinet (R"(leftMicType="2" leftChosenIRFilePath=")" + room + R"(" rightMicType="2" rightChosenIRFilePath="/nowhere/r.wav")")),
    };
    const auto frames = mark (Type::File);
    ASSERT_NE (hand (paths), nullptr);
    ASSERT_TRUE (until ([&] { return allReported() && text ("actionButton") == "CLOSE"; })) << rows();
    // A missing or not yet uploaded IR is only a warning: the preset itself is converted, so both
    // rows report 0.
    EXPECT_EQ (rows(), "Both Missing.xml:0 Upload And Missing.xml:0");

    // Two equal warnings: one title for both channels, both descriptions, two sub-rows.
    {
        const auto cell = cellAt (0);
        ASSERT_NE (cell, nullptr);
        // A plain row is 40 high, and each channel's warning adds a sub-row of 32: 40 + 2 * 32 =
        // 104.
        EXPECT_EQ (cell->getCellHeight(), 104);
        auto* message = cell->getLabel ("message");
        ASSERT_NE (message, nullptr);
        EXPECT_TRUE (message->getText().endsWith (" (L, R)")) << message->getText();
        // Built by hand to get the expected texts from the window's own functions, so the test
        // does not repeat their wording. The left warning serves for both channels here, as title
        // and description are the same for either.
        const Warning missing { Warning::irFileNotValid, Warning::left, "l", {}, {} };
        EXPECT_EQ (message->getText(), Window::getWarningTitle (missing, false) + " (L, R)");
        EXPECT_EQ (message->getTooltip(), Window::getWarningDescription (missing, false) + "\n\n" + Window::getWarningDescription (missing, false));
        EXPECT_NE (cell->getButton ("locateMissingIRsButton0"), nullptr);
        EXPECT_NE (cell->getButton ("locateMissingIRsButton1"), nullptr);
    }

    // Left to upload (2), right missing (3): the missing one's title, the right's name, a grey
    // dot on the left without a button, the right with its button and a narrower text.
    {
        const auto cell = cellAt (1);
        ASSERT_NE (cell, nullptr);
        EXPECT_EQ (cell->getCellHeight(), 104);
        const Warning missing { Warning::irFileNotValid, Warning::right, "r", {}, {} };
        ASSERT_NE (cell->getLabel ("message"), nullptr);
        EXPECT_EQ (cell->getLabel ("message")->getText(), Window::getWarningTitle (missing, false) + " (R)");
        EXPECT_EQ (cell->getButton ("locateMissingIRsButton0"), nullptr);
        // A freshly made cell has no size, so its children are not laid out. Setting the bounds
        // triggers the layout that the position checks below need.
        cell->setBounds (0, 0, cell->getCellWidth(), cell->getCellHeight());
        auto* button = cell->getButton ("locateMissingIRsButton1");
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getName(), "Replace IR");
        // The button ends at the cell's right edge, 390 + 100 = 490. The text beside it is
        // narrower by the button's width, 374 against 474 on the row without a button.
        EXPECT_EQ (button->getBounds(), juce::Rectangle<int> (390, 68, 100, 32));
        ASSERT_NE (cell->getLabel ("submessage1"), nullptr);
        EXPECT_EQ (cell->getLabel ("submessage1")->getWidth(), 374);
        EXPECT_EQ (cell->getLabel ("submessage0")->getWidth(), 474);
        EXPECT_NE (cell->getLabel ("submessage0")->findColour (juce::Label::textColourId),
                   cell->getLabel ("submessage1")->findColour (juce::Label::textColourId))
            << "the missing IR's line is critical";
        EXPECT_NE (cell->getImage ("submessage-icon0"), nullptr);
        EXPECT_NE (cell->getImage ("submessage-icon1"), nullptr);
    }

    // The row's Cellar.wav was queued: it went up once all conversions were done.
    EXPECT_EQ (window->getPendingIRUploads()->getFiles(), juce::StringArray (room));
    EXPECT_TRUE (window->isListeningToUploads());
    // The upload waits for the conversions, so it is polled for. The name is sent without its
    // extension, and the missing IRs add nothing to the list.
    ASSERT_TRUE (until ([&] { return irsSent (frames) == juce::StringArray ("Cellar"); })) << irsSent (frames).joinIntoString (",");
}

TEST_F (ConverterWindow, AReplacedIRGoesUpAndTheRowConvertsAgainIntoTheSamePreset)
{
    ASSERT_TRUE (audio::writeAudioFile (file ("Cave.wav"), 1, 48000, 1500));
    ASSERT_TRUE (audio::writeAudioFile (file ("Attic.wav"), 1, 48000, 1700));
    const auto source = write ("Crunch_2.xml", presetWithCabinet (R"(leftMicType="2" leftChosenIRFilePath="/nowhere/l.wav" rightMicType="2" rightChosenIRFilePath="/nowhere/r.wav")"));
    ASSERT_NE (hand ({ source }), nullptr);
    ASSERT_TRUE (until ([&] { return allReported() && presetsOnUnit().contains ("Crunch_2"); })) << rows();
    EXPECT_FALSE (window->isListeningToUploads()) << "nothing was pending";

    // The right channel's button: the chooser asks for the IR of that channel.
    auto cell = cellAt (0);
    ASSERT_NE (cell, nullptr);
    auto* button = cell->getButton ("locateMissingIRsButton1");
    ASSERT_NE (button, nullptr);
    // The answer must be set before the click, since the chooser takes it from the script when it
    // opens.
    chooser->answer = { file ("Cave.wav") };
    // Marked after the first conversion, so the requests counted below all belong to the rerun.
    const auto frames = mark (Type::File);
    button->triggerClick();
    ASSERT_TRUE (until ([&] { return ! chooser->requests.empty(); }));
    EXPECT_EQ (chooser->requests[0].title, "Select IR file to replace missing IR for Crunch_2 channel: (R)");
    EXPECT_EQ (chooser->requests[0].patterns, "*.wav;*.aiff");
    EXPECT_FALSE (chooser->requests[0].multiple);

    // The row runs again under its stem; the IR and the changed preset reach the unit.
    ASSERT_TRUE (until ([&] { return window->getJobEntries()[0].name == "Crunch"; }));
    ASSERT_TRUE (until ([&] { return allReported(); })) << rows();
    EXPECT_EQ (rows(), "Crunch:0");
    // Collects requests with a preset payload whatever their action, so an unwanted extra CREATE
    // would also raise the count above 1.
    const auto modifies = [&] {
        std::vector<pb::FileMessage> found;
        for (const auto& request : sent<pb::FileMessage> (Type::File, frames))
            if (request.has_preset_payload())
                found.push_back (request);
        return found;
    };
    ASSERT_TRUE (until ([&] { return modifies().size() == 1; }));
    // The request carries the key of the preset made by the first run, so the unit changes that
    // one. The file keeps its "Crunch_2" key although the row now reads "Crunch".
    EXPECT_EQ (modifies()[0].folder().files (0).key(), userKey + "/Crunch_2.pb");
    EXPECT_EQ (window->getConvertedPresets()[0].unitPresetKey, userKey + "/Crunch_2.pb");
    EXPECT_EQ (window->getConvertedPresets()[0].rightReplacementFile, std::optional<juce::String> (file ("Cave.wav").getFullPathName()));
    ASSERT_TRUE (until ([&] { return irsSent (frames) == juce::StringArray ("Cave"); })) << irsSent (frames).joinIntoString (",");
    // First and last position agree only if the name occurs once; a second copy in the folder
    // would move the last one.
    EXPECT_EQ (presetsOnUnit().joinIntoString (",").indexOf ("Crunch_2"), presetsOnUnit().joinIntoString (",").lastIndexOf ("Crunch_2"))
        << "changed in place, not added: " << presetsOnUnit().joinIntoString (",");

    // Then the left channel: the run gets both chosen files, and both channels read replaced.
    ASSERT_TRUE (until ([&] { return window->getConversionQueue().getNumPoolJobs() == 0; }));
    cell = cellAt (0);
    ASSERT_NE (cell, nullptr);
    ASSERT_NE (cell->getButton ("locateMissingIRsButton0"), nullptr);
    chooser->answer = { file ("Attic.wav") };
    cell->getButton ("locateMissingIRsButton0")->triggerClick();
    // The result falling back to -1 shows that the second rerun has been queued, so the wait for
    // all reports that follows cannot be met by the old result.
    ASSERT_TRUE (until ([&] { return chooser->requests.size() == 2 && window->getJobEntries()[0].result == -1; }));
    EXPECT_TRUE (chooser->requests[1].title.endsWith ("channel: (L)"));
    ASSERT_TRUE (until ([&] { return allReported(); })) << rows();
    cell = cellAt (0);
    ASSERT_NE (cell, nullptr);
    ASSERT_NE (cell->getLabel ("message"), nullptr);
    const Warning replaced { Warning::irReplaced, Warning::left, {}, {}, {} };
    // Both channels are named although only the left was chosen this time: the right one's
    // replacement is remembered from the earlier run. With nothing missing any more, neither
    // channel offers a button.
    EXPECT_EQ (cell->getLabel ("message")->getText(), Window::getWarningTitle (replaced, false) + " (L, R)");
    EXPECT_EQ (cell->getButton ("locateMissingIRsButton0"), nullptr);
    EXPECT_EQ (cell->getButton ("locateMissingIRsButton1"), nullptr);
}

TEST_F (ConverterWindow, TheConvertedPresetIsTheNewItemNamedAsTheRow)
{
    // Handed over with the longer name first; the natural order puts Crunch in row 0 and
    // Crunch_Lead in row 1.
    ASSERT_NE (hand ({ write ("Crunch_Lead.xml"), write ("Crunch.xml") }), nullptr);
    ASSERT_TRUE (until ([&] { return allReported() && presetsOnUnit().contains ("Crunch") && presetsOnUnit().contains ("Crunch_Lead"); }))
        << rows();
    EXPECT_EQ (rows(), "Crunch.xml:0 Crunch_Lead.xml:0");
    // "Crunch_Lead" holds "Crunch" too (and its stem is "Crunch"), and comes later in the folder.
    EXPECT_EQ (window->findConvertedPreset (0).second, userKey + "/Crunch.pb");
    EXPECT_EQ (window->findConvertedPreset (1).second, userKey + "/Crunch_Lead.pb");
    EXPECT_EQ (window->findConvertedPreset (0).first, file ("Crunch.xml").getFullPathName());
}
} // namespace
