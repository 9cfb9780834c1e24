#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace velmo::mvc
{
class ModelNode;
class ModelTransaction;
class PropertyDefinition;

/** The tags the framework itself declares. A tag chooses which properties a state tree
    carries and which a tagged reset sets back; the empty tag chooses all of them. */
namespace ModelTags
{
    inline const juce::Identifier preset { "preset" };
    inline const juce::Identifier session { "session" };
    inline const juce::Identifier settings { "settings" };
    inline const juce::Identifier alwaysFire { "alwaysFire" };
} // namespace ModelTags

/** Writes a model subtree's tagged property values into a value tree and reads them back.
    One element per node: the node's chosen properties as text attributes, its sub-models
    under "subModels", then whatever its kind adds (array and list elements).
    A property may be locked by a boolean property ("lockedToProperty"): while the lock is on,
    reading and the tagged reset leave it alone. */
class ModelStateTree
{
public:
    /** The node's state tree. An empty name lets the node name itself. */
    static juce::ValueTree writeState (const ModelNode& node, const juce::Identifier& tag, const juce::String& name);

    /** Applies the tree to the node and its subtree, through the transaction when one is
        given. True when a property was applied or the node's kind reports its elements read. */
    static bool readState (ModelNode& node, const juce::ValueTree& state, const juce::Identifier& tag, ModelTransaction* transaction);

    /** Whether the property is locked now. */
    static bool isLocked (ModelNode& node, const PropertyDefinition& property);

    /** Sets every tagged, unlocked property back to its default; with deep, the sub-models too. */
    static void resetPropertiesToDefault (ModelNode& node, const juce::Identifier& tag, bool deep, ModelTransaction* transaction);

    /** The element name the node gets when the caller asks for none. */
    static juce::String nameForNode (const ModelNode& node);

    /** Whether a written state says anything (attributes or children); empty ones are left out. */
    static bool hasContent (const juce::ValueTree& tree);
};
} // namespace velmo::mvc
