#pragma once

#include "velmo_layout/Action.h"
#include "velmo_layout/LayoutClock.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::layout
{
/** The action targets of one user interface, by view-controller path ("/" is the root
    controller, "/a/b" a controller below "/a"). Message thread. */
class ActionManager
{
public:
    struct TargetNode
    {
        TargetNode* parent = nullptr;
        std::shared_ptr<Target> target;
        std::unordered_map<juce::String, std::shared_ptr<TargetNode>> children;
    };

    explicit ActionManager (LayoutClock& clock = LayoutClock::getSystemClock());

    /** A second registration of a path keeps the first target (logged). */
    void registerTarget (const juce::Identifier& path, Target::Dispatcher dispatcher);

    /** Removes the target of the path together with every target below it, from the
        tree and from the list, so that a controller created again below the path can
        register again. */
    void unregisterTarget (const juce::Identifier& path);

    /** Empties the targets list (the tree stays). */
    void removeAllTargets();

    /** The node of the path: absolute ("/a/b"), or relative to the absolute start path,
        with ".." for the parent. Null, logged, when it does not resolve. */
    std::shared_ptr<TargetNode> findTargetNode (const juce::String& path, const juce::String& startPath) const;

    /** A new action bound to the target at the path, its timer stopped; null, logged,
        when no target is found there. */
    std::shared_ptr<Action> createAction (const juce::Identifier& actionId,
                                          const juce::String& targetPath,
                                          int maxUpdateRateMs,
                                          const juce::String& startPath);

private:
    bool hasTarget (const juce::Identifier& path) const;

    std::vector<std::shared_ptr<Target>> targets;
    std::shared_ptr<TargetNode> root;
    LayoutClock& clock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActionManager)
};

/** Fills a node's action table from its "actions" element: clears the table, then one
    action per "action" child, listed under each event of its comma-separated "event"
    attribute. False when the tree is no "actions" element, and false with an ERROR line
    and an empty table when a child is no "action", its target cannot be found or an
    event name is unknown. */
bool loadActions (ActionDispatcher& table, ActionManager& manager, const juce::String& startPath, const juce::ValueTree& actionsTree);
} // namespace velmo::layout
