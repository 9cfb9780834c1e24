/*
 * Keeps an ordered sequence of item nodes, tells collection observers about changes to it, finds
 * items by property and writes and reads the items as state. Without a transaction, edits run at
 * once through insertDirect and removeDirect, which wrap the change in observer calls for each
 * phase. With a transaction, an edit only queues an item that carries it out later. Initial items,
 * copied items and items read from state are made by the model factory, from the list's own
 * element definition or, in a mixed list, from a name stored with each item. Observers run in the
 * middle of edits and may change the list themselves, so indices are checked again after they have
 * been called.
 */
#include "velmo_mvc/mvc/collections/ListModelNode.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/collections/ListAppendTransactionItem.h"
#include "velmo_mvc/mvc/collections/ListChangeTransactionItem.h"
#include "velmo_mvc/mvc/collections/ListSearchMap.h"
#include "velmo_mvc/mvc/transactions/TransactionChain.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/observers/ObserverCallbacks.h"
#include "velmo_mvc/mvc/state/ModelStateTree.h"

namespace velmo::mvc
{
namespace
{
    const juce::Identifier itemsTag { "items" };
    const juce::Identifier listElementsTag { "listElements" };
    const juce::Identifier itemTag { "item" };
    const juce::Identifier xmlProperty { "_xml_" };

    // A null tag matches every item, which is how an untagged clear takes the whole list. An item
    // without a definition matches only the null tag.
    bool carriesTag (const ModelNode& item, const juce::Identifier& tag)
    {
        return tag.isNull() || (item.definition != nullptr && item.definition->hasTag (tag));
    }

