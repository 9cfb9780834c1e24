/*
 * Keeps the observers one owner places on model nodes as pairs of node address and observer id, so
 * they can all be taken off again. Adding goes to the node first, and only an id the node hands
 * back is recorded; the first record for a node also places a destroy observer on it. That
 * callback erases the node's entries from both maps, which hold raw pointers and do not keep nodes
 * alive.
 */
#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"

#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObservable.h"

namespace velmo::mvc
{
ModelObserversRegistry::ModelObserversRegistry()
{
    observerIds.max_load_factor (1.0f);
    destroyObserverIds.max_load_factor (1.0f);
}

ModelObserversRegistry::~ModelObserversRegistry()
{
    // This takes off the recorded observers but leaves the destroy observers, which capture this
    // registry and so have to be unlinked separately below.
    removeAllObservers();

    // Nodes still alive must not keep a callback into this registry.
    for (auto& [node, destroyId] : destroyObserverIds)
        if (node->observable != nullptr)
            node->observable->removeDestroyObserver (destroyId);
}

std::pair<unsigned long, bool> ModelObserversRegistry::addObserver (ModelNode* node, const ModelObserverSpec& observerRequest, unsigned long owner)
{
    if (node == nullptr)
        return { 0, false };

    const auto id = node->addObserver (observerRequest, owner);
    // Id 0 means the node stored nothing, so no record and no destroy observer are made for it.
    if (id == 0)
        return { 0, false };

    observerIds.emplace (node, id);
    if (destroyObserverIds.find (node) == destroyObserverIds.end())
        registerDestroyObserver (*node, owner);
    return { id, true };
}

void ModelObserversRegistry::registerDestroyObserver (ModelNode& node, unsigned long owner)
{
    if (destroyObserverIds.find (&node) != destroyObserverIds.end() || node.observable == nullptr)
        return;

    // The node is going when this runs: only this registry's records change.
    auto* nodeAddress = &node;
    ModelObserverSpec observerRequest ([this, nodeAddress]
    {
        destroyObserverIds.erase (nodeAddress);
        observerIds.erase (nodeAddress);
    });
    const auto id = node.observable->addDestroyObserver (observerRequest, owner);
    destroyObserverIds.emplace (&node, id);
}

void ModelObserversRegistry::removeObservers (ModelNode* node)
{
    if (observerIds.empty() || node == nullptr)
        return;

    // The ids are copied out first because the erase below invalidates the iterators of this
    // range.
    auto [first, last] = observerIds.equal_range (node);
    std::vector<unsigned long> ids;
    for (auto it = first; it != last; ++it)
        ids.push_back (it->second);
    observerIds.erase (node);

    for (auto id : ids)
        node->removeObserver (id);
}

void ModelObserversRegistry::removeAllObservers()
{
    if (observerIds.empty())
        return;

    // Iterates over a copy, since forgetObserver erases from observerIds on each round.
    const auto copy = observerIds;
    for (auto& [node, id] : copy)
    {
        node->removeObserver (id);
        forgetObserver (node, id);
        if (observerIds.empty())
            break;
    }
}

void ModelObserversRegistry::forgetObserver (ModelNode* node, unsigned long id)
{
    auto [first, last] = observerIds.equal_range (node);
    for (auto it = first; it != last; ++it)
    {
        if (it->second == id)
        {
            // Returns at once, because the erased iterator may not be advanced; the node's other
            // ids stay recorded.
            observerIds.erase (it);
            return;
        }
    }
}

std::vector<unsigned long> ModelObserversRegistry::getObserverIds (const ModelNode* node) const
{
    std::vector<unsigned long> ids;
    // The cast only matches the map's key type; the node is never dereferenced.
    auto [first, last] = observerIds.equal_range (const_cast<ModelNode*> (node));
    for (auto it = first; it != last; ++it)
        ids.push_back (it->second);
    return ids;
}
} // namespace velmo::mvc
