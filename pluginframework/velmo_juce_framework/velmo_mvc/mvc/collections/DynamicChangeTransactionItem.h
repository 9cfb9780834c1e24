#pragma once

#include "velmo_mvc/mvc/collections/DynamicModelNode.h"

namespace velmo::mvc
{
/** Carries one run-time sub-model add or removal through a transaction. The sub-model
    observers are told inside the change phase, by the direct operation it runs. */
class DynamicModelNode::DynamicChangeTransactionItem : public ModelTransaction::Item
{
public:
    DynamicChangeTransactionItem (DynamicModelNode* changedNode, bool adding, std::shared_ptr<ModelNode> subModel,
                                  juce::String subModelName);

    void apply (ModelTransaction&, bool undo) override;
    void beginNotification (ModelTransaction&) override;
    void deliverWillChange (ModelTransaction&) override {}
    void deliverWillChangeLate (ModelTransaction&) override {}
    void performChange (ModelTransaction&) override;
    void undoChange (ModelTransaction&) override;
    void deliverDidChange (ModelTransaction&) override {}
    void deliverDidChangeLate (ModelTransaction&) override {}
    void endNotification (ModelTransaction&) override;

    DynamicModelNode* node; // kept alive by the transaction's entry
    bool isAdd;
    std::shared_ptr<ModelNode> model;
    juce::String name;
};
} // namespace velmo::mvc
