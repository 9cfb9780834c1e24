// Cloud presets downloaded over the simulated unit: the request the program sends, and the
// library changing only as the unit reports the transfer and the arrived files.
#include "MainControllerFixture.h"

#include "support/simulated_unit/SimulatedCloudFamily.h"
#include "support/simulated_unit/SimulatedUnitLibrary.h"

#include "app/directory/DirectoryUtils.h"
#include "app/state/DirectoryDownloadBatchData.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryDownloadBatchData;
using velmo::malvor::common::DirectoryTraverser;
using Library = SimulatedUnitLibrary;
namespace pb = malvor_protobuf_v2;

namespace
{
// Drives a cloud preset download from the request to the finished batch. SetUp turns the two batch
// notifications into short lines in posted. The test connects a unit that answers with the stock
// library, asks the presets section's download state for two presets, and then plays the unit's
// part by sending transfer states and files by hand. The target slots are read again between those
// reports and compared with a first reading, so a change that comes too early shows up as a
// difference.
class CloudDownload : public MainControllerFixture
{
protected:
    void SetUp() override
    {
        MainControllerFixture::SetUp();
        // One observer is added per name because the callback is not told which notification
        // called it. The captured name supplies that, and as it points to a string literal it
        // stays valid after the loop has ended.
        for (const auto* name : { "cloudDownloadRequestedNotification", "cloudDownloadBatchFinishedNotification" })
        {
            velmo::mvc::NotificationObserver observer;
            observer.ownerIdentifier = "CloudDownload";
            observer.notificationNames = { name };
            observer.callback = [this, name] (const velmo::mvc::NotificationManager&, const juce::var& payload)
            {
                // A batch gives a line such as "cloudDownloadRequested 0/2 Live": the name cut
                // before "Notification", then the counts and the folder name. Without a batch the
                // line is the bare name.
                const auto* batch = DirectoryDownloadBatchData::fromVar (payload);
                posted.add (juce::String (name).upToFirstOccurrenceOf ("Notification", false, false)
                            + (batch != nullptr ? " " + juce::String (batch->downloadedCount) + "/" + juce::String (batch->totalCount) + " " + batch->folderName : juce::String()));
            };
            manager.getNotificationManager()->addObserver (observer);
        }
    }

    void TearDown() override
    {
        // Both observers were added under this owner identifier, so it is all the removal needs.
        // They write into posted, a member, and must be gone before the fixture is.
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "CloudDownload";
        manager.getNotificationManager()->removeObserver (observer);
        MainControllerFixture::TearDown();
    }

    // Starts from the main model on each call, so the result follows a directory model that is
    // filled later. It gives null while there is no directory model.
    std::shared_ptr<velmo::mvc::CollectionModelNode> folder (const char* section, const juce::String& key)
    {
        auto directory = mainModel().getSubModel ("directory");
        return directory != nullptr ? DirectoryTraverser::findFolder (key, directory->getSubModel (section)) : nullptr;
    }

    // A file as the unit lists it once its download has landed, with key and name built from the
    // same text: "Cloud One" becomes /media/p4/Presets/Live/Cloud One.pb. The cloud id set here is
    // what the test later reads back as cloudProductId.
    static pb::ProductData arrived (const std::string& name, const std::string& cloudId, int index)
    {
        auto file = Library::product ("/media/p4/Presets/Live/" + name + ".pb", name, index);
        file.set_cloud_id (cloudId);
        return file;
    }

    SimulatedUnitLibrary library;
    juce::StringArray posted;
};
} // namespace

