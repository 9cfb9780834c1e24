/*
 * Finds, releases and wires up the kept components: clear() detaches each one before dropping its
 * reference, and traverserOver() supplies a focus order that follows the layout the requesting
 * controller has at the moment of the call.
 */
#include "velmo_mvc_controllers/manager/PersistentComponentManager.h"

#include "velmo_core/logmessage/Logger.h"

namespace velmo::mvc
{
juce::Component* PersistentComponentManager::find (const juce::String& componentId) const
{
    const auto found = components.find (componentId);
    return found != components.end() ? found->second.component : nullptr;
}

void PersistentComponentManager::logNoInterface (const juce::String& componentId)
{
    VELMO_LOG_ERROR ("Persistent component " << componentId << " not made: no user interface is loaded");
}

void PersistentComponentManager::clear()
{
    // Out of any parent first: a parent may outlive the map's last reference.
    for (auto& [id, stored] : components)
        if (stored.component != nullptr)
            if (auto* parent = stored.component->getParentComponent())
                parent->removeChildComponent (stored.component);
    components.clear();
}

velmo::layout::Factory::TraverserFactory PersistentComponentManager::traverserOver (ViewController* requester)
{
    // Held weakly, because a kept component can outlive the controller that first asked for it and
    // must not keep that controller alive. A null requester leaves the pointer empty, so the
    // factory then answers null.
    std::weak_ptr<ViewController> weak;
    if (requester != nullptr)
        weak = requester->weak_from_this();
    return [weak]() -> std::unique_ptr<juce::ComponentTraverser>
    {
        const auto controller = weak.lock();
        auto view = controller != nullptr ? controller->getView() : nullptr;
        auto* tree = view != nullptr ? view->getTree() : nullptr;
        if (tree == nullptr)
            return nullptr;
        return std::make_unique<velmo::layout::Tree::TreeComponentTraverser> (*tree);
    };
}
} // namespace velmo::mvc
