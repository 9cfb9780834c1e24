/*
 * Applies pins in steps whose order matters: a message naming no models and no captures first
 * clears the existing pins, then the named models are pinned or unpinned, then the subcategories
 * they belong to are sorted. Each step performs its own transaction before the next begins. Pinned
 * captures are not stored here but posted as a record, even when there is no repository.
 */
#include "app/usb/receivers/PinnedModelsMessageReceiver.h"

#include "app/core/constants/NotificationNames.h"
#include "app/modelRepo/Repository.h"
#include "app/usb/receivers/LibraryModels.h"
#include "app/usb/records/DataRecords.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <set>
#include <vector>

namespace velmo::malvor::usb
{
int PinnedModelsMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::PinnedModelsMessage& message)
{
    if (repository == nullptr)
        if (auto main = library::mainModelOr (givenMain))
        {
            repository = main->getSubModel ("modelRepoRepository");
            directory = main->getSubModel ("directory");
            grid = main->getSubModel ("grid");
        }

    if (auto* models = dynamic_cast<modelRepo::Repository*> (repository.get()))
    {
        if (message.models_size() == 0 && message.captures_size() == 0)
        {
            mvc::ModelTransaction transaction;
            models->unpinAllModels (&transaction);
            transaction.perform();
        }

        const bool unpin = message.action() == MessageAction::DELETE;
        std::vector<modelRepo::SubCategory*> touched;
        {
            mvc::ModelTransaction transaction;
            const auto index = models->get ("pinnedModelsIndex");
            // Numbering goes on from the stored index: with the index at 4, a list of three
            // different models gets 7, 6 and 5, and 7 is stored as the new index. Unpinning sets 0
            // and leaves the index alone.
            int counter = index.isVoid() ? 0 : static_cast<int> (index);
            // The first of the list gets the highest pin; a model named twice is pinned once.
            std::set<int> seen;
            for (int i = message.models_size(); --i >= 0;)
            {
                const auto id = static_cast<int> (message.models (i));
                auto model = models->getModel (id);
                if (model == nullptr || ! seen.insert (id).second)
                    continue;
                model->set ("pinned", unpin ? 0 : ++counter, &transaction);
                auto* sub = model->getPluginSubCategory() != nullptr ? model->getPluginSubCategory() : model->getSubCategory();
                // Each subcategory is remembered once, so it is handled once however many of its
                // models changed.
                if (sub != nullptr && std::find (touched.begin(), touched.end(), sub) == touched.end())
                    touched.push_back (sub);
            }
            models->set ("pinnedModelsIndex", counter, &transaction);
            transaction.perform();
        }
        {
            mvc::ModelTransaction transaction;
            const int selectedDevice = grid != nullptr ? static_cast<int> (grid->get ("selectedDevice")) : -1;
            for (auto* sub : touched)
            {
                // The fallbacks -1 and -2 differ, so a missing grid never matches a missing
                // category.
                const int categoryIndex = sub->category != nullptr ? sub->category->getIndex() : -2;
                // While the repository is collapsed, the selected category is not reordered; its
                // index is noted in the repository instead.
                if (static_cast<bool> (models->get ("collapsed")) && grid != nullptr && selectedDevice == categoryIndex)
                    models->set ("unsortedCategory", categoryIndex, &transaction);
                else
                    sub->sortModels (&transaction);
            }
            transaction.perform();
        }
    }

    PinnedCapturesData::Ptr record (new PinnedCapturesData (message));
    library::post (notifications::didReceivePinnedCapturesDataNotification, juce::var (record.get()));
    return handled;
}
} // namespace velmo::malvor::usb
