#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <unordered_map>
#include <memory>
#include <utility>

namespace velmo::layout
{
class SizeSelector;
class RenderEngineSelector;
class Factory;
class TooltipWindow;
} // namespace velmo::layout

namespace velmo::mvc
{
class NotificationManager;
class KeyboardShortcutsManager;
class FocusManager;
class ModelNode;
class UndoHistory;
class ViewController;
class ViewModel;
class ToastMessageManager;
class LocalisationService;
class PersistentComponentManager;

/** The root object of the framework: owns the command manager, the notification manager, the
    keyboard shortcuts and the focus manager, and loads, resizes, refreshes, reloads and unloads
    the user interface inside the content component the main window gives it: the root view
    controller made from the configured definition ("rootViewController", default
    "applicationViewController.xml"), its view model published as "root" in the application
    model's "viewModel" node, the shared tooltip window and the key mappings. The application
    derives from it and overrides the hooks (all empty, or posting the three application
    notifications, in this base). */
class Manager
{
public:
    /** A window's state text (juce::ResizableWindow::getWindowStateAsString) and a second text. */
    using WindowState = std::pair<juce::String, juce::String>;
    using DebugPanelTabs = std::map<juce::String, std::unique_ptr<juce::Component>>;

    static constexpr const char* didSuspendApplication = "didSuspendApplication";
    static constexpr const char* didResumeApplication = "didResumeApplication";
    static constexpr const char* didAddApplicationWindowToDesktop = "didAddApplicationWindowToDesktop";

    Manager();
    virtual ~Manager();

    // Application life cycle
    virtual void applicationSuspended();
    virtual void applicationResumed();
    virtual bool canQuit() { return true; }
    virtual void windowAddedToDesktop();
    virtual WindowState getSavedWindowState() { return {}; }
    virtual void saveWindowState (const WindowState&) {}
    virtual void windowStateChanged (const juce::String&) {}
    virtual std::unique_ptr<juce::LookAndFeel> createLookAndFeel() { return {}; }

    // User interface hooks
    virtual void willLoadUserInterface() {}
    virtual void didLoadUserInterface() {}
    virtual void willUnloadUserInterface() {}
    virtual void didUnloadUserInterface() {}
    virtual void willResizeUserInterface (double /*scale*/) {}
    virtual void didResizeUserInterface() {}
    virtual void willRefreshUserInterface (bool /*reloadStyles*/) {}
    virtual void didRefreshUserInterface() {}
    virtual DebugPanelTabs getDebugPanelTabs() { return {}; }
    virtual void willReloadUserInterface() {}
    virtual void didReloadUserInterface() {}

    /** Builds the interface inside the content component; the two selectors are kept, not owned. */
    void loadUserInterface (velmo::layout::SizeSelector* sizeSelector,
                            velmo::layout::RenderEngineSelector* renderEngineSelector, juce::Component& content);
    void unloadUserInterface();
    void reloadUserInterface();
    void resizeUserInterface (double scale = 1.0);
    void refreshUserInterface (bool shouldReloadStyles);

    bool isUserInterfaceLoaded() const noexcept { return layoutFactory != nullptr; }
    bool isReloadingUserInterface() const noexcept { return reloading; }

    /** Moves the key mappings to the current top-level component of the interface. */
    void reattachKeyMappings();
    void setKeyMappingsAttached (bool shouldBeAttached);
    bool areKeyMappingsAttached() const noexcept { return keyMappingsAttached; }

    /** Builds the application model once (from the configured model definition). */
    void loadApplicationModel();
    std::shared_ptr<ModelNode> getApplicationModel() const { return applicationModel; }

