// The services of ViewController its subclasses call from their hooks: actions under several
// names, controls, model observation with keep-alive, layout tags, view animations, toasts.
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_mvc_controllers/controls/Control.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace velmo::mvc
{
namespace
{
// Walks depth first and includes the starting component. Components that are not layout nodes get
// no tag, but their children are still visited.
void setTagsBelow (juce::Component& component, std::int64_t tag)
{
    if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&component))
        node->setTag (tag);

    for (auto* child : component.getChildren())
        setTagsBelow (*child, tag);
}
} // namespace

// Stops at the first refused name without undoing earlier ones: for a, b and c with b refused, a
// stays registered, c is not tried and the result is false. An empty list gives true.
bool ViewController::registerActionForNames (const std::vector<juce::Identifier>& names, const Action& action)
{
    bool registered = true;

    for (const auto& name : names)
    {
        registered = registerAction (name, action);

        if (! registered)
            break;
    }

    return registered;
}

void ViewController::addControl (std::shared_ptr<Control> control)
{
    if (control == nullptr)
        return;

    controls.push_back (control);

    // A control added after the others were connected has to be connected at once; one added
    // earlier is only stored here.
    if (controlsConnected)
        control->connect();
}

// Returns true only when the node was newly kept, so false also covers a node that is already
// held. Just the value 1 asks for keeping; any other number is ignored.
bool ViewController::retainModel (ModelNode* node, int keepAlive)
{
    if (keepAlive != 1 || node == nullptr)
        return false;

    // A raw pointer can be kept only if a shared_ptr already owns the node; otherwise the lock
    // gives null and nothing is stored.
    auto shared = node->weak_from_this().lock();
    return shared != nullptr && keptModels.insert (shared).second;
}

std::pair<unsigned long, bool> ViewController::observeModel (const std::shared_ptr<ModelNode>& node, const ModelObserverSpec& observer,
                                                             int keepAlive)
{
    if (node == nullptr)
        return { 0, false };

    auto result = modelObservers.addObserver (node.get(), observer);

    // Does not depend on what addObserver reported, and inserting a node that is already kept
    // changes nothing.
    if (keepAlive == 1)
        keptModels.insert (node);

    return result;
}

void ViewController::observeModelWithSpecs (const std::shared_ptr<ModelNode>& node, const std::vector<ModelObserverSpec>& observers,
                                            int keepAlive)
{
    if (node == nullptr)
        return;

    for (const auto& observer : observers)
        modelObservers.addObserver (node.get(), observer);

    // Kept once after the loop, so an empty observer list with keepAlive 1 still holds the node.
    if (keepAlive == 1)
        keptModels.insert (node);
}

// Raw-pointer counterpart of observeModel. It keeps the node through retainModel, whose result is
// dropped, so the returned pair describes the observer alone.
std::pair<unsigned long, bool> ViewController::observeModelNode (ModelNode* node, const ModelObserverSpec& observer, int keepAlive)
{
    if (node == nullptr)
        return { 0, false };

    auto result = modelObservers.addObserver (node, observer);
    retainModel (node, keepAlive);
    return result;
}

void ViewController::observeModelNodeWithSpecs (ModelNode* node, const std::vector<ModelObserverSpec>& observers, int keepAlive)
{
    if (node == nullptr)
        return;

    for (const auto& observer : observers)
        modelObservers.addObserver (node, observer);

    retainModel (node, keepAlive);
}

void ViewController::removeModelObserver (const std::shared_ptr<ModelNode>& node, unsigned long observerId)
{
    if (node == nullptr || modelObservers.observerIds.empty())
        return;

    // The observer is taken off the node first and then out of this controller's records, so the
    // two stay in step. keptModels is left alone: a kept node stays alive after its observer is
    // gone.
    node->removeObserver (observerId);
    modelObservers.forgetObserver (node.get(), observerId);
}

void ViewController::removeModelObservers (ModelNode* node)
{
    modelObservers.removeObservers (node);
}

void ViewController::removeAllModelObservers()
{
    modelObservers.removeAllObservers();
}

std::vector<unsigned long> ViewController::getModelObserverIds (ModelNode* node) const
{
    return modelObservers.getObserverIds (node);
}