    /** A state tree comes from a file: the definition it names must be a plain document name,
        never a path or a pattern that the resource look-up would follow. */
    bool isPlainDocumentName (const juce::String& name)
    {
        // "Gain" passes, while "../Gain", "sub/Gain" and "Ga*n" are refused.
        return name.isNotEmpty() && ! name.containsAnyOf ("/\\*?") && ! name.contains ("..");
    }
} // namespace

// The base class is initialised before the member, so it takes a copy and only then is the pointer
// moved into listDefinition.
ListModelNode::ListModelNode (std::shared_ptr<const ListModelDefinition> definitionToUse)
    : CollectionModelNode (definitionToUse),
      listDefinition (std::move (definitionToUse))
{
    // shared_from_this does not work yet inside a constructor, so the items go in by the direct
    // route, which does not need it.
    buildInitialItems();
}

ListModelNode::~ListModelNode()
{
    // Items are shared and may outlive the list, so their parent must not go on pointing to it.
    for (auto& item : items)
        item->setParent (nullptr);

    // Their destructors take their observers off this list and its items.
    flatSearchMaps.clear();
    recursiveSearchMaps.clear();
}

// A missing list definition, element name or factory all give null, so the caller has a single
// result to test.
std::shared_ptr<const ModelDefinition> ListModelNode::loadElementDefinition() const
{
    if (listDefinition == nullptr || listDefinition->elementDefinition.isEmpty())
        return {};
    auto* factory = ModelFactory::getInstance();
    return factory != nullptr ? factory->loadDefinition (listDefinition->elementDefinition, true) : nullptr;
}

void ListModelNode::buildInitialItems()
{
    // A definition without initial items is normal and leaves the list empty without an error.
    if (listDefinition == nullptr || ! listDefinition->listElements.isValid())
        return;

    auto* factory = ModelFactory::getInstance();
    const auto elementDefinition = loadElementDefinition();
    if (factory == nullptr || elementDefinition == nullptr)
    {
        VELMO_LOG_ERROR ("MISSING DEFINITION FOR LIST MODEL ELEMENT " << listDefinition->elementDefinition);
        return;
    }

    for (const auto& child : listDefinition->listElements)
    {
        auto item = factory->createModel (elementDefinition);
        if (item == nullptr)
            continue;
        // The values are read before the item goes in, so observers told of the insertion find it
        // already filled. The empty tag and null transaction mean an unfiltered read that takes
        // effect at once.
        ModelStateTree::readState (*item, child, {}, nullptr);
        // Each item goes to the current end, so three children become items 0, 1 and 2 in document
        // order.
        insertDirect ((int) items.size(), std::move (item));
    }
}

//==============================================================================
void ListModelNode::notifyItemsChanged (int phase)
{
    // A list nobody observes has nobody to tell; its observers are not made for it.
    if (auto* made = observable.getIfMade())
        TransactionChain::deliver (made->collectionObservers.at ((size_t) phase), &ModelObserverSpec::onItemsChanged,
                                   TransactionChain::Due::clear);
}

void ListModelNode::notifyItemInserted (int index, int phase)
{
    // A list nobody observes has nobody to tell; its observers are not made for it.
    if (auto* made = observable.getIfMade())
        TransactionChain::deliver (made->collectionObservers.at ((size_t) phase), &ModelObserverSpec::onItemAdded,
                                   TransactionChain::Due::leave, index);
}

void ListModelNode::notifyItemRemoved (int index, int phase)
{
    // A list nobody observes has nobody to tell; its observers are not made for it.
    if (auto* made = observable.getIfMade())
        TransactionChain::deliver (made->collectionObservers.at ((size_t) phase), &ModelObserverSpec::onItemRemoved,
                                   TransactionChain::Due::leave, index);
}

void ListModelNode::firePendingItemsChanged (int phase)
{
    // A list nobody observes has nobody to tell; its observers are not made for it.
    if (auto* made = observable.getIfMade())
        TransactionChain::deliver (made->collectionObservers.at ((size_t) phase), &ModelObserverSpec::onItemsChanged,
                                   TransactionChain::Due::onlyDue);
}

// Only sets the flag on the observers of one phase; no callback runs here.
void ListModelNode::markCollectionObserversPending (int phase)
{
    for (auto& observer : observable->collectionObservers.at ((size_t) phase))
        observer->pending = true;
}

void ListModelNode::insertItemWithNotifications (int index, std::shared_ptr<ModelNode> item)
{
    // These two calls pass the index as asked for, before it is fitted to the list. If 5 is asked
    // for and an observer then shrinks the list to 3 items, the node goes in at 3 and the two
    // later calls pass 3.
    notifyItemInserted (index, ModelObserverSpec::willChange);
    notifyItemInserted (index, ModelObserverSpec::willChangeLate);

    // An observer may have changed the list meanwhile; never insert out of range.
    index = juce::jlimit (0, (int) items.size(), index);
    // The pointer is copied, not moved, because the item is still needed to set its parent. It
    // must not be null; the public calls check that.
    items.insert (items.begin() + index, item);
    // The parent is set before the didChange calls, so observers see the item in the list and
    // attached to it.
    item->setParent (this);

    notifyItemInserted (index, ModelObserverSpec::didChange);
    notifyItemInserted (index, ModelObserverSpec::didChangeLate);
}

// The index is tested only after the first two calls, since an observer may have shortened the
// list. If it is out of range by then, nothing is removed and the two later calls are left out.
void ListModelNode::eraseItemWithNotifications (int index)
{
    notifyItemRemoved (index, ModelObserverSpec::willChange);
    notifyItemRemoved (index, ModelObserverSpec::willChangeLate);

    if (juce::isPositiveAndBelow (index, (int) items.size()))
    {
        auto item = items[(size_t) index]; // alive until its removal has been told
        item->setParent (nullptr);
        items.erase (items.begin() + index);

        notifyItemRemoved (index, ModelObserverSpec::didChange);
        notifyItemRemoved (index, ModelObserverSpec::didChangeLate);
    }
}

//==============================================================================
void ListModelNode::insertDirect (int index, std::shared_ptr<ModelNode> item)
{
    // The general onItemsChanged calls enclose the specific onItemAdded ones: will-phases of the
    // first, will-phases of the second, the insertion, then the did-phases in the same nesting.
    // Code that relies on this order breaks if the calls are merged or swapped.
    notifyItemsChanged (ModelObserverSpec::willChange);
    notifyItemsChanged (ModelObserverSpec::willChangeLate);
    insertItemWithNotifications (index, std::move (item));
    notifyItemsChanged (ModelObserverSpec::didChange);
    notifyItemsChanged (ModelObserverSpec::didChangeLate);
}

void ListModelNode::removeDirect (int index)
{
    // Same nesting as in insertDirect, with onItemRemoved inside. The closing onItemsChanged calls
    // are sent even when the index has gone out of range meanwhile.
    notifyItemsChanged (ModelObserverSpec::willChange);
    notifyItemsChanged (ModelObserverSpec::willChangeLate);
    eraseItemWithNotifications (index);
    notifyItemsChanged (ModelObserverSpec::didChange);
    notifyItemsChanged (ModelObserverSpec::didChangeLate);
}

void ListModelNode::addListItem (std::shared_ptr<ModelNode> item, ModelTransaction* transaction)
{
    if (item == nullptr)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO ADD AN EMPTY ITEM TO LIST " << (definition != nullptr ? definition->name : juce::String()));
        return;
    }

