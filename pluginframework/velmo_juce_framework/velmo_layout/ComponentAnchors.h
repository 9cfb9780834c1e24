#pragma once

// A layout component's anchors as seen from the anchor expressions of its siblings.
#include "velmo_vlang/core/IdentifierHash.h"
#include "velmo_vlang/value/Value.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace velmo::mvc
{
namespace vlang
{
class MVCVarEnvironment;
} // namespace vlang

/** Publishes a component in its layout's VLang environment under the component's name, as a
    value whose members are the component's readable anchors ("topbarView.bottom"). Only the
    anchors that some listener tracks are members, and only those are kept up to date when
    the component moves or is resized. */
class ComponentAnchors : public juce::ComponentListener
{
public:
    using Listener = std::shared_ptr<std::function<void()>>;
    using Getter = float (*) (const juce::Component&);

    ComponentAnchors (vlang::MVCVarEnvironment* environment, juce::Component& component);
    ~ComponentAnchors() override;

    void addAnchorListener (const juce::Identifier& anchorName, const Listener& listener);
    void removeAnchorListener (const juce::Identifier& anchorName, const Listener& listener);

    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    /** The fourteen anchor names, in the view model's order. */
    static const juce::StringArray& getAnchorNames();
    static bool isAnchorProperty (const juce::String& name);

    /** The getter of a readable anchor (ten of the fourteen), or null. */
    static Getter findGetter (const juce::Identifier& anchorName);
    /** The centre the centreX and centreY anchors read: start + size / 2 in whole pixels. */
    static float centreOf (int start, int size) noexcept;

    const std::shared_ptr<velmo::vlang::Value>& getPublishedValue() const noexcept { return published; }
    bool isDeclared() const noexcept { return declared; }

private:
    struct Entry
    {
        juce::Identifier name;
        Getter getter = nullptr;
        std::vector<Listener> listeners;
    };

    vlang::MVCVarEnvironment* environment;
    juce::Component::SafePointer<juce::Component> component;
    std::shared_ptr<velmo::vlang::Value> published;
    std::unordered_map<juce::Identifier, Entry, velmo::vlang::IdentifierHash> tracked;
    juce::Identifier boundName;
    bool declared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentAnchors)
};
} // namespace velmo::mvc

// The tree components take their bindings, their solver and their anchors from here.
#include "velmo_layout/ConstraintSolver.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/vlang/DynamicBinding.h"
