#pragma once

#include "velmo_mvc/mvc/collections/ListModelNode.h"

namespace velmo::mvc
{
/** The phases every change of a list goes through alike: marking the list and its collection
    observers pending and telling them, phase by phase. A derived item performs and undoes the
    change itself. */
class ListModelNode::ListTransactionItem : public ModelTransaction::Item
{
public:
    explicit ListTransactionItem (ListModelNode* changedList) : list (changedList) {}

    void apply (ModelTransaction&, bool undo) override;
    void beginNotification (ModelTransaction&) override;
    void deliverWillChange (ModelTransaction&) override;
    void deliverWillChangeLate (ModelTransaction&) override;
    void deliverDidChange (ModelTransaction&) override;
    void deliverDidChangeLate (ModelTransaction&) override;
    void endNotification (ModelTransaction&) override;

    ListModelNode* list; // kept alive by the transaction's entry

protected:
    /** Marks the collection observers of both deferred after-change phases pending. */
    void markDidChangePending();
};
} // namespace velmo::mvc
