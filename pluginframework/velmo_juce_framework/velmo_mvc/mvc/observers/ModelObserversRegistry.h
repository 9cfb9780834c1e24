#pragma once

#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::mvc
{
class ModelNode;

/** Keeps the observers one owner (a controller, a binding) put on model nodes, so that they
    can be removed together, and forgets a node's observers on its own when the node is
    destroyed. */
class ModelObserversRegistry
{
public:
    ModelObserversRegistry();
    virtual ~ModelObserversRegistry();

    /** Registers the observerRequest on the node; the id and whether anything was recorded. */
    std::pair<unsigned long, bool> addObserver (ModelNode* node, const ModelObserverSpec& observerRequest, unsigned long owner = 0);

    /** Puts a destroy observer on the node (once) that drops this registry's record of it. */
    void registerDestroyObserver (ModelNode& node, unsigned long owner = 0);

    /** Removes every observer this registry put on the node; its destroy observer stays. */
    void removeObservers (ModelNode* node);
    /** Removes every observer this registry put on any node. */
    void removeAllObservers();

    std::vector<unsigned long> getObserverIds (const ModelNode* node) const;

    /** Forgets one (node, id) record without touching the node. */
    void forgetObserver (ModelNode* node, unsigned long id);

    std::unordered_multimap<ModelNode*, unsigned long> observerIds;
    std::unordered_map<ModelNode*, unsigned long> destroyObserverIds;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelObserversRegistry)
};
} // namespace velmo::mvc
