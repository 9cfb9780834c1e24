#pragma once

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>

namespace velmo::malvor
{
namespace modelRepo
{
    class Repository;
}
namespace program
{
    class Program;
}

/** A model with a lock and an optional open batch, so that several property changes reach
    the model's observers as one transaction: beginTransaction, set..., commitTransaction. */
class ModelContext
{
public:
    explicit ModelContext (std::shared_ptr<mvc::ModelNode> contextModel);
    ~ModelContext();

    /** Sets the property on the model, into the open batch when there is one, and answers as the
        model's set does: whether the property changed now, so false for a change recorded in
        the batch, for a missing property and for a value its validator refuses. */
    bool set (const juce::Identifier& property, const juce::var& value);

    /** Opens a batch unless one is open (batches do not nest). */
    void beginTransaction();
    /** Performs and closes the open batch; nothing when none is open. */
    void commitTransaction();

    bool isTransactionOpen() const noexcept { return pendingTransaction != nullptr; }
    mvc::ModelNode* getModel() const noexcept { return model.get(); }

    std::shared_ptr<mvc::ModelNode> model;
    mvc::ModelObserversRegistry observers;
    std::unique_ptr<mvc::ModelTransaction> pendingTransaction; // a context destroyed open drops it unperformed
    juce::CriticalSection lock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelContext)
};

/** Owns the context of the application's root model (a list model whose items are the unit
    models) and one context per connected unit, and hands out the named sub-models of the main
    model. The getters are plain look-ups and give null when a step is missing or of another
    class. */
class ModelService
{
public:
    /** The application's own instance, which the service provider publishes while it owns
        it, for the layers below the provider; null outside a running application. */
    static ModelService* getCurrent() noexcept;
    static void setCurrent (ModelService* service) noexcept;
    /** The current instance's main model; null outside a running application. */
    static mvc::ModelNode* getCurrentMainModel();

    explicit ModelService (std::shared_ptr<mvc::ModelNode> rootModel);
    ~ModelService();

    ModelContext* getRootContext() const noexcept { return rootContext.get(); }

    /** The context of the unit with that key; null when there is none. */
    ModelContext* getContext (const juce::String& key) const;
    /** For a new key, makes a model from "mainModel.xml" and appends it to the root list;
        nothing for a known key, and nothing but an ERROR line when the root is not a list
        model or no model can be made. */
    void addContext (const juce::String& key);
    /** Takes the unit's model out of the root list and drops its context. */
    void removeContext (const juce::String& key);
    /** Empties the root list and drops every unit context. */
    void clearContexts();

    mvc::ModelNode* getMainModel() const;
    mvc::ModelNode* getVersionModel() const;
    mvc::ModelNode* getUndoRedoModel() const;
    mvc::ModelNode* getUpdaterModel() const;
    mvc::ModelNode* getDirectoryModel() const;
    mvc::ListModelNode* getTempoModel() const;
    mvc::ArrayModelNode* getGridModel() const;
    /** The main model's "modelRepoRepository"; null when missing or of another class. */
    modelRepo::Repository* getModelRepository() const;
    /** The "program" of the main model's "grid"; null when either is missing or of another class. */
    program::Program* getProgramModel() const;

private:
    mvc::ModelNode* getMainSubModel (const char* name) const;
    mvc::ListModelNode* getRootList() const;

    std::unique_ptr<ModelContext> rootContext;
    std::unordered_map<juce::String, std::unique_ptr<ModelContext>> unitContexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelService)
};
} // namespace velmo::malvor
