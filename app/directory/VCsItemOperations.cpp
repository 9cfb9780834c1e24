/*
 * Queues copies of two kinds of capture records and applies them to the directory on request.
 * Default parameter values become list items of the library capture, converted to each parameter's
 * own range. Pinned states are set on the items the record names. The queues differ in lifetime:
 * default values wait until their capture and model exist, whereas pinned records are used once
 * and dropped.
 */
#include "app/directory/VCsItemOperations.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/ReferenceResolver.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::common
{
namespace
{
    const juce::String defaultParametersName { "didReceiveCaptureDefaultParametersDataNotification" };
    const juce::String pinnedCapturesName { "didReceivePinnedCapturesDataNotification" };
    constexpr int captureKeyLength = 64;
} // namespace

VCsItemOperations::VCsItemOperations (mvc::ModelNode* main, mvc::ModelNode* directory, const ReferenceResolver& resolver)
    : mainModel (main), directoryModel (directory), referenceResolver (resolver)
{
}

VCsItemOperations::~VCsItemOperations()
{
    pendingPinned.clear();
    pendingDefaults.clear();
}

juce::StringArray VCsItemOperations::getNotificationNames() const
{
    return { defaultParametersName, pinnedCapturesName };
}

// The name selects the queue and the cast checks the payload; when the two disagree, nothing is
// stored.
void VCsItemOperations::storeData (const juce::String& name, const juce::var& payload)
{
    if (name == defaultParametersName)
    {
        if (auto* record = dynamic_cast<usb::CaptureDefaultParametersData*> (payload.getObject()))
            pendingDefaults.emplace_back (new usb::CaptureDefaultParametersData (*record));
    }
    else if (name == pinnedCapturesName)
    {
        if (auto* record = dynamic_cast<usb::PinnedCapturesData*> (payload.getObject()))
            pendingPinned.emplace_back (new usb::PinnedCapturesData (*record));
    }
}

void VCsItemOperations::applyStoredData()
{
    applyDefaultParameters();
    applyPinnedCaptures();
}

void VCsItemOperations::applyDefaultParameters()
{
    if (pendingDefaults.empty())
        return;
    // Without a main model there is no repository, so every record ends up waiting.
    auto repository = mainModel != nullptr ? mainModel->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;

    // A record whose capture or model is not there yet waits; it does not hold back the others.
    std::vector<usb::CaptureDefaultParametersData::Ptr> waiting;
    for (auto& record : pendingDefaults)
    {
        auto capture = std::dynamic_pointer_cast<mvc::ListModelNode> (
            DirectoryTraverser::findItemInFolder (directoryModel, record->id, "local_vc_root", "vcs"));
        // hasModel is asked first, so getModel is called only for a hash the repository knows.
        auto model = repository != nullptr && repository->hasModel (record->modelHash) ? repository->getModel (record->modelHash) : nullptr;
        if (capture == nullptr || model == nullptr)
        {
            waiting.push_back (record);
            continue;
        }

        // Old values go first, so a repeated record replaces the list instead of lengthening it.
        capture->clearListItems (nullptr);
        for (size_t i = 0; i < record->values.size(); ++i)
        {
            auto parameter = model->getParameter (static_cast<int> (i));
            // Values pair with parameters by index, and the first missing parameter ends the list.
            // Three values for a model with two parameters give two items.
            if (parameter == nullptr)
                break;
            auto value = mvc::ModelFactory::getInstance()->createModel ("captureDefaultParametersModel.xml");
            if (value == nullptr)
                break;
            // The record holds normalised values from 0 to 1, while the item stores the
            // parameter's real value.
            value->set ("value", parameter->convertFrom0to1 (record->values[i]));
            capture->addListItem (value, nullptr);
        }
    }
    // Only the records that could not be applied remain, in their original order.
    pendingDefaults = std::move (waiting);
}

void VCsItemOperations::applyPinnedCaptures()
{
    if (pendingPinned.empty())
        return;
    auto section = directoryModel != nullptr ? directoryModel->getSubModel ("vcs") : nullptr;
    auto captures = std::dynamic_pointer_cast<mvc::CollectionModelNode> (section);
    auto downloads = std::dynamic_pointer_cast<mvc::ListModelNode> (DirectoryTraverser::findFolder ("cloud-2-1", section));

    mvc::ModelTransaction transaction;
    for (const auto& record : pendingPinned)
        for (const auto& identifier : record->captureKeys)
        {
            std::shared_ptr<mvc::ModelNode> item;
            // The length tells the two identifiers apart: exactly 64 characters is a capture key,
            // searched through the section and resolved to the real item. Any other length is
            // taken as a cloud product id and searched only in the "cloud-2-1" folder.
            if (identifier.length() == captureKeyLength)
                item = referenceResolver.resolve (DirectoryTraverser::findItem (identifier, captures));
            else if (downloads != nullptr)
                item = downloads->findListItemByProperty ("cloudProductId", identifier);
            if (item != nullptr && item->hasProperty ("pinned"))
                item->set ("pinned", record->pinned, &transaction);
        }
    transaction.perform();
    // Identifiers that matched nothing are dropped too; they are not tried again later.
    pendingPinned.clear();
}
} // namespace velmo::malvor::common
