#pragma once

#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Tree.h"

#include <memory>

namespace velmo::mvc
{
namespace vlang
{
class MVCVarASTInterpreter;
}

/** What a view controller holds of its screen: the layout tree, the animation layer of the
    controller's animations and the component the view was last attached to. Lookups on an
    unloaded view log and give empty results. */
class View
{
public:
    View() = default;
    ~View();

    void load (const juce::String& viewFile, const juce::ValueTree& layoutData, velmo::layout::Factory& factory,
               const juce::String& controllerPath, vlang::MVCVarASTInterpreter* interpreter);
    /** Destroys the tree, then the animation layer. */
    void unload();

    void attach (juce::Component* parentComponent);
    void detach();
    void repaintAll();

    bool isLoaded() const noexcept { return tree != nullptr && tree->isLoaded(); }
    bool isAttached() const;

    std::shared_ptr<juce::Component> getRootNode() const;
    std::pair<velmo::layout::AnimationLayer*, bool> getAnimationLayer() const;
    bool hasComponent (const juce::Identifier& id) const;
    std::shared_ptr<juce::Component> getComponent (const juce::Identifier& id) const;
    void addComponent (std::shared_ptr<juce::Component> component, const velmo::layout::InsertOptions& options);
    void setNodeBounds (const juce::Identifier& id, const juce::String& bounds);
    velmo::layout::BoundsSpec getNodeBounds (const juce::Identifier& id) const;
    void setNodeStyleName (const juce::Identifier& id, const juce::String& styleName);
    velmo::layout::Tree* getTree() const noexcept { return isLoaded() ? tree.get() : nullptr; }
    juce::Component* getParent() const noexcept { return parent; }

private:
    juce::Component* parent = nullptr;
    std::unique_ptr<velmo::layout::AnimationLayer> animationLayer;
    std::unique_ptr<velmo::layout::Tree> tree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (View)
};
} // namespace velmo::mvc
