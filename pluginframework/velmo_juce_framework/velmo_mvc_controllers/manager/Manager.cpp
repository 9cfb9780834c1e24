/*
 * Builds, rebuilds and tears down one user interface inside a content component; the layout
 * factory's existence is what counts as "loaded". Loading first unloads what is there, then sets
 * up factory, skins, look-and-feel, root controller, focus manager, tooltip and key mappings, and
 * teardown undoes them. Reload, resize and refresh act through the root view controller and wrap
 * their work in will/did hooks. The application model and the translations stand outside that
 * cycle and survive a reload. A map keyed by manager keeps the debugger and its window.
 */
#include "velmo_mvc_controllers/manager/Manager.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TooltipWindow.h"
#include "velmo_layout/ViewModel.h"

#include "velmo_mvc/mvc/collections/DynamicModelNode.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc_controllers/controllers/ViewController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/debug/DebugPanel.h"
#include "velmo_mvc_controllers/debug/Debugger.h"
#include "velmo_mvc_controllers/focus/FocusManager.h"
#include "velmo_mvc_controllers/localisation/LocalisationService.h"
#include "velmo_mvc_controllers/manager/PersistentComponentManager.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"
#include "velmo_mvc/mvc/vml/VMLCache.h"

namespace velmo::mvc
{
namespace
{
const juce::Identifier viewModelNodeName ("viewModel");
const juce::String rootViewModelName ("root");

std::shared_ptr<DynamicModelNode> findViewModelNode (const std::shared_ptr<ModelNode>& applicationModel)
{
    // A null model passes through as a null node, so callers need only test the result.
    return applicationModel != nullptr ? applicationModel->getSubModel<DynamicModelNode> (viewModelNodeName.toString()) : nullptr;
}

/** What each Manager owns for the developer tools: its one Debugger and the debug window. */
struct DebugTools
{
    // Made together with the map entry, so a bare lookup with operator[] already gives a usable
    // debugger, while panel stays null until the settings ask for it.
    std::unique_ptr<Debugger> debugger = std::make_unique<Debugger>();
    std::unique_ptr<DebugPanel> panel;
};

// Keyed by address, so an entry has to go with its manager: a later Manager at the same address
// would otherwise find the old debugger and its callbacks.
std::map<const Manager*, DebugTools>& debugTools()
{
    static std::map<const Manager*, DebugTools> tools; // message thread only
    return tools;
}

/** Makes the debug window when the window settings ask for it, with the application's tabs
    after the built-in ones (in name order). */
void createDebugPanel (Manager& manager, juce::Component& applicationComponent)
{
    // Only a developer's settings ask for it: the configuration reader keeps the flag off.
    const auto* configuration = Configuration::getInstance();
    const auto* windowSettings = configuration != nullptr ? configuration->getWindowSettings() : nullptr;
    if (windowSettings == nullptr || ! windowSettings->showDebugWindow)
        return;

    auto& tools = debugTools()[&manager];
    // The old window goes first; assigning alone would build the second while the first still
    // exists.
    tools.panel.reset();
    // The model is fetched through the manager at each call, so the panel gets the current one.
    // The captured reference means the panel must be gone before the manager is.
    tools.panel = std::make_unique<DebugPanel> (*tools.debugger, applicationComponent, [&manager] { return manager.getApplicationModel(); },
                                                juce::Point<int> (windowSettings->debugPanelWidth, windowSettings->debugPanelHeight));
    // release() gives each component up to addPanelTab. When the content is of another type
    // nothing is released, and the map deletes the components at the end of this function.
    auto tabs = manager.getDebugPanelTabs();
    if (auto* tabbed = dynamic_cast<DebugPanel::PanelTabbedComponent*> (tools.panel->getContentComponent()))
        for (auto& [name, component] : tabs)
            tabbed->addPanelTab (name, component.release());
}
} // namespace

// Creates the entry when there is none, which is how the constructor gets its debugger. The
// reference stays good until the destructor erases the entry, since map elements don't move.
Debugger& getManagerDebugger (const Manager& manager)
{
    return *debugTools()[&manager].debugger;
}

// Uses find rather than operator[], so that asking doesn't create an entry.
DebugPanel* getManagerDebugPanel (const Manager& manager)
{
    const auto found = debugTools().find (&manager);
    return found != debugTools().end() ? found->second.panel.get() : nullptr;
}

Manager::Manager()
    : commandManager (std::make_unique<juce::ApplicationCommandManager>()),
      notificationManager (std::make_shared<NotificationManager>()),
      tooltipWindow (getSharedTooltipWindow())
{
    // It observes the group notifications, makes itself the command manager's first target,
    // and undoes both when it goes.
    keyboardShortcutsManager = std::make_shared<KeyboardShortcutsManager> (*notificationManager, *commandManager);
    // Takes the notification manager by reference, which is why that one is made in the
    // initialiser list.
    toastMessageManager = std::make_unique<ToastMessageManager> (*notificationManager);
    persistentComponentManager = std::make_unique<PersistentComponentManager>();

    auto& debugger = getManagerDebugger (*this);
    // The callbacks capture this and end with the debugger that the destructor erases. "resize"
    // runs at the default scale of 1.0, and "repaint" also reads the styles again.
    debugger.registerCallback ("reload", [this] { reloadUserInterface(); });
    debugger.registerCallback ("resize", [this] { resizeUserInterface(); });
    debugger.registerCallback ("repaint", [this] { refreshUserInterface (true); });
}

// Teardown comes first because it still uses the command manager, the persistent components, the
// model and the tooltip window. The unload hooks are not called on this path, so an application
// that relies on them has to call unloadUserInterface() before destruction.
Manager::~Manager()
{
    // Members go in reverse order of creation.
    if (isUserInterfaceLoaded())
        teardownUserInterface();
    // The window was given the debugger by reference and asks this manager for the model, so it
    // closes while both exist; the debugger itself goes with the map entry at the end.
    if (auto found = debugTools().find (this); found != debugTools().end())
        found->second.panel.reset();
    localisationService.reset();
    applicationModel.reset();
    tooltipWindow.reset();
    keyboardShortcutsManager.reset();
    toastMessageManager.reset();
    persistentComponentManager.reset();
    notificationManager.reset();
    commandManager.reset();
    debugTools().erase (this);
}

void Manager::postNotification (const juce::String& name) const
{
    if (notificationManager != nullptr)
        notificationManager->sendNotification (Notification().setName (name));
}

void Manager::applicationSuspended() { postNotification (didSuspendApplication); }
void Manager::applicationResumed() { postNotification (didResumeApplication); }
void Manager::windowAddedToDesktop() { postNotification (didAddApplicationWindowToDesktop); }

velmo::layout::SizeSelector* Manager::getSizeSelector() const noexcept
{
    // Null during willLoadUserInterface() too: the pointer is already stored then, but the factory
    // is not made yet.
    return isUserInterfaceLoaded() ? sizeSelector : nullptr;
}

void Manager::loadApplicationModel()
{
    // A successful build happens once. After a failed one the model is still null, so a later call
    // tries again and replaces the localisation service too.
    if (applicationModel != nullptr)
        return;
    const auto* configuration = Configuration::getInstance();
    auto* factory = ModelFactory::getInstance();
    if (configuration == nullptr || factory == nullptr)
        return;
    applicationModel = factory->createModel (configuration->getApplicationModelFilename());
    if (applicationModel != nullptr)
        applicationModel->setName (configuration->getApplicationModelName());

    // The interface texts: the new service first, then the previous one goes.
    localisationService = std::make_unique<LocalisationService> (applicationModel, juce::String());
}

std::unordered_map<juce::String, juce::String>& Manager::getTranslationMap() noexcept
{
    // The answer changes from the manager's own map to the service's table once a localisation
    // model exists, so callers should fetch it afresh rather than keep the reference.
    return localisationService != nullptr && localisationService->getLocalisationModel() != nullptr
               ? localisationService->getTranslationTable()
               : translationMap;
}

//==============================================================================
void Manager::loadUserInterface (velmo::layout::SizeSelector* newSizeSelector,
                                 velmo::layout::RenderEngineSelector* newRenderEngineSelector,
                                 juce::Component& contentComponent)
{
    // Has to come before the selectors are stored, because unloading clears sizeSelector.
    unloadUserInterface();
    sizeSelector = newSizeSelector;
    renderEngineSelector = newRenderEngineSelector;
    willLoadUserInterface();
    // Called here and not in setupUserInterface(), so a reload keeps the existing debug window.
    createDebugPanel (*this, contentComponent);
    setupUserInterface (contentComponent);
    didLoadUserInterface();
}

void Manager::setupUserInterface (juce::Component& contentComponent)
{
    content = &contentComponent;

    // Once the factory is set, isUserInterfaceLoaded() is true and getContentComponent() stops
    // answering null, which the root controller needs when it attaches its view.
    layoutFactory.reset();
    layoutFactory = std::make_unique<velmo::layout::Factory> (contentComponent);
    reloadStyles();
    // Set after the first loading of the skins, so that load can't reach the callback. The
    // controller may be null when it runs, either not made yet or refused by its definition.
    layoutFactory->getSkinManager().setSkinChangeCallback ([this]
    {
        if (rootViewController != nullptr)
            rootViewController->applySkinToView();
        applyTooltipStyle();
    });

    lookAndFeel = createLookAndFeel();
    // The component doesn't own the look-and-feel, so teardown takes it off before deleting it.
    // The base hook gives null, which leaves the content with its parent's or the default one.
    contentComponent.setLookAndFeel (lookAndFeel.get());

    createRootViewController();

    if (rootViewController != nullptr)
        rootViewController->loadViewIfNeeded();

    focusManager.reset();
    focusManager = std::make_unique<FocusManager> (contentComponent);

    if (rootViewController != nullptr)
    {
        rootViewController->attachView (false);

        // When the root is no NodeComponent, rootViewModel stays null and nothing is published
        // under "viewModel".
        const auto root = rootViewController->getView()->getRootNode();
        if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (root.get()))
            rootViewModel = node->getViewModel();
        if (rootViewModel != nullptr)
            rootViewModel->setName (rootViewModelName);

        // View-model expressions reach the interface's view models through "viewModel".
        if (auto viewModels = findViewModelNode (applicationModel); viewModels != nullptr && rootViewModel != nullptr)
            viewModels->addSubModel (rootViewModelName, rootViewModel, nullptr);
    }

