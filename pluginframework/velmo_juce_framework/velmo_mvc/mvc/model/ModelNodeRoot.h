#pragma once

namespace velmo::mvc
{
class ModelNode;

/** The node ModelNode::getRoot shares, as a plain pointer: the top of the named sub-models
    above the node, or the root a collection gave the item on the way up. Read it rather
    than the node's `root` link, which a node being destroyed leaves pointing at itself in
    the nodes below its children until they go with it or are re-rooted. */
ModelNode* rootNodeOf (const ModelNode& node) noexcept;
} // namespace velmo::mvc
