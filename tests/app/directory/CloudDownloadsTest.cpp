// Cloud downloads of the library: the requests, their batches and the 30 s stall check (on a
// clock the test moves), and the downloads queue's placeholders.
#include "DirectoryFixture.h"

#include "framework/layout_animation/ManualClock.h"
#include "support/PostedNotifications.h"
#include "support/recording_sender/RecordingDataSender.h"

#include "app/state/DirectoryDownloadBatchData.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/senders/CloudProductMessageSender.h"
#include "velmo_layout/LayoutClock.h"

using namespace malvor::test;
using velmo::malvor::common::DirectoryDownloadBatchData;
using velmo::malvor::common::DirectoryDownloadsState;
using velmo::malvor::common::DirectorySectionCloudTransferState;
using velmo::malvor::usb::MalvorMessageType;
namespace pb = malvor_protobuf_v2;

namespace
{
// Drives the download states of a directory controller from both ends: tests ask for products
// through requestDownload() or downloadModels(), then play the unit's part by sending
// notifications and editing the model's transfer items. The outcome is read back as text, from
// recorded messages in downloadsSent() and recorded notifications in postedText(), so one string
// comparison checks content, count and order. Both recordings grow until cleared, so a test clears
// them before the step it wants to see alone. The controller is given plain pointers to the sender
// and the main model, so both have to outlive it.
class CloudDownloads : public DirectoryFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because it builds the main model that the controller is constructed
        // on.
        DirectoryFixture::SetUp();
        posted = std::make_unique<PostedNotifications> (juce::StringArray { "cloudDownloadRequestedNotification", "cloudDownloadBatchFinishedNotification",
                                                                            "createNewPresetNoSpaceNotification", "createNewCaptureNoSpaceNotification" });
        // The manual clock is installed only while the controller is constructed. The stall check
        // still follows clock.advance() afterwards, so it has to pick up its clock during
        // construction; building the controller outside these two calls would leave it on another
        // clock.
        velmo::layout::LayoutClock::setInterfaceClock (&clock);
        controller = std::make_shared<velmo::malvor::common::DirectoryStateController> (nullptr, &sender, main.get());
        velmo::layout::LayoutClock::setInterfaceClock (nullptr);
        // These folders join the library after the controller exists, so the tests also rely on
        // the controller finding folders that were added later.
        gig = addSetlist (section ("presets"), "/media/p4/Presets/Gig");
        gig->set ("folderName", "Gig");
        downloads = addFolder (section ("presets"), "cloud-0-1", "downloads", "embedded", "Downloads");
    }

    void TearDown() override
    {
        // The controller goes while the main model it points to and the recorder are still there;
        // the base then resets the registry.
        controller.reset();
        posted.reset();
        DirectoryFixture::TearDown();
    }

    // DirectoryFixture::SetUp() puts this into the main model's definition. The refresh test needs
    // the "cloud" sub-model for its LED property.
    juce::String extraSubmodels() const override { return R"(<submodel id="cloud" definition="malvorCloudModel.xml"/>)"; }

    DirectorySectionCloudTransferState& presets() { return controller->getCloudTransferState().getSectionState (*controller->getPresetsInfoProvider()); }
    DirectorySectionCloudTransferState& captures() { return controller->getCloudTransferState().getSectionState (*controller->getVCsInfoProvider()); }

    // Reports one product as downloaded. The notification carries only the product id, no folder
    // or batch, so a single call can concern several batches and a placeholder at once.
    static void finish (const juce::String& productId)
    {
        velmo::malvor::NotificationService::getInstance()->sendNotification (
            velmo::mvc::Notification().setName ("cloudProductDownloadFinishedNotification").setData (productId));
    }

    /** The posted notifications, batches as "name downloaded/total type folder". */
    juce::String postedText() const
    {
        juce::StringArray lines;
        for (int i = 0; i < posted->names.size(); ++i)
        {
            auto line = posted->names[i].upToFirstOccurrenceOf ("Notification", false, false);
            // The payload is null for a notification that carries no batch, such as the "no space"
            // ones, and the line is then the bare name. A batch of two with nothing downloaded
            // gives "cloudDownloadRequested 0/2 0 Gig".
            if (auto* batch = posted->payload<DirectoryDownloadBatchData> (i))
                line << " " << batch->downloadedCount << "/" << batch->getTotalCount() << " " << batch->fileType << " " << batch->folderName;
            lines.add (line);
        }
        return lines.joinIntoString ("; ");
    }

    /** The download requests sent, as "type folder [keys] [indices]". */
    juce::String downloadsSent() const
    {
        juce::StringArray lines;
        for (const auto& call : sender.getCalls())
        {
            // The type is checked before the payload is read as a CloudProductMessage, since the
            // sender records other message types too, such as the refresh request.
            if (call.type != (int) MalvorMessageType::CloudProduct)
                continue;
            const auto& message = call.as<pb::CloudProductMessage>();
            juce::StringArray keys, indices;
            for (const auto& key : message.product_keys())
                keys.add (key);
            for (const auto index : message.to_indices())
                indices.add (juce::String (index));
            lines.add (juce::String (message.type()) + " " + message.to_folder() + " [" + keys.joinIntoString (",") + "] [" + indices.joinIntoString (",") + "]");
        }
        return lines.joinIntoString ("; ");
    }

    // Sets the transfer state of one product in the model, where the stall check looks for it. The
    // tests use 1 for a product that is still downloading and 0 for one that is not.
    void transferring (const juce::String& id, int state)
    {
        auto list = directory->getSubModel<ListModelNode> ("cloudTransferState");
        auto item = list->findListItemByProperty ("id", id);
        // An existing item is reused, so a second call for the same id changes its state and does
        // not leave two items that contradict each other.
        if (item == nullptr)
        {
            item = documents.create ("cloudTransferStateItem.xml");
            item->set ("id", id);
            list->addListItem (item, nullptr);
        }
        item->set ("state", state);
    }

    // Clock and sender are declared ahead of the controller, so they are destroyed after it even
    // if TearDown() did not release it first.
    ManualClock clock;
    RecordingDataSender sender;
    std::unique_ptr<PostedNotifications> posted;
    std::shared_ptr<velmo::malvor::common::DirectoryStateController> controller;
    std::shared_ptr<ArrayModelNode> gig;
    std::shared_ptr<ListModelNode> downloads;
};

