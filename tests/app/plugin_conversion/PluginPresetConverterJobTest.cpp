// The plug-in preset converter job: the outcome of each kind of file, destination and mapping,
// the preset it sends, the impulse-response pass over the preset and the match of custom IRs
// against the unit's library.

#include "ConversionFixtures.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "support/audio/IRAudioFiles.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/audio/IRFileConverter.h"
#include "app/conversion/CustomIRKeys.h"
#include "app/conversion/PluginPresetConverterJob.h"
#include "Product/Resources/ApplicationResources.h"
#include "velmo_core/data/Resources.h"
#include "app/usb/senders/FileMessageSender.h"

#include "velmo_core/jobs/BackgroundJobQueue.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include <filesystem>

using velmo::malvor::common::IRModelInfoSnapshotWrapper;
using velmo::malvor::common::PluginPresetConverterJob;
using velmo::malvor::common::PresetOutcomeWarning;
using Job = PluginPresetConverterJob;
using namespace malvor::test;
using namespace malvor::test::conversion;
namespace common = velmo::malvor::common;
namespace pb = velmo::malvor::common::pb;

namespace
{
// The folder on the unit that the job sends to. It returns in the messages as the folder key and
// as the start of the preset's path.
constexpr const char* destination = "/opt/brantel/Plugins/Grit/User";

/** The fixture preset with a cabinet node of the given attributes. */
juce::String presetWithCabinet (const juce::String& attributes, const juce::String& version = "1.0.0")
{
    // The attributes are pasted in as they are, so callers supply complete name="value" pairs with
    // their quotes.
    return R"(<PX version=")" + version + R"("><appModel outputGain="-14" inputGain="0" tempo="120" selectedAmp="1">)"
           R"(<drive gain="5" active="true"/></appModel><cab )" + attributes + "/></PX>";
}

/** The fixture mapping with factory IR lists for the cabinet's IR paths. */
juce::String mappingWithIRTables (const juce::String& version = "0.0.0")
{
    // The replacement works on the text of the fixture and changes nothing if that text does not
    // contain exactly this version attribute.
    auto mapping = juce::String (mappingXml).replace (R"(plugin_version="0.0.0")", "plugin_version=\"" + version + "\"");
    // Each entry ties a mic type to the IR path it overwrites. The mic type is the position in the
    // list: 0 is SM57, 1 is R121 and 2 is CustomIR, which means the path names the user's own
    // file. There is deliberately no entry for cabinet 3, which a later test relies on.
    juce::String tables ("<cabinet>");
    for (const auto* name : { "leftCab1", "leftCab2", "rightCab2", "left", "right" })
        tables << R"(<param source="cab/)" << name << R"(MicType" lookup_table="SM57,R121,CustomIR" overwrite_source="cab/)" << name
               << R"(ChosenIRFilePath"/>)";
    tables << "</cabinet>";
    return mapping.replace ("</mapping>", tables + "</mapping>");
}

// Most tests call run(), which builds a job from the members and executes it on the test's own
// thread. The recorder, IR snapshot, upload queue and slot counter live on between runs of one
// test, as they do between jobs of a batch, so a test that needs a fresh start has to clear or
// replace them. The warnings are new for each run.
class PluginPresetConverterJobTest : public ::testing::Test
{
protected:
    // TemporaryFile only picks an unused path; here a directory is made at that path, so it has to
    // be removed with its contents at the end.
    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File file (const juce::String& name) const { return folder.getFile().getChildFile (name); }

    // Writing to a name again replaces the file. The check is an EXPECT because an ASSERT cannot
    // be used in a function that returns a value.
    juce::File writePreset (const juce::String& name, const juce::String& xml = presetXml) const
    {
        const auto made = file (name);
        EXPECT_TRUE (made.replaceWithText (xml));
        return made;
    }

    // The job is kept alive after the run so that tests can look at its preset tree, lookup tables
    // and chosen mapping.
    struct Run
    {
        int result = -1;
        juce::String comment;
        std::unique_ptr<Job> job;
    };

