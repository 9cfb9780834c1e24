#pragma once

// Keeps an axis environment's "wrapContent" at the extent of a component's children.
#include "velmo_vlang/value/Value.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace velmo::mvc
{
class ConstraintSolver;

namespace vlang
{
class MVCVarEnvironment;
} // namespace vlang

class WrapContentSolver : public juce::ComponentListener
{
public:
    /** Listens to the children it is given, in their order, while they exist. */
    class BoundsListener : public juce::ComponentListener
    {
    public:
        BoundsListener (WrapContentSolver& owner, std::vector<juce::WeakReference<juce::Component>> children);
        ~BoundsListener() override;

        void componentMovedOrResized (juce::Component& child, bool wasMoved, bool wasResized) override;
        /** A child taken away while not on screen tells its old parent nothing: it tells us. */
        void componentParentHierarchyChanged (juce::Component& child) override;

    private:
        WrapContentSolver& owner;
        std::vector<juce::WeakReference<juce::Component>> children;

        JUCE_DECLARE_NON_COPYABLE (BoundsListener)
    };

    /** Axis 0 measures right edges, axis 1 bottom edges. */
    WrapContentSolver (ConstraintSolver& solver, vlang::MVCVarEnvironment& environment, juce::Component& component, int axis);
    ~WrapContentSolver() override;

    void rebuildChildListeners();
    void updateExtent();

    void componentChildrenChanged (juce::Component& component) override;

    int getAxis() const noexcept { return axis; }

private:
    ConstraintSolver* solver;
    vlang::MVCVarEnvironment* environment;
    juce::Component* component;
    int axis;
    std::shared_ptr<velmo::vlang::Value> wrapContent;
    std::unique_ptr<BoundsListener> boundsListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrapContentSolver)
};
} // namespace velmo::mvc