std::vector<juce::String> ids (std::initializer_list<const char*> texts) { return { texts.begin(), texts.end() }; }
} // namespace

TEST_F (CloudDownloads, ARequestGoesToTheUnitAsOneBatchAnnouncedWithNothingDownloaded)
{
    auto cloudA = documents.create ("presetModel.xml");
    cloudA->set ("cloudProductId", "p1");
    auto cloudB = documents.create ("presetModel.xml");
    cloudB->set ("cloudProductId", "p2");
    // The null model is dropped before products and indices are paired: p1 takes 3 and p2 takes 4.
    // In requestDownload(), by contrast, a dropped id takes its index with it.
    EXPECT_TRUE (presets().downloadModels ({ cloudA, nullptr, cloudB }, "/media/p4/Presets/Gig", { 3, 4 }));
    EXPECT_EQ (downloadsSent(), "0 /media/p4/Presets/Gig [p1,p2] [3,4]");
    EXPECT_EQ (postedText(), "cloudDownloadRequested 0/2 0 Gig");
    ASSERT_EQ (presets().getBatches().size(), 1u);
    EXPECT_TRUE (presets().isStallCheckRunning());
    // Requesting a download leaves the target slot as it was; only the batch and the running stall
    // check record that something is pending.
    EXPECT_EQ (gig->getItemUnchecked (3)->get ("cloudProductId").toString(), "") << "the model waits for the unit";

    posted->clear();
    // One of two products has arrived, which is progress but not the end, so nothing is posted.
    // The second one ends the batch, removes it and stops the check.
    finish ("p1");
    EXPECT_EQ (postedText(), "");
    finish ("p2");
    EXPECT_EQ (postedText(), "cloudDownloadBatchFinished 2/2 0 Gig");
    EXPECT_TRUE (presets().getBatches().empty());
    EXPECT_FALSE (presets().isStallCheckRunning());
}