    // Without a replacement the job creates a new preset; with one it overwrites the preset named
    // there. The default mapping starts at 0.0.0 and so fits the fixture's 1.0.0 preset.
    Run run (const juce::File& preset, std::optional<Job::IRReplacement> replacement = std::nullopt,
             std::vector<juce::ValueTree> mappings = { treeOf (mappingWithIRTables()) })
    {
        Job::ConversionRequest request { preset.getFullPathName(), "User", destination, "2026-03-04T05:06:07Z", false, std::move (mappings) };
        // The pause is handed in as a function. This one adds up the milliseconds instead of
        // sleeping, which keeps the tests quick and lets them check the length.
        Job::ConversionServices services { catalogue, &recorder, snapshot, [this] (int ms) { pausedMs += ms; } };
        // A new pair for each run, so whatever a test reads from warnings afterwards belongs to
        // the latest job.
        warnings = std::make_shared<common::PresetOutcomeWarningLatchPair>();
        Job::ConversionSharedState state { warnings, uploads, slots };
        Run made;
        made.job = std::make_unique<Job> (preset.getFileNameWithoutExtension(), std::move (request), std::move (services), std::move (state),
                                          std::move (replacement));
        pausedMs = 0;
        // The thread pool status is the same for success and failure; the outcome is found only in
        // the result code. Progress must reach 1 and the closing pause must happen exactly once in
        // either case.
        EXPECT_EQ (made.job->runJobWithProgress(), juce::ThreadPoolJob::jobHasFinished);
        EXPECT_EQ (made.job->getProgress(), 1.0f);
        EXPECT_EQ (pausedMs, Job::finishPauseMs);
        made.result = made.job->getResultCode();
        made.comment = made.job->getComment();
        return made;
    }

    /** The key the unit knows the audio file by. */
    static juce::String keyOf (const juce::File& audio)
    {
        // The key is made from the converted raw file, not from the audio file itself, so hashing
        // the WAV directly would give a key that matches nothing.
        const auto raw = common::IRFileConverter::createRawFile (audio.getFullPathName());
        EXPECT_TRUE (raw.has_value());
        const auto key = raw.has_value() ? common::makeIRKey (*raw) : juce::String();
        // The raw file is deleted only after the key has been computed from its contents.
        if (raw.has_value())
            raw->deleteFile();
        return key;
    }

    juce::TemporaryFile folder;
    std::shared_ptr<const common::ModelParameterMap> catalogue = std::make_shared<const common::ModelParameterMap> (treeOf (catalogueXml));
    RecordingDataSender recorder;
    std::shared_ptr<IRModelInfoSnapshotWrapper> snapshot = std::make_shared<IRModelInfoSnapshotWrapper>();
    std::shared_ptr<common::PendingIRUploads> uploads = std::make_shared<common::PendingIRUploads>();
    // With 100 free slots the limit stays out of the way unless a test lowers it.
    std::shared_ptr<common::PluginLimitsModelInfoSnapshot> slots = [] {
        auto made = std::make_shared<common::PluginLimitsModelInfoSnapshot>();
        made->available = 100;
        return made;
    }();
    std::shared_ptr<common::PresetOutcomeWarningLatchPair> warnings;
    int pausedMs = 0;
};

