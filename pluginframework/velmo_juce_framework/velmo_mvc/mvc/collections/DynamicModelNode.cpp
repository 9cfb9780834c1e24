/*
 * Adds and removes sub-models at run time, either at once or through a transaction. With a
 * transaction, the public calls only hand over a lambda that makes a DynamicChangeTransactionItem.
 * That item later calls the same public methods with a null transaction, so both routes end in the
 * same sequence: tell observers, change the map, tell observers again. The private insert and
 * erase steps keep the names declared by the definition untouched and keep each model's parent in
 * step with the map.
 */
#include "velmo_mvc/mvc/collections/DynamicModelNode.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/DynamicChangeTransactionItem.h"
#include "velmo_mvc/mvc/transactions/TransactionChain.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"

namespace velmo::mvc
{
using Event = ModelObserverSpec::Event;

DynamicModelNode::DynamicModelNode (std::shared_ptr<const ModelDefinition> definitionToUse)
    : ModelNode (std::move (definitionToUse))
{
}

DynamicModelNode::~DynamicModelNode() = default;

// A node without a definition declares nothing. The empty name is ruled out before the look-up
// because a juce::Identifier must not be made from an empty string.
bool DynamicModelNode::isDeclared (const juce::String& subModelName) const
{
    return definition != nullptr && subModelName.isNotEmpty() && definition->submodels.count (juce::Identifier (subModelName)) > 0;
}

juce::String DynamicModelNode::findNameOf (const ModelNode* model) const
{
    // Without this test a null argument would match a map entry that holds no model.
    if (model == nullptr)
        return {};
    // A model held under two names is reported under the first one only, so removal by model takes
    // out one entry per call.
    for (const auto& [subName, subModel] : subModels)
        if (subModel.get() == model)
            return subName.toString();
    return {};
}

void DynamicModelNode::notifySubModelAdded (const juce::String& subModelName, int phase)
{
    TransactionChain::deliver (observable->dynamicObservers.at ((size_t) phase), &ModelObserverSpec::onSubModelAdded,
                               TransactionChain::Due::leave, subModelName);
}

void DynamicModelNode::notifySubModelRemoved (const juce::String& subModelName, int phase)
{
    TransactionChain::deliver (observable->dynamicObservers.at ((size_t) phase), &ModelObserverSpec::onSubModelRemoved,
                               TransactionChain::Due::leave, subModelName);
}

void DynamicModelNode::insertSubModel (const juce::String& subModelName, std::shared_ptr<ModelNode> model)
{
    if (isDeclared (subModelName) || subModelName.isEmpty())
        return;

    const juce::Identifier key (subModelName);
    // operator[] makes an empty slot for a new name, so adding and replacing share the code below.
    auto& slot = subModels[key];
    // A different model already held under this name is replaced and must lose its parent; adding
    // the same model again leaves it attached.
    if (slot != nullptr && slot != model)
        slot->setParent (nullptr);

    slot = std::move (model);
    if (slot != nullptr)
        slot->setParent (this);
}

void DynamicModelNode::eraseSubModel (const juce::String& subModelName)
{
    if (isDeclared (subModelName) || subModelName.isEmpty())
        return;

    auto found = subModels.find (juce::Identifier (subModelName));
    if (found == subModels.end())
        return;

    // The pointer is moved out before the entry goes, so the model is still alive for setParent,
    // and by then the map no longer lists it.
    auto removed = std::move (found->second);
    subModels.erase (found);
    if (removed != nullptr)
        removed->setParent (nullptr);
}

void DynamicModelNode::addSubModel (const juce::String& subModelName, std::shared_ptr<ModelNode> model, ModelTransaction* transaction)
{
    if (subModelName.isEmpty() || model == nullptr)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO ADD AN EMPTY OR UNNAMED SUBMODEL " << subModelName);
        return;
    }

    if (transaction != nullptr)
    {
        // The lambda holds a plain pointer to this node; shared_from_this is passed along so that
        // the transaction keeps the node alive for it. The model is captured by shared pointer, so
        // it also lives until the change runs.
        transaction->addItem (shared_from_this(), [node = this, model, subModelName] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              { return std::make_unique<DynamicChangeTransactionItem> (node, true, model, subModelName); });
        return;
    }

    // The first call comes while the map is still unchanged and the second once the model is in
    // place, so an observer can compare both states by its phase.
    notifySubModelAdded (subModelName, Event::willChangeLate);
    insertSubModel (subModelName, std::move (model));
    notifySubModelAdded (subModelName, Event::didChangeLate);
}

void DynamicModelNode::removeSubModel (const juce::String& subModelName, ModelTransaction* transaction)
{
    // The name must be in the map at the moment of the call, even when the removal is only handed
    // to a transaction.
    if (subModelName.isEmpty() || subModels.count (juce::Identifier (subModelName)) == 0)
        return;

    if (transaction != nullptr)
    {
        transaction->addItem (shared_from_this(), [node = this, subModelName] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              {
                                  // The model is the one held under the name when the transaction runs.
                                  return std::make_unique<DynamicChangeTransactionItem> (node, false, node->getSubModel (subModelName), subModelName);
                              });
        return;
    }

    notifySubModelRemoved (subModelName, Event::willChangeLate);
    eraseSubModel (subModelName);
    notifySubModelRemoved (subModelName, Event::didChangeLate);
}

void DynamicModelNode::removeSubModel (std::shared_ptr<ModelNode> model, ModelTransaction* transaction)
{
    // The model is turned into a name here, and the removal then goes by that name. A null model
    // or one not held gives an empty name and ends the call quietly.
    const auto subModelName = findNameOf (model.get());
    if (subModelName.isEmpty())
        return;
    removeSubModel (subModelName, transaction);
}

//==============================================================================
DynamicModelNode::DynamicChangeTransactionItem::DynamicChangeTransactionItem (DynamicModelNode* changedNode, bool adding,
                                                                              std::shared_ptr<ModelNode> subModel,
                                                                              juce::String subModelName)
    : node (changedNode), isAdd (adding), model (std::move (subModel)), name (std::move (subModelName))
{
}

// Applying does not touch the map, in either direction; the change itself waits for performChange
// or undoChange.
void DynamicModelNode::DynamicChangeTransactionItem::apply (ModelTransaction&, bool)
{
    TransactionChain::markPending (*node);
}

void DynamicModelNode::DynamicChangeTransactionItem::beginNotification (ModelTransaction&)
{
    TransactionChain::runBegin (*node);
}

void DynamicModelNode::DynamicChangeTransactionItem::endNotification (ModelTransaction&)
{
    TransactionChain::runEnd (*node);
}

// The null transaction makes the node act at once instead of queueing another item. A removal goes
// by model, so it finds whatever name the model has by then and does nothing if it is no longer
// held.
void DynamicModelNode::DynamicChangeTransactionItem::performChange (ModelTransaction&)
{
    if (model == nullptr)
        return;
    if (isAdd)
        node->addSubModel (name, model, nullptr);
    else
        node->removeSubModel (model, nullptr);
}

// Mirrors performChange with the two branches swapped. A removal of the model named "gain", for
// example, is undone by adding that same model under "gain" again, with the usual observer calls.
void DynamicModelNode::DynamicChangeTransactionItem::undoChange (ModelTransaction&)
{
    if (model == nullptr)
        return;
    if (isAdd)
        node->removeSubModel (model, nullptr);
    else
        node->addSubModel (name, model, nullptr);
}
} // namespace velmo::mvc
