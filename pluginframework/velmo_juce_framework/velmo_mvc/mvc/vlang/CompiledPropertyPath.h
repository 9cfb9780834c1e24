#pragma once

#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"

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
};
} // namespace velmo::mvc::vlang