// Files are written first, then each case runs one of them and expects a single outcome. Several
// cases also fix the order of the checks, by giving a file two reasons to fail and expecting the
// earlier one.
TEST_F (PluginPresetConverterJobTest, EndsWithTheOutcomeOfEachFileAndDestination)
{
    // The extension is compared with its case, so .XML is refused although the content is a good
    // preset.
    writePreset ("Lead.XML");
    writePreset ("abc.xml");
    writePreset ("Clean (2).xml");
    writePreset ("a*b?c.xml");
    writePreset ("Lead 1.2.xml");
    // Only the root tag changes. It decides between a preset of this plug-in, its short-code kind
    // and a preset of some other plug-in.
    writePreset ("Short Code.xml", juce::String (presetXml).replace ("<PX ", "<GRT ").replace ("</PX>", "</GRT>"));
    writePreset ("Other Plugin.xml", juce::String (presetXml).replace ("<PX ", "<QQ ").replace ("</PX>", "</QQ>"));
    writePreset ("Not A Tree.xml", "\x01\x02garbage<<");
    // Well-formed but nested 5000 levels deep; the job has to refuse it as unreadable instead of
    // following it down.
    writePreset ("Deep Nest.xml", juce::String::repeatedString ("<a>", 5000) + juce::String::repeatedString ("</a>", 5000));
    writePreset ("Missing Model.xml");
    // A directory can carry an .xml name, and counts as a file that was not found.
    ASSERT_TRUE (file ("Folder.xml").createDirectory());
    {
        // A binary value tree that claims more children and bytes than it holds.
        juce::MemoryOutputStream out;
        // The binary form of a tree is its type, the number of properties, the properties, the
        // number of children and the children. This one has no properties, announces 2147483647
        // children and ends after the type of the first.
        out.writeString ("PX");
        out.writeCompressedInt (0);
        out.writeCompressedInt (0x7fffffff);
        out.writeString ("child");
        ASSERT_TRUE (file ("Claims Much.xml").replaceWithData (out.getData(), out.getDataSize()));
    }
    {
        // ... or a property holding an array of more items than bytes.
        juce::MemoryOutputStream out;
        // One property called p: its value is 2 bytes long by its own account, has the marker 7
        // for an array, and then gives a count of 2147483647 items with none following.
        out.writeString ("PX");
        out.writeCompressedInt (1);
        out.writeString ("p");
        out.writeCompressedInt (2);
        out.writeByte (7);
        out.writeCompressedInt (0x7fffffff);
        ASSERT_TRUE (file ("Claims Items.xml").replaceWithData (out.getData(), out.getDataSize()));
    }
    {
        // Stored as a binary value tree, the preset converts as its XML does.
        juce::MemoryOutputStream out;
        treeOf (presetXml).writeToStream (out);
        ASSERT_TRUE (file ("Binary Tree.xml").replaceWithData (out.getData(), out.getDataSize()));
    }
    // Grows the file to one byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file (writePreset ("Too Large.xml").getFullPathName().toStdString(), (std::uintmax_t) Job::maxPresetFileBytes + 1);

    // The preset for this case is good; the failure comes from the mapping, which asks for a model
    // the catalogue does not have.
    const auto broken = juce::String (mappingWithIRTables()).replace (R"(model="Gate")", R"(model="NoSuchModel")");
    // An empty mapping list, a list with one invalid tree and a list whose versions are all too
    // high end alike in mappingNotFound. The short-code type is recognised before the mappings are
    // looked at, as the case with an empty list shows.
    const struct
    {
        const char* name;
        int outcome;
        std::vector<juce::ValueTree> mappings = { treeOf (mappingWithIRTables()) };
        int available = 100;
    } cases[] = {
        { "Lead.XML", Job::notXmlFile },
        { "abc.xml", Job::nameTooShort },
        { "Clean (2).xml", Job::success },
        { "Binary Tree.xml", Job::success },
        { "a*b?c.xml", Job::invalidCharacters },
        { "Lead 1.2.xml", Job::invalidCharacters },
        { "Missing.xml", Job::noFreeSlot, { treeOf (mappingWithIRTables()) }, 0 }, // the slot comes first
        { "Missing.xml", Job::fileNotFound },
        { "Folder.xml", Job::fileNotFound },
        { "Clean (2).xml", Job::mappingNotFound, { treeOf (mappingWithIRTables()), juce::ValueTree() } },
        { "Clean (2).xml", Job::mappingNotFound, {} },
        { "Clean (2).xml", Job::mappingNotFound, { treeOf (mappingWithIRTables ("2.0.0")) } },
        { "Short Code.xml", Job::shortCodePresetType },
        { "Short Code.xml", Job::shortCodePresetType, {} },
        { "Other Plugin.xml", Job::wrongPlugin },
        { "Not A Tree.xml", Job::unreadablePreset },
        { "Deep Nest.xml", Job::unreadablePreset },
        { "Claims Much.xml", Job::unreadablePreset },
        { "Claims Items.xml", Job::unreadablePreset },
        { "Too Large.xml", Job::unreadablePreset },
        { "Missing Model.xml", Job::conversionFailed, { treeOf (broken) } },
    };
    for (const auto& c : cases)
    {
        recorder.clear();
        // The counter is shared by the runs, so it starts from 0 for each case; otherwise earlier
        // successes would add up.
        slots->used = 0;
        slots->available = c.available;
        const auto done = run (file (c.name), std::nullopt, c.mappings);
        EXPECT_EQ (done.result, c.outcome) << c.name;
        const bool succeeded = c.outcome == Job::success;
        // A slot is taken and a message sent only on success, so a failed file costs the batch
        // nothing.
        EXPECT_EQ (recorder.getCalls().size(), succeeded ? 1u : 0u) << c.name;
        EXPECT_EQ (slots->used.load(), succeeded ? 1 : 0) << c.name;
        EXPECT_EQ (done.comment.isNotEmpty(), c.outcome == Job::invalidCharacters) << c.name;
    }
    EXPECT_EQ (run (file ("a*b?c.xml")).comment, R"(Please resave the Preset with the following characters removed: "*?")");
    // The dot that starts the extension is not counted, but a dot inside the name is.
    EXPECT_EQ (run (file ("Lead 1.2.xml")).comment, R"(Please resave the Preset with the following characters removed: ".")");
}