    if (transaction != nullptr)
    {
        // Only the node is captured, not a position, because earlier changes may still move the
        // end of the list. The plain list pointer stays valid because the transaction is given a
        // shared pointer to the list.
        transaction->addItem (shared_from_this(), [list = this, item] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              { return std::make_unique<ListAppendTransactionItem> (list, item); });
        return;
    }

    insertDirect ((int) items.size(), std::move (item));
}

void ListModelNode::addListItem (int index, std::shared_ptr<ModelNode> item, ModelTransaction* transaction)
{
    if (item == nullptr)
    {
        VELMO_LOG_ERROR ("ATTEMPTING TO ADD AN EMPTY ITEM TO LIST " << (definition != nullptr ? definition->name : juce::String()));
        return;
    }

    if (transaction != nullptr)
    {
        // The index is passed on as given, since the list may have another size when the change
        // runs.
        transaction->addItem (shared_from_this(), [list = this, item, index] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              { return std::make_unique<ListChangeTransactionItem> (list, ListChangeTransactionItem::Insert, item, index); });
        return;
    }

    // An index outside the list is moved to the nearest end: in a list of 4 items, -3 inserts at 0
    // and 99 appends at 4.
    insertDirect (juce::jlimit (0, (int) items.size(), index), std::move (item));
}

void ListModelNode::removeListItem (int index, ModelTransaction* transaction)
{
    if (transaction != nullptr)
    {
        transaction->addItem (shared_from_this(), [list = this, index] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              { return std::make_unique<ListChangeTransactionItem> (list, ListChangeTransactionItem::Remove, nullptr, index); });
        return;
    }

    // An index out of range is ignored without a message, and no observer is called.
    if (juce::isPositiveAndBelow (index, (int) items.size()))
        removeDirect (index);
}

// Without a transaction the result tells whether the node was found. With one it is true as soon
// as the removal is queued, whether or not the list holds the node.
bool ListModelNode::removeListItem (std::shared_ptr<ModelNode> item, ModelTransaction* transaction)
{
    if (transaction != nullptr)
    {
        // The index -1 goes with a removal by node, just as the null node goes with a removal by
        // index.
        transaction->addItem (shared_from_this(), [list = this, item] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              { return std::make_unique<ListChangeTransactionItem> (list, ListChangeTransactionItem::Remove, item, -1); });
        return true;
    }

    // Compares by identity, not by value, and takes out only the first position if the node is in
    // the list twice.
    if (auto index = indexOfItem (item.get()))
    {
        removeDirect (*index);
        return true;
    }
    return false;
}

void ListModelNode::clearListItems (ModelTransaction* transaction, const juce::Identifier& tag)
{
    if (transaction != nullptr)
    {
        transaction->addItem (shared_from_this(), [list = this, tag] (ModelTransaction&) -> std::unique_ptr<ModelTransaction::Item>
                              { return std::make_unique<ListChangeTransactionItem> (list, ListChangeTransactionItem::Clear, nullptr, -1, tag); });
        return;
    }

    // Runs from the end so that a removal does not shift the items still to be visited: with items
    // 0 and 2 tagged, 2 goes first and 0 keeps its index. The size is tested again on each round
    // because observers called by removeDirect may have shortened the list. Each item sends its
    // own set of notifications.
    for (int f = (int) items.size() - 1; f >= 0; --f)
        if (f < (int) items.size() && carriesTag (*items[(size_t) f], tag))
            removeDirect (f);
}

//==============================================================================
std::shared_ptr<ModelNode> ListModelNode::getListItem (int index) const
{
    // Gives null for an index out of range, unlike getItemUnchecked, which leaves the range to the
    // caller.
    return juce::isPositiveAndBelow (index, (int) items.size()) ? items[(size_t) index] : nullptr;
}

std::shared_ptr<ModelNode> ListModelNode::findListItem (const Predicate& predicate) const
{
    return findItem (predicate);
}

std::optional<std::pair<int, std::shared_ptr<ModelNode>>> ListModelNode::findListItemWithIndex (const Predicate& predicate) const
{
    for (size_t i = 0; i < items.size(); ++i)
        if (predicate (items[i]))
            return std::make_pair ((int) i, items[i]);
    return std::nullopt;
}

