// The library senders over the recording data sender: what each operation puts in its
// message and nothing more, and the requests that are refused before anything is sent.
#include "LibraryFixture.h"

#include "support/LogCapture.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/senders/FileMessageSender.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "app/usb/senders/ModelPresetMessageSender.h"
#include "app/usb/senders/PinnedModelsMessageSender.h"
#include "app/usb/senders/SetlistPositionMessageSender.h"

using namespace malvor::test;
using namespace velmo::malvor::common;
using velmo::malvor::usb::FileData;
using velmo::malvor::usb::MalvorMessageType;

namespace
{
// One row of the table: an operation and the single message it must produce. The name only labels
// failures.
struct Case
{
    const char* name;
    int type;
    // Taking the sender as a pointer lets a row call either the static form or a method on a
    // temporary sender object.
    std::function<bool (velmo::malvor::usb::DataSender*)> operation;
    /** The message, in text form, without its request id. */
    std::string expected;
};

// Fills the optional parts of a file, together with values that must stay out of the message: the
// key, the old key and the read-only flag. In the table the key sent is '/f/a', taken from the
// argument and not from this data.
FileData richData()
{
    FileData data;
    data.key = "not sent";
    data.index = 4;
    data.name = "Lead";
    data.tags = juce::StringArray { "a", "b" };
    data.oldKey = "not sent either";
    data.isReadonly = true;
    // Each dependency sets very little, so the expected text shows that unset parts are left out,
    // while a false such as published is still written as 0.
    FileData::Dependency hashOnly, missingOnly, product;
    hashOnly.hash = "h1";
    missingOnly.missing = true;
    product.name = "P";
    product.published = false;
    data.factoryDependencies = std::vector<FileData::Dependency> { hashOnly, missingOnly };
    data.productDependencies = std::vector<FileData::Dependency> { product };
    return data;
}

template <typename T>
std::string textOf (const RecordingDataSender::Call& call)
{
    // This is a copy, so clearing the request id leaves the recorded call as it was.
    auto message = call.as<T>();
    message.clear_request_id();
    return message.ShortDebugString();
}

// Parses the expected text into an empty message of the prototype's type and prints it again. Both
// sides of a comparison then come from the same printer, so quotes, spacing and line breaks in the
// table do not matter. The prototype supplies only the type; its contents are not used.
std::string normalised (const std::string& text, const google::protobuf::Message& prototype)
{
    std::unique_ptr<google::protobuf::Message> message (prototype.New());
    // A misspelt field in the table fails here with its text, not as a puzzling difference later.
    EXPECT_TRUE (google::protobuf::TextFormat::ParseFromString (text, message.get())) << text;
    return message->ShortDebugString();
}
} // namespace