    const auto* configuration = Configuration::getInstance();
    const auto* windowSettings = configuration != nullptr ? configuration->getWindowSettings() : nullptr;
    // Replaces the 700 ms the window was made with. The window is shared, so the interface set up
    // last decides the delay for every manager in the process.
    tooltipWindow->setMillisecondsBeforeTipAppears (windowSettings != nullptr ? windowSettings->tipDelayMs : 500);
    // Adds it without showing it. A component has one parent, so this also takes the window out of
    // another manager's content; hence the parent check in teardown.
    contentComponent.addChildComponent (*tooltipWindow);
    applyTooltipStyle();

    // Needs content and layoutFactory in place, as both decide whether and where the listener is
    // added.
    setKeyMappingsAttached (true);
}

void Manager::createRootViewController()
{
    const auto* configuration = Configuration::getInstance();
    const auto name = configuration != nullptr ? configuration->getRootViewControllerName()
                                               : juce::String ("applicationViewController.xml");
    if (auto* factory = ViewControllerFactory::getInstance())
        rootViewController = factory->createFromDefinitionFile (name, *this, nullptr, {});

    // An unknown name, a missing or unreadable definition, or one limited to another build:
    // the interface stays empty, and everything that needs the controller is skipped.
    if (rootViewController == nullptr)
        VELMO_LOG_ERROR ("ROOT VIEW CONTROLLER NOT CREATED FROM " << name);
}

