#include "velmo_mvc/mvc/collections/ArrayModelNode.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/state/ModelStateTree.h"

namespace velmo::mvc
{
namespace
{
    const juce::Identifier arrayElementsTag { "arrayElements" };
}

ArrayModelNode::ArrayModelNode (std::shared_ptr<const ArrayModelDefinition> arrayDefinition)
    : CollectionModelNode (arrayDefinition),
      indexProperty (arrayDefinition != nullptr ? arrayDefinition->indexProperty : juce::String())
{
    if (arrayDefinition == nullptr)
        return;

    if (arrayDefinition->elementDefinition == nullptr)
    {
        VELMO_LOG_ERROR ("MISSING DEFINITION FOR ARRAY MODEL ELEMENT");
        items.resize ((size_t) juce::jmax (0, arrayDefinition->numElements));
        return;
    }

    auto* factory = ModelFactory::getInstance();
    for (int i = 0; i < arrayDefinition->numElements; ++i)
    {
        auto element = factory != nullptr ? factory->createModel (arrayDefinition->elementDefinition) : nullptr;
        if (element != nullptr)
        {
            if (indexProperty.isNotEmpty())
                element->set (indexProperty, i, nullptr);

            if (arrayDefinition->arrayElements.isValid())
                applyElementAttributes (arrayDefinition->arrayElements.getChild (i),
                                        makeElementAttributeSetter (*element, nullptr));

            element->setParent (this);
        }
        items.push_back (std::move (element));
    }
}

ArrayModelNode::~ArrayModelNode()
{
    // Elements shared elsewhere live on, without a parent.
    for (auto& element : items)
        if (element != nullptr)
            element->setParent (nullptr);
}

ArrayModelNode::ElementAttributeSetter ArrayModelNode::makeElementAttributeSetter (ModelNode& element,
                                                                                   ModelTransaction* transaction)
{
    return [&element, transaction] (const juce::Identifier& name, const juce::var& value)
    { element.set (name.toString(), value, transaction); };
}

void ArrayModelNode::applyElementAttributes (const juce::ValueTree& attributes, const ElementAttributeSetter& setter)
{
    // A missing child (fewer children than elements) sets nothing.
    for (int p = 0; p < attributes.getNumProperties(); ++p)
    {
        const auto name = attributes.getPropertyName (p);
        setter (name, attributes.getProperty (name));
    }
}

void ArrayModelNode::resetToDefault (bool deep, ModelTransaction* transaction)
{
    ModelNode::resetToDefault (deep, transaction);
    if (! deep)
        return;

    auto arrayDefinition = std::dynamic_pointer_cast<const ArrayModelDefinition> (definition);
    if (arrayDefinition == nullptr || ! arrayDefinition->arrayElements.isValid())
    {
        for (auto& element : items)
            if (element != nullptr)
                element->resetToDefault (true, transaction);
        return;
    }

    const auto count = juce::jmin ((int) items.size(), arrayDefinition->numElements);
    for (int i = 0; i < count; ++i)
    {
        auto& element = items[(size_t) i];
        if (element == nullptr)
            continue;
        element->resetToDefault (true, transaction);
        applyElementAttributes (arrayDefinition->arrayElements.getChild (i),
                                makeElementAttributeSetter (*element, transaction));
    }
}

void ArrayModelNode::copyFrom (const ModelNode& other, bool deep, ModelTransaction* transaction)
{
    ModelNode::copyFrom (other, deep, transaction);
    if (! deep)
        return;

    auto* otherArray = dynamic_cast<const ArrayModelNode*> (&other);
    if (otherArray == nullptr || otherArray->items.size() != items.size() || items.empty())
        return;

    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] != nullptr && otherArray->items[i] != nullptr)
            items[i]->copyFrom (*otherArray->items[i], true, transaction);
}

void ArrayModelNode::writeElementsState (juce::ValueTree& state, const juce::Identifier& tag) const
{
    juce::ValueTree container (arrayElementsTag);
    for (size_t i = 0; i < items.size(); ++i)
    {
        // Every element gets a child, even an empty one, so positions stay aligned on reading;
        // an empty slot writes a bare placeholder.
        if (items[i] != nullptr)
            container.appendChild (ModelStateTree::writeState (*items[i], tag, {}), nullptr);
        else
            container.appendChild (juce::ValueTree ("_" + juce::String ((int) i)), nullptr);
    }

    if (container.getNumChildren() > 0)
        state.appendChild (container, nullptr);
}

bool ArrayModelNode::readElementsState (const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction)
{
    auto container = state.getChildWithName (arrayElementsTag);
    if (! container.isValid() || container.getNumChildren() == 0)
        return false;

    const auto count = juce::jmin (container.getNumChildren(), (int) items.size());
    for (int i = 0; i < count; ++i)
    {
        auto child = container.getChild (i);
        if (child.getNumProperties() == 0 && child.getNumChildren() == 0)
            continue;
        if (auto& element = items[(size_t) i])
            ModelStateTree::readState (*element, child, tag, transaction);
    }
    return true;
}
} // namespace velmo::mvc
