/*
 * Builds, tears down and rebuilds the interface inside a content component supplied by the caller,
 * around services that the constructor creates and that stay through every reload.
 * setupUserInterface makes the look and feel, root view, layout factory and tooltip window, then
 * attaches the key mappings; teardownUserInterface undoes this. Loading, unloading and reloading
 * wrap these two steps in will and did hooks, while resizing and refreshing do nothing until an
 * interface is loaded. The application model is loaded separately and feeds the localisation
 * service behind getTranslationMap.
 */
#include "velmo_mvc/mvc/manager/Manager.h"

#include "velmo_core/data/Resources.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TooltipWindow.h"

#include "velmo_mvc/mvc/configuration/SizeSelector.h"
#include "velmo_mvc/mvc/configuration/Configuration.h"
#include "velmo_mvc/mvc/localisation/LocalisationService.h"
#include "velmo_mvc/mvc/model/ModelFactory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"
#include "velmo_mvc/mvc/shortcuts/KeyboardShortcutsManager.h"

namespace velmo::mvc
{
Manager::Manager()
    : commandManager (std::make_unique<juce::ApplicationCommandManager>()),
      notificationManager (std::make_shared<NotificationManager>())
{
    // It makes itself the command manager's first target, and clears that when it goes.
    keyboardShortcutsManager = std::make_shared<KeyboardShortcutsManager> (*notificationManager, *commandManager);
    toastMessageManager = std::make_unique<ToastMessageManager> (*notificationManager);
}

Manager::~Manager()
{
    // Members go in reverse order of creation.
    if (content != nullptr && isUserInterfaceLoaded())
        teardownUserInterface();
    // Still set here when the content component was deleted first, because the teardown above is
    // then skipped.
    rootView.reset();
    applicationModel.reset();
    // Built on references to the notification and command managers, so it has to go before both.
    keyboardShortcutsManager.reset();
    toastMessageManager.reset();
    notificationManager.reset();
    commandManager.reset();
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
    return isUserInterfaceLoaded() ? sizeSelector : nullptr;
}

// Loads at most once: a second call returns at the first check. When createModel yields null, the
// member stays null and a later call tries again.
void Manager::loadApplicationModel()
{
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

// The reference is to whichever table applies at the time of the call, so fetch it again after
// loadApplicationModel, which can switch from the manager's own map to the service's table.
std::unordered_map<juce::String, juce::String>& Manager::getTranslationMap() noexcept
{
    return localisationService != nullptr && localisationService->getLocalisationModel() != nullptr
               ? localisationService->getTranslationTable()
               : translationMap;
}

void Manager::loadUserInterface (velmo::layout::SizeSelector* newSizeSelector,
                                 velmo::layout::RenderEngineSelector* newRenderEngineSelector,
                                 juce::Component& contentComponent)
{
    unloadUserInterface();
    // Stored only after the unload, because unloadUserInterface clears sizeSelector and would wipe
    // the new one.
    sizeSelector = newSizeSelector;
    renderEngineSelector = newRenderEngineSelector;
    willLoadUserInterface();
    // The debug window stays closed: the configuration never enables it.
    setupUserInterface (contentComponent);
    didLoadUserInterface();
}

void Manager::setupUserInterface (juce::Component& contentComponent)
{
    content = &contentComponent;
    // The component does not own its look and feel, so the manager keeps it alive in a member
    // until teardown.
    lookAndFeel = createLookAndFeel();
    contentComponent.setLookAndFeel (lookAndFeel.get());

    // Until the view controllers exist the root view is an empty component over the content.
    rootView = std::make_unique<juce::Component> ("root");
    rootView->setBounds (contentComponent.getLocalBounds());
    contentComponent.addAndMakeVisible (*rootView);

    layoutFactory = std::make_unique<velmo::layout::Factory> (*rootView);
    // On a fresh build the tooltip window does not exist yet, so the applyTooltipStyle call inside
    // loadStyles returns early; the style is applied further down instead.
    loadStyles();

    // The tooltip window: the shared one, with the configured delay, over the content.
    tooltipWindow = getSharedTooltipWindow();
    const auto* configuration = Configuration::getInstance();
    const auto* windowSettings = configuration != nullptr ? configuration->getWindowSettings() : nullptr;
    // Replaces the 700 ms given at creation, with 500 ms when there are no window settings. As the
    // window is shared, the delay changes for every manager that holds it.
    tooltipWindow->setMillisecondsBeforeTipAppears (windowSettings != nullptr ? windowSettings->tipDelayMs : 500);
    // A component has one parent, so this takes the shared window out of any other content
    // component that had it.
    contentComponent.addChildComponent (*tooltipWindow);
    applyTooltipStyle();

    setKeyMappingsAttached (true);
}

// Only a weak pointer is kept, so the window lives as long as some manager holds it, and the next
// call after that makes a new one. The lock covers both the look-up and the creation, so two
// callers at once cannot make two windows.
std::shared_ptr<velmo::layout::TooltipWindow> Manager::getSharedTooltipWindow()
{
    static juce::SpinLock lock;
    static std::weak_ptr<velmo::layout::TooltipWindow> shared;
    const juce::SpinLock::ScopedLockType held (lock);
    if (auto existing = shared.lock())
        return existing;
    auto made = std::make_shared<velmo::layout::TooltipWindow> (nullptr, 700);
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
    // Reached with no skin as well as with a skin lacking the style; the window keeps the style it
    // had.
    if (style == nullptr)
    {
        VELMO_LOG_ERROR ("TOOLTIP WINDOW STYLE NOT DEFINED");
        return;
    }
    tooltipWindow->setStyle (*style);
}

void Manager::loadStyles()
{
    if (layoutFactory == nullptr)
        return;
    const auto* configuration = Configuration::getInstance();
    const auto name = configuration != nullptr ? configuration->getStylesName() : juce::String ("styles.xml");
    if (auto* resources = velmo::data::Resources::getInstance())
        layoutFactory->getSkinManager().loadSkins (resources->loadValueTree (name, {}));
    applyTooltipStyle(); // again after every styles reload
}

// The order matters: the key listener goes while its target is known, the factory goes before the
// root view it was built on, and the content drops its look and feel before that object is
// released.
void Manager::teardownUserInterface()
{
    setKeyMappingsAttached (false);

    if (tooltipWindow != nullptr && content != nullptr)
        content->removeChildComponent (tooltipWindow.get());
    // Gives up only this manager's share; the window survives while another manager holds it.
    tooltipWindow.reset();
    layoutFactory.reset();
    rootView.reset();
    if (content != nullptr)
        content->setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void Manager::unloadUserInterface()
{
    if (isUserInterfaceLoaded())
    {
        willUnloadUserInterface();
        teardownUserInterface();
        didUnloadUserInterface();
    }
    // Cleared here and not in teardownUserInterface, so a reload keeps the selector for the
    // rebuilt interface.
    sizeSelector = nullptr;
}

void Manager::reloadUserInterface()
{
    willReloadUserInterface();
    // The old value is put back at the end, so a reload started from inside a hook does not clear
    // the flag for the outer one.
    const auto wasReloading = reloading;
    reloading = true;

    // Null when no content was set or it has been deleted; the reload then ends after the
    // teardown.
    juce::Component* target = content.getComponent();
    if (isUserInterfaceLoaded())
    {
        willUnloadUserInterface();
        // Run before the teardown, so images the old interface still uses stay cached for the new
        // one.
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

    if (isUserInterfaceLoaded())
    {
        resizeUserInterface (1.0);
        refreshUserInterface (true);
    }

    reloading = wasReloading;
    didReloadUserInterface();
}

// The scale reaches only the willResizeUserInterface hook. The root view takes the content's size
// at any scale: content of 800 by 600 gives bounds 0, 0, 800, 600.
void Manager::resizeUserInterface (double scale)
{
    if (! isUserInterfaceLoaded())
        return;
    willResizeUserInterface (scale);
    if (content != nullptr)
        rootView->setBounds (content->getLocalBounds());
    didResizeUserInterface();
}

void Manager::refreshUserInterface (bool reloadStyles)
{
    if (! isUserInterfaceLoaded())
        return;
    willRefreshUserInterface (reloadStyles);
    if (reloadStyles)
        loadStyles();
    rootView->repaint();
    didRefreshUserInterface();
}

bool Manager::isRunningStandalone()
{
    // JUCE's application start-up code sets this pointer; in a plug-in loaded by a host it stays
    // null.
    return juce::JUCEApplicationBase::createInstance != nullptr;
}

void Manager::setKeyMappingsAttached (bool shouldBeAttached)
{
    auto* mappings = commandManager->getKeyMappings();
    if (mappings == nullptr)
        return;

    // Detaching first on every call means a repeated attach moves the listener instead of
    // registering it twice.
    if (keyListenerTarget != nullptr)
        keyListenerTarget->removeKeyListener (mappings);
    keyListenerTarget = nullptr;

    if (! shouldBeAttached)
    {
        keyMappingsAttached = false;
        return;
    }

    keyMappingsAttached = isUserInterfaceLoaded();
    if (! keyMappingsAttached || content == nullptr)
        return;

    // Key presses travel from the focused component up through its parents, so listening on the
    // top-level window also catches keys pressed outside the content. In a plug-in the listener
    // stays on the content itself.
    keyListenerTarget = isRunningStandalone() ? content->getTopLevelComponent() : content.getComponent();
    keyListenerTarget->addKeyListener (mappings);
}

// Content without a parent is its own top-level component. Calling this once it sits in a window
// moves the listener up to that window; mappings that were detached stay detached.
void Manager::reattachKeyMappings()
{
    if (keyMappingsAttached)
        setKeyMappingsAttached (true);
}
} // namespace velmo::mvc
