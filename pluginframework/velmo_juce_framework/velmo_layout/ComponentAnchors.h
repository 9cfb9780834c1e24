#pragma once

// The layout's side of bindings and anchors. The binding and anchor machinery of the view
// controllers has not landed yet: these classes give the layout core the operations it
// calls, with their final names and arguments, and do no binding work of their own.
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "velmo_layout/ViewModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmo::layout
{
class Tree;
}

namespace velmo::mvc
{
class ViewModel;

namespace vlang
{
class MVCVarASTInterpreter;
class MVCVarEnvironment;

/** Splits a text into literal parts and binding expressions ("{...}" and "{{...}}"). */
class DynamicBindingParser
{
public:
    struct Item
    {
        bool isExpression = false;
        juce::String text;
    };

    /** The items, or nothing when the text holds no expression. */
    static std::optional<std::vector<Item>> parse (const juce::String& text, bool allowBlocks = true);
};

/** A live binding of a target property to parsed items. */
class DynamicBinding
{
public:
    DynamicBinding (MVCVarASTInterpreter* interpreter, std::vector<DynamicBindingParser::Item> items,
                    std::optional<ModelNode::PropertyData> target, std::function<void()> callback = {});
    ~DynamicBinding();

    const std::vector<DynamicBindingParser::Item>& getItems() const noexcept { return items; }

private:
    MVCVarASTInterpreter* interpreter;
    std::vector<DynamicBindingParser::Item> items;
    std::optional<ModelNode::PropertyData> target;
    std::function<void()> callback;
};
} // namespace vlang

/** A component's entry in the binding environment. */
class ComponentAnchors
{
public:
    ComponentAnchors (vlang::MVCVarEnvironment* environment, juce::Component& component);
    ~ComponentAnchors();

    /** The fourteen anchor names, in the view model's order. */
    static const juce::StringArray& getAnchorNames();
    static bool isAnchorProperty (const juce::String& name);

private:
    vlang::MVCVarEnvironment* environment;
    juce::Component& component;
};

/** The bounds a component's anchors give. Without anchor machinery it gives none. */
class ConstraintSolver
{
public:
    ConstraintSolver (velmo::layout::Tree& tree, juce::Component& component, std::shared_ptr<ViewModel> viewModel,
                      const juce::ValueTree& node);
    ~ConstraintSolver();

    std::optional<juce::Rectangle<int>> applyBounds (juce::Rectangle<int> proposed);
    void parseAnchor (const juce::Identifier& anchorName);

    /** Adds the fourteen anchors to a view-model description: text properties, empty by
        default, whose setter makes the node component re-read that anchor; no getter. */
    static void addConstraintsToViewModel (ViewModel::Data& data);

private:
    velmo::layout::Tree& tree;
    juce::Component& component;
    std::weak_ptr<ViewModel> viewModel;
    juce::ValueTree node;
};
} // namespace velmo::mvc
