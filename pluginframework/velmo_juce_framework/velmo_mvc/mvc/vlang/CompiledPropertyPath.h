#pragma once

#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::mvc::vlang
{
/** A property reference text taken apart once: the form of the reference, the steps of its
    model path (sub-model names as identifiers, item indices as numbers) and the property name.
    Following it from a node gives what ModelNode::resolvePropertyPath of the text gives, without
    splitting or reading the text again. It holds no node, so it never goes stale: every
    resolution walks the links the model has at that moment, so a reference follows sub-models
    and items that are added, removed or replaced, and the environment's model changing. */
struct CompiledPropertyPath
{
    static std::shared_ptr<const CompiledPropertyPath> compile (const juce::String& reference);

    /** The property the reference names, seen from the given node; empty where the text names
        nothing there. */
    std::optional<ModelNodePropertyData> resolve (ModelNode& from) const;

    /** Where resolve leads: the node holding the property (and the pointer that owns it, null
        when that is the node started from) and the property's record, null when that node has
        no such property. */
    struct Location
    {
        ModelNode* node = nullptr;
        const std::shared_ptr<ModelNode>* holder = nullptr;
        ModelNode::PropertyInfo* info = nullptr;
    };

    /** What resolve finds, without sharing the node or copying the name; empty where resolve is. */
    std::optional<Location> locate (ModelNode& from) const;

    /** Whether this was compiled from that very text (the same string buffer), so that a
        reference whose path is replaced is compiled again. */
    bool isCompiledFrom (const juce::String& reference) const noexcept
    {
        return source.getCharPointer().getAddress() == reference.getCharPointer().getAddress();
    }

    enum class Form
    {
        nothing,     ///< names nothing anywhere (empty, four pieces, a lone piece with "/")
        ownProperty, ///< "name": a property the node itself has
        modelPath    ///< "path:name" or "ignored:path:name"
    };

    /** One link of the model path: a named sub-model, or the item at an index of a collection. */
    struct Step
    {
        juce::Identifier subModel;
        int itemIndex = -1; ///< the item's index; -1 for a sub-model step
    };

    juce::String source;
    Form form = Form::nothing;
    bool fromRoot = false;    ///< the model path starts with "/"
    bool unreachable = false; ///< a step can never resolve (an unclosed "[" or a negative index)
    std::vector<Step> steps;
    juce::String propertyName;

private:
    /** The slot the property was last found at, and the slot table it was found in: every node
        made from that table has the property at that slot, so a reference that runs over many
        nodes of one kind looks the name up once. */
    struct FoundProperty
    {
        const PropertySlots* slots = nullptr;
        int slot = PropertySlots::notFound;
    };

    /** The property's slot in the node; PropertySlots::notFound when the node has none. */
    int findSlot (const ModelNode& node) const;

    mutable FoundProperty found;
};
} // namespace velmo::mvc::vlang
