/*
 * Owns a layout tree with its animation layer and puts the tree's root component into a parent.
 * load builds both, attach inserts the root and restarts the tree's timer, detach stops the
 * activity and takes the root out, and unload destroys both. A detached tree stays loaded, so it
 * can be attached again without parsing the layout anew. Without a loaded tree, the accessors
 * return empty values and the modifiers do nothing.
 */
#include "velmo_mvc_controllers/controllers/View.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/ViewModel.h"

namespace velmo::mvc
{
// The tree is destroyed first, while the animation layer still exists, whatever order the members
// are declared in; unload keeps the same order.
View::~View()
{
    tree.reset();
    animationLayer.reset();
}

// Invalid data is refused before anything is unloaded, so the current view survives it. Once past
// that check the old view is gone, and a layout that fails to load leaves no tree.
void View::load (const juce::String& viewFile, const juce::ValueTree& layoutData, velmo::layout::Factory& factory,
                 const juce::String& controllerPath, vlang::MVCVarASTInterpreter* interpreter)
{
    if (! layoutData.isValid())
    {
        VELMO_LOG_ERROR ("Cannot load invalid layout data!");
        return;
    }

    if (isLoaded())
        unload();

    animationLayer = std::make_unique<velmo::layout::AnimationLayer> (factory.getAnimationManager());
    tree.reset();
    // An empty controller path becomes "/", because a juce::Identifier must not be empty.
    tree = std::make_unique<velmo::layout::Tree> (viewFile, factory, juce::Identifier (controllerPath.isEmpty() ? juce::String ("/") : controllerPath),
                                                  interpreter, layoutData);
    tree->load();

    if (tree->isLoaded())
        return;

    VELMO_LOG_ERROR ("Cannot load view layout!");
    tree.reset();
}

void View::unload()
{
    tree.reset();
    animationLayer.reset();
}

// Judged by the root's actual parent in the component hierarchy, not by the parent remembered in
// attach.
bool View::isAttached() const
{
    const auto root = isLoaded() ? tree->getRootComponent() : nullptr;
    return root != nullptr && root->getParentComponent() != nullptr;
}

namespace
{
// A node with a view model gets its name through the model's "name" value; any other component is
// named directly.
void nameRoot (juce::Component& root, const juce::String& name)
{
    if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&root))
    {
        if (auto model = node->getViewModel())
        {
            model->set ("name", juce::var (name));
            return;
        }
    }
    root.setName (name);
}
} // namespace

// The parent is remembered even when nothing can be inserted yet. A root that already sits in a
// parent is not moved; it has to be detached first.
void View::attach (juce::Component* parentComponent)
{
    parent = parentComponent;

    if (! isLoaded() || parentComponent == nullptr)
        return;

    auto root = tree->getRootComponent();

    if (root == nullptr || root->getParentComponent() != nullptr)
        return;

    const auto ownName = root->getName();
    auto candidate = ownName;
    int counter = 0;

    // Each new candidate is checked against all siblings from the start, since it may clash with
    // one already passed. Beside "panel" and "panel_1", a root named "panel" tries "panel_1" and
    // ends as "panel_2"; the suffix always goes on the original name.
    for (bool clash = true; clash;)
    {
        clash = false;

        for (auto* child : parentComponent->getChildren())
        {
            if (child != root.get() && child->getName() == candidate)
            {
                candidate = ownName + "_" + juce::String (++counter);
                clash = true;
                break;
            }
        }
    }

    if (candidate != ownName)
        nameRoot (*root, candidate);

    // The order -1 places the root in front of its siblings.
    parentComponent->addAndMakeVisible (*root, -1);
    tree->restartTimer();
}

void View::detach()
{
    if (! isAttached())
        return;

    // The timer and animations stop while the root is still in its parent, so no tick arrives for
    // a view that has been taken out.
    tree->stopTimerAndAnimations();
    auto root = tree->getRootComponent();

    if (auto* owner = root->getParentComponent())
        owner->removeChildComponent (root.get());

    parent = nullptr;

    if (animationLayer != nullptr)
        animationLayer->stopAllAnimations();
}

void View::repaintAll()
{
    if (isAttached())
        tree->repaintAll();
}

std::shared_ptr<juce::Component> View::getRootNode() const
{
    if (! isLoaded())
    {
        VELMO_LOG_ERROR ("View layout not loaded");
        return {};
    }
    return tree->getRootComponent();
}

// The flag tells whether a view is loaded. The pointer is only lent: the view still owns the
// layer, and unload or a new load destroys it.
std::pair<velmo::layout::AnimationLayer*, bool> View::getAnimationLayer() const
{
    if (! isLoaded())
    {
        VELMO_LOG_ERROR ("View layout not loaded.");
        return { nullptr, false };
    }
    return { animationLayer.get(), true };
}

bool View::hasComponent (const juce::Identifier& id) const
{
    if (! isLoaded())
    {
        VELMO_LOG_ERROR ("hasComponent(" << id.toString() << ") view layout not loaded");
        return false;
    }
    return tree->hasComponent (id);
}

std::shared_ptr<juce::Component> View::getComponent (const juce::Identifier& id) const
{
    if (! isLoaded())
    {
        VELMO_LOG_ERROR ("getComponent(" << id.toString() << ") view layout not loaded");
        return {};
    }
    return tree->findComponent (id);
}

// Without a loaded tree the component is not kept for later; the pointer passed in is simply
// released.
void View::addComponent (std::shared_ptr<juce::Component> component, const velmo::layout::InsertOptions& options)
{
    if (isLoaded())
        tree->addComponent (std::move (component), options);
}

void View::setNodeBounds (const juce::Identifier& id, const juce::String& bounds)
{
    if (isLoaded())
        tree->setNodeBounds (id, bounds);
}

// An unloaded view gives a default-constructed specification and, unlike the component lookups,
// logs nothing.
velmo::layout::BoundsSpec View::getNodeBounds (const juce::Identifier& id) const
{
    return isLoaded() ? tree->getNodeBounds (id) : velmo::layout::BoundsSpec();
}

void View::setNodeStyleName (const juce::Identifier& id, const juce::String& styleName)
{
    if (isLoaded())
        tree->setNodeStyle (id, styleName);
}
} // namespace velmo::mvc