TEST_F (PluginPresetConverterJobTest, ChoosesTheFirstMappingThePresetsVersionReaches)
{
    // Parts are compared as numbers, so 1.0.10 is above 1.0.2. Only the parts both sides have are
    // compared, so 1.0 reaches 1.0.5. An empty text on either side is never reached.
    const struct
    {
        const char *version, *minimum;
        bool reaches;
    } versions[] = {
        { "1.1.0", "1.0.2", true }, { "1.0.10", "1.0.2", true }, { "1.0.1", "1.0.2", false }, { "2", "1.9.9", true },
        { "1.0", "1.0.5", true },   { "0.0.0", "0.0.0", true },  { "", "0.0.0", false },      { "1.0.0", "", false },
    };
    for (const auto& v : versions)
        EXPECT_EQ (Job::versionReaches (v.version, v.minimum), v.reaches) << v.version << " / " << v.minimum;

    // The mappings are tried in the order given, here 1.0.2 before 0.0.0, so callers list the
    // highest version first. A preset with an empty version still gets the 0.0.0 document,
    // although versionReaches alone refuses an empty text.
    const struct
    {
        const char* version;
        const char* chosen;
    } cases[] = { { "1.1.0", "1.0.2" }, { "2.0.0", "1.0.2" }, { "1.0.1", "0.0.0" }, { "", "0.0.0" } };
    for (const auto& c : cases)
    {
        // A capture for each case, so the expected count of one line is not disturbed by earlier
        // runs.
        LogCapture log;
        const auto preset = writePreset ("Versioned.xml", juce::String (presetXml).replace (R"(version="1.0.0")", "version=\"" + juce::String (c.version) + "\""));
        const auto done = run (preset, std::nullopt, { treeOf (mappingWithIRTables ("1.0.2")), treeOf (mappingWithIRTables ("0.0.0")) });
        EXPECT_EQ (done.result, Job::success) << c.version;
        EXPECT_EQ (done.job->getChosenMapping()["plugin_version"].toString(), c.chosen) << c.version;
        EXPECT_EQ (log.count ("Preset conversion - using mapping targeted for plugin version: " + juce::String (c.chosen) + " and above."), 1)
            << c.version;
    }
}

TEST_F (PluginPresetConverterJobTest, SendsTheConvertedPresetAsANewOrAReplacedPluginPreset)
{
    run (writePreset ("Lead Tone.xml"));
    ASSERT_EQ (recorder.getCalls().size(), 1u);
    const auto& created = recorder.last().as<pb::FileMessage>();
    EXPECT_EQ (created.action(), pb::MessageAction::CREATE);
    EXPECT_EQ (created.folder().key(), destination);
    EXPECT_FALSE (created.folder().is_factory());
    EXPECT_TRUE (created.folder().is_plugin());
    ASSERT_EQ (created.folder().files_size(), 1);
    EXPECT_EQ (created.folder().files (0).name(), "Lead Tone");
    EXPECT_EQ (created.folder().files (0).date(), "2026-03-04T05:06:07Z");
    // A new file has no key yet; a replacement is recognised by carrying the key of the preset it
    // overwrites, as checked further down.
    EXPECT_FALSE (created.folder().files (0).has_key());
    EXPECT_GT (created.preset_payload().chains_size(), 0);
    EXPECT_EQ (slots->used.load(), 1);
    EXPECT_EQ (warnings->presetPath, juce::String (destination) + "/Lead Tone.pb");

    // The unit takes 20 characters of a longer name; the warnings name the file it stores.
    recorder.clear();
    // The name has 22 characters, so the last two are cut. The path in the warnings must be cut
    // the same way, or it would point at a file that does not exist on the unit.
    run (writePreset ("Twenty Five Characters.xml"));
    ASSERT_EQ (recorder.getCalls().size(), 1u);
    EXPECT_EQ (recorder.last().as<pb::FileMessage>().folder().files (0).name(), "Twenty Five Characte");
    EXPECT_EQ (warnings->presetPath, juce::String (destination) + "/Twenty Five Characte.pb");

    // A replacement overwrites the preset it names, though no IR changed and no slot is free.
    recorder.clear();
    // Marks every slot as taken, which would end a new preset with noFreeSlot. The replacement
    // must pass and leave the counter where it is.
    slots->used = slots->available.load();
    EXPECT_EQ (run (file ("Lead Tone.xml"), Job::IRReplacement { "Lead Tone", {}, {} }).result, Job::success);
    ASSERT_EQ (recorder.getCalls().size(), 1u);
    EXPECT_EQ (recorder.last().as<pb::FileMessage>().folder().files (0).key(), juce::String (destination) + "/Lead Tone.pb");
    EXPECT_EQ (slots->used.load(), slots->available.load());

    // Without the name of the preset to replace nothing is sent; no unit, no success.
    recorder.clear();
    LogCapture log;
    EXPECT_EQ (run (file ("Lead Tone.xml"), Job::IRReplacement { "", {}, {} }).result, Job::conversionFailed);
    EXPECT_TRUE (recorder.getCalls().empty());
    EXPECT_EQ (log.linesWith ("Preset conversion - no preset name").size(), 1);
    recorder.setUnitPlugged (false);
    // The slots are still full from above. They have to be freed first, or the job would stop at
    // the slot check and never reach the unplugged unit. After the failed send the counter must be
    // back at 0.
    slots->used = 0;
    EXPECT_EQ (run (file ("Lead Tone.xml")).result, Job::conversionFailed);
    EXPECT_EQ (slots->used.load(), 0);
}

