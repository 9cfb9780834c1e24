/*
 * Tracks which nodes on the way from a changed node to its root still owe their transaction
 * observers a begin and an end callback. markPending sets both flags up the parent chain, and
 * runBegin and runEnd walk the same chain, each clearing its own flag. Nodes changed together
 * therefore share one callback round on common ancestors.
 */
#include "velmo_mvc/mvc/transactions/TransactionChain.h"

#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"

namespace velmo::mvc::TransactionChain
{
void markPending (ModelNode& node)
{
    for (auto* current = &node; current != nullptr; current = current->parent)
    {
        // The walk that marked this node also saw to its ancestors, so going further would repeat
        // it.
        if (current->transactionBeginPending)
            break;
        current->transactionBeginPending = true;
        current->transactionEndPending = true;
    }
}

void runBegin (ModelNode& node)
{
    // With two marked siblings, the first call also serves the parent; the second serves its own
    // node and stops there.
    for (auto* current = &node; current != nullptr && current->transactionBeginPending; current = current->parent)
    {
        // Copied: a callback may add or remove some.
        const ModelNode::TransactionObserverList observers = current->transactionObservers;
        for (const auto& observer : observers)
            if (observer != nullptr && observer->onBegin)
                callObserver (observer->onBegin);
        current->transactionBeginPending = false;
    }
}

void runEnd (ModelNode& node)
{
    for (auto* current = &node; current != nullptr && current->transactionEndPending; current = current->parent)
    {
        if (current->transactionObservers.empty())
        {
            current->transactionEndPending = false; // nobody to tell: no copy of the list
            continue;
        }
        const ModelNode::TransactionObserverList observers = current->transactionObservers;
        for (const auto& observer : observers)
            if (observer != nullptr && observer->onEnd)
                callObserver (observer->onEnd);
        current->transactionEndPending = false;
    }
}

std::vector<std::weak_ptr<ModelObserver>> snapshot (const ModelObservable::ObserverList& observers)
{
    if (observers.empty())
        return {}; // most phases have no observer: no allocation
    // Weak references keep no observer alive between the snapshot and its delivery.
    return { observers.begin(), observers.end() };
}
} // namespace velmo::mvc::TransactionChain
