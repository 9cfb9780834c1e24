/*
 * Keeps a hash index from property values to list items in step with the list by listening to it.
 * observeList() puts observers on a list and hands its present items to addModel(), which observes
 * each item that has the property; from then on a change of the value refiles the item through
 * removeFromIndex() and addToIndex(). Both rely on the item's record in itemObserverIds, which
 * holds the keys it is filed under. unobserveList() and removeModel() undo these steps.
 */
#include "velmo_mvc/mvc/collections/ListSearchMap.h"

namespace velmo::mvc
{
using Event = ModelObserverSpec::Event;

ListModelNode::SearchMap::SearchMap (ListModelNode& owningList, const juce::Identifier& property, bool isRecursive, KeyFunction keys)
    : list (owningList),
      propertyName (property),
      propertyText (property.toString()),
      recursive (isRecursive),
      keyFunction (std::move (keys))
{
    observeList (list);
}

ListModelNode::SearchMap::~SearchMap()
{
    unobserveList (list);
}

std::shared_ptr<ModelNode> ListModelNode::SearchMap::findFirst (const juce::var& value) const
{
    auto found = index.find (value);
    if (found == index.end() || found->second.empty())
        return {};
    return *found->second.begin();
}

std::vector<std::shared_ptr<ModelNode>> ListModelNode::SearchMap::findAll (const juce::var& value) const
{
    auto found = index.find (value);
    if (found == index.end())
        return {};
    return { found->second.begin(), found->second.end() };
}

// The key function may turn one value into several keys, which files the item under each of them,
// or into none, which leaves it out of the index.
std::vector<juce::var> ListModelNode::SearchMap::keysOf (const ModelNode& item) const
{
    auto value = item.get (propertyText);
    if (keyFunction)
        return keyFunction (value);
    return { value };
}

void ListModelNode::SearchMap::observeList (ListModelNode& observed)
{
    if (observedLists.count (&observed) > 0)
        return;

    auto* observedPointer = &observed;
    ObservedList record;
    record.didChangeObserverId = observed.addObserver (
        ModelObserverSpec (Event::didChange, [this, observedPointer] (int position) { addModel (*observedPointer, position); }, {}, {}));
    record.willChangeObserverId = observed.addObserver (
        ModelObserverSpec (Event::willChange, {}, [this, observedPointer] (int position) { removeModel (*observedPointer, position); }, {}));

    // The owning list holds this map, so a shared pointer back to it would form a cycle that frees
    // neither.
    if (&observed != &list)
        record.keepAlive = observed.shared_from_this();

    // Filed before its items, so a nested list met again through them is not observed twice.
    observedLists[&observed] = record;

    for (int i = 0; i < (int) observed.items.size(); ++i)
        addModel (observed, i);
}

void ListModelNode::SearchMap::unobserveList (ListModelNode& observed)
{
    auto found = observedLists.find (&observed);
    if (found == observedLists.end())
        return;

    for (int i = (int) observed.items.size() - 1; i >= 0; --i)
        removeModel (observed, i);

    // The record may have moved while nested lists were dropped.
    found = observedLists.find (&observed);
    if (found == observedLists.end())
        return;

    // Copied because the erase destroys the stored record; the copy also keeps a nested list alive
    // until both observers are off it.
    const auto record = found->second;
    observedLists.erase (found);
    observed.removeObserver (record.didChangeObserverId);
    observed.removeObserver (record.willChangeObserverId);
}

// Runs after an insertion, so the position is where the item now stands.
void ListModelNode::SearchMap::addModel (ListModelNode& observed, int position)
{
    if (! juce::isPositiveAndBelow (position, (int) observed.items.size()))
        return;

    auto item = observed.items[(size_t) position];

    if (recursive)
        if (auto* nested = dynamic_cast<ListModelNode*> (item.get()))
            observeList (*nested);

    if (! item->hasProperty (propertyText) || itemObserverIds.count (item.get()) > 0)
        return;

    // The callbacks hold a raw pointer, since a shared one inside the item's own observer would
    // keep the item alive.
    auto* itemPointer = item.get();
    IndexedItem record;
    record.willChangeObserverId = item->addObserver (
        ModelObserverSpec (propertyText, Event::willChange, [this, itemPointer] { removeFromIndex (itemPointer->shared_from_this()); }));
    record.didChangeObserverId = item->addObserver (
        ModelObserverSpec (propertyText, Event::didChange, [this, itemPointer] { addToIndex (itemPointer->shared_from_this()); }));
    // Must be stored before addToIndex(), which does nothing for an item without a record.
    itemObserverIds[itemPointer] = record;

    addToIndex (item);
}

// Runs before the list lets go of the item, so the position still finds it.
void ListModelNode::SearchMap::removeModel (ListModelNode& observed, int position)
{
    if (! juce::isPositiveAndBelow (position, (int) observed.items.size()))
        return;

    auto item = observed.items[(size_t) position];

    if (auto found = itemObserverIds.find (item.get()); found != itemObserverIds.end())
    {
        // Comes before the record is erased, because the keys to remove are read from it.
        removeFromIndex (item);
        const auto record = found->second;
        itemObserverIds.erase (found);
        item->removeObserver (record.willChangeObserverId);
        item->removeObserver (record.didChangeObserverId);
    }

    if (recursive)
        if (auto* nested = dynamic_cast<ListModelNode*> (item.get()))
            unobserveList (*nested);
}

void ListModelNode::SearchMap::addToIndex (const std::shared_ptr<ModelNode>& item)
{
    auto found = itemObserverIds.find (item.get());
    if (found == itemObserverIds.end())
        return;

    // A second delivery without a removal in between must not leave old keys behind.
    removeFromIndex (item);

    found->second.keys = keysOf (*item);
    for (const auto& key : found->second.keys)
        index[key].insert (item);
}

void ListModelNode::SearchMap::removeFromIndex (const std::shared_ptr<ModelNode>& item)
{
    auto found = itemObserverIds.find (item.get());
    if (found == itemObserverIds.end())
        return;

    // The keys it was filed under, even when a getter changed the value unannounced.
    for (const auto& key : found->second.keys)
    {
        auto entry = index.find (key);
        // Reached when a key function gives the same key twice: the first pass may already have
        // dropped the emptied entry.
        if (entry == index.end())
            continue;
        entry->second.erase (item);
        if (entry->second.empty())
            index.erase (entry);
    }
    found->second.keys.clear();
}
} // namespace velmo::mvc
