/*
 * Marks the repository models named by the unit as new, or no longer new, in one transaction; the
 * repository is looked up on first use and kept.
 */
#include "app/usb/receivers/NewModelsMessageReceiver.h"

#include "app/modelRepo/Repository.h"
#include "app/usb/receivers/LibraryModels.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

namespace velmo::malvor::usb
{
int NewModelsMessageReceiver::handleParsedMessage (const malvor_protobuf_v2::NewModelsMessage& message)
{
    if (repository == nullptr)
        if (auto main = library::mainModelOr (givenMain))
            repository = main->getSubModel ("modelRepoRepository");
    auto* models = dynamic_cast<modelRepo::Repository*> (repository.get());
    if (! hasTarget (models != nullptr, "modelRepoRepository"))
        return handled;

    // DELETE clears the flag; any other action sets it.
    const bool isNew = message.action() != MessageAction::DELETE;
    mvc::ModelTransaction transaction;
    // An id the repository does not know is skipped, and the rest still change.
    for (const auto id : message.models())
        if (auto model = models->getModel (static_cast<int> (id)))
            model->set ("newModel", isNew, &transaction);
    transaction.perform();
    return handled;
}
} // namespace velmo::malvor::usb
