#pragma once

#include "velmo_layout/ColourPalette.h"
#include "velmo_layout/Function.h"
#include "velmo_layout/Menu.h"
#include "velmo_mvc_controllers/controllers/Controller.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperOptions.h"
#include "velmo_mvc_controllers/controllers/View.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/notifications/Notification.h"
#include "velmo_mvc/mvc/notifications/NotificationObserver.h"
#include "velmo_mvc/mvc/observers/ModelObserversRegistry.h"
#include "velmo_mvc/mvc/vlang/DynamicBinding.h"
#include "velmo_mvc/mvc/vlang/MVCVarASTInterpreter.h"
#include "velmo_mvc/mvc/vlang/MVCVarEnvironment.h"
#include "velmo_mvc/mvc/vml/DynamicVMLDocument.h"
#include "velmo_vlang/core/IdentifierHash.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace velmo::mvc
{
class Control;
class NotificationManager;
class ToastMessageBuilder;
class ViewControllerDefinition;
struct ModelObserverSpec;

namespace vlang
{
class VLangBehaviour;
}


/** The controller of one view: a view file rendered through its dynamic VML document, the
    model node it shows, its actions and its child controllers, with the life-cycle hooks run
    in a fixed order around load, unload, attach, detach, layout and skin. */
class ViewController : public Controller,
                       public std::enable_shared_from_this<ViewController>
{
public:
    using ActionArguments = velmo::Function<juce::Component, juce::var>::Arguments;
    using Action = std::function<void (const ActionArguments&)>;

    struct DynamicAttribute
    {
        std::vector<vlang::DynamicBindingParser::Item> items;
        std::shared_ptr<vlang::DynamicBinding> binding;
    };

    ViewController (Manager& manager, ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
                    std::shared_ptr<const ViewControllerDefinition> definition);
    ViewController (Manager& manager, ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~ViewController() override;

    // Life cycle
    void loadView (const juce::ValueTree& layoutData);
    void loadViewIfNeeded();
    void unloadView();
    void attachView (bool attachLazyChildren);
    void detachView();
    bool isViewAttached() const;
    bool isViewLoaded() const;
    void layoutView();
    void applySkinToView();
    void repaintView();

    // Actions
    void registerToActionManager();
    void unregisterFromActionManager();
    bool registerAction (const juce::Identifier& name, Action action);
    bool performAction (const juce::Identifier& name, const ActionArguments& arguments);

    // Menus
    void showMenu (const juce::PopupMenu::Options& options, const juce::String& styleName,
                   const std::function<void (juce::PopupMenu&)>& fill, const std::function<void (int)>& result);
    void showToggleButtonMenu (juce::Button& button, const juce::PopupMenu::Options& options, const juce::String& styleName,
                               const std::function<void (juce::PopupMenu&)>& fill, const std::function<void (int)>& result);
    /** The cached look-and-feel of the skin's "menu" style of that name; null without one. */
    velmo::layout::Menu::MenuLookAndFeel* getMenuLookAndFeel (const juce::String& styleName);
    /** The style's menu look-and-feel on the menu, else the application's. */
    void applyMenuLookAndFeel (const juce::String& styleName, juce::PopupMenu& menu);
    /** The same choice of look-and-feel for the pop-up list of a layout combo box (a plain
        JUCE box has no such member and is left as it is). */
    void setWidgetMenuLookAndFeel (const juce::String& styleName, juce::ComboBox& box);
    static juce::PopupMenu::Options getDefaultMenuOptions();
    /** The colour palette of the current skin; null before a skin is loaded. */
    velmo::layout::ColourPalette* getColourPalette() const;
    juce::Colour getColour (const juce::String& name) const;

    // Notifications
    std::shared_ptr<NotificationManager> getNotificationManager() const;
    void sendNotification (Notification& notification);
    void addNotificationObserver (const NotificationObserver& observer);
    void removeNotificationObserver (const NotificationObserver& observer);
    void removeAllNotificationObservers();

    // Bindings, containers and children
    void createBindings();
    std::optional<juce::var> getDynamicAttributeValue (const juce::Identifier& name);
    void setContainer (const juce::String& identifier);
    void setRootComponentName (const juce::String& name);
    void loadAndAttachChild (const std::shared_ptr<ViewController>& child, std::function<void()> completion, bool attachLazyChildren);
    bool addChild (const std::shared_ptr<ViewController>& child);
    std::shared_ptr<ViewController> findChild (const juce::Identifier& identifier) const;

    // Children and modal presentation
    /** Which modal child may close: only the newest, or any. */
    enum class AllowClosing
    {
        TopLevelOnly = 0,
        AnyLevel = 1
    };

    bool removeChild (const std::shared_ptr<ViewController>& child);
    void removeChildren();
    bool addAndShowChild (const std::shared_ptr<ViewController>& child, std::function<void()> completion);
    void unloadChild (const std::shared_ptr<ViewController>& child, std::function<void()> completion);
    bool hasChild (const juce::Identifier& identifier) const { return findChild (identifier) != nullptr; }
    bool hasChildren() const noexcept { return ! children.empty(); }
    std::shared_ptr<ViewController> findDescendant (const juce::Identifier& identifier) const;
    ViewController* findAncestor (const juce::Identifier& identifier) const;
    ViewController* findByPath (const juce::String& path);
    /** The children, each modal wrapper replaced by what it holds. */
    std::vector<std::shared_ptr<ViewController>> getChildControllers() const;
    std::shared_ptr<ViewController> getOrCreateChild (const ModalWrapperControllerOptions& options);
    /** The typed form: options naming no type get T::defaultChildType and options naming no
        definition get T::defaultChildDefinition, where T declares them; the child found or
        made is returned only when it is of class T (exactly, when T is final), else empty. */
    template <typename T>
    std::shared_ptr<T> getOrCreateChild (ModalWrapperControllerOptions options);
    /** The controller as T when its class is exactly T; otherwise logs "CANNOT CAST
        CONTROLLER TO TYPE " with T's identifier (T::defaultChildType) and gives none. An
        empty controller gives none without a log. */
    template <typename T>
    static std::shared_ptr<T> castController (const std::shared_ptr<ViewController>& controller);
    /** The descendant whose identifier is T::defaultChildType, through castController;
        none when no descendant has that identifier. */
    template <typename T>
    std::shared_ptr<T> findDescendant() const;
    std::shared_ptr<ViewController> createChild (const ModalWrapperControllerOptions& options);
    std::shared_ptr<ViewController> createModalWrapper (const ModalWrapperControllerOptions& options);
    /** Closes the outermost wrapper around this controller on its presenter's next loop turn. */
    void closeSelf (AllowClosing allowClosing);
    void closeSelfNow (std::function<void (std::shared_ptr<ViewController>)> completion);
    void closeModalChild (std::shared_ptr<ViewController> child, AllowClosing allowClosing);
    void closeAllModals();
    void restackModalChildren();
    void restoreFocusAfterModal();
    const std::vector<std::shared_ptr<ViewController>>& getModalStack() const noexcept { return modalStack; }

    /** Cross-fades from one child to another over the duration (milliseconds). */
    void transitionBetweenChildren (std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, double duration);

    // Services
    bool registerActionForNames (const std::vector<juce::Identifier>& names, const Action& action);
    void addControl (std::shared_ptr<Control> control);
    const std::vector<std::shared_ptr<Control>>& getControls() const noexcept { return controls; }
    bool hasBehaviour (const juce::Identifier& id) const { return behaviours.count (id) != 0; }
    bool retainModel (ModelNode* node, int keepAlive);
    /** Registers the observer on the node; with keepAlive 1 the controller also keeps the node. */
    std::pair<unsigned long, bool> observeModel (const std::shared_ptr<ModelNode>& node, const ModelObserverSpec& observer, int keepAlive);
    void observeModelWithSpecs (const std::shared_ptr<ModelNode>& node, const std::vector<ModelObserverSpec>& observers, int keepAlive);
    std::pair<unsigned long, bool> observeModelNode (ModelNode* node, const ModelObserverSpec& observer, int keepAlive);
    void observeModelNodeWithSpecs (ModelNode* node, const std::vector<ModelObserverSpec>& observers, int keepAlive);
    void removeModelObserver (const std::shared_ptr<ModelNode>& node, unsigned long observerId);
    void removeModelObservers (ModelNode* node);
    void removeAllModelObservers();
    std::vector<unsigned long> getModelObserverIds (ModelNode* node) const;
    std::pair<velmo::layout::NodeComponent*, bool> getLayoutNode (const juce::Identifier& identifier) const;
    static std::pair<velmo::layout::NodeComponent*, bool> getComponentLayoutNode (juce::Component& component);
    std::int64_t getComponentTag (const juce::Identifier& identifier) const;
    static std::int64_t getNodeTag (juce::Component& component);
    /** The layout tag of the component that fired an action; -1 when no component fired it or
        it is no layout node. */
    static int getSourceTag (const ActionArguments& arguments);
    void setViewTag (std::int64_t tag);
    velmo::layout::AnimationLayer* getAnimationLayer() const;
    /** Builds the builder's animation and commits it under its name to the view's animation
        layer, which stops an older one of that name; the layout factory's animation manager
        drives it. Nothing when the view is not loaded or the builder describes no animation. */
    void animateView (const velmo::layout::VariantAnimationBuilder<float>& builder);
    void stopViewAnimation (const juce::Identifier& name);
    /** Queues the toast under its title, after clearing older ones of that title. */
    void showToast (ToastMessageBuilder& builder);
    void clearToasts();
    static bool dismissAllMenus();
    /** A binding of the parsed text over the interpreter, without target property, that hands
        every value of the text to the callback. */
    static std::unique_ptr<vlang::DynamicBinding> makeDynamicBinding (vlang::MVCVarASTInterpreter* interpreter,
                                                                      const std::vector<vlang::DynamicBindingParser::Item>& items,
                                                                      vlang::DynamicBinding::Callback callback);

    /** The one controller that application code shows above this view (a spinner, say); it
        is removed and the slot cleared when the view detaches. */
    void setOverlayChild (std::shared_ptr<ViewController> child) { overlayChild = std::move (child); }
    const std::shared_ptr<ViewController>& getOverlayChild() const noexcept { return overlayChild; }

    std::optional<ModelNode::PropertyData> resolvePropertyReference (const juce::String& reference);

    // Paths and accessors
    juce::String getPath() const;
    ViewController* getRoot();
    ViewController* getParent() const;
    const juce::Identifier& getIdentifier() const noexcept { return identifier; }
    std::shared_ptr<View> getView() const { return view; }
    std::shared_ptr<ModelNode> getAttachedModel() const { return attachedModel; }
    /** The root of the application's model tree. */
    std::shared_ptr<ModelNode> getRootModel() const;
    std::shared_ptr<const ViewControllerDefinition> getDefinition() const { return definition; }
    vlang::MVCVarASTInterpreter* getInterpreter() const noexcept { return interpreter.get(); }
    vlang::MVCVarEnvironment* getEnvironment() const noexcept { return environment.get(); }
    std::shared_ptr<juce::Component> getComponent (const juce::Identifier& id) const;
    const std::vector<std::shared_ptr<ViewController>>& getChildren() const noexcept { return children; }
    const juce::String& getViewFile() const noexcept { return viewFile; }
    bool isViewActive() const noexcept { return viewActive->load(); }
    /** Whether a rebuild of the view, or a change of its "visible" or "layout" binding, waits
        for the next message-loop turn. */
    bool hasPendingViewChanges() const noexcept;
    void setLazy (bool shouldBeLazy) noexcept { lazy = shouldBeLazy; }
    bool isLazy() const noexcept { return lazy; }

    // Hooks, in this order
    virtual void registerActions() {}
    virtual void viewWillLoad() {}
    virtual void viewDidLoad() {}
    virtual void viewWillUnload() {}
    virtual void viewDidUnload() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    virtual void viewWillLayout() {}
    virtual void viewDidLayout() {}
    virtual void viewWillApplySkin() {}
    virtual void viewDidApplySkin() {}
    virtual void willAddChild() {}
    virtual void didAddChild() {}
    virtual void willRemoveChild() {}
    virtual void didRemoveChild() {}
    virtual bool isActionEnabled (const juce::Identifier&) { return true; }
    virtual void connectToModel() {}
    virtual void disconnectFromModel() {}

protected:
    friend class ViewControllerDefinition;

    class PendingViewChanges;

    std::shared_ptr<const ViewControllerDefinition> definition;
    ViewController* parent = nullptr;
    /** Set when the parent went while someone else still held this controller. */
    bool orphaned = false;
    /** The path its actions were registered under, unregistered under the same. */
    juce::String registeredPath;
    std::shared_ptr<ViewController> overlayChild;
    juce::Identifier identifier;
    juce::String viewFile;
    juce::String container;
    std::vector<std::shared_ptr<ViewController>> children;
    std::shared_ptr<View> view;
    std::unique_ptr<std::unordered_map<juce::Identifier, Action, velmo::vlang::IdentifierHash>> actions;
    /** Shared with the menus this controller opens: they deliver nothing once it reads false. */
    velmo::layout::Menu::AliveFlag viewActive = std::make_shared<std::atomic<bool>> (true);
    std::unique_ptr<vlang::MVCVarEnvironment> environment;
    std::unique_ptr<vlang::MVCVarASTInterpreter> interpreter;
    std::unique_ptr<vml::DynamicVMLDocument> vmlDocument;
    std::shared_ptr<ModelNode> attachedModel;
    bool lazy = false;
    juce::String rootComponentName;
    ModelObserversRegistry modelObservers;
    std::unordered_set<std::shared_ptr<ModelNode>> keptModels;
    std::unordered_map<juce::Identifier, std::unique_ptr<DynamicAttribute>, velmo::vlang::IdentifierHash> dynamicAttributes;
    std::unordered_map<juce::String, std::unique_ptr<velmo::layout::Menu::MenuLookAndFeel>> menuLookAndFeels;
    std::vector<std::shared_ptr<ViewController>> modalStack;
    juce::WeakReference<juce::Component> focusReturnWindow;
    std::vector<std::shared_ptr<Control>> controls;
    bool controlsConnected = false;
    std::unordered_map<juce::Identifier, std::shared_ptr<vlang::VLangBehaviour>, velmo::vlang::IdentifierHash> behaviours;
    Controller::AsyncMethod<&ViewController::closeModalChild> closeModalChildAsync;
    /** What the document and the bindings asked for since the last loop turn. A rebuild frees
        the widgets of the view, and the change that asks for it often comes from inside one of
        their handlers (a button's press, a slider's drag), so it never runs there. */
    std::unique_ptr<PendingViewChanges> pendingViewChanges;
    /** True while createBindings makes the bindings: their first values apply at once. */
    bool makingBindings = false;

private:
    void setupEnvironment();
    void documentChanged (const juce::ValueTree& tree);
    void visibilityChanged (const juce::var& value);
    void layoutChanged (const juce::var& value);
    /** A binding's value: applied at once while the bindings are made, else kept for the turn. */
    void bindingChanged (std::optional<juce::var> PendingViewChanges::*slot, const juce::var& value,
                         void (ViewController::*apply) (const juce::var&));
    void applyPendingViewChanges();
    void rebuildView();
    void applyVisibility (const juce::var& value);
    void applyLayout (const juce::var& value);
    void attachChildren (bool attachLazyChildren);
    juce::Component* findAttachTarget() const;
    void sendShortcutGroups (const char* notificationName);
    bool holdsChild (const ViewController& candidate, const ViewController& child) const;
    velmo::layout::Factory* getLayoutFactory() const;

    std::unique_ptr<vml::DynamicVMLDocument> makeDocument (const juce::String& file);

    static void logCannotCastController (const juce::String& typeName);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ViewController)
};

template <typename T>
std::shared_ptr<T> ViewController::getOrCreateChild (ModalWrapperControllerOptions options)
{
    if constexpr (requires { T::defaultChildType; })
        if (options.type.isEmpty())
            options.type = T::defaultChildType;

    if constexpr (requires { T::defaultChildDefinition; })
        if (! options.hasDefinition() && options.definition == nullptr)
            options = options.withDefinition (T::defaultChildDefinition);

    auto child = getOrCreateChild (options);

    if constexpr (std::is_final_v<T>)
        return child != nullptr && typeid (*child) == typeid (T) ? std::static_pointer_cast<T> (child) : nullptr;
    else
        return std::dynamic_pointer_cast<T> (child);
}

template <typename T>
std::shared_ptr<T> ViewController::castController (const std::shared_ptr<ViewController>& controller)
{
    if (controller == nullptr)
        return nullptr;

    if (typeid (*controller) == typeid (T))
        return std::static_pointer_cast<T> (controller);

    if constexpr (requires { T::defaultChildType; })
        logCannotCastController (T::defaultChildType);
    else
        logCannotCastController (typeid (T).name());
    return nullptr;
}

template <typename T>
std::shared_ptr<T> ViewController::findDescendant() const
{
    auto found = findDescendant (juce::Identifier (T::defaultChildType));
    return found != nullptr ? castController<T> (found) : nullptr;
}
} // namespace velmo::mvc
