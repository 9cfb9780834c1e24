#include "velmo_mvc_controllers/controllers/ViewController.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_core/utils/IdentifierCache.h"
#include "velmo_layout/NodeComponent.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/ViewModel.h"
#include "velmo_mvc/mvc/behaviours/VLangBehaviour.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"
#include "velmo_mvc_controllers/controls/Control.h"
#include "velmo_mvc_controllers/manager/Manager.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"
#include "velmo_mvc/mvc/notifications/NotificationManager.h"
#include "velmo_mvc/mvc/vlang/ModelNodePropertyData.h"

namespace velmo::mvc
{
namespace
{
constexpr const char* modalWrapperPrefix = "vjfModalWrapperController";

bool isModalWrapper (const ViewController& controller)
{
    return controller.getIdentifier().toString().startsWith (modalWrapperPrefix);
}

/** A layout file a binding may switch to: a plain file name of the view resources. */
bool isPlainFileName (const juce::String& name)
{
    return ! juce::File::isAbsolutePath (name) && ! name.containsAnyOf ("/\\") && ! name.contains ("..");
}
} // namespace

/** The changes a controller's view waits for: the latest "visible" and "layout" values and
    whether the document asked for a rebuild, applied together on the next loop turn. */
class ViewController::PendingViewChanges : public juce::AsyncUpdater
{
public:
    explicit PendingViewChanges (ViewController& ownerToUse) : owner (ownerToUse) {}
    ~PendingViewChanges() override { cancelPendingUpdate(); }

    void handleAsyncUpdate() override { owner.applyPendingViewChanges(); }

    bool isEmpty() const noexcept { return ! rebuild && ! visible.has_value() && ! layout.has_value(); }

