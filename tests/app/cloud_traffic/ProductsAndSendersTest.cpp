/*
 * Plays an upload's progress reports from a simulated unit into the program's models, and checks
 * the messages the program's senders put on the wire. The first test fills a tracked list as a
 * started upload would, then sends reports step by step and looks at the notifications, the toast
 * text and the uploading flag. The second test calls senders on the program's own USB controller
 * and reads back what the unit received. There, a mark is taken before sending, the arrival is
 * awaited next, and only then are the messages read, because they are indexed without a size
 * check.
 */
#include "app/cloud_traffic/CloudTrafficFixture.h"

#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudBackupMessageSender.h"
#include "app/usb/senders/CloudProductMessageSender.h"
#include "app/usb/senders/LogsMessageSender.h"
#include "app/usb/senders/ProcessDownloadsQueueMessageSender.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace malvor::test
{
namespace
{
    using Holder = velmo::mvc::PropertyTypeModel::VarModelNodeHolder;

    struct CloudProducts : CloudTrafficFixture
    {
        // The cast gives null when the sub-model is not a list, and the callers use the result
        // unchecked, so a renamed model shows up as a crash rather than a failed expectation.
        std::shared_ptr<velmo::mvc::ListModelNode> transferState()
        {
            return std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (mainModel().getSubModel ("directory")->getSubModel ("cloudTransferState"));
        }
        // This list is separate from the one it hangs under: uploads are added here by track(),
        // while reported items are looked up by id in transferState() itself.
        std::shared_ptr<velmo::mvc::ListModelNode> tracked()
        {
            return std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (transferState()->getSubModel ("cloudItemsTransferred"));
        }

        /** An upload started from the program, as the upload tasks add it. */
        void track (const juce::String& key)
        {
            auto item = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("cloudTransferStateFileReferenceModel.xml"));
            auto model = velmo::mvc::ModelFactory::getInstance()->createModel (juce::String ("cloudBackupModel.xml")); // any model with "key" and "name"
            model->set ("key", key);
            model->set ("name", "name of " + key);
            // The item holds the model as a property value, so the node goes into a Holder, and
            // the var shares ownership of that reference-counted object; nothing here deletes it.
            item->set ("model", juce::var (new Holder (model)));
            tracked()->addListItem (item, nullptr);
            // Set on each call, so a round starts as uploading even if the one before ended with
            // the flag cleared.
            transferState()->set ("isUploading", true);
        }

    };

    // Each case plays one round. A single upload is expected to end in a notification and no
    // toast, while several uploads end in no notification and a toast only if at least one got
    // through.
    TEST_F (CloudProducts, AFinishedUploadRoundIsAnnouncedOnceAndAlwaysClearsUploading)
    {
        struct Case
        {
            const char* name;
            std::vector<std::string> uploads;
            // Needs one entry per upload. The final value decides the outcome: in these cases 3,
            // 4, 5 counts as transferred and 3, 4, 3 as not, so a 3 means something different at
            // the start than after a 4.
            std::vector<std::vector<int>> states; // per upload: the states reported in turn
            bool completed, noAction;
            // Names the upload when exactly one of several got through, and gives the number when
            // more did. The name carries the round, so the fourth case expects "name of p1-4".
            juce::String toast;
            bool open;
        };
        const Case cases[] = {
            { "one transferred", { "p1" }, { { 3, 4, 5 } }, true, false, "", false },
            { "one cancelled", { "p1" }, { { 3, 4, 3 } }, false, true, "", false },
            { "two of three transferred", { "p1", "p2", "p3" }, { { 3, 4, 5 }, { 3, 4, 5 }, { 3, 4, 3 } }, false, false, "2 Presets uploaded to Cloud Presets", false },
            { "one of two transferred", { "p1", "p2" }, { { 3, 4, 5 }, { 3, 4, 3 } }, false, false, "name of p1-4 uploaded to Cloud Presets", false },
            { "none of two transferred", { "p1", "p2" }, { { 3, 4, 3 }, { 3, 4, 3 } }, false, false, "", false },
            { "one of two still open", { "p1", "p2" }, { { 3, 4, 5 }, { 3, 4 } }, false, false, "", true },
        };
        int round = 0;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            ++round;
            // Built anew in each round, so the counts below belong to this case alone.
            NotificationCounter posted (manager, { "cloudUploadCompletedNotification", "cloudUploadCompletedWithNoActionNotification" });
            // The property outlives a round. Emptying it first means an empty value at the end
            // shows that this round wrote no toast.
            mainModel().set ("postBulkOpToastMessage", juce::String());
            std::vector<std::string> ids;
            for (const auto& upload : c.uploads)
            {
                // The round number makes the ids unique. With plain "p1", an entry left at 3 by
                // the cancelled round could satisfy the wait for the next round's first 3 before
                // the new report had arrived.
                ids.push_back (upload + "-" + std::to_string (round));
                track (ids.back());
            }
            // Three steps match the longest state list. At least one upload per case must have all
            // three, since items.back() below needs a non-empty report.
            for (size_t step = 0; step < 3; ++step)
            {
                std::vector<std::pair<std::string, int>> items;
                // An upload with a shorter list drops out of later reports. In the last case step
                // 2 sends only p1 with 5, so p2 stays at 4 and the round stays open.
                for (size_t i = 0; i < ids.size(); ++i)
                    if (step < c.states[i].size())
                        items.emplace_back (ids[i], c.states[i][step]);
                unit->send (SimulatedCloudFamily::transferReport (items));
                // Waits for the last item of the report to show its new state. The checks after
                // the loop do not wait again, so they rely on the end of the round being handled
                // by then.
                ASSERT_TRUE (until ([&] {
                    auto item = transferState()->findListItemByProperty ("id", juce::String (items.back().first));
                    return item != nullptr && static_cast<int> (item->get ("state")) == items.back().second;
                }));
            }
            EXPECT_EQ (posted.count ("cloudUploadCompletedNotification"), c.completed ? 1 : 0);
            EXPECT_EQ (posted.count ("cloudUploadCompletedWithNoActionNotification"), c.noAction ? 1 : 0);
            EXPECT_EQ (mainModel().get ("postBulkOpToastMessage").toString(), c.toast);
            EXPECT_EQ (static_cast<bool> (transferState()->get ("isUploading")), c.open);
            // A finished round empties the tracked list; an open one keeps its finished uploads
            // too, so two items are expected in the last case.
            EXPECT_EQ (tracked()->getNumItems(), c.open ? static_cast<int> (ids.size()) : 0);
            // Removes what an open round leaves behind, so that it cannot count as part of a case
            // added after it.
            tracked()->clearListItems (nullptr);
        }
    }

    TEST_F (CloudProducts, SendersWriteTheirFieldsAndRequestIdsAsTheUnitExpects)
    {
        auto* usb = main->getUsbController();
        // Taken before the send, so products + 1 means one message more than had arrived until
        // now.
        const auto products = mark (Type::CloudProduct);
        ASSERT_TRUE (velmo::malvor::common::CloudProductMessageSender (usb).downloadProducts ({ "k1", "k2" }, "", 2, { 4, 7 }));
        ASSERT_TRUE (unitReceived (Type::CloudProduct, products + 1));
        const auto download = received<pb::CloudProductMessage> (Type::CloudProduct, products).back();
        EXPECT_EQ (download.action(), pb::MessageAction::DOWNLOAD);
        EXPECT_EQ (download.product_keys_size(), 2);
        EXPECT_EQ (download.product_keys (1), "k2");
        EXPECT_EQ (download.to_indices (1), 7);
        // Presence is tested with the has_ methods because a protobuf getter returns the default
        // for an unset field, which would hide the difference between unset and zero.
        EXPECT_TRUE (download.has_to_folder());
        EXPECT_FALSE (download.has_from_folder());
        EXPECT_TRUE (download.has_request_id());

        const auto backups = mark (Type::CloudBackup);
        const velmo::malvor::common::CloudBackupMessageSender backup (usb);
        ASSERT_TRUE (backup.renameBackup ("key1", "new name"));
        ASSERT_TRUE (backup.installBackup ("key2"));
        ASSERT_TRUE (backup.createBackup ("fresh"));
        // One wait covers all three calls. The indices below then rely on the messages arriving in
        // the order they were sent: rename, install, create.
        ASSERT_TRUE (unitReceived (Type::CloudBackup, backups + 3));
        const auto sent = received<pb::CloudBackupMessage> (Type::CloudBackup, backups);
        EXPECT_EQ (sent[0].action(), pb::MessageAction::UPDATE);
        EXPECT_EQ (sent[0].backups (0).key(), "key1");
        EXPECT_EQ (sent[0].backups (0).name(), "new name");
        EXPECT_EQ (sent[1].action(), pb::MessageAction::COPY);
        // Installing identifies a backup by its key alone, and creating one below sends no key, so
        // neither may fill in the field it has no value for.
        EXPECT_FALSE (sent[1].backups (0).has_name());
        EXPECT_FALSE (sent[2].backups (0).has_key());
        for (const auto& message : sent)
            EXPECT_TRUE (message.has_request_id());

        const auto logs = mark (Type::Logs);
        const auto queue = mark (Type::ProcessDownloadsQueue);
        ASSERT_TRUE (velmo::malvor::common::LogsMessageSender (usb).requestLogsUpload());
        ASSERT_TRUE (velmo::malvor::common::ProcessDownloadsQueueMessageSender (usb).updateDownloadsFolder (2));
        ASSERT_TRUE (unitReceived (Type::Logs, logs + 1) && unitReceived (Type::ProcessDownloadsQueue, queue + 1));
        const auto logsRequest = received<pb::LogsMessage> (Type::Logs, logs).back();
        EXPECT_EQ (logsRequest.action(), pb::MessageAction::CREATE);
        EXPECT_TRUE (logsRequest.has_request_id());
        // The message starts an exchange, so it has an id of its own but does not refer to another
        // message.
        EXPECT_FALSE (logsRequest.has_correlation_id());
        EXPECT_EQ (received<pb::ProcessDownloadsQueueMessage> (Type::ProcessDownloadsQueue, queue).back().type(), 2);

        // Signed out in the program: the unit is signed out too.
        const auto logins = mark (Type::CloudLogin);
        ASSERT_TRUE (usb->sendCloudLoginState());
        ASSERT_TRUE (unitReceived (Type::CloudLogin, logins + 1));
        const auto logout = received<pb::CloudLoginMessage> (Type::CloudLogin, logins).back();
        EXPECT_EQ (logout.action(), pb::MessageAction::DELETE);
        EXPECT_TRUE (logout.has_request_id());
        // The token must be absent as a whole, not present with empty strings.
        EXPECT_FALSE (logout.has_token());
    }
} // namespace
} // namespace malvor::test
