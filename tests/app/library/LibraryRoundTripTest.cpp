// The simulated unit's library family answering the program's requests through the real
// framing: what the unit sends back reaches the models and the backup folder.
#include "LibraryFixture.h"

#include "support/recording_sender/RecordingDataSender.h"
#include "support/simulated_unit/SimulatedLibraryFamily.h"

#include "app/core/constants/NotificationNames.h"
#include "app/usb/receivers/FileMessageReceiver.h"
#include "app/usb/receivers/LocalBackupMessageReceiver.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"
#include "app/usb/receivers/RecentsFavoritesMessageReceiver.h"
#include "app/usb/records/DataRecords.h"
#include "app/usb/senders/FileMessageSender.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "app/usb/senders/RecentsFavoritesMessageSender.h"

using namespace malvor::test;
using namespace velmo::malvor::usb;
namespace notifications = velmo::malvor::notifications;

namespace
{
/** Every record the program queues goes to the simulated family as a frame; the family's
    answers come back as frames, are decoded and dispatched to the receivers. */
class LoopbackSender : public RecordingDataSender
{
public:
    // Both references are kept for the life of the sender, so the family and the registry have to
    // outlive it.
    LoopbackSender (SimulatedLibraryFamily& family, MessageReceiverRegistry& receivers) : unit (family), registry (receivers) {}

    // The whole exchange happens inside this call: encode, answer, decode and dispatch. When a
    // sender's method returns, the receivers have already run, which is why the tests can check
    // models and files on the next line without waiting.
    bool sendMessage (const DeviceMessage& message, std::uint8_t mode) override
    {
        // A message the recorder refuses never reaches the unit, and the false goes back to the
        // sender that asked.
        if (! RecordingDataSender::sendMessage (message, mode))
            return false;
        // The reset has to come before the loop below, because the answers to this message are
        // dispatched within the same call.
        if (mode == 1)
            if (auto* receiver = registry.find (message.getType()))
                receiver->reset();
        juce::MemoryBlock frame;
        EXPECT_TRUE (message.encode (frame));
        // The string is built with an explicit size, so zero bytes inside the frame do not cut it
        // short.
        for (const auto& answer : unit.answer (UnitFrame::fromBytes (std::string ((const char*) frame.getData(), frame.getSize()))))
        {
            // Kept before decoding, so a test can look at the unit's own bytes even when a
            // receiver has already consumed them.
            answers.push_back (answer);
            const auto bytes = answer.bytes();
            const juce::MemoryBlock block (bytes.data(), bytes.size());
            DeviceMessage received ("/dev/hidraw-library");
            // The trailer is decoded first, and a failure there skips the payload.
            EXPECT_TRUE (received.decodeTrailer (block) && received.decodePayload (block));
            // An answer with no receiver that handles it fails the test here, but the loop goes on
            // with the remaining answers.
            EXPECT_EQ (registry.dispatch (received), MessageReceiver::handled) << answer.type;
        }
        return true;
    }

    // Grows over all messages of a test and is not cleared, so front() is the answer to the first
    // request.
    std::vector<UnitFrame> answers;

private:
    SimulatedLibraryFamily& unit;
    MessageReceiverRegistry& registry;
};

struct RoundTrip : public ::testing::Test
{
    // The members are initialised before this body runs, so the receivers get a complete model and
    // a folder that already exists on disk.
    RoundTrip()
    {
        folder.createDirectory();
        registry.add (MalvorMessageType::File, std::make_unique<FileMessageReceiver> (main.get()));
        registry.add (MalvorMessageType::RecentsFavorites, std::make_unique<RecentsFavoritesMessageReceiver> (main.get()));
        registry.add (MalvorMessageType::LocalBackup, std::make_unique<LocalBackupMessageReceiver> (main.get(), folder));
    }
    ~RoundTrip() override { folder.deleteRecursively(); }

    // The random part gives each test an empty folder of its own, which matters because the backup
    // test expects exact file names in it.
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("unit-backups-" + juce::Uuid().toString());
    std::shared_ptr<velmo::mvc::ModelNode> main = makeMainModel();
    SimulatedLibraryFamily family;
    MessageReceiverRegistry registry;
    // Declared last because it binds to the family and the registry above; members are destroyed
    // in reverse order, so it also goes first.
    LoopbackSender sender { family, registry };
};
} // namespace