    ViewController& owner;
    bool rebuild = false;
    std::optional<juce::var> visible;
    std::optional<juce::var> layout;
};

ViewController::ViewController (Manager& managerToUse, ViewController* parentController, const juce::Identifier& controllerIdentifier,
                                const juce::String& file, std::shared_ptr<const ViewControllerDefinition> controllerDefinition)
    : Controller (managerToUse),
      definition (std::move (controllerDefinition)),
      parent (parentController),
      identifier (controllerIdentifier),
      viewFile (file),
      view (std::make_shared<View>()),
      pendingViewChanges (std::make_unique<PendingViewChanges> (*this))
{
    // The definition's own node, else its path from the parent's model, else the parent's
    // model, else the manager's root model.
    auto* above = getParent();

    if (definition != nullptr && definition->model != nullptr)
        attachedModel = definition->model;
    else if (definition != nullptr && above != nullptr && above->getAttachedModel() != nullptr)
        attachedModel = definition->attachedModelPath.isEmpty() ? above->getAttachedModel()
                                                                : above->getAttachedModel()->findSubModel (definition->attachedModelPath);

    if (attachedModel == nullptr && above != nullptr)
        attachedModel = above->getAttachedModel();
    if (attachedModel == nullptr)
        attachedModel = manager.getApplicationModel();

    setupEnvironment();
    interpreter = std::make_unique<vlang::MVCVarASTInterpreter> (environment.get());
    vmlDocument = makeDocument (viewFile);
}

ViewController::ViewController (Manager& managerToUse, ViewController* parentController, const juce::Identifier& controllerIdentifier,
                                const juce::String& file)
    : ViewController (managerToUse, parentController, controllerIdentifier, file, {})
{
}

ViewController::~ViewController()
{
    pendingViewChanges.reset();
    unloadView();
    *viewActive = false; // menus still open deliver nothing once the controller is gone
    removeAllNotificationObservers();

    if (parent == nullptr && ! orphaned)
    {
        if (auto* factory = getLayoutFactory())
        {
            factory->getAnimationManager().removeAllAnimations();
            factory->getActionManager().removeAllTargets();
        }
    }

    dynamicAttributes.clear();
    vmlDocument.reset();
    // A child someone else still holds outlives this controller: it must not reach back
    // through a parent that is gone.
    for (auto& child : children)
        if (child != nullptr && child.use_count() > 1)
        {
            child->parent = nullptr;
            child->orphaned = true;
        }
    children.clear();
}

void ViewController::setupEnvironment()
{
    // A fresh scope of its own over the shared built-ins: what is defined here stays here.
    environment = std::make_unique<vlang::MVCVarEnvironment> (nullptr);
    environment->propertyLookup = [this] (const juce::String& reference) -> std::optional<ModelNodePropertyData>
    {
        auto resolved = resolvePropertyReference (reference);

        if (! resolved.has_value())
            return std::nullopt;

        return ModelNodePropertyData (std::move (*resolved));
    };

    environment->defineFunction ("translate", [this] (const juce::String& key) -> juce::var
    {
        const auto& translations = manager.getTranslationMap();

        if (const auto found = translations.find (key); found != translations.end())
            return found->second;

        return juce::String ("<MISSING TRANSLATION!>");
    });

    // Model text put into view markup: stays text, never becomes elements or code blocks.
    environment->defineFunction ("escapeVML", [] (const juce::String& text) -> juce::var
    {
        return text.replace ("&", "&amp;").replace ("<", "&lt;").replace (">", "&gt;").replace ("\"", "&quot;")
                   .replace ("'", "&apos;").replace ("{", "\\{").replace ("}", "\\}");
    });

    auto object = std::make_shared<velmo::vlang::Value> (juce::var (identifier.toString()), true);

    if (definition != nullptr)
        for (const auto& attribute : definition->exposedAttributes)
            object->setMember (attribute.name, attribute.value, false);

    object->setMemberFunction ("showChild", [this] (const juce::String& childIdentifier) -> juce::var
    {
        if (auto child = findChild (juce::Identifier (childIdentifier)))
        {
            child->loadViewIfNeeded();
            child->attachView (false);
        }
        return {};
    });

    object->setMemberFunction ("hideChild", [this] (const juce::String& childIdentifier) -> juce::var
    {
        if (auto child = findChild (juce::Identifier (childIdentifier)))
            child->unloadView();
        return {};
    });

    environment->defineValue ("controller", object);
}

std::unique_ptr<vml::DynamicVMLDocument> ViewController::makeDocument (const juce::String& file)
{
    return std::make_unique<vml::DynamicVMLDocument> (interpreter.get(), file, [this] (const juce::ValueTree& tree) { documentChanged (tree); });
}

velmo::layout::Factory* ViewController::getLayoutFactory() const
{
    return manager.getLayoutFactory();
}

//==============================================================================
void ViewController::loadView (const juce::ValueTree& layoutData)
{
    unloadView();
    connectToModel();
    registerToActionManager();
    viewWillLoad();

    if (auto* factory = getLayoutFactory())
        view->load (viewFile, layoutData, *factory, getPath(), interpreter.get());
    else
        VELMO_LOG_ERROR ("Cannot load view layout!");

    if (rootComponentName.isNotEmpty())
        setRootComponentName (rootComponentName);

    if (auto* tree = view->getTree())
    {
        if (tree->hasBindings() && attachedModel != nullptr)
            tree->setupBindings();

        tree->applySkin();
    }

    viewDidLoad();

    for (const auto& control : controls)
        if (control != nullptr && ! control->isConnected())
            control->connect();

    controlsConnected = true;
    *viewActive = true;
}

void ViewController::loadViewIfNeeded()
{
    if (isViewLoaded())
        return;

    loadView (vmlDocument != nullptr ? vmlDocument->createTree() : juce::ValueTree());
}

void ViewController::unloadView()
{
    if (view == nullptr || ! view->isLoaded())
        return;

    cancelAsyncCalls();
    *viewActive = false;

    juce::PopupMenu::dismissAllActiveMenus();
    Notification hidden;
    hidden.setName ("didHideAllPopupMenusNotification");
    sendNotification (hidden);

    detachView();
    unregisterFromActionManager();
    modelObservers.removeAllObservers();
    disconnectFromModel();

    if (auto* tree = view->getTree())
        tree->removeBindings();

    controlsConnected = false;

    for (const auto& control : controls)
        if (control != nullptr && control->isConnected())
            control->disconnect();

    viewWillUnload();
    view->unload();
    viewDidUnload();
}

juce::Component* ViewController::findAttachTarget() const
{
    if (parent == nullptr)
        return manager.getContentComponent();

    if (! parent->isViewLoaded())
        return nullptr;

    if (container.isNotEmpty())
        return parent->view->getComponent (juce::Identifier (container)).get();

    return parent->view->getRootNode().get();
}

void ViewController::attachView (bool attachLazyChildren)
{
    if (! isViewLoaded() || isViewAttached())
        return;

    auto* target = findAttachTarget();

    if (target == nullptr)
    {
        VELMO_LOG_ERROR ("INVALID PARENT COMPONENT!");
        return;
    }

    viewWillAppear();
    view->attach (target);
    layoutView();

    if (! lazy || attachLazyChildren)
        attachChildren (attachLazyChildren);

    viewDidAppear();
    sendShortcutGroups ("shortcutGroupApply");
}

void ViewController::attachChildren (bool attachLazyChildren)
{
    const auto current = children;

    for (const auto& child : current)
    {
        if (child == nullptr || (child->lazy && ! attachLazyChildren))
            continue;

        child->loadViewIfNeeded();
        child->attachView (false);
    }
}

void ViewController::sendShortcutGroups (const char* notificationName)
{
    const auto root = isViewLoaded() ? view->getRootNode() : nullptr;

    if (root == nullptr || ! root->getProperties().contains ("shortcutGroup"))
        return;

    for (const auto& group : juce::StringArray::fromTokens (root->getProperties()["shortcutGroup"].toString(), ",", {}))
    {
        Notification notification;
        notification.setName (notificationName).setData (group);
        sendNotification (notification);
    }
}

void ViewController::detachView()
{
    if (! isViewAttached())
        return;

    sendShortcutGroups ("shortcutGroupRemove");

    if (auto overlay = std::exchange (overlayChild, nullptr))
        removeChild (overlay);

    const auto wrappers = modalStack;
    for (const auto& wrapper : wrappers)
        removeChild (wrapper);
    modalStack.clear();

    viewWillDisappear();

    const auto current = children;

    for (const auto& child : current)
        if (child != nullptr)
            child->unloadView();

    view->detach();
    viewDidDisappear();
    menuLookAndFeels.clear();
}

bool ViewController::isViewAttached() const
{
    return view != nullptr && view->isAttached();
}

bool ViewController::isViewLoaded() const
{
    return view != nullptr && view->isLoaded();
}

void ViewController::layoutView()
{
    if (! isViewAttached())
        return;

    viewWillLayout();

    if (isViewAttached())
        view->getTree()->updateLayout();

    for (const auto& child : children)
        if (child != nullptr)
            child->layoutView();

    viewDidLayout();
}

void ViewController::applySkinToView()
{
    if (! isViewLoaded())
        return;

    viewWillApplySkin();
    view->getTree()->applySkin();

    for (const auto& child : children)
        if (child != nullptr)
            child->applySkinToView();

    viewDidApplySkin();
}

void ViewController::repaintView()
{
    if (! isViewAttached())
        return;

    view->repaintAll();

    for (const auto& child : children)
        if (child != nullptr)
            child->repaintView();
}

//==============================================================================
void ViewController::registerToActionManager()
{
    actions = std::make_unique<std::unordered_map<juce::Identifier, Action, velmo::vlang::IdentifierHash>>();
    registerAction ("closeModal", [this] (const ActionArguments&) { closeSelf (AllowClosing::TopLevelOnly); });
    registerActions();

    if (auto* factory = getLayoutFactory())
    {
        const std::weak_ptr<bool> alive (aliveToken);
        registeredPath = getPath();
        factory->getActionManager().registerTarget (velmo::IdentifierCache::get (registeredPath),
                                                    [this, alive] (const juce::Identifier& name, const ActionArguments& arguments)
        {
            if (alive.expired())
                return;

            if (! performAction (name, arguments))
                VELMO_LOG_WARN ("ACTION: " << name.toString() << " NOT PERFORMED!");
        });
    }
}

void ViewController::unregisterFromActionManager()
{
    // The path it was registered under: its parents may be gone by now.
    if (auto* factory = getLayoutFactory(); factory != nullptr && registeredPath.isNotEmpty())
        factory->getActionManager().unregisterTarget (juce::Identifier (registeredPath));
    registeredPath = {};

    actions.reset();
}

bool ViewController::registerAction (const juce::Identifier& name, Action action)
{
    if (actions == nullptr)
        actions = std::make_unique<std::unordered_map<juce::Identifier, Action, velmo::vlang::IdentifierHash>>();

    if (actions->count (name) != 0)
    {
        VELMO_LOG_ERROR ("INVALID DATA MAP! Key: " << name.toString() << " was not found!");
        return false;
    }

    actions->emplace (name, std::move (action));
    return true;
}

bool ViewController::performAction (const juce::Identifier& name, const ActionArguments& arguments)
{
    if (! isActionEnabled (name))
        return false;

    if (actions == nullptr)
        return false;

    const auto found = actions->find (name);

    if (found == actions->end() || ! found->second)
        return false;

    // The action may unload the view, and with it the map.
    auto action = found->second;
    action (arguments);
    return true;
}


//==============================================================================
void ViewController::showMenu (const juce::PopupMenu::Options& options, const juce::String& styleName,
                               const std::function<void (juce::PopupMenu&)>& fill, const std::function<void (int)>& result)
{
    auto builder = velmo::layout::Menu::Builder::create();
    builder->setApplyLookAndFeel ([weak = weak_from_this(), styleName] (juce::PopupMenu& menu)
    {
        if (auto controller = weak.lock())
            controller->applyMenuLookAndFeel (styleName, menu);
    });
    builder->setPopulate (fill);
    velmo::layout::Menu::showWithCompletion (builder, options, viewActive, result);
}

velmo::layout::Menu::MenuLookAndFeel* ViewController::getMenuLookAndFeel (const juce::String& styleName)
{
    if (const auto found = menuLookAndFeels.find (styleName); found != menuLookAndFeels.end())
        return found->second.get();

    auto* factory = getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    auto style = skin != nullptr ? skin->getStyle ("menu", styleName) : nullptr;

    if (style == nullptr)
        return nullptr;

    auto& made = menuLookAndFeels[styleName];
    made = std::make_unique<velmo::layout::Menu::MenuLookAndFeel> (*style);
    return made.get();
}

void ViewController::applyMenuLookAndFeel (const juce::String& styleName, juce::PopupMenu& menu)
{
    if (auto* lookAndFeel = getMenuLookAndFeel (styleName))
        menu.setLookAndFeel (lookAndFeel);
    else
        menu.setLookAndFeel (manager.getLookAndFeel());
}

void ViewController::setWidgetMenuLookAndFeel (const juce::String& styleName, juce::ComboBox& box)
{
    auto* layoutBox = dynamic_cast<velmo::layout::ComboBox*> (&box);
    if (layoutBox == nullptr)
        return;
    auto* lookAndFeel = getMenuLookAndFeel (styleName);
    layoutBox->setMenuLookAndFeel (lookAndFeel != nullptr ? static_cast<juce::LookAndFeel*> (lookAndFeel) : manager.getLookAndFeel());
}

juce::PopupMenu::Options ViewController::getDefaultMenuOptions()
{
    return velmo::layout::Menu::Builder::getDefaultOptions();
}

void ViewController::showToggleButtonMenu (juce::Button& button, const juce::PopupMenu::Options& options, const juce::String& styleName,
                                           const std::function<void (juce::PopupMenu&)>& fill, const std::function<void (int)>& result)
{
    if (! button.getToggleState())
    {
        juce::PopupMenu::dismissAllActiveMenus();
        return;
    }

    juce::Component::SafePointer<juce::Button> safeButton (&button);

    showMenu (options, styleName, fill, [result, safeButton] (int itemId)
    {
        if (result)
            result (itemId);

        if (auto* stillThere = safeButton.getComponent())
            stillThere->setToggleState (false, juce::dontSendNotification);
    });
}

velmo::layout::ColourPalette* ViewController::getColourPalette() const
{
    auto* factory = getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    return skin != nullptr ? &skin->getColourPalette() : nullptr;
}

juce::Colour ViewController::getColour (const juce::String& name) const
{
    auto* palette = getColourPalette();
    return palette != nullptr ? palette->getColour (name) : juce::Colour();
}

//==============================================================================
std::shared_ptr<NotificationManager> ViewController::getNotificationManager() const
{
    return manager.getNotificationManager();
}

void ViewController::sendNotification (Notification& notification)
{
    if (auto notifications = getNotificationManager())
        notifications->sendNotification (notification);
}

void ViewController::addNotificationObserver (const NotificationObserver& observer)
{
    if (auto notifications = getNotificationManager())
        notifications->addObserver (NotificationObserver (observer));
}

void ViewController::removeNotificationObserver (const NotificationObserver& observer)
{
    if (auto notifications = getNotificationManager())
        notifications->removeObserver (NotificationObserver (observer));
}

void ViewController::removeAllNotificationObservers()
{
    removeNotificationObserver (NotificationObserver (this));
}

//==============================================================================
void ViewController::createBindings()
{
    if (attachedModel == nullptr)
        return;

    for (auto& [name, record] : dynamicAttributes)
    {
        vlang::DynamicBinding::Callback callback;

        if (name == juce::Identifier ("visible"))
            callback = [this] (const juce::var& value) { visibilityChanged (value); };
        else if (name == juce::Identifier ("layout"))
            callback = [this] (const juce::var& value) { layoutChanged (value); };
        else
            continue;

        record->binding.reset();
        const juce::ScopedValueSetter<bool> making (makingBindings, true);
        record->binding = makeDynamicBinding (interpreter.get(), record->items, std::move (callback));
    }
}

std::optional<juce::var> ViewController::getDynamicAttributeValue (const juce::Identifier& name)
{
    const auto found = dynamicAttributes.find (name);

    if (found == dynamicAttributes.end() || found->second == nullptr || found->second->binding == nullptr)
        return std::nullopt;

    return found->second->binding->evaluate();
}

bool ViewController::hasPendingViewChanges() const noexcept
{
    return pendingViewChanges != nullptr && ! pendingViewChanges->isEmpty();
}

void ViewController::bindingChanged (std::optional<juce::var> PendingViewChanges::*slot, const juce::var& value,
                                     void (ViewController::*apply) (const juce::var&))
{
    if (makingBindings || pendingViewChanges == nullptr)
    {
        (this->*apply) (value);
        return;
    }

    (*pendingViewChanges).*slot = value;
    pendingViewChanges->triggerAsyncUpdate();
}

void ViewController::visibilityChanged (const juce::var& value)
{
    bindingChanged (&PendingViewChanges::visible, value, &ViewController::applyVisibility);
}

void ViewController::layoutChanged (const juce::var& value)
{
    bindingChanged (&PendingViewChanges::layout, value, &ViewController::applyLayout);
}

void ViewController::documentChanged (const juce::ValueTree&)
{
    // The tree is built again at the turn, from whatever the models hold by then.
    if (pendingViewChanges == nullptr)
        return;

    pendingViewChanges->rebuild = true;
    pendingViewChanges->triggerAsyncUpdate();
}

void ViewController::applyPendingViewChanges()
{
    if (pendingViewChanges == nullptr)
        return;

    auto layout = std::exchange (pendingViewChanges->layout, std::nullopt);
    auto visible = std::exchange (pendingViewChanges->visible, std::nullopt);
    const auto alive = std::weak_ptr<bool> (aliveToken);

    if (layout.has_value())
    {
        // A new document replaces the one whose change was waiting.
        pendingViewChanges->rebuild = false;
        applyLayout (*layout);
    }

    if (alive.expired() || pendingViewChanges == nullptr)
        return;

    if (visible.has_value())
        applyVisibility (*visible);

    if (alive.expired() || pendingViewChanges == nullptr)
        return;

    if (std::exchange (pendingViewChanges->rebuild, false))
        rebuildView();
}

void ViewController::rebuildView()
{
    const bool wasAttached = isViewLoaded() && isViewAttached();
    loadView (vmlDocument != nullptr ? vmlDocument->createTree() : juce::ValueTree());

    if (wasAttached)
        attachView (false);
}

void ViewController::applyVisibility (const juce::var& value)
{
    if (static_cast<bool> (value))
    {
        loadViewIfNeeded();
        attachView (lazy);
    }
    else
    {
        unloadView();
    }
}

void ViewController::applyLayout (const juce::var& value)
{
    const auto file = value.toString();

    if (file.isEmpty())
    {
        VELMO_LOG_ERROR ("DYNAMIC LAYOUT FILE NAME IS EMPTY!");
        unloadView();
        return;
    }

    // Model text decides the file: only a plain file name of the view resources is taken.
    if (! isPlainFileName (file))
    {
        VELMO_LOG_ERROR ("DYNAMIC LAYOUT FILE NAME REFUSED: " << file);
        unloadView();
        return;
    }

    const bool wasLoaded = isViewLoaded();
    const bool wasAttached = isViewAttached();

    vmlDocument = makeDocument (file);
    viewFile = file;
    unloadView();

    if (wasLoaded)
    {
        loadViewIfNeeded();

        if (wasAttached)
            attachView (false);
    }
}

void ViewController::setContainer (const juce::String& newContainer)
{
    if (newContainer == container)
        return;

    if (! isViewLoaded())
    {
        detachView();
        container = newContainer;
        return;
    }

    const bool wasAttached = isViewAttached();
    detachView();
    container = newContainer;

    if (wasAttached)
        attachView (false);
}

void ViewController::setRootComponentName (const juce::String& name)
{
    rootComponentName = name;

    if (! isViewLoaded())
        return;

    auto root = view->getRootNode();

    if (root == nullptr)
        return;

    if (auto* node = dynamic_cast<velmo::layout::NodeComponent*> (root.get()))
    {
        if (auto model = node->getViewModel())
        {
            model->set ("name", juce::var (name));
            return;
        }
    }

    root->setName (name);
}

void ViewController::loadAndAttachChild (const std::shared_ptr<ViewController>& child, std::function<void()> completion, bool attachLazyChildren)
{
    if (child == nullptr)
        return;

    child->loadViewIfNeeded();
    child->attachView (attachLazyChildren);

    if (completion)
        completion();
}

bool ViewController::holdsChild (const ViewController& candidate, const ViewController& child) const
{
    if (&candidate == &child)
        return true;

    if (! isModalWrapper (candidate) || child.parent != &candidate)
        return false;

    for (const auto& inner : candidate.children)
        if (inner != nullptr && candidate.holdsChild (*inner, child))
            return true;

    return false;
}

bool ViewController::addChild (const std::shared_ptr<ViewController>& child)
{
    if (child == nullptr)
        return false;

    if (child->parent == this || child->getParent() == this)
    {
        for (const auto& entry : children)
        {
            if (entry != nullptr && holdsChild (*entry, *child))
            {
                VELMO_LOG_ERROR ("CHILD VIEW CONTROLLER ALREADY ADDED");
                return false;
            }
        }
    }

    willAddChild();
    children.push_back (child);
    didAddChild();
    return true;
}

std::shared_ptr<ViewController> ViewController::findChild (const juce::Identifier& childIdentifier) const
{
    for (const auto& child : children)
    {
        if (child == nullptr)
            continue;

        if (child->identifier == childIdentifier)
            return child;

        if (isModalWrapper (*child))
            if (auto inner = child->findChild (childIdentifier))
                return inner;
    }

    return {};
}

//==============================================================================
std::optional<ModelNode::PropertyData> ViewController::resolvePropertyReference (const juce::String& reference)
{
    if (reference.isEmpty())
        return std::nullopt;

    juce::StringArray parts;
    parts.addTokens (reference, ":", {});

    const auto resolve = [this] (const juce::String& path, const juce::String& property) -> std::optional<ModelNode::PropertyData>
    {
        if (attachedModel == nullptr || property.isEmpty())
            return std::nullopt;

        return attachedModel->getPropertyData (path, property);
    };

    if (parts.size() >= 4)
        return std::nullopt;

    if (parts.size() == 3)
    {
        if (parts[0] == "view")
        {
            if (! isViewLoaded() || ! view->getTree()->hasComponent (juce::Identifier (parts[1].isEmpty() ? juce::String ("_") : parts[1])))
                return std::nullopt;

            auto component = view->getComponent (juce::Identifier (parts[1]));
            auto* node = dynamic_cast<velmo::layout::NodeComponent*> (component.get());
            auto model = node != nullptr ? node->getViewModel() : nullptr;

            if (model == nullptr)
                return std::nullopt;

            return ModelNode::resolvePropertyPath (model.get(), parts[2]);
        }

        if (parts[0] == "model")
            return resolve (parts[1], parts[2]);

        return std::nullopt;
    }

    return resolve (parts[0], parts.size() > 1 ? parts[1] : juce::String());
}

//==============================================================================
juce::String ViewController::getPath() const
{
    juce::String path;

    for (auto* controller = this; controller != nullptr; controller = controller->getParent())
        if (controller->parent != nullptr)
            path = "/" + controller->identifier.toString() + path;

    return path.isEmpty() ? juce::String ("/") : path;
}

ViewController* ViewController::getRoot()
{
    auto* controller = this;

    while (controller->parent != nullptr)
        controller = controller->parent;

    return controller;
}

ViewController* ViewController::getParent() const
{
    if (parent == nullptr)
        return nullptr;

    if (isModalWrapper (*parent))
        return parent->getParent();

    return parent;
}

std::shared_ptr<ModelNode> ViewController::getRootModel() const
{
    return manager.getApplicationModel();
}

std::shared_ptr<juce::Component> ViewController::getComponent (const juce::Identifier& id) const
{
    return view->getComponent (id);
}
} // namespace velmo::mvc
