/*
 * Saves and restores a model subtree by walking the node's definition, which says which properties
 * and sub-models exist, while the node supplies the values. Writing turns values into text through
 * the property's type and recurses into sub-models; reading takes the same path back and applies
 * values through the node's set. Both finish with the node's own elements hook, which handles
 * array and list contents. Locks are looked up at the moment a property is about to be read or
 * reset, and writing ignores them. The ModelNode members at the end forward to this code.
 */
#include "velmo_mvc/mvc/state/ModelStateTree.h"

#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyFactory.h"

#include <algorithm>
#include <vector>

namespace velmo::mvc
{
namespace
{
    const juce::Identifier subModelsTag { "subModels" };

    // Sorting makes the order of attributes and children in a written tree independent of the
    // map's own iteration order.
    template <typename Map>
    std::vector<juce::Identifier> sortedKeys (const Map& map)
    {
        std::vector<juce::Identifier> keys;
        keys.reserve (map.size());
        for (const auto& entry : map)
            keys.push_back (entry.first);
        // Code-point order: upper case sorts before lower case.
        std::sort (keys.begin(), keys.end(),
                   [] (const juce::Identifier& a, const juce::Identifier& b) { return a.toString().compare (b.toString()) < 0; });
        return keys;
    }
} // namespace

bool ModelStateTree::hasContent (const juce::ValueTree& tree)
{
    // The element's name does not count, so a named element with nothing in it is empty, and so is
    // an invalid tree.
    return tree.getNumProperties() > 0 || tree.getNumChildren() > 0;
}

// Tries the node's own name first, then its key among the parent's sub-models, then its place in a
// list or array. A node without a name or a parent gets an empty string.
juce::String ModelStateTree::nameForNode (const ModelNode& node)
{
    if (node.getName().isNotEmpty())
        return node.getName();

    auto* parent = node.getParent();
    if (parent == nullptr)
        return {};

    for (const auto& [subName, subModel] : parent->subModels)
        if (subModel.get() == &node)
            return subName.toString();

    if (auto* list = dynamic_cast<const ListModelNode*> (parent))
    {
        // Items of a list with an element definition share one name, so the name alone does not
        // tell them apart.
        if (list->getListDefinition() != nullptr && list->getListDefinition()->elementDefinition.isNotEmpty())
            return "item";
        // Index 2 gives "_2"; the underscore matters because an XML element name may not start
        // with a digit.
        if (auto index = list->indexOfItem (&node))
            return "_" + juce::String (*index);
        return {};
    }

    if (auto* array = dynamic_cast<const ArrayModelNode*> (parent))
        if (auto index = array->indexOfItem (&node))
            return "_" + juce::String (*index);

    return {};
}

juce::ValueTree ModelStateTree::writeState (const ModelNode& node, const juce::Identifier& tag, const juce::String& name)
{
    const auto elementName = name.isNotEmpty() ? name : nameForNode (node);
    juce::ValueTree element { elementName.isNotEmpty() ? juce::Identifier (elementName) : juce::Identifier() };

    const auto definition = node.definition;
    if (definition == nullptr)
        return element;

    for (const auto& propertyName : sortedKeys (definition->properties))
    {
        const auto& property = definition->properties.at (propertyName);
        if (property == nullptr || ! property->hasTag (tag) || property->type == nullptr)
            continue;

        // Stays void when the node has no info for the property; the attribute is still written,
        // from whatever the type makes of a void value.
        juce::var value;
        if (auto* info = node.getPropertyInfo (propertyName.toString()))
            value = info->getValue();

        element.setProperty (propertyName, property->type->valueToString (property, value), nullptr);
    }

    juce::ValueTree subModelsElement (subModelsTag);
    for (const auto& subName : sortedKeys (definition->submodels))
    {
        auto subModel = node.getSubModel (subName.toString());
        if (subModel == nullptr)
            continue;

        // The recursion runs before the emptiness test, because only the finished child shows
        // whether anything below it carries the tag. Branches without content leave no trace in
        // the tree.
        auto child = writeState (*subModel, tag, {});
        if (hasContent (child))
            subModelsElement.appendChild (child, nullptr);
    }

    if (subModelsElement.getNumChildren() > 0)
        element.appendChild (subModelsElement, nullptr);

    // Runs after the sub-models, so what the node's kind appends follows the "subModels" child.
    node.writeElementsState (element, tag);
    return element;
}

bool ModelStateTree::readState (ModelNode& node, const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction)
{
    bool applied = false;
    const auto definition = node.definition;
    // Without a definition there are no properties or sub-models to walk, so only the elements
    // hook can apply anything.
    if (definition == nullptr)
        return node.readElementsState (state, tag, transaction);

    for (const auto& [propertyName, property] : definition->properties)
    {
        if (property == nullptr || property->type == nullptr || ! property->hasTag (tag))
            continue;
        // A property missing from the state keeps its present value; it is not set back to its
        // default.
        if (! state.hasProperty (propertyName) || isLocked (node, *property))
            continue;

        // The property's type parses the text, the reverse of the valueToString call in
        // writeState. The result of set is not looked at, so the property counts as applied even
        // if its value stays the same.
        const auto value = property->type->valueFromString (property, state.getProperty (propertyName).toString());
        node.set (propertyName.toString(), value, transaction);
        applied = true;
    }

    const auto subModelsElement = state.getChildWithName (subModelsTag);
    // Sub-models without saved state are visited too, so their readElementsState is still called,
    // with an invalid tree.
    for (const auto& entry : definition->submodels)
    {
        auto subModel = node.getSubModel (entry.first.toString());
        if (subModel == nullptr)
            continue;

        // An absent child reads as an invalid tree, which sets no property.
        if (readState (*subModel, subModelsElement.getChildWithName (entry.first), tag, transaction))
            applied = true;
    }

    if (node.readElementsState (state, tag, transaction))
        applied = true;

    return applied;
}

// Each step that cannot be resolved answers false, so a missing node, a missing property or a lock
// that is not boolean leaves the property unlocked.
bool ModelStateTree::isLocked (ModelNode& node, const PropertyDefinition& property)
{
    const auto lock = property.getAttribute (PropertyAttributes::lockedToProperty);
    if (lock.isVoid())
        return false;

    // Only the part before the first comma counts. With "fx:bypass,x" the reference is
    // "fx:bypass", which the colon splits into sub-model "fx" and property "bypass"; without a
    // colon the lock is a property of this same node.
    const auto reference = lock.toString().upToFirstOccurrenceOf (",", false, false);
    if (reference.isEmpty())
        return false;

    // Owns the sub-model found below, so that the plain lockNode pointer stays valid until the
    // function returns.
    std::shared_ptr<ModelNode> heldLockNode;
    ModelNode* lockNode = &node;
    juce::String lockProperty = reference;
    if (reference.contains (":"))
    {
        heldLockNode = node.findSubModel (reference.upToFirstOccurrenceOf (":", false, false));
        lockNode = heldLockNode.get();
        lockProperty = reference.fromFirstOccurrenceOf (":", false, false);
    }

    if (lockNode == nullptr || lockProperty.isEmpty())
        return false;

    auto* info = lockNode->getPropertyInfo (lockProperty);
    if (info == nullptr || info->definition == nullptr || info->definition->type == nullptr)
        return false;
    if (info->definition->type->getTypeIdentifier() != PropertyTypeKeys::boolProperty)
        return false;

    return static_cast<bool> (info->getValue());
}

void ModelStateTree::resetPropertiesToDefault (ModelNode& node, const juce::Identifier& tag, bool deep, ModelTransaction* transaction)
{
    const auto definition = node.definition;
    if (definition == nullptr)
        return;

    // Uses the same choice of properties as readState, except that no saved value is needed: the
    // default comes from the definition.
    for (const auto& [propertyName, property] : definition->properties)
    {
        if (property == nullptr || property->type == nullptr || ! property->hasTag (tag) || isLocked (node, *property))
            continue;

        // The set below validates again.
        node.set (propertyName.toString(), ModelNode::makeDefaultValue (*property), transaction);
    }

    if (! deep)
        return;

    // Goes down through the sub-model's own method and not through this function, passing deep as
    // true so that the descent continues below it.
    for (const auto& entry : definition->submodels)
        if (auto subModel = node.getSubModel (entry.first.toString()))
            subModel->resetPropertyToDefault (tag, true, transaction);
}
} // namespace velmo::mvc

namespace velmo::mvc
{
juce::ValueTree ModelNode::writeState (const ModelNode& node, const juce::Identifier& tag, const juce::String& name)
{
    return ModelStateTree::writeState (node, tag, name);
}

bool ModelNode::readState (ModelNode& node, const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction)
{
    return ModelStateTree::readState (node, state, tag, transaction);
}

bool ModelNode::isLocked (ModelNode& node, const PropertyDefinition& property)
{
    return ModelStateTree::isLocked (node, property);
}
} // namespace velmo::mvc
