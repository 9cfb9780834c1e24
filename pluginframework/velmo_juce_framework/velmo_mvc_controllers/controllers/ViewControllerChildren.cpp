// The child operations of ViewController: removal, look-ups, creation through the factory,
// modal wrappers with their stack, closing, and the cross-fade between two children.
#include "velmo_mvc_controllers/controllers/ViewController.h"

#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Animation.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/controllers/ViewControllerDefinition.h"
#include "velmo_mvc_controllers/controllers/ViewControllerFactory.h"

#include <typeinfo>

namespace velmo::mvc
{
namespace
{
// Goes by the identifier's prefix alone, whatever the controller's class, while isWrapperClass
// below goes by class and ignores the name.
bool isWrapperByName (const ViewController& controller)
{
    return controller.getIdentifier().toString().startsWith (ModalWrapperController::identifierPrefix);
}

// The match is exact, so a class derived from ModalWrapperController does not count. Null gives
// false, which ends the climbs in closeSelf and closeSelfNow at a controller without a parent.
bool isWrapperClass (const ViewController* controller)
{
    return controller != nullptr && typeid (*controller) == typeid (ModalWrapperController);
}

void sendHierarchyChanged (ViewController& controller)
{
    Notification changed;
    changed.setName ("controllerHierarchyChanged");
    controller.sendNotification (changed);
}
} // namespace

// A direct child goes at once. Otherwise the wrappers among the children are searched, and the
// wrapper that held the child is removed with it. Null or an unknown child gives false.
bool ViewController::removeChild (const std::shared_ptr<ViewController>& child)
{
    if (child == nullptr)
        return false;

    if (std::find (children.begin(), children.end(), child) != children.end())
    {
        // Unloaded while still in the list, so code run by the unload can still find the child
        // under its parent.
        child->unloadView();
        willRemoveChild();
        // Looked up afresh because the unload and the hook run overridable code that may have
        // changed the list and made an earlier iterator invalid.
        if (const auto still = std::find (children.begin(), children.end(), child); still != children.end())
            children.erase (still);
        didRemoveChild();

        // A wrapper leaves its presenter's stack with it, so a later close or restack
        // never reaches a controller that is gone.
        modalStack.erase (std::remove (modalStack.begin(), modalStack.end(), child), modalStack.end());

        sendHierarchyChanged (*this);
        return true;
    }

    // The loop runs over a copy: removing a wrapper erases it from children, and element must stay
    // a valid reference throughout that call.
    const auto current = children;

    for (const auto& element : current)
    {
        // The look-up is by identifier but the result is compared by pointer, so another
        // controller of the same name in a different wrapper is not taken for this one.
        if (element == nullptr || ! isWrapperByName (*element) || element->findChild (child->getIdentifier()) != child)
            continue;

        // The wrapper is now a direct child, so the second call takes the first branch. The hooks
        // and the notification therefore run twice, on the wrapper and then on this controller.
        if (element->removeChild (child))
            return removeChild (element);
    }

    VELMO_LOG_ERROR ("CANNOT FIND VIEW CONTROLLER " << child->getIdentifier().toString());
    return false;
}

// Empties the list from the front, null entries included, running both removal hooks for each
// entry but sending no hierarchy notification.
void ViewController::removeChildren()
{
    VELMO_LOG_INFO ("Entering removeChildren()");

    while (! children.empty())
    {
        // This copy keeps the child alive past the erase, until didRemoveChild has returned.
        auto first = children.front();

        if (first != nullptr)
            first->unloadView();

        willRemoveChild();
        children.erase (children.begin());
        didRemoveChild();
    }
}

bool ViewController::addAndShowChild (const std::shared_ptr<ViewController>& child, std::function<void()> completion)
{
    // Recorded before the child appears, since showing it can change the active window.
    // restoreFocusAfterModal reads it later, and the weak reference turns null if that window is
    // deleted meanwhile.
    focusReturnWindow = juce::TopLevelWindow::getActiveTopLevelWindow();

    // When the child is refused, it is neither loaded nor attached and the completion does not
    // run.
    if (! addChild (child))
        return false;

    child->loadViewIfNeeded();
    child->attachView (false);

    if (completion)
        completion();

    sendHierarchyChanged (*this);
    return true;
}

// Frees only the view: the child stays in children and can be loaded again. The completion runs
// even for a null child.
void ViewController::unloadChild (const std::shared_ptr<ViewController>& child, std::function<void()> completion)
{
    if (child != nullptr)
        child->unloadView();

    if (completion)
        completion();
}

// Searches depth first: with children A and X, where A itself holds another X, the X inside A is
// returned before the direct child.
std::shared_ptr<ViewController> ViewController::findDescendant (const juce::Identifier& childIdentifier) const
{
    for (const auto& child : children)
    {
        if (child == nullptr)
            continue;

        if (child->identifier == childIdentifier)
            return child;

        if (auto found = child->findDescendant (childIdentifier))
            return found;
    }

    return {};
}

void ViewController::logCannotCastController (const juce::String& typeName)
{
    VELMO_LOG_ERROR ("CANNOT CAST CONTROLLER TO TYPE " << typeName);
}

// Starts at the parent, so this controller is not a match for its own identifier.
ViewController* ViewController::findAncestor (const juce::Identifier& ancestorIdentifier) const
{
    for (auto* above = getParent(); above != nullptr; above = above->getParent())
        if (above->identifier == ancestorIdentifier)
            return above;

    return nullptr;
}

// A leading slash starts at the root, anything else at this controller. "/a/../b" goes root, a,
// root, b, so a must exist too. An empty path gives this controller and "/" gives the root.
ViewController* ViewController::findByPath (const juce::String& path)
{
    ViewController* current = path.startsWith ("/") ? getRoot() : this;

    for (const auto& segment : juce::StringArray::fromTokens (path, "/", {}))
    {
        // Splitting "/a" yields an empty token before "a", and doubled slashes yield more; they
        // take no step.
        if (segment.isEmpty())
            continue;

        // Reached after a name that was not found or a ".." above the root, when further segments
        // remain.
        if (current == nullptr)
            return nullptr;

        if (segment == "..")
            current = current->getParent();
        else
            current = current->findChild (juce::Identifier (segment)).get();
    }

    return current;
}

// Unwraps one level only: a wrapper held by another wrapper is returned as it is.
std::vector<std::shared_ptr<ViewController>> ViewController::getChildControllers() const
{
    std::vector<std::shared_ptr<ViewController>> result;

    for (const auto& child : children)
    {
        if (child != nullptr && isWrapperByName (*child))
            result.insert (result.end(), child->children.begin(), child->children.end());
        else
            result.push_back (child);
    }

    return result;
}

// Returns an existing child of the look-up name if there is one. Otherwise it makes the child,
// either directly under this controller or inside a modal wrapper under the presenter; in the
// second case the caller gets the content, not the wrapper.
std::shared_ptr<ViewController> ViewController::getOrCreateChild (const ModalWrapperControllerOptions& options)
{
    const auto lookupName = options.getLookupName();

    if (lookupName.isNotEmpty())
    {
        if (auto found = findChild (juce::Identifier (lookupName)))
            return found;
    }

    // Without a wrapper the child belongs to this controller, and useRootAsParent and parentName
    // play no part.
    if (! options.wrapInModal)
    {
        auto child = createChild (options);

        if (child != nullptr)
        {
            child->loadViewIfNeeded();
            child->attachView (false);
        }

        return child;
    }

    // The parent a wrapper goes to: a second request for the same window must find it there,
    // whoever asks.
    ViewController* presenter = this;

    // The root option wins over a parent name. A name that matches no ancestor leaves the
    // presenter null, which ends the request below.
    if (options.useRootAsParent)
        presenter = getRoot();
    else if (options.parentName.isNotEmpty())
        presenter = findAncestor (juce::Identifier (options.parentName));

    if (presenter == nullptr)
    {
        VELMO_LOG_ERROR ("CANNOT FIND PARENT VIEW CONTROLLER " << options.parentName << " FOR " << lookupName);
        return {};
    }

    if (presenter != this && lookupName.isNotEmpty())
    {
        if (auto found = presenter->findChild (juce::Identifier (lookupName)))
            return found;
    }

    auto wrapper = presenter->createModalWrapper (options);

    if (wrapper == nullptr)
        return {};

    // The wrapper must be last in the stack before the restack, which gives the keyboard focus to
    // the last entry.
    presenter->modalStack.push_back (wrapper);
    presenter->addAndShowChild (wrapper, {});
    presenter->restackModalChildren();

    auto* typed = dynamic_cast<ModalWrapperController*> (wrapper.get());
    auto content = typed != nullptr ? typed->getContent() : nullptr;

    // A wrapper whose child could not be made holds nothing: it goes again at once.
    if (content == nullptr)
    {
        presenter->modalStack.erase (std::remove (presenter->modalStack.begin(), presenter->modalStack.end(), wrapper),
                                     presenter->modalStack.end());
        presenter->removeChild (wrapper);
    }

    return content;
}

// A definition wins over a type, and options.view is used only with a type. With neither, the
// result is empty. The view is not loaded here; that is left to the caller.
std::shared_ptr<ViewController> ViewController::createChild (const ModalWrapperControllerOptions& options)
{
    const auto lookupName = options.getLookupName();
    auto* factory = ViewControllerFactory::getInstance();
    std::shared_ptr<ViewController> child;

    if (factory == nullptr)
        return {};

    if (options.definition != nullptr)
        child = factory->createWithDefinition (options.definition, manager, this, lookupName);
    else if (options.type.isNotEmpty())
        child = factory->create (manager, this, juce::Identifier (options.type), options.view, lookupName);

    if (child == nullptr)
        return {};

    if (options.container.isNotEmpty())
        child->setContainer (options.container);

    addChild (child);
    return child;
}

// Only constructs the wrapper; getOrCreateChild puts it on the stack and shows it.
std::shared_ptr<ViewController> ViewController::createModalWrapper (const ModalWrapperControllerOptions& options)
{
    return std::make_shared<ModalWrapperController> (options, manager, this);
}

void ViewController::closeSelf (AllowClosing allowClosing)
{
    ViewController* outermost = this;

    // Climbs through nested wrappers: for content in W1 in W2 under P it stops at W2, and P is the
    // presenter. Outside a wrapper it stays at this controller.
    while (isWrapperClass (outermost->parent))
        outermost = outermost->parent;

    auto* presenter = outermost->parent;

    if (presenter == nullptr)
        return;

    // Deferred because the request may come from a handler inside the view that closing would
    // free.
    presenter->closeModalChildAsync.triggerOnceFor (*presenter, outermost, outermost->shared_from_this(), allowClosing);
}

void ViewController::closeSelfNow (std::function<void (std::shared_ptr<ViewController>)> completion)
{
    ViewController* outermost = this;

    while (isWrapperClass (outermost->parent))
        outermost = outermost->parent;

    // Holds the controller through its removal, so the completion gets a live one. The completion
    // runs even when there is no presenter or the close was refused.
    auto closed = outermost->shared_from_this();

    if (auto* presenter = outermost->parent)
        presenter->closeModalChild (closed, AllowClosing::TopLevelOnly);

    if (completion)
        completion (closed);
}

void ViewController::closeModalChild (std::shared_ptr<ViewController> child, AllowClosing allowClosing)
{
    if (child == nullptr)
        return;

    // Given content instead of its wrapper, the close is handed to closeSelfNow, which finds the
    // outermost wrapper and applies the TopLevelOnly rule. The outermost one has no wrapper as
    // parent, so this does not recurse again.
    if (isWrapperClass (child->parent))
    {
        child->closeSelfNow ({});
        return;
    }

    if (modalStack.empty())
        return;

    if (allowClosing == AllowClosing::AnyLevel)
    {
        removeChild (child);
        modalStack.erase (std::remove (modalStack.begin(), modalStack.end(), child), modalStack.end());
        return;
    }

    if (modalStack.back() == child)
    {
        // Popped first so that restoreFocusAfterModal, called after the removal, sees the modal
        // below as the newest.
        modalStack.pop_back();
        removeChild (child);
        restoreFocusAfterModal();
        return;
    }

    VELMO_LOG_ERROR ("MODAL VIEW CONTROLLER BEING CLOSED IS NOT THE TOP LEVEL ONE!");
}

void ViewController::closeAllModals()
{
    auto* root = getRoot();
    // Copied because removeChild erases each wrapper from the root's stack during the loop. Only
    // modals presented by the root are covered.
    const auto wrappers = root->modalStack;

    for (const auto& wrapper : wrappers)
        root->removeChild (wrapper);

    root->modalStack.clear();
}

void ViewController::restackModalChildren()
{
    if (modalStack.empty())
        return;

    if (isViewLoaded())
    {
        // Works on neighbours, oldest first: with three entries, 0 goes behind 1, then 1 behind 2.
        // Writing i + 1 < size avoids subtracting from an unsigned size.
        for (size_t i = 0; i + 1 < modalStack.size(); ++i)
        {
            auto older = modalStack[i] != nullptr && modalStack[i]->isViewLoaded() ? modalStack[i]->view->getRootNode() : nullptr;
            auto newer = modalStack[i + 1] != nullptr && modalStack[i + 1]->isViewLoaded() ? modalStack[i + 1]->view->getRootNode() : nullptr;

            // Z-order is only meaningful between siblings, so pairs with different parent
            // components are skipped.
            if (older != nullptr && newer != nullptr && older->getParentComponent() == newer->getParentComponent())
                older->toBehind (newer.get());
        }
    }

    if (auto& newest = modalStack.back(); newest != nullptr && newest->isViewLoaded())
        if (auto root = newest->view->getRootNode())
            root->grabKeyboardFocus();
}

void ViewController::restoreFocusAfterModal()
{
    juce::Component* target = nullptr;

    // With no modal left, focus returns to the window recorded by addAndShowChild. Otherwise the
    // newest modal's own recorded window is tried, then the first component in its view.
    if (modalStack.empty())
    {
        target = focusReturnWindow.get();
    }
    else if (auto& newest = modalStack.back(); newest != nullptr)
    {
        target = newest->focusReturnWindow.get();

        if (target == nullptr && newest->isViewLoaded())
            if (auto root = newest->view->getRootNode(); root != nullptr && root->getNumChildComponents() > 0)
                target = root->getChildComponent (0);
    }

    // JUCE expects a component to be showing or on the desktop before it grabs the focus.
    if (target != nullptr && (target->isShowing() || target->isOnDesktop()))
        target->grabKeyboardFocus();
}

//==============================================================================
void ViewController::transitionBetweenChildren (std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, double duration)
{
    auto* layer = getAnimationLayer();

    if (layer == nullptr)
        return;

    using velmo::layout::Animation;
    auto group = std::make_shared<velmo::layout::ParallelAnimationGroup> ("transitionBetweenChildren");

    if (from != nullptr && from->isViewLoaded())
    {
        // A page cut short in its own fade-in leaves from where it stands.
        const float startAlpha = from->view->getRootNode() != nullptr ? juce::jlimit (0.0f, 1.0f, from->view->getRootNode()->getAlpha()) : 1.0f;

        // Fades from the current alpha: starting at 0.6, a value of 0.5 gives 0.3. The captured
        // pointer keeps the controller alive, and at the end its view is unloaded but it stays a
        // child.
        group->addAnimation (std::make_shared<velmo::layout::VariantAnimation<float>> (
            "transitionFromChild", juce::Range<float> (0.0f, 1.0f), duration, static_cast<Animation::EaseType> (7),
            [from, startAlpha] (float value)
            {
                if (from->isViewLoaded())
                    if (auto root = from->view->getRootNode())
                        root->setAlpha (startAlpha * (1.0f - value));
            },
            [from] { from->unloadView(); }));
    }

    if (to != nullptr)
    {
        to->loadViewIfNeeded();

        // Made transparent after loading, when the root node exists, and before attaching, so the
        // view does not flash at full opacity.
        if (auto root = to->isViewLoaded() ? to->view->getRootNode() : nullptr)
            root->setAlpha (0.0f);

        to->attachView (false);

        group->addAnimation (std::make_shared<velmo::layout::VariantAnimation<float>> (
            "transitionToChild", juce::Range<float> (0.0f, 1.0f), duration, static_cast<Animation::EaseType> (7),
            [to] (float value)
            {
                if (to->isViewLoaded())
                    if (auto root = to->view->getRootNode())
                        root->setAlpha (value);
            },
            std::function<void()> {}));
    }

    // Both fades are committed as one group, so they run side by side.
    layer->commitAnimation (group);
}
} // namespace velmo::mvc
