#pragma once

// Places a layout component from anchor expressions ("0px", "100%", "auto", "wrapContent",
// "topbarView.bottom", model references) and asks for a new layout when one of the things
// they read changes.
#include "velmo_layout/ViewModel.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "velmo_vlang/ast/ASTExpr.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velmo::layout
{
class Tree;
class NodeComponent;
} // namespace velmo::layout

namespace velmo::mvc
{
class ComponentAnchors;
class WrapContentSolver;

namespace vlang
{
class ReferencedPropertiesObserver;
} // namespace vlang

class ConstraintSolver
{
public:
    ConstraintSolver (velmo::layout::Tree& tree, juce::Component& component, std::shared_ptr<ViewModel> viewModel,
                      const juce::ValueTree& node);
    ~ConstraintSolver();

    /** computeBounds, and the bounds it gives set on the component. */
    std::optional<juce::Rectangle<int>> applyBounds (std::optional<juce::Rectangle<int>> area);
    /** The bounds the anchors give inside the area (the parent's bounds without one). */
    std::optional<juce::Rectangle<int>> computeBounds (std::optional<juce::Rectangle<int>> area);

    /** Reads the anchor's text again; true when it now has an expression. */
    bool parseAnchor (const juce::Identifier& anchorName);
    /** Replaces the anchor's expression and what it listens to. */
    void updateObservers (std::unique_ptr<velmo::vlang::ASTExpr> expression, const juce::Identifier& anchorName);
    /** Asks the layout tree to lay the component's node out again. */
    void relayout();

    /** Adds the fourteen anchors to a view-model description: text properties, empty by
        default, whose setter makes the node component re-read that anchor; no getter. */
    static void addConstraintsToViewModel (ViewModel::Data& data);
    /** The anchor the setter makes the node component re-read, when the setter is one
        addConstraintsToViewModel gave (it does nothing else); null for any other setter. */
    static const juce::Identifier* getAnchorReread (const ViewModel::Setter& setter);

    /** The environment an axis's anchors are evaluated in, made on first use. */
    vlang::MVCVarEnvironment& getEnvironment (int axis);
    juce::Rectangle<int> getReferenceArea() const noexcept { return referenceArea; }
    juce::Component& getComponent() noexcept { return component; }

private:
    struct AnchorListeners
    {
        std::weak_ptr<ComponentAnchors> anchors;
        std::unordered_map<juce::Identifier, std::shared_ptr<std::function<void()>>, velmo::vlang::IdentifierHash> listeners;
    };

    struct Entry
    {
        juce::Identifier name;
        std::unique_ptr<velmo::vlang::ASTExpr> expression;
        std::unique_ptr<vlang::ReferencedPropertiesObserver> observer;
        std::vector<AnchorListeners> anchorListeners;
        /** The expression names something other than a sibling ("auto", "wrapContent", a
            function): it may read the component's preferred size. */
        bool readsNames = false;
    };

    struct AxisResult
    {
        float start = 0.0f;
        float size = 0.0f;
    };

    /** Whether the component has a view model, made or to be made; takes a made one. */
    bool hasViewModel() const;
    std::optional<float> evaluateAnchor (int axis, const juce::Identifier& anchorName);
    std::optional<AxisResult> solveAxis (int axis, float currentStart, float currentSize);
    void removeAnchorListeners (Entry& entry);
    void setUpAxis (vlang::MVCVarEnvironment& environment, int axis);
    /** Gives the axis's "auto" the component's preferred size, asked at most once per pass
        and only when an expression may read it. */
    void updateAutoValue (int axis);
    void markEmpty (const juce::Identifier& anchorName, bool empty);
    bool isMarkedEmpty (const juce::Identifier& anchorName) const;

    velmo::layout::Tree& tree;
    vlang::MVCVarEnvironment* treeEnvironment = nullptr;
    juce::Component& component;
    velmo::layout::NodeComponent* nodeComponent = nullptr;
    mutable std::weak_ptr<ViewModel> viewModel;
    juce::ValueTree node;
    std::unique_ptr<vlang::MVCVarEnvironment> environments[2];
    std::shared_ptr<velmo::vlang::Value> autoValues[2];
    bool autoValuePending[2] { false, false };
    std::optional<std::int64_t> preferredSize; ///< of this pass, once asked
    juce::Rectangle<int> referenceArea;
    std::unique_ptr<WrapContentSolver> horizontalWrap;
    std::unique_ptr<WrapContentSolver> verticalWrap;
    std::unordered_map<juce::Identifier, Entry, velmo::vlang::IdentifierHash> expressions;
    /** Anchors whose view-model text was empty when last read. A view model tells of every
        change of that text through parseAnchor, so these are not read again per pass. */
    std::uint16_t emptyAxisAnchors = 0; ///< one bit per anchor name of the two axes
    std::unordered_set<juce::Identifier, velmo::vlang::IdentifierHash> emptyAnchors; ///< any other name
    /** Held only here: the listeners this solver registers with its siblings' anchors reach
        it through a weak reference to this, and do nothing once the solver is gone. */
    std::shared_ptr<ConstraintSolver*> self;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConstraintSolver)
};
} // namespace velmo::mvc
