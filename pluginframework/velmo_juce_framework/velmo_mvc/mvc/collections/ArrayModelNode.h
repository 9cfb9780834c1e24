#pragma once

#include "velmo_mvc/mvc/collections/ArrayModelDefinition.h"
#include "velmo_mvc/mvc/collections/CollectionModelNode.h"

#include <functional>

namespace velmo::mvc
{
/** A fixed table of element models, all made from one element definition when the array is
    made. Elements are never added, removed or replaced, so the array sends no item
    notifications; resetting and copying change only their values. */
class ArrayModelNode : public CollectionModelNode
{
public:
    static inline const juce::Identifier typeIdentifier { "arrayModel" };

    using Items = std::vector<std::shared_ptr<ModelNode>>;

    explicit ArrayModelNode (std::shared_ptr<const ArrayModelDefinition> definition);
    ~ArrayModelNode() override;

    juce::Identifier getTypeIdentifier() const override { return typeIdentifier; }

    void copyFrom (const ModelNode& other, bool deep, ModelTransaction* transaction) override;
    void resetToDefault (bool deep, ModelTransaction* transaction) override;

    void writeElementsState (juce::ValueTree& state, const juce::Identifier& tag) const override;
    bool readElementsState (const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction) override;

    const Items& getItems() const override { return items; }

    const juce::String& getIndexProperty() const noexcept { return indexProperty; }

    /** Sets one attribute of a definition's "arrayElements" child on one element. */
    using ElementAttributeSetter = std::function<void (const juce::Identifier&, const juce::var&)>;
    static ElementAttributeSetter makeElementAttributeSetter (ModelNode& element, ModelTransaction* transaction);

private:
    static void applyElementAttributes (const juce::ValueTree& attributes, const ElementAttributeSetter& setter);

    juce::String indexProperty;
};
} // namespace velmo::mvc
