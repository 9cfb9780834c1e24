/*
 * Builds the empty document that a conversion then fills. Each constructor creates its tree,
 * appends it to the parent and keeps a handle to the same shared node, so a change through a
 * model's tree shows in the root as well. Child order follows from the order in which the members
 * are declared, so reordering them changes the document.
 */
#include "app/conversion/ConvertedPreset.h"

#include "app/core/constants/ConversionKeys.h"

namespace velmo::malvor::common
{
namespace keys = conversionKeys::convertedPreset;

ConvertedModel::ConvertedModel (juce::ValueTree& parent, int column) : tree (keys::model)
{
    tree.setProperty (keys::col, column, nullptr);
    tree.setProperty (keys::hash, noModelHash, nullptr);
    tree.setProperty (keys::name, "InvalidModel", nullptr);
    parent.appendChild (tree, nullptr);
}

int ConvertedModel::getHash() const
{
    return static_cast<int> (tree.getProperty (keys::hash, noModelHash));
}

ConvertedParameter* ConvertedModel::findParameter (const juce::String& name) const
{
    const auto found = parameters.find (name);
    return found != parameters.end() ? found->second.get() : nullptr;
}

ConvertedParameter& ConvertedModel::addParameter (std::unique_ptr<ConvertedParameter> parameter)
{
    tree.appendChild (parameter->tree, nullptr);
    // The name is read before the pointer is moved into the map. For a duplicate name the new tree
    // stays appended, while the returned reference is to the parameter registered first.
    const auto name = parameter->tree.getProperty (keys::name).toString();
    return *parameters.try_emplace (name, std::move (parameter)).first->second;
}

namespace
{
juce::ValueTree makeChainTree (juce::ValueTree& chainsTree, int row)
{
    juce::ValueTree chain (keys::chain);
    chain.setProperty (keys::row, row, nullptr);
    chainsTree.appendChild (chain, nullptr);
    return chain;
}
} // namespace

// Each row adds five children to the shared tree, its chain and four control models, so the chain
// of row 2 is child 10.
ConvertedChain::ConvertedChain (juce::ValueTree& chainsTree, int row)
    : tree (makeChainTree (chainsTree, row)),
      mixer (chainsTree, -1),
      splitter (chainsTree, -1),
      inputControl (chainsTree, -1),
      outputControl (chainsTree, -1)
{
    for (int column = 0; column < slotCount; ++column)
        slots[(size_t) column] = std::make_unique<ConvertedModel> (tree, column);
}

namespace
{
juce::ValueTree appendedTo (juce::ValueTree& parent, const juce::Identifier& type)
{
    juce::ValueTree child (type);
    parent.appendChild (child, nullptr);
    return child;
}
} // namespace

// The tags tree is not attached to the root; readers take it from its own member.
ConvertedPreset::ConvertedPreset()
    : root (keys::preset), tags (keys::tags), chainsTree (appendedTo (root, keys::chains)), tempo (root, -1)
{
    for (int row = 0; row < rowCount; ++row)
        chains[(size_t) row] = std::make_unique<ConvertedChain> (chainsTree, row);
}
} // namespace velmo::malvor::common