// With a link state the job rewrites only the paths of the selected cabinet, here number 2. Its
// right side has a factory mic type and its left side the user's file, so both ways of resolving a
// path are covered in one run.
TEST_F (PluginPresetConverterJobTest, RewritesTheImpulseResponsesOfTheCabinetInUse)
{
    ASSERT_TRUE (audio::writeAudioFile (file ("Room.wav"), 1, 48000, 2000));
    const auto room = file ("Room.wav").getFullPathName();
    // The text ends inside the last attribute, after its opening quote; each use appends a path
    // and the closing quote.
    const auto cabinet = R"(ampCabLinkedState="1" selectedCab="2" leftCab1ChosenIRFilePath="/x/a.wav" leftCab1MicType="0" )"
                         R"(leftCab2MicType="2" rightCab2ChosenIRFilePath="/x/b.wav" rightCab2MicType="1" leftCab2ChosenIRFilePath=")";

    const auto done = run (writePreset ("Cabinet.xml", presetWithCabinet (juce::String (cabinet) + room + "\"")));
    EXPECT_EQ (done.result, Job::success);
    const auto cab = done.job->getPresetTree().getChildWithName ("cab");
    // The table is keyed by the property it overwrites, without the cab/ part of the mapping's
    // source.
    EXPECT_EQ (done.job->getLookupTables().at ("leftCab2ChosenIRFilePath"), juce::StringArray ({ "SM57", "R121", "CustomIR" }));
    // Cab 1 is not in use: its path stays; every mic type's name is set first.
    EXPECT_EQ (cab["leftCab1ChosenIRFilePath"].toString(), "/x/a.wav");
    EXPECT_EQ (cab["leftCab1IRName"].toString(), "defaultMockValue");
    // A factory mic type: its IR's name.
    EXPECT_EQ (cab["rightCab2ChosenIRFilePath"].toString(), "R121");
    EXPECT_EQ (cab["rightCab2IRName"].toString(), "R121");
    // The custom IR: its key, queued for upload.
    const auto key = keyOf (file ("Room.wav"));
    EXPECT_TRUE (key.startsWith ("CIR_"));
    EXPECT_EQ (cab["leftCab2ChosenIRFilePath"].toString(), key);
    EXPECT_EQ (cab["leftCab2IRName"].toString(), "Room");
    // Only the custom IR on the left gives a warning. The factory IR on the right is resolved
    // without one, so that side stays empty.
    ASSERT_TRUE (warnings->left.has_value());
    EXPECT_EQ (warnings->left->kind, PresetOutcomeWarning::irToUpload);
    EXPECT_EQ (warnings->left->irKey, key);
    EXPECT_FALSE (warnings->right.has_value());
    // The queue holds the path of the user's audio file, while the preset refers to the IR by key.
    EXPECT_EQ (uploads->getFiles(), juce::StringArray (room));

    // A path that is no usable audio file is emptied; the name comes from the path.
    ASSERT_TRUE (file ("Notes.txt").replaceWithText ("text"));
    // In turn: a file that does not exist, a Windows path, a doubled extension, a file that is not
    // audio, and a directory. None of them stops the conversion.
    for (const auto& path : { juce::String ("/nowhere/Room.wav"), juce::String ("C:\\IRs\\Room.wav"), folder.getFile().getFullPathName() + "/Room.wav.wav",
                              file ("Notes.txt").getFullPathName(), folder.getFile().getFullPathName() })
    {
        const auto bad = run (writePreset ("Cabinet.xml", presetWithCabinet (juce::String (cabinet) + path + "\"")));
        EXPECT_EQ (bad.result, Job::success) << path;
        const auto badCab = bad.job->getPresetTree().getChildWithName ("cab");
        EXPECT_EQ (badCab["leftCab2ChosenIRFilePath"].toString(), "") << path;
        EXPECT_EQ (badCab["leftCab2IRName"].toString(), common::irNameFromPath (path)) << path;
        ASSERT_TRUE (warnings->left.has_value()) << path;
        EXPECT_EQ (warnings->left->kind, PresetOutcomeWarning::irFileNotValid) << path;
    }
    // Backslashes separate folders here whatever the platform, and a repeated .wav is removed
    // completely.
    EXPECT_EQ (common::irNameFromPath ("C:\\IRs\\Room.wav"), "Room");
    EXPECT_EQ (common::irNameFromPath ("/a/Room.wav.wav"), "Room");

    // Without a link state every IR path is rewritten; a path without a list reads an empty one.
    const auto unlinked = run (writePreset ("Cabinet.xml", presetWithCabinet (R"(leftCab1ChosenIRFilePath="/x/a.wav" leftCab1MicType="1" rightCab3ChosenIRFilePath="/x/c.wav" rightCab3MicType="0")")));
    const auto unlinkedCab = unlinked.job->getPresetTree().getChildWithName ("cab");
    EXPECT_EQ (unlinkedCab["leftCab1ChosenIRFilePath"].toString(), "R121");
    EXPECT_EQ (unlinkedCab["rightCab3ChosenIRFilePath"].toString(), "/x/c.wav");
}