    velmo::layout::SizeSelector* getSizeSelector() const noexcept;
    velmo::layout::RenderEngineSelector* getRenderEngineSelector() const noexcept { return renderEngineSelector; }
    juce::ApplicationCommandManager& getCommandManager() noexcept { return *commandManager; }
    std::shared_ptr<NotificationManager> getNotificationManager() const { return notificationManager; }
    KeyboardShortcutsManager* getKeyboardShortcutsManager() const noexcept { return keyboardShortcutsManager.get(); }
    /** The queue of toasts the view controllers post; lives as long as the manager. */
    ToastMessageManager* getToastMessageManager() const noexcept { return toastMessageManager.get(); }
    /** The component the loaded interface lives in (null while none is loaded); the root view
        controller attaches its view to it. */
    juce::Component* getContentComponent() const noexcept { return isUserInterfaceLoaded() ? content.getComponent() : nullptr; }
    /** The controller of the loaded interface's root definition (empty while none is loaded,
        or when the definition made none). */
    std::shared_ptr<ViewController> getRootViewController() const { return rootViewController; }
    /** The view model of the root view's root node, published as "root" under "viewModel". */
    std::shared_ptr<ViewModel> getRootViewModel() const { return rootViewModel; }
    /** The focus manager of the loaded interface (null while none is loaded). */
    FocusManager* getFocusManager() const noexcept { return focusManager.get(); }
    /** The component factory of the loaded interface (null while none is loaded). */
    velmo::layout::Factory* getLayoutFactory() const noexcept { return layoutFactory.get(); }
    /** The history the property controls record their edits in; none unless something makes
        one, and while there is none no edit is recorded. */
    std::shared_ptr<UndoHistory> getUndoHistory() const { return undoHistory; }
    /** Gives the manager its one history (or takes it away with an empty pointer). */
    void setUndoHistory (std::shared_ptr<UndoHistory> history) { undoHistory = std::move (history); }

    /** The shared tooltip window this manager holds for its whole life. */
    velmo::layout::TooltipWindow* getTooltipWindow() const noexcept { return tooltipWindow.get(); }
    /** Re-places and repaints the visible tooltip for the component under the mouse, for tip
        texts that change while shown. */
    void updateTooltip();

    /** The process-wide tooltip window: the one some holder still keeps, else a new one
        (no parent, 700 ms delay, not opaque). */
    static std::shared_ptr<velmo::layout::TooltipWindow> getSharedTooltipWindow();

    /** Default texts to their translations: the localisation service's table when the
        application model has a localisation model, else a table of the Manager's own. The
        view controllers' "translate" reads it. */
    std::unordered_map<juce::String, juce::String>& getTranslationMap() noexcept;
    LocalisationService* getLocalisationService() const noexcept { return localisationService.get(); }
    /** The components kept across view loads (the cloud's web view); they go with the
        interface they were made in. */
    PersistentComponentManager& getPersistentComponentManager() noexcept { return *persistentComponentManager; }
    /** The application look-and-feel set on the content while an interface is loaded. */
    juce::LookAndFeel* getLookAndFeel() const noexcept { return lookAndFeel.get(); }

    /** Posts a notification without payload through the notification manager, delivered at once. */
    void postNotification (const juce::String& name) const;

    /** Reads the configured skins document ("styles", default "styles.xml") into the
        factory's skin manager. */
    void reloadStyles();
    /** Styles the tooltip window with the current skin's "tooltipWindow" style. */
    void applyTooltipStyle();

protected:
    virtual void setupUserInterface (juce::Component& content);

private:
    void teardownUserInterface();
    void createRootViewController();
    void relayoutRootViewController();
    void reskinAndRepaintRootViewController (bool reskin);
    static bool isRunningStandalone();

    juce::Component::SafePointer<juce::Component> keyListenerTarget;
    bool keyMappingsAttached = false;
    std::unique_ptr<juce::ApplicationCommandManager> commandManager;
    std::shared_ptr<NotificationManager> notificationManager;
    std::shared_ptr<KeyboardShortcutsManager> keyboardShortcutsManager;
    std::unique_ptr<FocusManager> focusManager;
    std::shared_ptr<ModelNode> applicationModel;
    std::unique_ptr<LocalisationService> localisationService; // goes before the model it fills
    std::shared_ptr<ViewModel> rootViewModel;
    std::shared_ptr<velmo::layout::TooltipWindow> tooltipWindow;
    std::unique_ptr<juce::LookAndFeel> lookAndFeel;
    velmo::layout::SizeSelector* sizeSelector = nullptr;
    juce::Component::SafePointer<juce::Component> content;
    std::unique_ptr<velmo::layout::Factory> layoutFactory;
    std::shared_ptr<ViewController> rootViewController;
    bool reloading = false;
    std::unordered_map<juce::String, juce::String> translationMap;
    velmo::layout::RenderEngineSelector* renderEngineSelector = nullptr;
    std::shared_ptr<UndoHistory> undoHistory;
    std::unique_ptr<ToastMessageManager> toastMessageManager;
    std::unique_ptr<PersistentComponentManager> persistentComponentManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Manager)
};
} // namespace velmo::mvc
