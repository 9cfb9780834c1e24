#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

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
} // namespace velmo::mvc::TransactionChain