// Compares whole messages, so a field too many fails just like a missing one. Fields set to false
// or 0, such as is_factory: false, are part of the expected text because the messages tell a field
// set to its default from one never set.
TEST (LibrarySenders, EachOperationSendsItsMessage)
{
    using S = FileMessageSender;
    // The rows on moving and copying hold the least obvious rules. Three keys with indexes 5 and 6
    // give two pairs, k1 to 5 and k2 to 6, and k3 is left out. A move without indexes lists no
    // files at all, whereas a copy without them lists every key and one empty target entry for
    // each. A copy into plug-ins drops the index: 3 becomes an empty entry. For the plug-ins
    // setlist, the folder is the key up to its last slash, so 'a/b/c' gives 'a/b'.
    const std::vector<Case> cases {
        { "addUserFolder", 4, [] (auto* d) { return S::addUserFolder (d, 2, "/u/k", "/u", "Name", true); },
          "type: 2 folder { key: '/u/k' parent_key: '/u' name: 'Name' is_factory: false is_plugin: true }" },
        { "duplicateUserFolder", 4, [] (auto* d) { return S (d).duplicateUserFolder (1, "/f"); },
          "action: COPY type: 1 folder { key: '/f' is_factory: false }" },
        { "editUserFolder", 4, [] (auto* d) { return S::editUserFolder (d, 0, "/f", "New"); },
          "action: UPDATE type: 0 folder { key: '/f' name: 'New' is_factory: false }" },
        { "removeUserFolder", 4, [] (auto* d) { return S (d).removeUserFolder (0, "/f", true); },
          "action: DELETE type: 0 folder { key: '/f' is_factory: false } delete_from_library: true" },
        { "addUserFile without data", 4, [] (auto* d) { return S::addUserFile (d, 1, "/f", std::nullopt); },
          "type: 1 folder { key: '/f' is_factory: false files {} }" },
        { "updateUserFile with dependencies", 4, [] (auto* d) { return S::updateUserFile (d, 0, "/f", "/f/a", richData()); },
          "action: UPDATE type: 0 folder { key: '/f' is_factory: false files { key: '/f/a' index: 4 name: 'Lead' tags: 'a' tags: 'b' "
          "factory_dependencies { hash: 'h1' } factory_dependencies { missing: 1 } product_dependencies { name: 'P' published: 0 } } }" },
        { "updateUserFile list", 4, [] (auto* d) { return S::updateUserFile (d, 0, "/f", { { "/f/a", std::nullopt }, { "/f/b", std::nullopt } }); },
          "action: UPDATE type: 0 folder { key: '/f' is_factory: false files { key: '/f/a' } files { key: '/f/b' } }" },
        { "removeUserFile without keys", 4, [] (auto* d) { return S (d).removeUserFile (2, "/f", {}); },
          "action: DELETE type: 2 folder { key: '/f' is_factory: false }" },
        { "removeDownloadsFiles", 4, [] (auto* d) { return S (d).removeDownloadsFiles (0, "/d", { "/d/1" }); },
          "action: DELETE type: 0 folder { key: '/d' is_factory: false is_downloads: true files { key: '/d/1' } }" },
        { "swapUserFiles", 4, [] (auto* d) { return S (d).swapUserFiles ("/a", "/b", "/a/x", 7); },
          "action: SWAP type: 0 folder { key: '/a' is_factory: false files { key: '/a/x' } } to_folder { key: '/b' files { index: 7 } }" },
        { "moveUserFiles, three keys and two indexes", 4, [] (auto* d) { return S (d).moveUserFiles (0, "/a", "/b", { "k1", "k2", "k3" }, { 5, 6 }, false, std::nullopt); },
          "action: MOVE type: 0 folder { key: '/a' is_factory: false is_downloads: false files { key: 'k1' } files { key: 'k2' } } "
          "to_folder { key: '/b' files { index: 5 } files { index: 6 } }" },
        { "moveUserFiles without indexes", 4, [] (auto* d) { return S (d).moveUserFiles (0, "/a", "/b", { "k1" }, {}, true, false); },
          "action: MOVE type: 0 folder { key: '/a' is_factory: false is_downloads: true is_plugin: false } to_folder { key: '/b' is_plugin: false }" },
        { "copyUserFiles without indexes into plug-ins", 4, [] (auto* d) { return S (d).copyUserFiles (0, true, "/a", "/p", { "k1", "k2" }, {}, std::nullopt, true); },
          "action: COPY type: 0 folder { key: '/a' is_factory: true is_plugin: true files { key: 'k1' } files { key: 'k2' } } "
          "to_folder { key: '/p' is_plugin: true files {} files {} }" },
        { "copyUserFiles with indexes into plug-ins", 4, [] (auto* d) { return S (d).copyUserFiles (0, false, "/a", "/p", { "k1" }, { 3 }, true, true); },
          "action: COPY type: 0 folder { key: '/a' is_factory: false is_downloads: true is_plugin: true files { key: 'k1' } } "
          "to_folder { key: '/p' is_plugin: true files {} }" },
        { "modifyPluginPreset", 4, [] (auto* d) { return S::modifyPluginPreset (d, "N", "P", "2026-01-02T03:04:05Z", false, new BinaryPreset()); },
          "type: 0 folder { key: 'P' is_factory: false is_plugin: true files { key: 'P/N.pb' name: 'N' date: '2026-01-02T03:04:05Z' } } preset_payload {}" },
        { "addPluginPreset without preset", 4, [] (auto* d) { return S::addPluginPreset (d, "N", "P", "D", true, nullptr); },
          "type: 0 folder { key: 'P' is_factory: true is_plugin: true files { name: 'N' date: 'D' } }" },
        { "requestBackup", 40, [] (auto* d) { return LocalBackupMessageSender::requestBackup (d); }, "action: CREATE" },
        { "install", 40, [] (auto* d) { return LocalBackupMessageSender::install (d); }, "action: UPDATE can_apply_backup: true" },
        { "sendUpdateSetlist", 2, [] (auto* d) { return SetlistPositionMessageSender::sendUpdateSetlist (d, "/opt/brantel/Factory Library", 0); },
          "action: UPDATE folder_key: '/opt/brantel/Factory Library' position: 0 is_factory: true" },
        { "sendUpdatePluginsSetlist", 2, [] (auto* d) { return SetlistPositionMessageSender::sendUpdatePluginsSetlist (d, "a/b/c"); },
          "action: UPDATE folder_key: 'a/b' key_in_plugin_folder: 'a/b/c' is_plugin: true" },
        { "sendPinModel", 54, [] (auto* d) { return PinnedModelsMessageSender::sendPinModel (d, 12, true); }, "action: CREATE models: 12" },
        { "sendPinCapture unpin", 54, [] (auto* d) { return PinnedModelsMessageSender::sendPinCapture (d, "cap", false); }, "action: DELETE captures: 'cap'" },
    };

    for (const auto& c : cases)
    {
        // A new recorder for each row, so the count of one below means that this operation sent
        // exactly one message.
        RecordingDataSender recorder;
        EXPECT_TRUE (c.operation (&recorder)) << c.name;
        ASSERT_EQ (recorder.getCalls().size(), 1u) << c.name;
        const auto& call = recorder.last();
        EXPECT_EQ (call.type, c.type) << c.name;
        EXPECT_EQ (call.mode, 0) << c.name;
        ASSERT_TRUE (call.message != nullptr) << c.name;
        // The rows use different message types, so the copy is made through the protobuf base
        // class and the request id is found by name. The recorded message itself stays unchanged.
        auto copy = std::unique_ptr<google::protobuf::Message> (call.message->New());
        copy->CopyFrom (*call.message);
        const auto* field = copy->GetDescriptor()->FindFieldByName ("request_id");
        ASSERT_NE (field, nullptr);
        // Checked before the field is cleared; otherwise an operation that forgot its id would
        // pass the text comparison.
        EXPECT_TRUE (copy->GetReflection()->HasField (*copy, field)) << c.name << ": every operation takes a request id";
        copy->GetReflection()->ClearField (copy.get(), field);
        EXPECT_EQ (copy->ShortDebugString(), normalised (c.expected, *copy)) << c.name;
    }

    // No unit: nothing is queued.
    RecordingDataSender unplugged;
    // With the unit unplugged the recorder refuses the message, and the sender has to pass that on
    // as false.
    unplugged.setUnitPlugged (false);
    EXPECT_FALSE (FileMessageSender (&unplugged).duplicateUserFolder (0, "/f"));
}