// The key is looked for first, since it identifies the contents; the name matters only when no key
// fits. The second half of the test checks how a batch shares the places left in the library.
TEST_F (PluginPresetConverterJobTest, MatchesCustomIRsWithTheUnitsLibrary)
{
    ASSERT_TRUE (audio::writeAudioFile (file ("Room.wav"), 1, 48000, 2000));
    ASSERT_TRUE (audio::writeAudioFile (file ("Hall.wav"), 1, 44100, 3000));
    const auto key = keyOf (file ("Room.wav"));
    // Mic type 2 is the CustomIR entry, so the job reads the path as a file of the user. The extra
    // text can add a further IR to the same cabinet.
    auto presetFor = [this] (const juce::String& irFile, const juce::String& extra = {})
    {
        return writePreset ("Custom IR.xml", presetWithCabinet (R"(leftMicType="2" leftChosenIRFilePath=")" + file (irFile).getFullPathName() + "\" " + extra));
    };

    using LocalIR = IRModelInfoSnapshotWrapper::LocalIR;
    const struct
    {
        const char* name;
        std::vector<LocalIR> library;
        // Since 0 means no warning, the comparison below works only as long as the warning kinds
        // used in the table are not 0 themselves.
        int kind; // 0: no warning
        juce::String unitIRName;
        int errorLines = 0;
    } cases[] = {
        { "key under another name", { { key, "Studio", {} } }, PresetOutcomeWarning::irAlreadyOnUnit, "Studio" },
        { "same name, other key, cloud", { { "CIR_1", "Room", "c-7" } }, PresetOutcomeWarning::irKeyMismatch, "Room (cloud IR)", 1 },
        { "same name, other key", { { "CIR_1", "Room", {} } }, PresetOutcomeWarning::irKeyMismatch, "Room" },
        { "on the unit", { { "CIR_1", "Hall", {} }, { key, "Room", {} } }, 0, {} },
        { "new", { { "CIR_1", "Hall", {} } }, PresetOutcomeWarning::irToUpload, {} },
    };
    for (const auto& c : cases)
    {
        snapshot = std::make_shared<IRModelInfoSnapshotWrapper>();
        // A limit of 10 leaves plenty of room, so a full library cannot hide the result of the
        // match.
        snapshot->update (c.library, 10);
        // Cleared so that the queue size below counts this case alone.
        uploads->clear();
        LogCapture log;
        EXPECT_EQ (run (presetFor ("Room.wav")).result, Job::success) << c.name;
        EXPECT_EQ (warnings->left.has_value(), c.kind != 0) << c.name;
        if (warnings->left.has_value())
        {
            EXPECT_EQ (warnings->left->kind, c.kind) << c.name;
            EXPECT_EQ (warnings->left->unitIRName, c.unitIRName) << c.name;
            EXPECT_EQ (warnings->left->irName, "Room") << c.name;
            EXPECT_EQ (warnings->left->irKey, key) << c.name;
        }
        EXPECT_EQ (log.linesWith ("is probably a cloud IR").size(), c.errorLines) << c.name;
        EXPECT_EQ (uploads->getFiles().size(), c.kind == PresetOutcomeWarning::irToUpload ? 1 : 0) << c.name;
    }

    // With nine of ten places taken the first new IR takes the last and the next finds the
    // library full; with eight, the same file again is queued already and takes no place.
    ASSERT_TRUE (audio::writeAudioFile (file ("Cave.wav"), 1, 48000, 1500));
    // Places taken are the IRs on the unit plus those reserved by earlier jobs. With 8 on the
    // unit, Room makes 9, the second Room adds nothing, Hall makes 10 and Cave is refused.
    const struct
    {
        int onUnit;
        std::vector<std::pair<const char*, int>> batch;
        int added;
        juce::StringArray queued;
    } batches[] = {
        { 9, { { "Room.wav", PresetOutcomeWarning::irToUpload }, { "Hall.wav", PresetOutcomeWarning::irLibraryFull } }, 1, { "Room.wav" } },
        { 8,
          { { "Room.wav", PresetOutcomeWarning::irToUpload },
            { "Room.wav", PresetOutcomeWarning::irToUpload },
            { "Hall.wav", PresetOutcomeWarning::irToUpload },
            { "Cave.wav", PresetOutcomeWarning::irLibraryFull } },
          2,
          { "Room.wav", "Hall.wav" } },
    };
    for (const auto& b : batches)
    {
        // The snapshot and the queue are renewed for each batch but not for each file: the
        // reservations of one run have to be seen by the next.
        snapshot = std::make_shared<IRModelInfoSnapshotWrapper>();
        std::vector<LocalIR> library;
        for (int i = 0; i < b.onUnit; ++i)
            library.push_back ({ "CIR_" + juce::String (i), "IR " + juce::String (i), {} });
        snapshot->update (library, 10);
        uploads->clear();
        for (const auto& [irFile, kind] : b.batch)
        {
            run (presetFor (irFile));
            ASSERT_TRUE (warnings->left.has_value()) << irFile;
            EXPECT_EQ (warnings->left->kind, kind) << b.onUnit << " " << irFile;
        }
        EXPECT_EQ (snapshot->getAddedIRs(), b.added) << b.onUnit;
        juce::StringArray expected;
        for (const auto& name : b.queued)
            expected.add (file (name).getFullPathName());
        // The paths are expected in the order they were queued, with the repeated file listed once
        // and the refused one left out.
        EXPECT_EQ (uploads->getFiles(), expected) << b.onUnit;
    }

    // Two IRs on the left: the first warning stays.
    snapshot = std::make_shared<IRModelInfoSnapshotWrapper>();
    // Room.wav is still queued from the last batch, so it takes no place in this new snapshot and
    // still reports irToUpload. The second left IR points nowhere and would report an invalid file
    // if later warnings replaced earlier ones.
    run (presetFor ("Room.wav", R"(leftCab2MicType="2" leftCab2ChosenIRFilePath="/nowhere/x.wav")"));
    ASSERT_TRUE (warnings->left.has_value());
    EXPECT_EQ (warnings->left->kind, PresetOutcomeWarning::irToUpload) << "leftChosenIRFilePath comes before leftCab2 in descending order";
}

