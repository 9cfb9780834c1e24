#pragma once

#include "velmo_mvc/mvc/collections/ListTransactionItem.h"

namespace velmo::mvc
{
/** Carries one append to a list through a transaction's phases. The undo takes the node out
    again wherever it is by then. */
class ListModelNode::ListAppendTransactionItem : public ListTransactionItem
{
public:
    ListAppendTransactionItem (ListModelNode* changedList, std::shared_ptr<ModelNode> appended);

    void performChange (ModelTransaction&) override;
    void undoChange (ModelTransaction&) override;

    std::shared_ptr<ModelNode> item;
};
} // namespace velmo::mvc
