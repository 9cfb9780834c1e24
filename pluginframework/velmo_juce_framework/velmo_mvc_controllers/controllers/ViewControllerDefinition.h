#pragma once

#include "velmo_mvc/mvc/vlang/DynamicBinding.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmo::mvc
{
class BehaviourDefinition;
class ControlDefinition;
class Manager;
class ModelNode;
class ViewController;

/** A parsed view-controller definition document: the controller's class, layout, container,
    model and loading flags, its children, controls and behaviours. Shared and read-only once
    read; copies share the child, control and behaviour definitions. */
class ViewControllerDefinition
{
public:
    /** A child entry: the child's name and its definition. */
    using Child = std::pair<juce::String, std::shared_ptr<ViewControllerDefinition>>;

    ViewControllerDefinition() = default;
    ViewControllerDefinition (const ViewControllerDefinition&) = default;
    ViewControllerDefinition& operator= (const ViewControllerDefinition&) = default;
    virtual ~ViewControllerDefinition() = default;

    /** Reads the root attributes, after copying in those "inheritedAttributes" names from
        the parent document. */
    virtual void parseAttributes (juce::ValueTree tree, juce::ValueTree parentTree);
    /** Sets the type, reads the attributes, then the children, controls and behaviours;
        false when it stopped at a failing entry (what was read so far stays). */
    virtual bool parseChildren (juce::ValueTree tree, juce::ValueTree parentTree);

    /** Gives a newly made controller its controls, dynamic attributes, behaviours, container
        and loading state, then creates, adds and shows its children in document order. */
    void applyTo (Manager& manager, const std::shared_ptr<ViewController>& controller) const;

    /** The child definition of that name; null when there is none. */
    std::shared_ptr<ViewControllerDefinition> findChild (const juce::String& childName) const;

    juce::Identifier type;
    juce::String name;
    juce::String layout;
    juce::String view;
    juce::String attachedModelPath;
    std::shared_ptr<ModelNode> model;
    juce::String build;
    bool visible = true;
    /** In document order; the first child of a name stays. */
    std::vector<Child> children;
    std::vector<std::shared_ptr<ControlDefinition>> controls;
    std::unordered_map<juce::Identifier, std::shared_ptr<BehaviourDefinition>, velmo::vlang::IdentifierHash> behaviours;
    bool keepInMemory = false;
    bool lazyLoad = false;
    juce::String rootCompName;
    juce::NamedValueSet exposedAttributes;
    std::unordered_map<juce::Identifier, std::vector<vlang::DynamicBindingParser::Item>, velmo::vlang::IdentifierHash> dynamicAttributes;

private:
    JUCE_LEAK_DETECTOR (ViewControllerDefinition)
};
} // namespace velmo::mvc