TEST (LibrarySenders, ModelPresetNodeOperations)
{
    auto preset = createNode<velmo::mvc::ModelNode> ("modelRepoModelPreset.xml");
    ASSERT_NE (preset, nullptr);
    // These three properties of the node make up the id in both messages below.
    preset->set ("hash", 4004, nullptr);
    preset->set ("value", "user/p1", nullptr);
    preset->set ("isFactory", true, nullptr);

    RecordingDataSender recorder;
    // Deleting sends the id alone.
    EXPECT_TRUE (ModelPresetMessageSender::sendDeleteModelPreset (&recorder, preset));
    EXPECT_EQ (textOf<pb::ModelPresetMessage> (recorder.last()),
               normalised ("action: DELETE presets { id { value: 'user/p1' is_factory: true hash: 4004 } }", pb::ModelPresetMessage()));
    // Making a preset the default is an update of the same id with one more field. The recorder
    // now holds two calls, and last() picks the newer one.
    EXPECT_TRUE (ModelPresetMessageSender::sendSetDefaultModelPreset (&recorder, preset));
    EXPECT_EQ (textOf<pb::ModelPresetMessage> (recorder.last()),
               normalised ("action: UPDATE presets { id { value: 'user/p1' is_factory: true hash: 4004 } is_default: true }", pb::ModelPresetMessage()));
}

// The preset's name becomes part of a key, as in 'P/N.pb' in the table above, so separators and
// double dots are refused before a message is built.
TEST (LibrarySenders, NamesThatWouldMakeBadKeysAreRefused)
{
    // Besides the empty name, these cover both kinds of slash and two dots in a row, alone or
    // inside a name.
    for (const juce::String name : { "", "a/b", "a\\b", "..", "x..y" })
    {
        // Created inside the loop so that each name's log lines are counted from zero.
        LogCapture log;
        RecordingDataSender recorder;
        EXPECT_FALSE (FileMessageSender (&recorder).addPluginPreset (name, "/p", {}, false, new BinaryPreset())) << name;
        // The name is refused for a change as well, even when there is no preset to send.
        EXPECT_FALSE (FileMessageSender (&recorder).modifyPluginPreset (name, "/p", {}, false, nullptr)) << name;
        EXPECT_TRUE (recorder.getCalls().empty()) << name;
        // Two errors: one from adding and one from modifying.
        EXPECT_EQ (countContaining (log.linesWith ("PLUG-IN PRESET NOT SENT"), "ERROR"), 2) << name;
    }
    RecordingDataSender recorder;
    EXPECT_TRUE (FileMessageSender (&recorder).addPluginPreset ("a.b", "/p", {}, false, nullptr)) << "one dot is a name";
}

