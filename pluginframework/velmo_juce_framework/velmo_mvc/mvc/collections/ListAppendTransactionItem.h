#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::mvc
{
/** Carries one append to a list through a transaction's phases. The undo takes the node out
    again wherever it is by then. */
class ListModelNode::ListAppendTransactionItem : public ModelTransaction::Item
{
public:
    ListAppendTransactionItem (ListModelNode* changedList, std::shared_ptr<ModelNode> appended);

    void apply (ModelTransaction&, bool undo) override;
    void beginNotification (ModelTransaction&) override;
    void deliverWillChange (ModelTransaction&) override;
    void deliverWillChangeLate (ModelTransaction&) override;
    void performChange (ModelTransaction&) override;
    void undoChange (ModelTransaction&) override;
    void deliverDidChange (ModelTransaction&) override;
    void deliverDidChangeLate (ModelTransaction&) override;
    void endNotification (ModelTransaction&) override;

    ListModelNode* list; // kept alive by the transaction's entry
    std::shared_ptr<ModelNode> item;
};
} // namespace velmo::mvc