std::shared_ptr<ModelNode> ListModelNode::findListItemByProperty (const juce::Identifier& property, const juce::var& value) const
{
    // A flat map for the property has the final word: if it finds nothing, the items are not
    // scanned as well.
    if (auto found = flatSearchMaps.find (property); found != flatSearchMaps.end())
        return found->second->findFirst (value);

    const auto name = property.toString();
    // An item that lacks the property never matches, whatever value is asked for.
    for (const auto& item : items)
        if (item->hasProperty (name) && item->get (name) == value)
            return item;
    return {};
}

std::vector<std::shared_ptr<ModelNode>> ListModelNode::findListItemsByProperty (const juce::Identifier& property, const juce::var& value) const
{
    if (auto found = flatSearchMaps.find (property); found != flatSearchMaps.end())
        return found->second->findAll (value);

    // The scan returns its matches in list order.
    std::vector<std::shared_ptr<ModelNode>> result;
    const auto name = property.toString();
    for (const auto& item : items)
        if (item->hasProperty (name) && item->get (name) == value)
            result.push_back (item);
    return result;
}

//==============================================================================
void ListModelNode::addSearchMap (const juce::Identifier& property, bool recursive, KeyFunction keyFunction)
{
    // Flat and recursive maps are stored apart, so one property can have one of each. Only the
    // flat ones serve the find-by-property methods; a recursive one is reached through
    // getSearchMap.
    auto map = std::make_unique<SearchMap> (*this, property, recursive, std::move (keyFunction));
    // The map it replaces goes only after the new one is built.
    (recursive ? recursiveSearchMaps : flatSearchMaps)[property] = std::move (map);
}

bool ListModelNode::removeSearchMap (const juce::Identifier& property, bool recursive)
{
    return (recursive ? recursiveSearchMaps : flatSearchMaps).erase (property) > 0;
}

// The list keeps ownership. The pointer is good only until the map is removed or replaced under
// the same property, or the list is destroyed.
ListModelNode::SearchMap* ListModelNode::getSearchMap (const juce::Identifier& property, bool recursive) const
{
    const auto& maps = recursive ? recursiveSearchMaps : flatSearchMaps;
    auto found = maps.find (property);
    return found != maps.end() ? found->second.get() : nullptr;
}

// Tells the given observers of the items present now, as if each had just been inserted; the list
// itself does not change.
void ListModelNode::replayItemsInserted (const std::vector<unsigned long>& observerIds)
{
    replayItems (observerIds, &ModelObserverSpec::onItemAdded);
}

void ListModelNode::replayItemsRemoved (const std::vector<unsigned long>& observerIds)
{
    replayItems (observerIds, &ModelObserverSpec::onItemRemoved);
}

// Looks only among the observers of the didChangeLate phase, so an id registered for another phase
// gets no call.
void ListModelNode::replayItems (const std::vector<unsigned long>& observerIds, std::function<void (int)> ModelObserverSpec::*which)
{
    // Works on weak pointers from a snapshot, so a callback may add or drop observers without
    // upsetting the loop. Ids are served one after another: with two matching ids and three items,
    // the first gets 0, 1 and 2 before the second starts. The item count is read afresh on each
    // round.
    for (auto id : observerIds)
        for (const auto& weak : TransactionChain::snapshot (observable->collectionObservers.at (ModelObserverSpec::didChangeLate)))
            if (auto observer = weak.lock(); observer != nullptr && observer->id == id)
                if (auto callback = observer->request.*which)
                    for (int i = 0; i < (int) items.size(); ++i)
                        callObserver (callback, i);
}

//==============================================================================
void ListModelNode::copyFrom (const ModelNode& other, bool deep, ModelTransaction* transaction)
{
    ModelNode::copyFrom (other, deep, transaction);

    auto* otherList = dynamic_cast<const ListModelNode*> (&other);
    if (! deep || otherList == nullptr || otherList == this)
        return;

    // Items are copied pairwise, so the sizes must agree unless this list is empty. With 3 items
    // here and 5 there, or with an empty source, the items stay as they are.
    const auto n = otherList->items.size();
    const auto m = items.size();
    if ((m != 0 && m != n) || n == 0)
        return;

    if (m == 0)
    {
        // An empty list first makes its own items from its own element definition. They are
        // inserted at once, even when a transaction is given; only the copying of values below
        // receives it.
        auto* factory = ModelFactory::getInstance();
        const auto elementName = listDefinition != nullptr ? listDefinition->elementDefinition : juce::String();
        for (size_t i = 0; i < n && factory != nullptr; ++i)
            if (auto item = factory->createModel (elementName))
                insertDirect ((int) items.size(), std::move (item));
    }

    // The second bound is needed because the factory may be absent or fail to make an item,
    // leaving fewer than n.
    for (size_t i = 0; i < n && i < items.size(); ++i)
        items[i]->copyFrom (*otherList->items[i], true, transaction);
}