TEST_F (CloudDownloads, RequestsThatCannotGoAreRefused)
{
    auto recent = addFolder (section ("presets"), "recentPresets", "recent");
    addFolder (section ("vcs"), "local_vc_root", "library", "embedded");
    addFolder (section ("vcs"), "mine", "localUser", "custom", "Mine");
    addFolder (section ("vcs"), "cloud-2-1", "downloads");
    auto full = addSetlist (section ("presets"), "/media/p4/Presets/Full");
    // A setlist counts as full when its slots are marked saved, so each one has to be marked here;
    // a single unsaved slot would leave room for p1.
    for (int i = 0; i < full->getNumItems(); ++i)
        full->getItemUnchecked (i)->set ("isSaved", true);

    struct Case
    {
        const char* what;
        bool captures;
        const char* folderKey;
        std::vector<juce::String> productIds;
        bool sent;
        const char* notifications;
    };
    // Only the full setlist tells the user why it refused; the other refusals post nothing. The
    // capture request that goes out has to stay last, because the check after the loop reads what
    // the final round sent.
    const Case cases[] = {
        { "a recent folder, silently", false, "recentPresets", ids ({ "p1" }), false, "" },
        { "a downloads folder, silently", true, "cloud-2-1", ids ({ "c1" }), false, "" },
        { "presets have no saving destination", false, "", ids ({ "p1" }), false, "" },
        { "no products", false, "/media/p4/Presets/Gig", ids ({ "", "" }), false, "" },
        { "a folder that is not there", false, "/media/p4/Presets/Gone", ids ({ "p1" }), false, "" },
        { "a full setlist", false, "/media/p4/Presets/Full", ids ({ "p1" }), false, "createNewPresetNoSpace" },
        { "captures go to their saving destination", true, "", ids ({ "c1" }), true, "cloudDownloadRequested 0/1 2 Mine" },
    };
    // Gives captures a fallback for a request without a folder key. Presets have no such fallback,
    // so the same kind of request is refused for them.
    directory->set ("vcSavingDestination", "mine");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both recordings are emptied in each round, otherwise an earlier case's message or
        // notification would count for the next one.
        sender.clear();
        posted->clear();
        auto& state = c.captures ? captures() : presets();
        EXPECT_EQ (state.requestDownload (c.productIds, c.folderKey, {}), c.sent);
        EXPECT_EQ (downloadsSent().isNotEmpty(), c.sent) << downloadsSent();
        EXPECT_EQ (postedText(), c.notifications);
    }
    // The message carries the folder's key "mine", while the notification in the table shows its
    // name "Mine". Without indices in the request, the list of indices stays empty.
    EXPECT_EQ (downloadsSent(), "2 mine [c1] []");
    // A refused request must not leave a batch behind, as no product would ever arrive to end it.
    EXPECT_TRUE (presets().getBatches().empty());
}

TEST_F (CloudDownloads, ABatchCountsEachProductOnceAndEndsOnItsLastProduct)
{
    // Duplicates and empty ids used to stay pending until the stall check settled them.
    EXPECT_TRUE (presets().requestDownload (ids ({ "p1", "p1", "", "p2" }), "/media/p4/Presets/Gig", { 1, 2, 3, 4 }));
    // Ids and indices are filtered as pairs: p1 keeps 1, the repeated p1 drops 2, the empty id
    // drops 3 and p2 keeps 4. Filtering the ids alone would send p2 to slot 2.
    EXPECT_EQ (downloadsSent(), "0 /media/p4/Presets/Gig [p1,p2] [1,4]");
    EXPECT_EQ (postedText(), "cloudDownloadRequested 0/2 0 Gig");
    posted->clear();
    finish ("p1");
    finish ("p2");
    EXPECT_EQ (postedText(), "cloudDownloadBatchFinished 2/2 0 Gig");
    EXPECT_FALSE (presets().isStallCheckRunning());
    // Moves the clock through a whole stall period after the batch has ended. The unchanged text
    // shows that the finished batch is not settled a second time.
    clock.advance (DirectorySectionCloudTransferState::stallCheckMs);
    EXPECT_EQ (postedText(), "cloudDownloadBatchFinished 2/2 0 Gig");
}

TEST_F (CloudDownloads, OneProductCompletesEveryBatchThatWaitedOnlyForIt)
{
    EXPECT_TRUE (presets().requestDownload (ids ({ "p1", "p2" }), "/media/p4/Presets/Gig", {}));
    // p2 is now pending in two batches. Duplicates are removed within one request only, so the
    // second request is accepted and counts p2 for itself.
    EXPECT_TRUE (presets().requestDownload (ids ({ "p2" }), "/media/p4/Presets/Gig", {}));
    posted->clear();
    finish ("p1");
    EXPECT_EQ (postedText(), "");
    finish ("p2");
    // A single arrival ends both batches, and they are announced in the order they were requested,
    // each with its own count.
    EXPECT_EQ (postedText(), "cloudDownloadBatchFinished 2/2 0 Gig; cloudDownloadBatchFinished 1/1 0 Gig");
    finish ("p2");
    EXPECT_EQ (posted->names.size(), 2) << "no batch left";
}

