/*
 * Carries one property change through a transaction, forwards or as an undo. The apply step picks
 * the target value, queues it on the property and records in `changed` whether there is anything
 * to do; the later steps do nothing when it is false. Observers are marked pending first and told
 * in a later step, before the commit for the will-change events and after it for the did-change
 * ones. The queue and the two notified flags live in the PropertyInfo, so items changing the same
 * property share them.
 */
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/transactions/TransactionChain.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"

namespace velmo::mvc
{
namespace
{
    using Event = ModelObserverSpec::Event;

} // namespace

ModelNode::PropertyChangeTransactionItem::PropertyChangeTransactionItem (ModelNode* changedNode, PropertyInfo* info,
                                                                         const juce::Identifier& name,
                                                                         juce::var oldValueToKeep, juce::var newValueToSet)
    : node (changedNode), propertyInfo (info), propertyName (name), oldValue (std::move (oldValueToKeep)), newValue (std::move (newValueToSet))
{
}

void ModelNode::PropertyChangeTransactionItem::apply (ModelTransaction&, bool undo)
{
    // Direction matters only here: the chosen value goes into the queue, so the commit needs no
    // undo flag.
    const auto& target = undo ? oldValue : newValue;
    auto& queue = propertyInfo->pendingValues;

    // Compared with the value about to be committed, so nested changes queue behind it.
    changed = ! isSameValue (queue.empty() ? propertyInfo->getValue() : queue.front(), target);
    // With a value of 1 and an empty queue, setting 1 stops here, while setting 2 queues 2. A
    // nested set back to 1 is then compared with 2, not with the current 1, so it is queued too.
    if (! changed)
        return;

    queue.push_back (target);

    TransactionChain::markPending (*node);

    auto* observable = node->observable.getIfMade();
    if (observable != nullptr)
        observable->markPropertyObserversPending (propertyName, Event::willChange);
    if (! propertyInfo->willChangeNotified)
    {
        // Set before the call, so a nested change to this property made by an observer doesn't
        // send the immediate event again.
        propertyInfo->willChangeNotified = true;
        // Looked up again: an observer told at once may be the first to make the observable.
        if (observable != nullptr)
            observable->notifyPropertyObservers (propertyName, Event::willChangeImmediate);
    }
    if (auto* now = node->observable.getIfMade())
        now->markPropertyObserversPending (propertyName, Event::willChangeLate);
}

void ModelNode::PropertyChangeTransactionItem::beginNotification (ModelTransaction&)
{
    if (changed)
        TransactionChain::runBegin (*node);
}

void ModelNode::PropertyChangeTransactionItem::deliverWillChange (ModelTransaction&)
{
    if (! changed)
        return;
    if (auto* observable = node->observable.getIfMade())
        observable->notifyPendingPropertyObservers (propertyName, Event::willChange);
}

void ModelNode::PropertyChangeTransactionItem::deliverWillChangeLate (ModelTransaction&)
{
    if (! changed)
        return;
    if (auto* observable = node->observable.getIfMade())
        observable->notifyPendingPropertyObservers (propertyName, Event::willChangeLate);
    // Re-arms the immediate event for the next change to this property. An unchanged item returns
    // above and leaves the shared flag alone.
    propertyInfo->willChangeNotified = false;
}

void ModelNode::PropertyChangeTransactionItem::commit()
{
    // The node hears of the commit only if commitPendingValue returns true, and before the
    // did-change observers are marked or told.
    if (propertyInfo->commitPendingValue())
        callObserver ([this] { node->propertyCommitted (*propertyInfo); });

    auto* observable = node->observable.getIfMade();
    if (observable != nullptr)
        observable->markPropertyObserversPending (propertyName, Event::didChange);
    if (! propertyInfo->didChangeNotified)
    {
        // Stays set until the late delivery, so further commits of this property before then skip
        // the immediate event.
        propertyInfo->didChangeNotified = true;
        if (observable != nullptr)
            observable->notifyPropertyObservers (propertyName, Event::didChangeImmediate);
    }
    if (auto* now = node->observable.getIfMade())
        now->markPropertyObserversPending (propertyName, Event::didChangeLate);
}

void ModelNode::PropertyChangeTransactionItem::performChange (ModelTransaction&)
{
    if (changed)
        commit();
}

void ModelNode::PropertyChangeTransactionItem::undoChange (ModelTransaction&)
{
    // Same as performChange, because apply has already queued the old value.
    if (changed)
        commit();
}

void ModelNode::PropertyChangeTransactionItem::deliverDidChange (ModelTransaction&)
{
    if (! changed)
        return;
    if (auto* observable = node->observable.getIfMade())
        observable->notifyPendingPropertyObservers (propertyName, Event::didChange);
}

void ModelNode::PropertyChangeTransactionItem::deliverDidChangeLate (ModelTransaction&)
{
    if (! changed)
        return;
    if (auto* observable = node->observable.getIfMade())
        observable->notifyPendingPropertyObservers (propertyName, Event::didChangeLate);
    propertyInfo->didChangeNotified = false;
}

void ModelNode::PropertyChangeTransactionItem::endNotification (ModelTransaction&)
{
    if (changed)
        TransactionChain::runEnd (*node);
}
} // namespace velmo::mvc