void ListModelNode::resetToDefault (bool deep, ModelTransaction* transaction)
{
    ModelNode::resetToDefault (deep, transaction);
    if (! deep)
        return;

    // The items are rebuilt at once, whatever transaction is given.
    clearListItems (nullptr);
    // The items are new nodes, not the old ones with reset values, so an item pointer kept from
    // before the reset no longer belongs to this list.
    buildInitialItems();
}

void ListModelNode::writeElementsState (juce::ValueTree& state, const juce::Identifier& tag) const
{
    // With one element definition for all items the container is "items" and the definition is not
    // stored. Otherwise it is "listElements" and each child names its own. readElementsState
    // chooses by the same test, so the two must change together.
    const bool uniform = listDefinition != nullptr && listDefinition->elementDefinition.isNotEmpty();
    juce::ValueTree container (uniform ? itemsTag : listElementsTag);

    for (size_t i = 0; i < items.size(); ++i)
    {
        const auto& item = *items[i];
        if (uniform)
        {
            auto child = ModelStateTree::writeState (item, tag, itemTag.toString());
            // An item without content leaves no child, so reading the state back makes no item for
            // it.
            if (ModelStateTree::hasContent (child))
                container.appendChild (child, nullptr);
            continue;
        }

        // A mixed list names each item's definition, so reading can make it again.
        const auto definitionName = item.definition != nullptr ? item.definition->name : juce::String();
        // Without a definition name the item could not be made again on reading, so it is left
        // out.
        if (definitionName.isEmpty())
            continue;

        // An unnamed item is called after its position, for example "_3" for the one at index 3.
        const auto childName = item.getName().isNotEmpty() ? item.getName() : "_" + juce::String ((int) i);
        auto child = ModelStateTree::writeState (item, tag, childName);
        if (ModelStateTree::hasContent (child))
        {
            // Set only after the content test, so the definition name alone does not make an empty
            // item worth writing.
            child.setProperty (xmlProperty, definitionName, nullptr);
            container.appendChild (child, nullptr);
        }
    }

    // An empty container is not written. On reading, the missing child gives an invalid tree with
    // nothing to loop over, so the items are cleared and none are added.
    if (container.getNumChildren() > 0)
        state.appendChild (container, nullptr);
}

bool ListModelNode::readElementsState (const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction)
{
    const auto elementName = listDefinition != nullptr ? listDefinition->elementDefinition : juce::String();
    const auto container = state.getChildWithName (elementName.isNotEmpty() ? itemsTag : listElementsTag);

    // Only items carrying the tag are removed; the others stay, and the items read below are
    // appended after them. The clear comes before the additions, also within a transaction, so
    // that it does not take out the new items.
    clearListItems (transaction, tag);

    auto* factory = ModelFactory::getInstance();
    if (factory == nullptr)
        return true;

    for (const auto& child : container)
    {
        // A list with its own element definition uses that name for every child; only a mixed list
        // takes the name from the state.
        const auto definitionName = elementName.isNotEmpty() ? elementName : child.getProperty (xmlProperty).toString();
        if (definitionName.isEmpty())
            continue;
        // A refused name costs only its own item; the remaining children are still read.
        if (! isPlainDocumentName (definitionName))
        {
            VELMO_LOG_ERROR ("INVALID LIST ELEMENT DEFINITION NAME " << definitionName);
            continue;
        }

        auto itemDefinition = factory->loadDefinition (definitionName, true);
        if (itemDefinition == nullptr)
            continue;

        auto item = factory->createModel (itemDefinition);
        if (item == nullptr)
            continue;

        // The item gets its values before it is added, so on the direct route observers told of
        // the insertion see it filled. With a transaction, both steps are given the same one, in
        // this order.
        ModelStateTree::readState (*item, child, tag, transaction);
        addListItem (std::move (item), transaction);
    }
    return true;
}
} // namespace velmo::mvc
