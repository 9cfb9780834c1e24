#include "velmo_layout/WrapContentSolver.h"

#include "velmo_layout/ConstraintSolver.h"

namespace velmo::mvc
{
WrapContentSolver::BoundsListener::BoundsListener (WrapContentSolver& ownerToUse, std::vector<juce::WeakReference<juce::Component>> list)
    : owner (ownerToUse), children (std::move (list))
{
    for (auto& child : children)
        if (auto* c = child.get())
            c->addComponentListener (this);
}

WrapContentSolver::BoundsListener::~BoundsListener()
{
    for (auto& child : children)
        if (auto* c = child.get())
            c->removeComponentListener (this);
}

void WrapContentSolver::BoundsListener::componentMovedOrResized (juce::Component&, bool, bool)
{
    owner.updateExtent();
}

void WrapContentSolver::BoundsListener::componentParentHierarchyChanged (juce::Component& child)
{
    // Rebuilding replaces this listener: nothing of it is touched afterwards.
    if (child.getParentComponent() != owner.component)
        owner.rebuildChildListeners();
}

WrapContentSolver::WrapContentSolver (ConstraintSolver& owner, vlang::MVCVarEnvironment& environmentToUse, juce::Component& componentToUse,
                                      int axisToUse)
    : solver (&owner), environment (&environmentToUse), component (&componentToUse), axis (axisToUse)
{
    wrapContent = environment->defineVariable ("wrapContent", juce::var (0.0), true);
    component->addComponentListener (this);
    rebuildChildListeners();
}

WrapContentSolver::~WrapContentSolver()
{
    component->removeComponentListener (this);
    boundsListener.reset();
    wrapContent.reset();
}

void WrapContentSolver::rebuildChildListeners()
{
    std::vector<juce::WeakReference<juce::Component>> children;
    children.reserve (static_cast<size_t> (component->getNumChildComponents()));
    for (auto* child : component->getChildren())
        children.emplace_back (child);

    boundsListener = std::make_unique<BoundsListener> (*this, std::move (children));
    updateExtent();
}

void WrapContentSolver::updateExtent()
{
    int extent = 0;
    for (auto* child : component->getChildren())
        extent = std::max (extent, axis == 0 ? child->getRight() : child->getBottom());

    if (wrapContent != nullptr)
        wrapContent->setVar (juce::var (extent), true);
    solver->relayout();
}

void WrapContentSolver::componentChildrenChanged (juce::Component&)
{
    rebuildChildListeners();
}
} // namespace velmo::mvc
