/*
 * Drives a dialog from callbacks stored by button name, component name or key, which stay with the
 * controller when a view goes. The setters store their callback first and touch components only
 * when a view is loaded. viewDidAppear wires the stored entries to the current components again,
 * and viewWillUnload takes the listeners off before the unload callback runs. Both listener
 * targets are held as safe pointers, so a component that has died reads as null and is skipped.
 */
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"

#include <stdexcept>

namespace velmo::mvc
{
namespace
{
// One above the highest accepted flags value. As a power of two it also yields the mask in
// keyPressed: 16 - 1 = 15 keeps the low four bits.
constexpr int modifierFlagLimit = 16;

// Guards the keys of the handler map: keyPressed looks up only -1 and masked values from 0 to 15,
// so an entry with other flags could never match.
void checkFlags (int flags)
{
    if (flags < -1)
        throw std::invalid_argument ("Invalid flags, valid flags are the keyboard modifiers in juce::ModifierKeys or -1, which ignores "
                                     "checking modifiers for a keypress.");
    if (flags >= modifierFlagLimit)
        throw std::invalid_argument ("Trying to pass flags outside of the range of all keyboard modifiers. MouseButton modifiers are not "
                                     "supported unless you change this code");
}
} // namespace

// The map starts with no requested buckets. The flags -1 to 15 are 17 values over a multiplier of
// 16, so neighbouring key codes share one hash: (65, 15) gives 65 × 16 + 17 + 15 + 1 = 1073, and
// so does (66, -1). Equality on both fields keeps them apart.
GenericDialogViewController::GenericDialogViewController (Manager& managerToUse, ViewController* parentController,
                                                          const juce::Identifier& controllerIdentifier, const juce::String& file,
                                                          std::shared_ptr<const ViewControllerDefinition> controllerDefinition)
    : ViewController (managerToUse, parentController, controllerIdentifier, file, std::move (controllerDefinition)),
      keyHandlers (0, KeyPressSpecHash (16, 17))
{
}

GenericDialogViewController::GenericDialogViewController (Manager& managerToUse, ViewController* parentController,
                                                          const juce::Identifier& controllerIdentifier, const juce::String& file)
    : GenericDialogViewController (managerToUse, parentController, controllerIdentifier, file, {})
{
}

// The components hold plain pointers to this listener and may outlive it, so it is removed from
// them before the view is unloaded.
GenericDialogViewController::~GenericDialogViewController()
{
    if (auto* target = keyListenerTarget.getComponent())
        target->removeKeyListener (this);
    if (auto* target = backgroundTarget.getComponent())
        target->removeMouseListener (this);
    unloadView();
}

void GenericDialogViewController::setAppearCallback (DialogCallback callback)
{
    appearCallback = std::move (callback);

    if (appearCallback)
        appearCallback (*this);
}

// Only stores the callback, replacing any earlier one; viewWillUnload runs it.
void GenericDialogViewController::setUnloadCallback (DialogCallback callback)
{
    unloadCallback = std::move (callback);
}

// Needs a non-null view. A name that is missing, or that belongs to something other than a button,
// is passed over silently; the stored action stays and is tried again at the next appearance.
void GenericDialogViewController::bindButton (const juce::String& buttonName)
{
    auto* tree = view->getTree();

    if (tree == nullptr || buttonName.isEmpty())
        return;

    auto component = tree->hasComponent (juce::Identifier (buttonName)) ? tree->findComponent (juce::Identifier (buttonName)) : nullptr;
    auto* button = dynamic_cast<juce::Button*> (component.get());

    if (button == nullptr)
        return;

    // The button can outlive the controller, so the click handler tests a weak pointer before it
    // touches this. It captures the name rather than the action, so a replaced action takes effect
    // without binding again.
    const std::weak_ptr<ViewController> weak = weak_from_this();
    button->onClick = [this, weak, buttonName]
    {
        if (weak.expired())
            return;

        if (const auto found = buttonActions.find (buttonName); found != buttonActions.end() && found->second)
        {
            auto action = found->second; // the action may replace the map's entry
            action (*this);
        }
    };
}

void GenericDialogViewController::setButtonAction (const juce::String& buttonName, DialogCallback action)
{
    // An empty action keeps the entry but makes the click do nothing.
    buttonActions[buttonName] = std::move (action);

    if (isViewLoaded())
        bindButton (buttonName);
}

// The old component is released before the new one is looked up, so one background at most has
// this listener. viewDidAppear passes the members themselves back in: the name then assigns to
// itself, and the callback arrives as a copy, so moving it into the member loses nothing.
void GenericDialogViewController::setBackground (const juce::String& componentName, DialogCallback closeFunction)
{
    if (auto* old = backgroundTarget.getComponent())
        old->removeMouseListener (this);
    backgroundTarget = nullptr;

    backgroundName = componentName;
    closeCallback = std::move (closeFunction);

    if (isViewLoaded() && backgroundName.isNotEmpty())
    {
        if (auto* tree = view->getTree(); tree != nullptr && tree->hasComponent (juce::Identifier (backgroundName)))
        {
            if (auto component = tree->findComponent (juce::Identifier (backgroundName)))
            {
                component->addMouseListener (this, false);
                backgroundTarget = component.get();
            }
        }
    }
}

void GenericDialogViewController::addKeyPressAction (const KeyPressSpec& key, DialogCallback handler)
{
    checkFlags (key.flags);
    keyHandlers[key] = std::move (handler);
}

void GenericDialogViewController::addKeyPressAction (const juce::KeyPress& key, DialogCallback handler)
{
    keyHandlers[KeyPressSpec { key.getKeyCode(), -1 }] = std::move (handler);
}

void GenericDialogViewController::mouseUp (const juce::MouseEvent& event)
{
    // The callback is copied before the call because it may call setBackground and so replace the
    // member while it runs.
    if (event.eventComponent != nullptr && event.eventComponent->getName() == backgroundName && closeCallback)
    {
        auto close = closeCallback;
        close (*this);
    }
}

// An entry for any modifiers is tried first and hides an exact entry with the same key code. A
// matching entry consumes the press even when its handler is empty; only a press with no entry
// returns false and travels on.
bool GenericDialogViewController::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (key.getKeyCode() == 0)
        return false;