// The weak pointer lets the window die with its last holder. The lock covers both the check and
// the creation, so two threads can't each make a window.
std::shared_ptr<velmo::layout::TooltipWindow> Manager::getSharedTooltipWindow()
{
    static juce::SpinLock lock;
    static std::weak_ptr<velmo::layout::TooltipWindow> shared;
    const juce::SpinLock::ScopedLockType held (lock);
    if (auto existing = shared.lock())
        return existing;
    auto made = std::make_shared<velmo::layout::TooltipWindow> (nullptr, 700);
    made->setOpaque (false);
    shared = made;
    return made;
}

void Manager::applyTooltipStyle()
{
    if (tooltipWindow == nullptr || layoutFactory == nullptr)
        return;
    std::shared_ptr<velmo::layout::Style> style;
    if (auto skin = layoutFactory->getSkinManager().getSkin())
        style = skin->getStyle ("tooltipWindow", "tooltipWindow");
    // A missing skin and a skin without this style end alike: one error line, and the window keeps
    // the style it had.
    if (style == nullptr)
    {
        VELMO_LOG_ERROR ("TOOLTIP WINDOW STYLE NOT DEFINED");
        return;
    }
    tooltipWindow->setStyle (*style);
}

void Manager::updateTooltip()
{
    if (tooltipWindow == nullptr)
        return;

    auto* parent = tooltipWindow->getParentComponent();
    auto source = juce::Desktop::getInstance().getMainMouseSource();

    if (tooltipWindow->isVisible() && parent != nullptr)
    {
        if (auto* under = source.getComponentUnderMouse())
        {
            const auto tip = tooltipWindow->getTipFor (*under);
            // Tooltip bounds are worked out in the parent's coordinates. With no scaling, a mouse
            // at screen (510, 320) over a parent placed at (500, 300) gives (10, 20).
            const auto position = parent->getLocalPoint (nullptr, source.getScreenPosition()).roundToInt();
            tooltipWindow->setBounds (tooltipWindow->getLookAndFeel().getTooltipBounds (tip, position, parent->getLocalBounds()));
        }
    }

    tooltipWindow->repaint();
}