TEST_F (CloudDownloads, AStalledBatchIsSettledWithWhatArrived)
{
    EXPECT_TRUE (presets().requestDownload (ids ({ "a", "b", "c", "d", "e" }), "/media/p4/Presets/Gig", {}));
    posted->clear();
    finish ("a");
    finish ("b");
    // Stops one millisecond short of the check, so that the advance by 1 further down lands
    // exactly on it.
    clock.advance (DirectorySectionCloudTransferState::stallCheckMs - 1);
    EXPECT_EQ (postedText(), "") << "30 s after the last progress, not before";

    // A pending product still downloading keeps the batch for another 30 s.
    transferring ("c", 1);
    // "zz" belongs to no batch. It stays at 1 to the end of the test, and the batch is settled all
    // the same, so a foreign transfer does not hold a batch back.
    transferring ("zz", 1);
    clock.advance (1);
    EXPECT_EQ (postedText(), "");
    EXPECT_TRUE (presets().isStallCheckRunning());

    transferring ("c", 0);
    // The check that found c downloading started a new full period, so another whole one has to
    // pass. The batch then ends with a and b, 2 of 5, and c, d and e are given up.
    clock.advance (DirectorySectionCloudTransferState::stallCheckMs);
    EXPECT_EQ (postedText(), "cloudDownloadBatchFinished 2/5 0 Gig");
    EXPECT_TRUE (presets().getBatches().empty());
    EXPECT_FALSE (presets().isStallCheckRunning());
}

TEST_F (CloudDownloads, ABatchIsCompleteWhenEveryProductArrived)
{
    // The arguments are file type, folder name, downloaded count and total count: 3 of 3 is
    // complete, 2 of 3 is not.
    EXPECT_TRUE (DirectoryDownloadBatchData (0, "Gig", 3, 3).isComplete());
    EXPECT_FALSE (DirectoryDownloadBatchData (0, "Gig", 2, 3).isComplete());
    const juce::var other (new juce::DynamicObject());
    // A payload of another kind, object or text, gives null and not a wrong cast, so an observer
    // can tell a batch from other data by testing the pointer.
    EXPECT_EQ (DirectoryDownloadBatchData::fromVar (other), nullptr);
    EXPECT_EQ (DirectoryDownloadBatchData::fromVar ("text"), nullptr);
}

//==============================================================================
namespace
{
// The texts are joined as they are, without quoting, so a test can put in an entry that is no
// object, such as a bare 7.
juce::String queueOf (const juce::StringArray& products) { return R"({"data":[)" + products.joinIntoString (",") + "]}"; }

// The arguments go into the JSON unescaped, so they must not contain quotes or backslashes. The
// defaults describe a product that the queue reader keeps if its id and type are usable.
juce::String product (const char* id, const char* type, const char* state = "marked_as_download", const char* createdAt = "2024-01-02 03:04:05")
{
    return juce::String (R"({"downloadState":")") + state + R"(","productId":")" + id + R"(","type":")" + type
           + R"(","name":"Name )" + id + R"(","authorUsername":"stageleft","createdAt":")" + createdAt + R"(","metadata":{"instrumentType":"guitar"}})";
}
} // namespace

TEST_F (CloudDownloads, TheQueuesMarkedProductsAreRead)
{
    // Three of the seven entries survive. c1 has another state, the third has no id, "setlist" is
    // not a type the reader takes, and 7 is not an object. The order of the queue is kept.
    const auto entries = DirectoryDownloadsState::parseQueue (
        queueOf ({ product ("p1", "preset"), product ("c1", "velmo_capture", "downloaded"), product ("", "preset"), product ("x1", "setlist"),
                   product ("i1", "impulse_response", "marked_as_download", "2024-01-02T03:04:05.000Z"), "7", product ("c2", "velmo_capture") }));
    juce::StringArray read;
    for (const auto& entry : entries)
        read.add (juce::String (entry.fileType) + " " + entry.file.key + " " + entry.file.cloudId.value_or ("-") + " " + entry.file.name.value_or ("-") + " "
                  + entry.file.author.value_or ("-") + " " + entry.file.date.value_or ("-"));
    // File types come out as 0 for a preset, 1 for an impulse response and 2 for a capture. The
    // date "2024-01-02 03:04:05" gets a T for its space and a Z at the end, while i1's date
    // already has that form and stays unchanged.
    EXPECT_EQ (read.joinIntoString ("; "), "0 downloading/p1 p1 Name p1 stageleft 2024-01-02T03:04:05Z; "
                                           "1 downloading/i1 i1 Name i1 stageleft 2024-01-02T03:04:05.000Z; "
                                           "2 downloading/c2 c2 Name c2 stageleft 2024-01-02T03:04:05Z");
    // Stops the test here if nothing was read, since the next line indexes the first entry.
    ASSERT_FALSE (entries.empty());
    EXPECT_TRUE (entries[0].file.instrument.has_value());

    // Text that does not parse, a top level that is no object, and "data" that is missing or no
    // array all give an empty list.
    for (const auto* bad : { "", "not json", "[1,2]", R"({"data":{}})", R"({"items":[]})" })
        EXPECT_TRUE (DirectoryDownloadsState::parseQueue (bad).empty()) << bad;
    EXPECT_EQ (DirectoryDownloadsState::toIsoDate (""), "");
}