TEST_F (PluginPresetConverterJobTest, AReplacementPutsTheUsersFileOnItsChannelOnly)
{
    ASSERT_TRUE (audio::writeAudioFile (file ("Hall.wav"), 1, 44100, 3000));
    const auto hall = file ("Hall.wav").getFullPathName();
    const auto preset = writePreset ("Lead Tone.xml", presetWithCabinet (R"(leftChosenIRFilePath="/x/old-left.wav" leftMicType="0" )"
                                                                         R"(rightChosenIRFilePath="/x/old-right.wav" rightMicType="2")"));
    // The replacement names the preset, then the left file, then the right one. A channel without
    // a file is converted as usual, here to the factory name of mic type 0.
    const auto done = run (preset, Job::IRReplacement { "Lead Tone", std::nullopt, hall });
    EXPECT_EQ (done.result, Job::success);
    const auto cab = done.job->getPresetTree().getChildWithName ("cab");
    EXPECT_EQ (cab["leftChosenIRFilePath"].toString(), "SM57") << "the left keeps its text and is resolved with it";
    EXPECT_EQ (cab["rightChosenIRFilePath"].toString(), keyOf (file ("Hall.wav")));
    EXPECT_FALSE (warnings->left.has_value());
    ASSERT_TRUE (warnings->right.has_value());
    EXPECT_EQ (warnings->right->kind, PresetOutcomeWarning::irReplaced);
    EXPECT_EQ (warnings->right->irName, "Hall");
    // For a replaced IR this field holds the old path from the preset, not a name from the unit,
    // and the key stays empty even though the preset now refers to the new one.
    EXPECT_EQ (warnings->right->unitIRName, "/x/old-right.wav");
    EXPECT_EQ (warnings->right->irKey, "");
    EXPECT_EQ (uploads->getFiles(), juce::StringArray (hall));
    ASSERT_EQ (recorder.getCalls().size(), 1u);
    EXPECT_EQ (recorder.last().as<pb::FileMessage>().folder().files (0).key(), juce::String (destination) + "/Lead Tone.pb");
}