void Manager::reloadStyles()
{
    if (layoutFactory == nullptr)
        return;
    const auto* configuration = Configuration::getInstance();
    const auto name = configuration != nullptr ? configuration->getStylesName() : juce::String ("styles.xml");
    if (auto* resources = velmo::data::Resources::getInstance())
        layoutFactory->getSkinManager().loadSkins (resources->loadValueTree (name, {}));
}

//==============================================================================
void Manager::teardownUserInterface()
{
    // Done first, while the listening component and the mappings both still exist.
    if (commandManager->getKeyMappings() != nullptr)
        setKeyMappingsAttached (false);

    if (rootViewModel != nullptr)
    {
        // Withdrawn before the interface goes, so expressions no longer reach its view model
        // through the application model.
        if (auto viewModels = findViewModelNode (applicationModel))
            viewModels->removeSubModel (rootViewModelName, nullptr);
        rootViewModel.reset();
    }

    // The view is taken down while the factory and the look-and-feel it was built with still
    // exist.
    if (rootViewController != nullptr)
        rootViewController->unloadView();
    focusManager.reset();
    rootViewController.reset();
    // They hold this interface's animation manager, which goes with the factory below.
    persistentComponentManager->clear();

    // Another manager's setup may have moved the shared window into its own content; it is then
    // left there.
    if (tooltipWindow != nullptr && content != nullptr && tooltipWindow->getParentComponent() == content.getComponent())
        content->removeChildComponent (tooltipWindow.get());

    // The safe pointer turns null when the content component has been deleted.
    if (content != nullptr)
        content->setLookAndFeel (nullptr);
    lookAndFeel.reset();
    // From here on isUserInterfaceLoaded() is false.
    layoutFactory.reset();
}

void Manager::unloadUserInterface()
{
    if (isUserInterfaceLoaded())
    {
        willUnloadUserInterface();
        teardownUserInterface();
        didUnloadUserInterface();
    }
    // Reload calls teardown directly instead of this method, so the size selector is kept for the
    // rebuilt interface.
    sizeSelector = nullptr;
}

