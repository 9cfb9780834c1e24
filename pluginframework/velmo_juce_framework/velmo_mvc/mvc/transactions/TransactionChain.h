#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"

#include <vector>

namespace velmo::mvc::TransactionChain
{
/** Marks the node and its ancestors as having transaction begin and end callbacks due;
    stops at the first node already marked. */
void markPending (ModelNode& node);

/** Runs the begin (or end) callbacks of the node and of each marked ancestor, once each. */
void runBegin (ModelNode& node);
void runEnd (ModelNode& node);

/** A snapshot of observers as weak references, so a delivery skips one removed meanwhile. */
std::vector<std::weak_ptr<ModelObserver>> snapshot (const ModelObservable::ObserverList& observers);

/** What a delivery does with an observer's due flag: leaves it, clears it, or reaches only
    the observers it marks (clearing it). */
enum class Due { leave, clear, onlyDue };

/** Calls one callback of each observer in a snapshot of the list, with the given arguments. */
template <typename Callback, typename... Args>
void deliver (const ModelObservable::ObserverList& observers, Callback ModelObserverSpec::*which, Due due, const Args&... args)
{
    for (const auto& weak : snapshot (observers))
    {
        auto observer = weak.lock();
        if (observer == nullptr || (due == Due::onlyDue && ! observer->pending))
            continue;
        if (due != Due::leave)
            observer->pending = false;
        if (auto callback = observer->request.*which) // a copy: the observer may go meanwhile
            callObserver (callback, args...);
    }
}
} // namespace velmo::mvc::TransactionChain