TEST (LibrarySenders, TimeStampsEndingInZAreUtc)
{
    const auto before = juce::Time::getCurrentTime();
    RecordingDataSender recorder;
    // The empty date makes the sender stamp the preset itself; the table above shows that a given
    // date is sent as it is.
    ASSERT_TRUE (FileMessageSender (&recorder).addPluginPreset ("N", "/p", {}, false, nullptr));
    const auto stamp = juce::String (recorder.last().as<pb::FileMessage>().folder().files (0).date());
    ASSERT_TRUE (stamp.endsWith ("Z")) << stamp;
    // Read as UTC, the stamp is now, whatever the zone of the test (a fixed one that is not UTC).
    const auto read = juce::Time::fromISO8601 (stamp);
    // Two seconds allow for a slow run and for a stamp without milliseconds. Local time wrongly
    // marked with Z would be off by the zone's whole offset, far more than that.
    EXPECT_LE (std::abs (read.toMilliseconds() - before.toMilliseconds()), 2000) << stamp;
}

// Goes through the life of an imported file: deleted after a successful send if it is the
// program's own temporary copy, and kept if it is the user's or if the send fails.
TEST (LibrarySenders, ImpulseResponseImport)
{
    ASSERT_TRUE (FileMessageSender::getImportTemporaryFolder().createDirectory());
    // This file lies in the sender's import folder; the one called kept lies directly in the
    // system's temporary folder. The two differ in where they are, and only the first may be
    // deleted.
    const auto temporary = FileMessageSender::getImportTemporaryFolder().getChildFile ("import-" + juce::Uuid().toString() + ".wav");
    ASSERT_TRUE (temporary.replaceWithText ("RIFFdata"));
    const auto kept = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("mine-" + juce::Uuid().toString() + ".wav");
    ASSERT_TRUE (kept.replaceWithText ("RIFFmine"));

    RecordingDataSender recorder;
    ASSERT_TRUE (FileMessageSender (&recorder).addLocalImpulseResponse ("/irs", temporary.getFullPathName(), "Room", true));
    const auto& message = recorder.last().as<pb::FileMessage>();
    // The file's bytes travel in the message itself, which is why the file is no longer needed
    // afterwards.
    EXPECT_EQ (message.ir_payload(), "RIFFdata");
    EXPECT_EQ (message.type(), 1);
    EXPECT_EQ (message.folder().key(), "/irs");
    EXPECT_EQ (message.folder().files (0).name(), "Room");
    EXPECT_FALSE (temporary.exists()) << "a file the program wrote to its temporary folder is deleted once sent";

    ASSERT_TRUE (FileMessageSender (&recorder).addLocalImpulseResponse ("/irs", kept.getFullPathName(), "Mine", true));
    EXPECT_TRUE (kept.existsAsFile()) << "the user's own file is never deleted";

    // A file that could not be sent is kept.
    ASSERT_TRUE (temporary.replaceWithText ("RIFFagain"));
    RecordingDataSender unplugged;
    unplugged.setUnitPlugged (false);
    // The send fails after the file was found, so the import can still be tried again with the
    // same file.
    EXPECT_FALSE (FileMessageSender (&unplugged).addLocalImpulseResponse ("/irs", temporary.getFullPathName(), "Room", true));
    EXPECT_TRUE (temporary.existsAsFile());
    // Nothing else removes these two files: one was never sent and the other is not the sender's
    // to delete.
    temporary.deleteFile();
    kept.deleteFile();

    // Missing: logged, nothing sent.
    LogCapture log;
    // The recorder still holds the two successful imports, which would make the check for no calls
    // fail.
    recorder.clear();
    EXPECT_FALSE (FileMessageSender (&recorder).addLocalImpulseResponse ("/irs", "/nowhere/none.wav", "X", false));
    EXPECT_TRUE (recorder.getCalls().empty());
    EXPECT_EQ (log.linesWith ("audio file does not exist: /nowhere/none.wav").size(), 1);
}

// Tests the limit from just above it: a file one byte too large is refused before anything is
// sent.
TEST (LibrarySenders, ImpulseResponseImportReadsAtMost64MiB)
{
    const auto large = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("large-" + juce::Uuid().toString() + ".wav");
    {
        // The inner block closes the stream, so the byte is on disk before the size is read.
        juce::FileOutputStream out (large);
        ASSERT_TRUE (out.openedOk());
        // Moving to the limit and writing a single byte there gives a file of the limit plus one,
        // without writing all the data before it.
        ASSERT_TRUE (out.setPosition (FileMessageSender::maxImportBytes));
        out.writeByte (1);
    }
    // Makes sure the file really has the intended size; a shorter one would not test the limit.
    ASSERT_EQ (large.getSize(), FileMessageSender::maxImportBytes + 1);
    RecordingDataSender recorder;
    LogCapture log;
    EXPECT_FALSE (FileMessageSender (&recorder).addLocalImpulseResponse ("/irs", large.getFullPathName(), "Big", true));
    EXPECT_TRUE (recorder.getCalls().empty());
    EXPECT_TRUE (large.existsAsFile());
    // The refusal is logged once and names the limit, so it can be told apart from a missing file.
    EXPECT_EQ (log.linesWith ("larger than 64 MiB").size(), 1);
    large.deleteFile();
}