    if (const auto any = keyHandlers.find (KeyPressSpec { key.getKeyCode(), -1 }); any != keyHandlers.end())
    {
        auto handler = any->second;
        if (handler)
            handler (*this);
        return true;
    }

    // Only the keyboard modifiers take part: mouse-button bits a key press may carry are
    // masked off, so a press never fails the range check.
    const int flags = key.getModifiers().getRawFlags() & (modifierFlagLimit - 1);

    // With shift (1) and the left mouse button (16) down, the raw flags are 17 and the lookup uses
    // 17 & 15 = 1, plain shift.
    if (const auto exact = keyHandlers.find (KeyPressSpec { key.getKeyCode(), flags }); exact != keyHandlers.end())
    {
        auto handler = exact->second;
        if (handler)
            handler (*this);
        return true;
    }

    return false;
}

// Both listeners come off and their targets are cleared before the callback, so no key or
// background click reaches this object through them from then on.
void GenericDialogViewController::viewWillUnload()
{
    if (auto* target = keyListenerTarget.getComponent())
        target->removeKeyListener (this);
    keyListenerTarget = nullptr;

    if (auto* target = backgroundTarget.getComponent())
        target->removeMouseListener (this);
    backgroundTarget = nullptr;

    if (unloadCallback)
        unloadCallback (*this);
}

// Runs at every appearance because the view may have been rebuilt, which leaves earlier bindings
// on dead components. The appear callback comes before the button loop, so it can add or replace
// button actions without disturbing the iteration.
void GenericDialogViewController::viewDidAppear()
{
    if (backgroundName.isNotEmpty())
        setBackground (backgroundName, closeCallback);

    if (appearCallback)
        appearCallback (*this);

    for (const auto& [buttonName, action] : buttonActions)
        bindButton (buttonName);

    if (auto root = view->getRootNode())
    {
        root->grabKeyboardFocus();

        // A root that already has this listener is left alone at later appearances. For a new
        // root, the old one is released first if it still exists.
        if (keyListenerTarget.getComponent() != root.get())
        {
            if (auto* old = keyListenerTarget.getComponent())
                old->removeKeyListener (this);
            root->addKeyListener (this);
            keyListenerTarget = root.get();
        }
    }
}
} // namespace velmo::mvc
