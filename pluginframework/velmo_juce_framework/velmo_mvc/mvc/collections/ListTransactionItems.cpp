/*
 * Carries out list changes recorded in a transaction and takes them back. The shared base marks
 * the list and its before-change observers pending in apply() and passes each delivery phase on to
 * the list. The derived items edit the list in performChange() or undoChange() and then mark the
 * after-change observers pending. What a removal takes out is kept in removedItems, with
 * removedIndices where single positions matter, so undo puts back the very same nodes.
 */
#include "velmo_mvc/mvc/collections/ListAppendTransactionItem.h"
#include "velmo_mvc/mvc/collections/ListChangeTransactionItem.h"
#include "velmo_mvc/mvc/collections/ListTransactionItem.h"
#include "velmo_mvc/mvc/transactions/TransactionChain.h"

namespace velmo::mvc
{
using Event = ModelObserverSpec::Event;

//==============================================================================
void ListModelNode::ListTransactionItem::apply (ModelTransaction&, bool)
{
    TransactionChain::markPending (*list);
    list->markCollectionObserversPending (Event::willChange);
    list->markCollectionObserversPending (Event::willChangeLate);
}

void ListModelNode::ListTransactionItem::beginNotification (ModelTransaction&) { TransactionChain::runBegin (*list); }
void ListModelNode::ListTransactionItem::deliverWillChange (ModelTransaction&) { list->firePendingItemsChanged (Event::willChange); }
void ListModelNode::ListTransactionItem::deliverWillChangeLate (ModelTransaction&) { list->firePendingItemsChanged (Event::willChangeLate); }
void ListModelNode::ListTransactionItem::deliverDidChange (ModelTransaction&) { list->firePendingItemsChanged (Event::didChange); }
void ListModelNode::ListTransactionItem::deliverDidChangeLate (ModelTransaction&) { list->firePendingItemsChanged (Event::didChangeLate); }
void ListModelNode::ListTransactionItem::endNotification (ModelTransaction&) { TransactionChain::runEnd (*list); }

void ListModelNode::ListTransactionItem::markDidChangePending()
{
    list->markCollectionObserversPending (Event::didChange);
    list->markCollectionObserversPending (Event::didChangeLate);
}

//==============================================================================
ListModelNode::ListAppendTransactionItem::ListAppendTransactionItem (ListModelNode* changedList, std::shared_ptr<ModelNode> appended)
    : ListTransactionItem (changedList), item (std::move (appended))
{
}

void ListModelNode::ListAppendTransactionItem::performChange (ModelTransaction&)
{
    // The size is read when the change is performed, not when it was recorded, so the item goes to
    // the end as it is then.
    list->insertItemWithNotifications ((int) list->items.size(), item);
    markDidChangePending();
}

void ListModelNode::ListAppendTransactionItem::undoChange (ModelTransaction&)
{
    auto& items = list->items;
    if (items.empty())
        return;

    // Looking at the end first spares a search; if other items now follow, the item is found by
    // identity.
    std::optional<int> position;
    if (items.back() == item)
        position = (int) items.size() - 1;
    else
        position = list->indexOfItem (item.get());

    if (position)
        list->eraseItemWithNotifications (*position);

    markDidChangePending();
}

//==============================================================================
ListModelNode::ListChangeTransactionItem::ListChangeTransactionItem (ListModelNode* changedList, Kind changeKind,
                                                                     std::shared_ptr<ModelNode> node, int position,
                                                                     juce::Identifier tagToClear)
    : ListTransactionItem (changedList), kind (changeKind), item (std::move (node)), index (position), tag (std::move (tagToClear))
{
}

void ListModelNode::ListChangeTransactionItem::removeAt (int position)
{
    // Recorded before the erase, which drops the list's own reference; the shared pointer kept
    // here lets undo restore the node.
    removedItems = { list->items[(size_t) position] };
    removedIndices = { position };
    list->eraseItemWithNotifications (position);
}

void ListModelNode::ListChangeTransactionItem::restore (int position, std::shared_ptr<ModelNode> node)
{
    // The position is clamped, so an item recorded at 5 goes to the end, at 3, when the list now
    // holds only three items.
    list->insertItemWithNotifications (juce::jlimit (0, (int) list->items.size(), position), std::move (node));
}

void ListModelNode::ListChangeTransactionItem::performChange (ModelTransaction&)
{
    auto& items = list->items;
    switch (kind)
    {
        case Insert:
            if (item != nullptr)
                list->insertItemWithNotifications (juce::jlimit (0, (int) items.size(), index), item);
            break;

        case Remove:
            // Records of an earlier run go first; if nothing is removed this time, undo then has
            // nothing to put back.
            removedItems.clear();
            removedIndices.clear();
            // An index of 0 or more selects by position, and one past the end removes nothing. A
            // negative index means the item itself is looked up.
            if (index >= 0)
            {
                if (index < (int) items.size())
                    removeAt (index);
            }
            else if (auto position = list->indexOfItem (item.get()))
            {
                removeAt (*position);
            }
            break;

        case Clear:
            if (tag.isNull())
                clearAll();
            else
                clearTagged();
            break;

        default:
            break;
    }
    markDidChangePending();
}

// Works in separate passes, so before-change observers still find the items in place and
// after-change observers see the finished list. With A, B, C, D and the tag on B and D, the
// recorded indices are 3, 1; items without a definition stay.
void ListModelNode::ListChangeTransactionItem::clearTagged()
{
    auto& items = list->items;
    removedItems.clear();
    removedIndices.clear();

    for (int f = (int) items.size() - 1; f >= 0; --f)
    {
        const auto& candidate = items[(size_t) f];
        if (candidate->definition != nullptr && candidate->definition->hasTag (tag))
        {
            list->notifyItemRemoved (f, Event::willChange);
            list->notifyItemRemoved (f, Event::willChangeLate);
            removedIndices.push_back (f);
            removedItems.push_back (candidate);
        }
    }

    for (auto& removed : removedItems)
        removed->setParent (nullptr);

    // Highest index first, so the lower recorded indices stay valid.
    for (auto f : removedIndices)
        if (f < (int) items.size())
            items.erase (items.begin() + f);

    // These indices are the positions from before the clear, highest first, and need not exist in
    // the list any more.
    for (auto f : removedIndices)
    {
        list->notifyItemRemoved (f, Event::didChange);
        list->notifyItemRemoved (f, Event::didChangeLate);
    }
}

void ListModelNode::ListChangeTransactionItem::clearAll()
{
    auto& items = list->items;
    removedItems.clear();
    // Kept for the second round of notifications, when the list is already empty.
    const auto count = (int) items.size();

    for (int i = count - 1; i >= 0; --i)
    {
        list->notifyItemRemoved (i, Event::willChange);
        list->notifyItemRemoved (i, Event::willChangeLate);
    }

    for (auto it = items.rbegin(); it != items.rend(); ++it)
        (*it)->setParent (nullptr);

    // The whole vector is taken over in list order, so undo needs no indices. The clear()
    // afterwards is needed because a moved-from vector has no guaranteed content.
    removedItems = std::move (items);
    items.clear();

    for (int i = count - 1; i >= 0; --i)
    {
        list->notifyItemRemoved (i, Event::didChange);
        list->notifyItemRemoved (i, Event::didChangeLate);
    }
}

void ListModelNode::ListChangeTransactionItem::undoClear()
{
    if (removedItems.empty())
        return;

    auto& items = list->items;
    if (tag.isNull())
    {
        for (int i = 0; i < (int) items.size(); ++i)
        {
            list->notifyItemInserted (i, Event::willChange);
            list->notifyItemInserted (i, Event::willChangeLate);
        }

        // Clearing detached these items from the list, so each gets its parent back before it is
        // appended in its old order.
        for (auto& restored : removedItems)
        {
            restored->setParent (list);
            items.push_back (restored);
        }

        for (int i = 0; i < (int) items.size(); ++i)
        {
            list->notifyItemInserted (i, Event::didChange);
            list->notifyItemInserted (i, Event::didChangeLate);
        }
        return;
    }

    // Recorded highest index first: put them back lowest first, so each index is valid when used.
    for (size_t k = removedItems.size(); k-- > 0;)
        restore (removedIndices[k], removedItems[k]);
}

void ListModelNode::ListChangeTransactionItem::undoChange (ModelTransaction&)
{
    auto& items = list->items;
    switch (kind)
    {
        case Insert:
        {
            std::optional<int> position;
            // The recorded index is tried first, but it can miss: an insert at 9 into three items
            // was clamped to 3, and then only the search by identity finds the item.
            if (juce::isPositiveAndBelow (index, (int) items.size()) && items[(size_t) index] == item)
                position = index;
            else
                position = list->indexOfItem (item.get());

            if (position)
                list->eraseItemWithNotifications (*position);
            break;
        }

        case Remove:
            // Both records are empty when the removal found nothing, and undo then leaves the list
            // as it is.
            if (! removedItems.empty() && ! removedIndices.empty())
                restore (removedIndices.front(), removedItems.front());
            break;

        case Clear:
            undoClear();
            break;

        default:
            break;
    }
    markDidChangePending();
}
} // namespace velmo::mvc