TEST_F (CloudDownloads, AQueueBecomesPlaceholdersInTheDownloadsFolders)
{
    auto vcDownloads = addFolder (section ("vcs"), "cloud-2-1", "downloads", "embedded", "Downloads");
    auto arrived = addItem (downloads, "presetModel.xml", "cloud-0-1/Arrived.pb");
    // The product id, not the item's key, marks p0 as already downloaded, so the queue must not
    // add a placeholder for it.
    arrived->set ("cloudProductId", "p0");

    const auto queue = queueOf ({ product ("p1", "preset"), product ("p0", "preset"), product ("c1", "velmo_capture", "in_progress"),
                                  product ("c2", "velmo_capture"), product ("i1", "impulse_response") });
    // The same queue arrives twice. The second round finds p1 and c2 already present by their
    // placeholders and must not add them again.
    for (int round = 0; round < 2; ++round)
        velmo::malvor::NotificationService::getInstance()->sendNotification (
            velmo::mvc::Notification().setName ("cloudDownloadsQueueReceivedNotification").setData (queue));

    ASSERT_EQ (downloads->getNumItems(), 2) << "the downloaded p0 gets none, p1 one";
    auto placeholder = downloads->getListItem (1);
    EXPECT_EQ (placeholder->get ("key").toString(), "downloading/p1");
    EXPECT_EQ (placeholder->get ("cloudProductId").toString(), "p1");
    EXPECT_EQ (placeholder->get ("name").toString(), "Name p1");
    EXPECT_TRUE (placeholder->get<bool> ("isDownloading"));
    EXPECT_EQ (placeholder->get ("folderKey").toString(), "cloud-0-1");
    ASSERT_EQ (vcDownloads->getNumItems(), 1);
    EXPECT_EQ (vcDownloads->getListItem (0)->get ("key").toString(), "downloading/c2");
    EXPECT_TRUE (vcDownloads->getListItem (0)->get<bool> ("isDownloading"));

    // A product without placeholder changes nothing; one with it loses exactly that item.
    finish ("p0");
    finish ("zz");
    EXPECT_EQ (downloads->getNumItems(), 2);
    finish ("p1");
    ASSERT_EQ (downloads->getNumItems(), 1);
    // Compares the node itself: the item left over is the downloaded one, not a new one with equal
    // values.
    EXPECT_EQ (downloads->getListItem (0), arrived);
    EXPECT_EQ (vcDownloads->getNumItems(), 1);
}

TEST_F (CloudDownloads, OnlySectionsWithADownloadsFolderRefreshIt)
{
    auto cloud = main->getSubModel ("cloud");
    auto& state = controller->getDownloadsState();
    struct Case
    {
        velmo::malvor::common::IFileTypeInfoProvider* provider;
        bool refreshes;
        // Read only for sections that refresh, so the 0 in the last two rows is never compared.
        int type;
    };
    // Captures refresh although this test adds no downloads folder to their section, so the answer
    // depends on the kind of section and not on the folders present in the model.
    const Case cases[] = { { controller->getPresetsInfoProvider(), true, 0 },
                           { controller->getVCsInfoProvider(), true, 2 },
                           { controller->getPluginPresetsInfoProvider(), false, 0 },
                           { controller->getIRsInfoProvider(), false, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.provider->getSectionId());
        sender.clear();
        // The LED is lit again for each section. A refresh that goes out turns it off, while a
        // refused one must leave it lit.
        cloud->set ("downloadsRefreshLedShouldBeLit", true);
        EXPECT_EQ (state.getSectionState (*c.provider).refreshDownloads(), c.refreshes);
        EXPECT_EQ (cloud->get<bool> ("downloadsRefreshLedShouldBeLit"), ! c.refreshes);
        // Has to stop the test on a wrong count, because last() below needs a recorded call.
        ASSERT_EQ (sender.getCalls().size(), c.refreshes ? 1u : 0u);
        if (c.refreshes)
        {
            EXPECT_EQ (sender.last().type, (int) MalvorMessageType::ProcessDownloadsQueue);
            EXPECT_EQ (sender.last().as<pb::ProcessDownloadsQueueMessage>().type(), c.type);
        }
    }
}
