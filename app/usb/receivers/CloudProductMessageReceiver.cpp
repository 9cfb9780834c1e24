/*
 * Follows the unit's cloud transfers in two lists: the transfer state of each item by id, and the
 * uploads being tracked for the current round. An update first changes the item states and infers
 * from old and new state whether a tracked upload went through or was cancelled. Once each tracked
 * upload has an outcome, the round is announced, its list emptied and "isUploading" cleared. An
 * update without item states asks for a folder refresh instead, unless a bulk operation is
 * running.
 */
#include "app/usb/receivers/CloudProductMessageReceiver.h"

#include "app/core/NotificationService.h"
#include "app/usb/receivers/SettingsModels.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/properties/PropertyTypeModel.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;

namespace
{
    // The states applyItems compares by number. A state not listed here is stored like a settled
    // one, since only downloading and uploading count as in progress.
    enum ItemState
    {
        downloading = 1,
        downloaded = 2,
        uploading = 4,
        uploaded = 5
    };

    // The outcome kept on a tracked upload. notTransferred must stay 0, because intOf reads a
    // property not yet set as 0.
    enum Inferred
    {
        notTransferred = 0,
        transferredState = 1,
        canceled = 2
    };

    void post (const velmo::mvc::Notification& notification)
    {
        if (auto* notifications = NotificationService::getInstanceWithoutCreating())
            notifications->sendNotification (notification);
    }

    int intOf (const mvc::ModelNode& node, const char* property)
    {
        const auto value = node.get (property);
        return value.isVoid() ? 0 : static_cast<int> (value);
    }

    // A list item keeps its model wrapped in a holder object inside a var; the result is null when
    // the property holds something else or nothing.
    std::shared_ptr<mvc::ModelNode> heldModel (const mvc::ModelNode& item)
    {
        auto* holder = dynamic_cast<mvc::PropertyTypeModel::VarModelNodeHolder*> (item.get ("model").getObject());
        return holder != nullptr ? holder->node : nullptr;
    }

    juce::String text (const std::string& bytes) { return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size())); }
} // namespace

std::shared_ptr<mvc::ModelNode> CloudProductMessageReceiver::findCloudTransferStateItem (const juce::String& id) const
{
    return transferState != nullptr ? transferState->findListItemByProperty ("id", id) : nullptr;
}

std::shared_ptr<mvc::ModelNode> CloudProductMessageReceiver::findCloudItemTransferredModel (const juce::String& id) const
{
    if (transferred == nullptr)
        return nullptr;
    return transferred->findListItem ([&] (std::shared_ptr<mvc::ModelNode> item)
    {
        const auto model = heldModel (*item);
        return model != nullptr && model->get ("key").toString() == id;
    });
}

int CloudProductMessageReceiver::handleParsedMessage (const pb::CloudProductMessage& message)
{
    // The lookup repeats with each message until a main model is found; after that the lists are
    // kept as they were found, null included.
    if (main == nullptr)
    {
        main = settings::mainModelOr (givenMain);
        auto state = settings::subModel (settings::subModel (main, "directory"), "cloudTransferState");
        transferState = std::dynamic_pointer_cast<mvc::ListModelNode> (state);
        transferred = std::dynamic_pointer_cast<mvc::ListModelNode> (settings::subModel (state, "cloudItemsTransferred"));
    }

    if (message.action() == MessageAction::DELETE)
    {
        // Posted ahead of clearing the list, not after it.
        post (velmo::mvc::Notification().setName ("cloudTransferStateWillBeClearedNotification"));
        if (transferState != nullptr)
        {
            mvc::ModelTransaction transaction;
            transferState->clearListItems (&transaction);
            transaction.perform();
        }
        return handled;
    }
    if (message.action() != MessageAction::UPDATE)
        return handled;

    if (message.has_cloud_transfer_state())
    {
        // The order matters: checkCompletion reads the outcomes that applyItems has just written.
        applyItems (message.cloud_transfer_state());
        checkCompletion();
    }
    else
    {
        // Only a true bool holds the refresh back; an unset property counts as no bulk operation.
        const auto bulk = main != nullptr ? main->get ("isBulkOpRunning") : juce::var();
        if (! (bulk.isBool() && static_cast<bool> (bulk)))
            post (velmo::mvc::Notification().setName ("cloudFolderTriggerUpdateNotification").setData (0));
    }
    return handled;
}

