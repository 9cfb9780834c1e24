#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"

namespace velmo::mvc
{
namespace
{
    using Event = ModelObserverRequest::Event;

    /** Calls the begin or end callbacks of the node and each ancestor whose flag is still
        set, clearing it: once per node however many of its changes the batch holds. */
    void notifyTransactionObservers (ModelNode* node, bool beginning)
    {
        for (; node != nullptr; node = node->parent)
        {
            auto& flag = beginning ? node->transactionBeginPending : node->transactionEndPending;
            if (! flag)
                return;

            const auto observers = node->transactionObservers; // callbacks may add or remove
            for (auto& observer : observers)
            {
                if (observer == nullptr)
                    continue;
                if (auto& callback = beginning ? observer->onBegin : observer->onEnd)
                    callObserver (callback);
            }
            flag = false;
        }
    }
} // namespace

ModelNode::PropertyChangeTransactionItem::PropertyChangeTransactionItem (ModelNode* changedNode, PropertyInfo* info,
                                                                         const juce::Identifier& name,
                                                                         juce::var oldValueToKeep, juce::var newValueToSet)
    : node (changedNode), propertyInfo (info), propertyName (name), oldValue (std::move (oldValueToKeep)), newValue (std::move (newValueToSet))
{
}

void ModelNode::PropertyChangeTransactionItem::apply (ModelTransaction&, bool undo)
{
    const auto& target = undo ? oldValue : newValue;
    auto& queue = propertyInfo->pendingValues;

    // Compared with the value about to be committed, so nested changes queue behind it.
    changed = ! isSameValue (queue.empty() ? propertyInfo->getValue() : queue.front(), target);
    if (! changed)
        return;

    queue.push_back (target);

    for (auto* n = node; n != nullptr && ! n->transactionBeginPending; n = n->parent)
    {
        n->transactionBeginPending = true;
        n->transactionEndPending = true;
    }

    auto& observable = *node->observable;
    observable.markPropertyObserversPending (propertyName, Event::willChange);
    if (! propertyInfo->willChangeNotified)
    {
        propertyInfo->willChangeNotified = true;
        observable.notifyPropertyObservers (propertyName, Event::willChangeImmediate);
    }
    observable.markPropertyObserversPending (propertyName, Event::willChangeLate);
}

void ModelNode::PropertyChangeTransactionItem::beginNotification (ModelTransaction&)
{
    if (changed)
        notifyTransactionObservers (node, true);
}

void ModelNode::PropertyChangeTransactionItem::deliverWillChange (ModelTransaction&)
{
    if (changed)
        node->observable->notifyPendingPropertyObservers (propertyName, Event::willChange);
}

void ModelNode::PropertyChangeTransactionItem::deliverWillChangeLate (ModelTransaction&)
{
    if (! changed)
        return;
    node->observable->notifyPendingPropertyObservers (propertyName, Event::willChangeLate);
    propertyInfo->willChangeNotified = false;
}

void ModelNode::PropertyChangeTransactionItem::commit()
{
    propertyInfo->commitPendingValue();

    auto& observable = *node->observable;
    observable.markPropertyObserversPending (propertyName, Event::didChange);
    if (! propertyInfo->didChangeNotified)
    {
        propertyInfo->didChangeNotified = true;
        observable.notifyPropertyObservers (propertyName, Event::didChangeImmediate);
    }
    observable.markPropertyObserversPending (propertyName, Event::didChangeLate);
}

void ModelNode::PropertyChangeTransactionItem::performChange (ModelTransaction&)
{
    if (changed)
        commit();
}

void ModelNode::PropertyChangeTransactionItem::undoChange (ModelTransaction&)
{
    if (changed)
        commit();
}

void ModelNode::PropertyChangeTransactionItem::deliverDidChange (ModelTransaction&)
{
    if (changed)
        node->observable->notifyPendingPropertyObservers (propertyName, Event::didChange);
}

void ModelNode::PropertyChangeTransactionItem::deliverDidChangeLate (ModelTransaction&)
{
    if (! changed)
        return;
    node->observable->notifyPendingPropertyObservers (propertyName, Event::didChangeLate);
    propertyInfo->didChangeNotified = false;
}

void ModelNode::PropertyChangeTransactionItem::endNotification (ModelTransaction&)
{
    if (changed)
        notifyTransactionObservers (node, false);
}
} // namespace velmo::mvc