// In the other tests the job runs on the test's thread. Here a worker of the queue runs it, so the
// send has to be passed to the message thread and the job depends on that thread handling
// messages.
TEST_F (PluginPresetConverterJobTest, OnTheQueueTheSendRunsOnTheMessageThread)
{
    struct Listener : velmo::BackgroundJobQueue::Listener
    {
        void backgroundJobComplete (int, int code) override { result = code; }
        void backgroundJobHasComment (int, const juce::String&) override {}
        void allJobsComplete() override {}
        // Stays at -1 until the job completes. It is atomic so that the wait below can read it
        // whichever thread delivers the callback. The listener is declared before the queue and
        // therefore outlives it.
        std::atomic<int> result { -1 };
    } listener;
    velmo::BackgroundJobQueue queue (1);
    queue.addListener (&listener);

    Job::ConversionRequest request { writePreset ("Lead Tone.xml").getFullPathName(), "User", destination, {}, false,
                                     { treeOf (mappingWithIRTables()) } };
    Job::ConversionServices services { catalogue, &recorder, snapshot, [] (int) {} };
    Job::ConversionSharedState state { std::make_shared<common::PresetOutcomeWarningLatchPair>(), uploads, slots };
    queue.addJob (std::make_unique<Job> ("Lead Tone", std::move (request), std::move (services), std::move (state)));
    // Waits by running the message loop. Simply blocking this thread would keep the job's send
    // from ever being handled. The wait gives up after ten seconds.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return listener.result.load() >= 0; }, 10000));
    EXPECT_EQ (listener.result.load(), Job::success);
    ASSERT_EQ (recorder.getCalls().size(), 1u);
    EXPECT_EQ (recorder.last().as<pb::FileMessage>().folder().files (0).name(), "Lead Tone");
    queue.removeListener (&listener);
}

TEST (IRModelInfoSnapshotWrapper, CopiesTheUnitsIRsAndKeepsItsUploadCount)
{
    // The application's model documents, as the program's resources hold them.
    velmo::data::Resources::getInstance()->addNamedResourceFunction (velmo::malvor::getApplicationResource);
    auto* factory = velmo::mvc::ModelFactory::getInstance();
    auto folder = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (factory->createModel ("genericListModel.xml"));
    ASSERT_NE (folder, nullptr);
    // Room appears twice under different keys, which lets the test see which of the two a search
    // by name returns.
    for (const auto& [key, name, cloud] : { std::tuple ("CIR_a", "Room", ""), std::tuple ("CIR_b", "Hall", "c-1"), std::tuple ("CIR_c", "Room", "") })
    {
        auto item = factory->createModel ("irModel.xml");
        ASSERT_NE (item, nullptr);
        item->set ("key", juce::String (key));
        item->set ("name", juce::String (name));
        item->set ("cloudProductId", juce::String (cloud));
        folder->addListItem (item, nullptr);
    }
    IRModelInfoSnapshotWrapper snapshot;
    snapshot.update (folder.get(), 4);
    EXPECT_EQ (snapshot.getCount(), 3);
    EXPECT_EQ (snapshot.findLocalIR ("CIR_b")->cloudProductId, "c-1");
    EXPECT_EQ (snapshot.findLocalIRFileByName ("Room")->key, "CIR_a") << "the first of a name";
    // Names are compared with their case.
    EXPECT_FALSE (snapshot.findLocalIRFileByName ("room").has_value());
    EXPECT_FALSE (snapshot.findLocalIR ("CIR_z").has_value());
    // Three IRs and a limit of 4 leave one place: the first reservation takes it and the second is
    // refused.
    EXPECT_TRUE (snapshot.reserveUpload());
    EXPECT_FALSE (snapshot.reserveUpload());
    // A refresh from the unit keeps the count of what the jobs queued, and the limit when it names none.
    folder->clearListItems (nullptr, {});
    // The list is replaced, not merged, so the old IRs are gone. With none on the unit, one
    // reservation and the old limit of 4, there is room again.
    snapshot.update (folder.get(), std::nullopt);
    EXPECT_EQ (snapshot.getAddedIRs(), 1);
    EXPECT_EQ (snapshot.getEffectiveLimit(), 4);
    EXPECT_FALSE (snapshot.findLocalIR ("CIR_b").has_value());
    EXPECT_TRUE (snapshot.reserveUpload());
}

// Each byte of the digest is written in hexadecimal without padding. The MD5 of abc begins 90 01
// 50, which becomes 90150, so the key has 31 digits instead of 32. Padding the bytes would change
// such keys, and they would no longer match those the unit uses.
TEST (CustomIRKeys, TheDigestIsWrittenWithoutLeadingZeros)
{
    juce::TemporaryFile abc;
    ASSERT_TRUE (abc.getFile().replaceWithText ("abc"));
    EXPECT_EQ (common::makeIRKey (abc.getFile()), "CIR_90150983cd24fb0d6963f7d28e17f72");
    // A file that does not exist still gives a key, so a caller cannot use the result to tell
    // whether the file was there.
    EXPECT_EQ (common::makeIRKey (juce::File ("/nowhere/at/all.wav")), "CIR_d41d8cd98f0b24e980998ecf8427e");
}
} // namespace
