#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/VarHash.h"

#include <unordered_map>
#include <unordered_set>

namespace velmo::mvc
{
/** Indexes a list's items by the value of one property, so look-ups are one hash probe
    instead of a scan. It keeps itself in step through observers: collection observers on
    each observed list (phase 4 adds an inserted item, phase 1 drops one about to go) and
    property observers on each indexed item (phase 1 drops the old keys, phase 4 adds the new).
    A recursive map also indexes the items of lists held as items, at any depth. */
class ListModelNode::SearchMap
{
public:
    SearchMap (ListModelNode& owningList, const juce::Identifier& property, bool isRecursive, KeyFunction keys);
    ~SearchMap();

    /** One item indexed under the value (in the index's own order), or empty. */
    std::shared_ptr<ModelNode> findFirst (const juce::var& value) const;
    /** Every item indexed under the value. */
    std::vector<std::shared_ptr<ModelNode>> findAll (const juce::var& value) const;

    size_t getNumKeys() const noexcept { return index.size(); }
    bool hasKey (const juce::var& key) const { return index.count (key) > 0; }
    size_t getNumObservedLists() const noexcept { return observedLists.size(); }
    size_t getNumIndexedItems() const noexcept { return itemObserverIds.size(); }

    const juce::Identifier& getPropertyName() const noexcept { return propertyName; }
    bool isRecursive() const noexcept { return recursive; }

private:
    struct ObservedList
    {
        std::shared_ptr<ModelNode> keepAlive; // empty for the owning list
        unsigned long didChangeObserverId = 0;
        unsigned long willChangeObserverId = 0;
    };

    struct IndexedItem
    {
        unsigned long willChangeObserverId = 0;
        unsigned long didChangeObserverId = 0;
        std::vector<juce::var> keys; // what the item is filed under now
    };

    void observeList (ListModelNode& observed);
    void unobserveList (ListModelNode& observed);
    void addModel (ListModelNode& observed, int position);
    void removeModel (ListModelNode& observed, int position);
    void addToIndex (const std::shared_ptr<ModelNode>& item);
    void removeFromIndex (const std::shared_ptr<ModelNode>& item);
    std::vector<juce::var> keysOf (const ModelNode& item) const;

    ListModelNode& list;
    juce::Identifier propertyName;
    juce::String propertyText;
    bool recursive;
    KeyFunction keyFunction;

    std::unordered_map<juce::var, std::unordered_set<std::shared_ptr<ModelNode>>, VarHash, VarEqual> index;
    std::unordered_map<ListModelNode*, ObservedList> observedLists;
    std::unordered_map<ModelNode*, IndexedItem> itemObserverIds;

    JUCE_DECLARE_NON_COPYABLE (SearchMap)
};
} // namespace velmo::mvc