TEST_F (RoundTrip, FoldersAndFavouritesComeBackAsTheUnitsChanges)
{
    PostedNotifications posted (list (notifications::didReceiveIRsFolderCreateDataNotification, notifications::didReceiveIRsUpdateDataNotification,
                         notifications::didReceiveIRsFolderDeleteDataNotification, notifications::didReceiveRecentsFavoritesCreateDataNotification,
                         notifications::checkFileLimitsNotification));
    velmo::malvor::common::FileMessageSender files (&sender);
    ASSERT_TRUE (files.addUserFolder (1, "/u/rooms", "/u", "Rooms", false));
    FileData data;
    data.name = "Hall";
    ASSERT_TRUE (files.updateUserFile (1, "/u/rooms", "/u/rooms/hall", data));
    EXPECT_EQ (family.folders().at ("/u/rooms").name(), "Rooms");

    ASSERT_TRUE (files.removeUserFolder (1, "/u/rooms", false));
    EXPECT_EQ (family.folders().count ("/u/rooms"), 0u);
    // Each of the three changes posts its own notification and then the limits check, six in all,
    // in the order of the calls.
    EXPECT_EQ (posted.names, list (notifications::didReceiveIRsFolderCreateDataNotification, notifications::checkFileLimitsNotification,
                                   notifications::didReceiveIRsUpdateDataNotification, notifications::checkFileLimitsNotification,
                                   notifications::didReceiveIRsFolderDeleteDataNotification, notifications::checkFileLimitsNotification));
    // Index 2 is the file update: 0 and 1 belong to the folder's creation.
    auto* changed = posted.payload<FileFolderData> (2);
    ASSERT_NE (changed, nullptr);
    ASSERT_EQ (changed->files.size(), 1u);
    EXPECT_EQ (changed->files[0].key, "/u/rooms/hall");
    EXPECT_EQ (changed->files[0].name, std::optional<juce::String> ("Hall"));

    // Clearing makes the favourites notification number 0 again.
    posted.clear();
    RecentsFavoritesData favourites;
    favourites.type = 2;
    favourites.items.push_back ({ "Cap", "/c", "C", "/c/cap", false, false });
    velmo::malvor::common::RecentsFavoritesMessageSender favouritesSender (&sender);
    auto options = favouritesSender.getFavoritesMessageBuilder (favourites);
    options.action = MessageAction::CREATE;
    ASSERT_TRUE (favouritesSender.send (options));
    // The limits check is still among the watched names, so an exact match also shows that
    // creating favourites does not post it.
    ASSERT_EQ (posted.names, list (notifications::didReceiveRecentsFavoritesCreateDataNotification));
    EXPECT_EQ (posted.payload<RecentsFavoritesData> (0)->items[0].productKey, "/c/cap");
}

TEST_F (RoundTrip, ABackupArrivesInChunksAndGoesBackOnRestore)
{
    // The name is set before the request and has to turn up as "name" in the stored file.
    node (main, "deviceSettings/backupsModel")->set ("localBackupName", "Before the gig", nullptr);
    ASSERT_TRUE (velmo::malvor::common::LocalBackupMessageSender (&sender).requestBackup());

    // The unit's chunks, one cut inside a character.
    ASSERT_GE (sender.answers.size(), 3u);
    // The first chunk is not valid UTF-8 by itself, so chunks must be joined as bytes before they
    // are read as text.
    const auto first = sender.answers.front().parsed<pb::LocalBackupChunkMessage>().backup_json();
    EXPECT_FALSE (juce::CharPointer_UTF8::isValidString (first.data(), (int) first.size()));

    const auto stored = folder.getChildFile ("Local backup 1.json");
    ASSERT_TRUE (stored.existsAsFile());
    const auto document = juce::JSON::parse (stored);
    EXPECT_EQ (document.getProperty ("name", {}).toString(), "Before the gig");
    // The two characters outside ASCII take two and three bytes; both have to survive the joining
    // of the chunks.
    EXPECT_EQ (document.getProperty ("note", {}).toString(), juce::String::fromUTF8 ("Z\xc3\xbcrich \xe2\x82\xac"));
    EXPECT_TRUE (static_cast<bool> (value (main, "deviceSettings/backupsModel", "localBackupsNeedsRefresh")));

    // The restore: permitted, sent back, applied, time-stamped.
    PostedNotifications posted (list (notifications::installLocalBackupNotification, notifications::localBackupInstallCompletedNotification));
    main->set ("localBackupToInstall", stored.getFullPathName(), nullptr);
    // Only the permission is asked for here. The single notification below shows that the restore
    // has not completed yet; the text goes out in the separate sendBackupChunk call.
    ASSERT_TRUE (velmo::malvor::common::LocalBackupMessageSender::install (&sender));
    EXPECT_EQ (posted.names, list (notifications::installLocalBackupNotification));
    const auto text = stored.loadFileAsString().toStdString();
    ASSERT_TRUE (velmo::malvor::common::LocalBackupMessageSender (&sender).sendBackupChunk (new std::string (text), true));
    EXPECT_EQ (family.restoredBackup(), text);
    EXPECT_EQ (posted.names, list (notifications::installLocalBackupNotification, notifications::localBackupInstallCompletedNotification));
    // A missing metadata file or property reads as an empty string, so this one check covers both.
    EXPECT_NE (juce::JSON::parse (folder.getChildFile ("Metadata/Local backup 1_meta.json")).getProperty ("downloadTime", {}).toString(), "");
    // The path is emptied once the restore completes, so it does not linger as a pending install.
    EXPECT_EQ (main->get ("localBackupToInstall").toString(), "");
}
