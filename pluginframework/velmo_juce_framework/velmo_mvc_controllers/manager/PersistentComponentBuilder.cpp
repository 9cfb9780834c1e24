/*
 * Fetches or creates a web view held by the persistent component manager, then shows or hides it,
 * configures it and adds it to the controller's view. Configuration runs on each successful build,
 * the first-creation callback just when the manager reports the component as new.
 */
#include "velmo_mvc_controllers/manager/PersistentComponentBuilder.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc_controllers/manager/PersistentComponentManager.h"

namespace velmo::mvc
{
std::shared_ptr<velmo::layout::WebView> PersistentComponentBuilder::build (ViewController* viewController,
                                                                          PersistentComponentManager& manager) const
{
    if (viewController == nullptr)
    {
        VELMO_LOG_ERROR ("PersistentComponentBuilder for component: " << componentId << ": viewController is null. Cannot build this component.");
        return nullptr;
    }

    auto* factory = viewController->getManager().getLayoutFactory();
    // Held here because the bare pointer passed below must stay valid during that call; it is null
    // without a factory or skin.
    std::shared_ptr<velmo::layout::Style> style;
    if (factory != nullptr)
        if (const auto skin = factory->getSkinManager().getSkin())
            style = skin->getStyle ("webView", styleName);

    auto [component, isNew] = manager.getPersistentComponent<velmo::layout::WebView> (
        viewController, componentId, styleName, factory != nullptr ? &factory->getAnimationManager() : nullptr, style.get());
    if (component == nullptr)
        return nullptr;

    component->setVisible (visible);
    if (configure)
        configure (*component);

    velmo::layout::InsertOptions options (containerId);
    options.index = zOrder;
    if (auto view = viewController->getView())
        view->addComponent (component, options);

    // Runs after addComponent, so first-time work finds the component already in the view, if
    // there is one.
    if (isNew && onFirstCreation)
        onFirstCreation (*component);
    return component;
}
} // namespace velmo::mvc
