/*
 * Holds one context for the root model and one per unit key, and gives typed access to the
 * sub-models below the root's "main". A unit's model is shared between its context and an item of
 * the root list, so adding and removing a context change both places. The getters walk the tree on
 * each call and cache nothing. The current service is a process-wide pointer through which static
 * callers reach the main model.
 */
#include "app/program/ModelService.h"

#include "app/modelRepo/Repository.h"
#include "app/program/ProgramNodes.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"

#include <atomic>

namespace velmo::malvor
{
namespace
{
    // Not owned, and the service's destructor does not reset it, so it must be cleared before that
    // service is destroyed. The atomic protects the pointer, not the object behind it.
    std::atomic<ModelService*> currentModelService { nullptr };
}

ModelService* ModelService::getCurrent() noexcept { return currentModelService.load(); }
void ModelService::setCurrent (ModelService* service) noexcept { currentModelService.store (service); }

mvc::ModelNode* ModelService::getCurrentMainModel()
{
    auto* service = getCurrent();
    return service != nullptr ? service->getMainModel() : nullptr;
}

namespace
{
    const char* const unitModelDefinition = "mainModel.xml";
}

ModelContext::ModelContext (std::shared_ptr<mvc::ModelNode> contextModel)
    : model (std::move (contextModel))
{
    observers.observerIds.max_load_factor (1.0f);
    observers.destroyObserverIds.max_load_factor (1.0f);
}

ModelContext::~ModelContext() = default;

bool ModelContext::set (const juce::Identifier& property, const juce::var& value)
{
    // The same lock is held while a transaction is performed, so a set from another thread waits
    // until that is over.
    const juce::ScopedLock sl (lock);
    if (model == nullptr)
        return false;
    juce::var converted (value);
    // Between beginTransaction and commitTransaction the change goes to the pending transaction;
    // at other times a null pointer is passed.
    return model->set (property.toString(), converted, pendingTransaction.get());
}

void ModelContext::beginTransaction()
{
    // Calls do not nest: a second begin joins the open transaction, and the first commit ends it
    // for both.
    if (pendingTransaction == nullptr)
        pendingTransaction = std::make_unique<mvc::ModelTransaction>();
}

void ModelContext::commitTransaction()
{
    if (pendingTransaction == nullptr)
        return;

    // Keeps set from adding to the transaction while it is performed and then destroyed.
    const juce::ScopedLock sl (lock);
    pendingTransaction->perform();
    pendingTransaction.reset();
}

//==============================================================================
ModelService::ModelService (std::shared_ptr<mvc::ModelNode> rootModel)
    : rootContext (std::make_unique<ModelContext> (std::move (rootModel)))
{
    unitContexts.max_load_factor (1.0f);
}

ModelService::~ModelService() = default;

ModelContext* ModelService::getContext (const juce::String& key) const
{
    // The map owns the context through a unique_ptr, so the returned pointer survives the addition
    // of other keys but not the removal of its own.
    if (auto found = unitContexts.find (key); found != unitContexts.end())
        return found->second.get();
    return nullptr;
}

void ModelService::addContext (const juce::String& key)
{
    // An existing key keeps its context and model; no second list item is made.
    if (unitContexts.count (key) > 0)
        return;

    // A unit's model lives as an item of the root list; without that list there is no place for it.
    auto* list = getRootList();
    if (list == nullptr)
    {
        VELMO_LOG_ERROR ("ROOT MODEL IS NOT A LIST MODEL: NO UNIT MODEL FOR " << key);
        return;
    }

    std::shared_ptr<mvc::ModelNode> model;
    if (auto* factory = mvc::ModelFactory::getInstance())
        model = factory->createModel (juce::String (unitModelDefinition));
    if (model == nullptr)
    {
        VELMO_LOG_ERROR ("COULD NOT CREATE UNIT MODEL FOR " << key);
        return;
    }
    // The list gets its share of the model first, because the next line moves the pointer away and
    // leaves it empty.
    list->addListItem (model, nullptr);
    unitContexts.emplace (key, std::make_unique<ModelContext> (std::move (model)));
}

void ModelService::removeContext (const juce::String& key)
{
    auto found = unitContexts.find (key);
    if (found == unitContexts.end())
        return;

    // Must precede the erase, which destroys the context that supplies the model pointer. Without
    // it the unit's model would stay in the root list.
    if (auto* list = getRootList(); list != nullptr && found->second->model != nullptr)
        list->removeListItem (found->second->model, nullptr);
    unitContexts.erase (found);
}

void ModelService::clearContexts()
{
    // Empties the whole root list, including items that belong to no context. The root context
    // itself stays.
    if (auto* list = getRootList())
        list->clearListItems (nullptr);
    unitContexts.clear();
}

mvc::ListModelNode* ModelService::getRootList() const
{
    return rootContext != nullptr ? dynamic_cast<mvc::ListModelNode*> (rootContext->model.get()) : nullptr;
}

mvc::ModelNode* ModelService::getMainSubModel (const char* name) const
{
    if (auto* main = getMainModel())
        return main->getSubModel (name).get();
    return nullptr;
}

mvc::ModelNode* ModelService::getMainModel() const
{
    if (rootContext == nullptr || rootContext->model == nullptr)
        return nullptr;
    return rootContext->model->getSubModel ("main").get();
}

mvc::ModelNode* ModelService::getVersionModel() const { return getMainSubModel ("version"); }
mvc::ModelNode* ModelService::getUndoRedoModel() const { return getMainSubModel ("undoRedo"); }
mvc::ModelNode* ModelService::getUpdaterModel() const { return getMainSubModel ("updaterModel"); }
mvc::ModelNode* ModelService::getDirectoryModel() const { return getMainSubModel ("directory"); }

mvc::ListModelNode* ModelService::getTempoModel() const
{
    return dynamic_cast<mvc::ListModelNode*> (getMainSubModel ("tempo"));
}

mvc::ArrayModelNode* ModelService::getGridModel() const
{
    // The casts in these getters give null both for a missing sub-model and for one of another
    // type.
    return dynamic_cast<mvc::ArrayModelNode*> (getMainSubModel ("grid"));
}

modelRepo::Repository* ModelService::getModelRepository() const
{
    return dynamic_cast<modelRepo::Repository*> (getMainSubModel ("modelRepoRepository"));
}

program::Program* ModelService::getProgramModel() const
{
    // Reads "grid" as a plain node, so unlike getGridModel it does not need the grid to be an
    // array.
    if (auto* grid = getMainSubModel ("grid"))
        return grid->getSubModel<program::Program> ("program").get();
    return nullptr;
}
} // namespace velmo::malvor
