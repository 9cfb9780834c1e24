#pragma once

#include "velmo_mvc/mvc/collections/ListTransactionItem.h"

namespace velmo::mvc
{
/** Carries one insert at an index, one removal (by index or by node) or one clear (of every
    item, or of the items carrying a tag) through a transaction's phases, and remembers what
    it took out so that the undo can put it back where it was. */
class ListModelNode::ListChangeTransactionItem : public ListTransactionItem
{
public:
    enum Kind
    {
        Insert = 0,
        Remove = 1,
        Clear = 2
    };

    ListChangeTransactionItem (ListModelNode* changedList, Kind changeKind, std::shared_ptr<ModelNode> node, int position,
                               juce::Identifier tagToClear = {});

    void performChange (ModelTransaction&) override;
    void undoChange (ModelTransaction&) override;

    int kind;
    std::shared_ptr<ModelNode> item;
    int index;
    juce::Identifier tag;
    std::vector<std::shared_ptr<ModelNode>> removedItems;
    std::vector<int> removedIndices;

private:
    void removeAt (int position);
    void restore (int position, std::shared_ptr<ModelNode> node);
    void clearTagged();
    void clearAll();
    void undoClear();
};
} // namespace velmo::mvc