TEST_F (CloudDownload, TwoCloudPresetsArriveAsTheUnitReportsThem)
{
    library.stock();
    // Has to be set before connectUnit, which runs it while it prepares the new unit.
    teachMore = [this] (SimulatedUnit& u) { library.teach (u); };
    auto* main = connectUnit();
    ASSERT_NE (main, nullptr);
    auto* directory = main->getDirectoryStateController();
    ASSERT_NE (directory, nullptr);

    // The user's cloud presets, as the cloud listing fills them in.
    auto cloud = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (folder ("presets", "cloudPresets"));
    ASSERT_NE (cloud, nullptr);
    velmo::malvor::common::DirectoryUtils::addCloudProducts (
        *cloud, juce::JSON::parse (R"([{"id":"cp1","name":"Cloud One","type":"preset"},{"id":"cp2","name":"Cloud Two","type":"preset"}])"));
    ASSERT_EQ (cloud->getNumItems(), 2);
    auto live = std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (folder ("presets", "/media/p4/Presets/Live"));
    ASSERT_NE (live, nullptr);
    // Reads the entry afresh on each call and gives name and cloud id as one text, for example
    // "Cloud One|cp1", so that a file arriving without its cloud id does not match.
    const auto slot = [&] (int index) { return live->getItemUnchecked (index)->get ("name").toString() + "|" + live->getItemUnchecked (index)->get ("cloudProductId").toString(); };
    const auto before = slot (10) + " " + slot (11);

    // The request.
    const auto since = mark (Type::CloudProduct);
    // The count taken just before marks where the new frames begin, so CloudProduct frames from
    // the boot are not mistaken for this request.
    auto& downloads = directory->getCloudTransferState().getSectionState (*directory->getPresetsInfoProvider());
    // Presets and slots are paired by position: cp1 goes to slot 10 and cp2 to slot 11.
    ASSERT_TRUE (downloads.downloadModels ({ cloud->getListItem (0), cloud->getListItem (1) }, "/media/p4/Presets/Live", { 10, 11 }));
    ASSERT_TRUE (unitReceived (Type::CloudProduct, since + 1));
    const auto request = received<pb::CloudProductMessage> (Type::CloudProduct, since).front();
    EXPECT_EQ (request.action(), pb::MessageAction::DOWNLOAD);
    EXPECT_EQ (request.type(), 0);
    EXPECT_EQ (request.to_folder(), "/media/p4/Presets/Live");
    ASSERT_EQ (request.product_keys_size(), 2);
    EXPECT_EQ (request.product_keys (0) + "," + request.product_keys (1), "cp1,cp2");
    ASSERT_EQ (request.to_indices_size(), 2);
    // Checks both slots and their order in one number: 10 * 100 + 11 is 1011, while the swapped
    // order would give 1110.
    EXPECT_EQ (request.to_indices (0) * 100 + request.to_indices (1), 1011);
    EXPECT_EQ (posted, juce::StringArray ("cloudDownloadRequested 0/2 Live"));
    EXPECT_EQ (slot (10) + " " + slot (11), before) << "nothing changes before the unit reports";

    // The unit starts both.
    auto transfers = mainModel().getSubModel ("directory")->getSubModel<velmo::mvc::ListModelNode> ("cloudTransferState");
    ASSERT_NE (transfers, nullptr);
    // State 1 means started and state 2, sent further down, means done. A started transfer fills
    // the transfer list but leaves the setlist alone.
    unit->send (SimulatedCloudFamily::transferReport ({ { "cp1", 1 }, { "cp2", 1 } }));
    ASSERT_TRUE (until ([&] { return transfers->getNumItems() == 2; }));
    EXPECT_EQ (slot (10) + " " + slot (11), before);

    // The first arrives: its file, then its state.
    unit->send (library.addFiles (Library::presets, "/media/p4/Presets/Live", { arrived ("Cloud One", "cp1", 10) }));
    ASSERT_TRUE (until ([&] { return slot (10) == "Cloud One|cp1"; }));
    unit->send (SimulatedCloudFamily::transferReport ({ { "cp1", 2 } }));
    ASSERT_TRUE (until ([&] { return (int) transfers->findListItemByProperty ("id", "cp1")->get ("state") == 2; }));
    // The batch stays open with one pending id: cp1 has been taken off and cp2 is still awaited.
    ASSERT_TRUE (until ([&] { return downloads.getBatches().size() == 1 && downloads.getBatches()[0].pendingIds.size() == 1; }));
    EXPECT_EQ (posted.size(), 1) << "the batch waits for its second preset";
    // The first reading holds slot 10, a space, then slot 11. Cutting after the first space leaves
    // slot 11, provided that slot 10's own text has no space in it.
    EXPECT_EQ (slot (11), before.fromFirstOccurrenceOf (" ", false, false));

    // The second, and the batch is done.
    unit->send (library.addFiles (Library::presets, "/media/p4/Presets/Live", { arrived ("Cloud Two", "cp2", 11) }));
    ASSERT_TRUE (until ([&] { return slot (11) == "Cloud Two|cp2"; }));
    unit->send (SimulatedCloudFamily::transferReport ({ { "cp2", 2 } }));
    ASSERT_TRUE (until ([&] { return posted.size() == 2; }));
    EXPECT_EQ (posted[1], "cloudDownloadBatchFinished 2/2 Live");
    // A finished batch is dropped from the list, and with no batch left the stall check must have
    // stopped too.
    EXPECT_TRUE (downloads.getBatches().empty());
    EXPECT_FALSE (downloads.isStallCheckRunning());
    EXPECT_EQ (slot (10) + " " + slot (11), "Cloud One|cp1 Cloud Two|cp2");
}