void Manager::reloadUserInterface()
{
    willReloadUserInterface();
    // The earlier value is put back instead of false, so a reload nested in a hook leaves the
    // outer one flagged: the inner saves true and restores true.
    const auto wasReloading = reloading;
    reloading = true;

    // Every view file, layout and definition document is read and parsed afresh.
    if (auto* cache = vml::VMLCache::getInstance())
        cache->clear();
    if (auto* resources = velmo::data::Resources::getInstance())
        resources->clearDocumentCache();

    // Unloading doesn't clear content, so a reload with nothing loaded builds the interface in the
    // last component used. Before a first load this is null, and just the reload hooks run.
    juce::Component* target = content.getComponent();
    if (isUserInterfaceLoaded())
    {
        willUnloadUserInterface();
        juce::ImageCache::releaseUnusedImages();
        teardownUserInterface();
        didUnloadUserInterface();
    }

    if (target != nullptr)
    {
        willLoadUserInterface();
        setupUserInterface (*target);
        didLoadUserInterface();
    }

    // The rebuilt interface goes through the steps of a resize at 1.0 and then of a refresh with
    // styles, hooks included. The loaded state is tested before each, as a hook may have unloaded
    // it.
    if (isUserInterfaceLoaded())
    {
        willResizeUserInterface (1.0);
        relayoutRootViewController();
        didResizeUserInterface();
    }

    if (isUserInterfaceLoaded())
    {
        willRefreshUserInterface (true);
        reloadStyles();
        reskinAndRepaintRootViewController (true);
        didRefreshUserInterface();
    }

    reloading = wasReloading;
    didReloadUserInterface();
}

void Manager::resizeUserInterface (double scale)
{
    if (! isUserInterfaceLoaded())
        return;
    // The scale reaches the hook alone; the layout pass takes no argument, so an override has to
    // apply it before returning.
    willResizeUserInterface (scale);
    relayoutRootViewController();
    didResizeUserInterface();
}

void Manager::refreshUserInterface (bool shouldReloadStyles)
{
    if (! isUserInterfaceLoaded())
        return;
    willRefreshUserInterface (shouldReloadStyles);
    // New skins must be in place before the controller applies them. With false, the view is
    // repainted with the styling it has.
    if (shouldReloadStyles)
        reloadStyles();
    reskinAndRepaintRootViewController (shouldReloadStyles);
    didRefreshUserInterface();
}

void Manager::relayoutRootViewController()
{
    if (rootViewController != nullptr)
        rootViewController->layoutView();
}

void Manager::reskinAndRepaintRootViewController (bool reskin)
{
    if (rootViewController == nullptr)
        return;
    if (reskin)
        rootViewController->applySkinToView();
    rootViewController->repaintView();
}

//==============================================================================
bool Manager::isRunningStandalone()
{
    // JUCE's application start-up macro sets this function pointer; in a plugin it stays null.
    return juce::JUCEApplicationBase::createInstance != nullptr;
}

void Manager::setKeyMappingsAttached (bool shouldBeAttached)
{
    auto* mappings = commandManager->getKeyMappings();
    if (mappings == nullptr)
        return;

    // Removing the old registration first means two calls with true leave one listener, and a
    // changed target is followed. The safe pointer is null if that component was deleted
    // meanwhile.
    if (keyListenerTarget != nullptr)
        keyListenerTarget->removeKeyListener (mappings);
    keyListenerTarget = nullptr;

    if (! shouldBeAttached)
    {
        keyMappingsAttached = false;
        return;
    }

    // Stays true for a loaded interface even if the content has gone and no listener is added;
    // reattachKeyMappings() goes by this flag.
    keyMappingsAttached = isUserInterfaceLoaded();
    if (! keyMappingsAttached || content == nullptr)
        return;

    // Standalone, the whole window listens; in a plugin, the content alone. Content without a
    // parent is its own top-level component, so once it is placed in a window
    // reattachKeyMappings() has to move the listener.
    keyListenerTarget = isRunningStandalone() ? content->getTopLevelComponent() : content.getComponent();
    keyListenerTarget->addKeyListener (mappings);
}

void Manager::reattachKeyMappings()
{
    // Mappings that were detached on purpose stay detached.
    if (keyMappingsAttached)
        setKeyMappingsAttached (true);
}
} // namespace velmo::mvc