// Needs view to be set; a missing tree, an unknown identifier and a component that is not a layout
// node all end in the logged failure. The caller gets a plain pointer without ownership.
std::pair<velmo::layout::NodeComponent*, bool> ViewController::getLayoutNode (const juce::Identifier& nodeIdentifier) const
{
    auto* tree = view->getTree();
    auto component = tree != nullptr && tree->hasComponent (nodeIdentifier) ? tree->findComponent (nodeIdentifier) : nullptr;

    if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (component.get()))
        return { node, true };

    VELMO_LOG_ERROR ("CANNOT FIND LAYOUT NODE: " << nodeIdentifier.toString());
    return { nullptr, false };
}

// Tests just the given component and does not search its parents, so a plain component nested in a
// layout node is reported as not found.
std::pair<velmo::layout::NodeComponent*, bool> ViewController::getComponentLayoutNode (juce::Component& component)
{
    if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (&component))
        return { node, true };

    VELMO_LOG_ERROR ("CANNOT FIND LAYOUT NODE: " << component.getName());
    return { nullptr, false };
}

// The result -1 stands for a node that was not found, so it cannot be told apart from a real tag
// of -1.
std::int64_t ViewController::getComponentTag (const juce::Identifier& nodeIdentifier) const
{
    const auto [node, found] = getLayoutNode (nodeIdentifier);
    return found ? node->getTag() : -1;
}

std::int64_t ViewController::getNodeTag (juce::Component& component)
{
    const auto [node, found] = getComponentLayoutNode (component);
    return found ? node->getTag() : -1;
}

// A missing source gives -1 without a log entry, unlike a source that is not a layout node. The
// tag is narrowed from 64 bits to int.
int ViewController::getSourceTag (const ActionArguments& arguments)
{
    return arguments.source != nullptr ? static_cast<int> (getNodeTag (*arguments.source)) : -1;
}

// The tag is not remembered: a call before the view is loaded has no effect on the view loaded
// later. On a loaded view it replaces the tag of every layout node from the root down.
void ViewController::setViewTag (std::int64_t tag)
{
    if (! isViewLoaded())
        return;

    if (auto root = view->getRootNode())
        setTagsBelow (*root, tag);
}

// Can be null, so callers test it; the ones below also make sure that the view is loaded before
// asking.
velmo::layout::AnimationLayer* ViewController::getAnimationLayer() const
{
    return view->getAnimationLayer().first;
}

void ViewController::animateView (const velmo::layout::VariantAnimationBuilder<float>& builder)
{
    if (! isViewLoaded())
        return;

    auto* layer = getAnimationLayer();
    auto animation = builder.build();

    // The layer takes ownership of the animation. Without a layer, or when the builder yields
    // nothing, the request is dropped silently.
    if (layer != nullptr && animation != nullptr)
        layer->commitAnimation (std::move (animation));
}

void ViewController::stopViewAnimation (const juce::Identifier& name)
{
    if (! isViewLoaded())
        return;

    // The layer is asked first, so stopping a name that is not running does nothing.
    if (auto* layer = getAnimationLayer(); layer != nullptr && layer->hasAnimation (name))
        layer->stopAnimation (name);
}

// The title doubles as the toast's identifier, so a second toast titled "Saved" replaces the first
// instead of joining it. An empty title cannot serve as that key and shows nothing.
void ViewController::showToast (ToastMessageBuilder& builder)
{
    if (builder.getTitle().isEmpty())
        return;

    auto toast = builder.build();

    if (! toast.has_value())
        return;

    auto* toasts = manager.getToastMessageManager();

    if (toasts == nullptr)
        return;

    toast->setIdentifier (builder.getTitle());
    // Must come before the add: the new toast carries the same identifier and would otherwise be
    // removed along with the old one.
    toasts->removeToastMessages (builder.getTitle());
    toasts->addToastMessage (*toast);
}

void ViewController::clearToasts()
{
    if (auto* toasts = manager.getToastMessageManager())
        toasts->removeToastMessages ({});
}

// The caller owns the returned binding, and the callback is moved into it.
std::unique_ptr<vlang::DynamicBinding> ViewController::makeDynamicBinding (vlang::MVCVarASTInterpreter* bindingInterpreter,
                                                                          const std::vector<vlang::DynamicBindingParser::Item>& items,
                                                                          vlang::DynamicBinding::Callback callback)
{
    return std::make_unique<vlang::DynamicBinding> (bindingInterpreter, items, std::nullopt, std::move (callback));
}

// Acts on every JUCE popup menu open in the process, not only this controller's, and returns
// whether there were any.
bool ViewController::dismissAllMenus()
{
    return juce::PopupMenu::dismissAllActiveMenus();
}
} // namespace velmo::mvc
