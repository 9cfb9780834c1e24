#include "velmo_layout/ComponentAnchors.h"

namespace velmo::mvc
{
ComponentAnchors::ComponentAnchors (vlang::MVCVarEnvironment* environmentToUse, juce::Component& owner)
    : environment (environmentToUse), component (owner)
{
}

ComponentAnchors::~ComponentAnchors() = default;

const juce::StringArray& ComponentAnchors::getAnchorNames()
{
    static const juce::StringArray names { "x", "left", "centreX", "right", "fromPrevRight", "fromRight", "w",
                                           "y", "top", "centreY", "bottom", "fromPrevBottom", "fromBottom", "h" };
    return names;
}

bool ComponentAnchors::isAnchorProperty (const juce::String& name)
{
    return getAnchorNames().contains (name);
}

ConstraintSolver::ConstraintSolver (velmo::layout::Tree& layoutTree, juce::Component& owner, std::shared_ptr<ViewModel> model,
                                    const juce::ValueTree& nodeData)
    : tree (layoutTree), component (owner), viewModel (std::move (model)), node (nodeData)
{
}

ConstraintSolver::~ConstraintSolver() = default;

std::optional<juce::Rectangle<int>> ConstraintSolver::applyBounds (juce::Rectangle<int>)
{
    return std::nullopt;
}

void ConstraintSolver::parseAnchor (const juce::Identifier&) {}
} // namespace velmo::mvc
