#pragma once

#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::mvc
{
/** A model node whose sub-models can be added and removed at run time under names of the
    caller's choosing, beside the ones its definition declares (which stay protected: they
    are neither replaced nor removed here). Sub-model observers hear of each change at
    phases 2 and 5. */
class DynamicModelNode : public ModelNode
{
public:
    class DynamicChangeTransactionItem;

    static inline const juce::Identifier typeIdentifier { "dynamicModel" };

    explicit DynamicModelNode (std::shared_ptr<const ModelDefinition> definition);
    ~DynamicModelNode() override;

    juce::Identifier getTypeIdentifier() const override { return typeIdentifier; }

    void addSubModel (const juce::String& subModelName, std::shared_ptr<ModelNode> model, ModelTransaction* transaction);
    void removeSubModel (const juce::String& subModelName, ModelTransaction* transaction);
    void removeSubModel (std::shared_ptr<ModelNode> model, ModelTransaction* transaction);

    void notifySubModelAdded (const juce::String& subModelName, int phase);
    void notifySubModelRemoved (const juce::String& subModelName, int phase);

private:
    bool isDeclared (const juce::String& subModelName) const;
    void insertSubModel (const juce::String& subModelName, std::shared_ptr<ModelNode> model);
    void eraseSubModel (const juce::String& subModelName);
    /** The name under which the node holds this very model, first in the map's order. */
    juce::String findNameOf (const ModelNode* model) const;
};
} // namespace velmo::mvc