void CloudProductMessageReceiver::applyItems (const pb::CloudTransferState& state)
{
    if (transferState == nullptr)
        return;
    mvc::ModelTransaction transaction;
    for (const auto& item : state.items())
    {
        const auto id = text (item.id());
        const auto now = static_cast<int> (item.state());
        auto existing = findCloudTransferStateItem (id);
        if (existing == nullptr)
        {
            auto made = mvc::ModelFactory::getInstance()->createModel (juce::String ("cloudTransferStateItem.xml"));
            if (made == nullptr)
                continue;
            // Set without the transaction, as the item is not in the list yet; only its insertion
            // waits for perform(). Both states start equal, and no outcome is inferred on first
            // sight.
            made->set ("id", id);
            made->set ("state", now);
            made->set ("stableState", now);
            transferState->addListItem (made, &transaction);
            continue;
        }
        // Read before the new state is written, because the tests below compare the two.
        const auto old = intOf (*existing, "state");
        existing->set ("state", now, &transaction);
        // Needs the direct step from 1 to 2, so a repeated "downloaded" report does not announce
        // the download again.
        if (old == downloading && now == downloaded)
            post (velmo::mvc::Notification().setName ("cloudProductDownloadFinishedNotification").setData (id).setAsync());
        // A state in progress leaves "stableState" alone, so it still holds the state from before
        // the transfer when the outcome is inferred.
        if (now == downloading || now == uploading)
            continue;
        const auto oldStable = intOf (*existing, "stableState");
        existing->set ("stableState", now, &transaction);

        int inferred = notTransferred;
        // With a stable state of 2, the path 2, 4, 5 ends as transferred, while 2, 4, 2 returns to
        // the stable state and ends as canceled. Uploading again from 5 also counts as
        // transferred, because the state before was 4. A settled state that fits neither case
        // leaves the outcome open.
        if (now == uploaded && (old == uploading || oldStable != uploaded))
            inferred = transferredState;
        else if (now == oldStable)
            inferred = canceled;
        else
            continue;
        // Transfers that are not in the tracked list get no outcome and do not count towards a
        // round.
        if (auto tracked = findCloudItemTransferredModel (id))
        {
            tracked->set ("cloudTransferStateInferredState", inferred, &transaction);
            tracked->set ("cloudProductId", id, &transaction);
        }
    }
    // Performed before the return, so checkCompletion finds the outcomes in the model.
    transaction.perform();
}

void CloudProductMessageReceiver::checkCompletion()
{
    if (transferred == nullptr || transferState == nullptr)
        return;
    const auto n = transferred->getNumItems();
    if (n == 0)
        return;
    int done = 0, cancelled = 0;
    std::shared_ptr<mvc::ModelNode> firstTransferred;
    for (const auto& item : transferred->getItems())
    {
        const auto inferred = intOf (*item, "cloudTransferStateInferredState");
        if (inferred == transferredState)
        {
            ++done;
            if (firstTransferred == nullptr)
                firstTransferred = item;
        }
        else if (inferred == canceled)
            ++cancelled;
    }
    // Three tracked uploads with two done and one cancelled end the round; one with outcome 0
    // keeps it open until a later update.
    if (done + cancelled < n)
        return;

    // The number tracked, not the number done, decides the form: two or more lead to the toast, a
    // single one to a notification.
    if (n >= 2)
    {
        // No upload went through: nothing to announce.
        if (done > 0 && main != nullptr)
        {
            static const char* const typeNames[] = { "Preset", "IR", "Capture" };
            // An unset type reads as 0, and a number outside 0 to 2 also falls back to "Preset".
            const auto typeIndex = intOf (*transferState, "transferredFileType");
            const juce::String type = typeIndex >= 0 && typeIndex < 3 ? typeNames[typeIndex] : "Preset";
            juce::String summary;
            // One success among several is named by its model, with an empty name if it holds
            // none; three IRs give "3 IRs uploaded to Cloud IRs". firstTransferred is set here
            // because done is above 0.
            if (done < 2)
            {
                const auto model = heldModel (*firstTransferred);
                summary << (model != nullptr ? model->get ("name").toString() : juce::String()) << " uploaded to Cloud " << type << "s";
            }
            else
                summary << done << " " << type << "s uploaded to Cloud " << type << "s";
            main->set ("postBulkOpToastMessage", summary);
        }
    }
    else if (done == 1)
        post (velmo::mvc::Notification().setName ("cloudUploadCompletedNotification").setData (firstTransferred->get ("cloudProductId")));
    else
        post (velmo::mvc::Notification().setName ("cloudUploadCompletedWithNoActionNotification"));

    // The round is over whatever its size: the next upload starts a new one.
    transferred->clearListItems (nullptr);
    // With the tracked list emptied, later updates return at the zero count, so the same round is
    // not announced twice.
    transferState->set ("isUploading", false);
}
} // namespace velmo::malvor::usb
