#pragma once

#include "velmo_mvc_controllers/controllers/ViewController.h"

#include <unordered_map>

namespace velmo::mvc
{
/** The controller of a dialog: binds named buttons of its view to actions, runs a close
    function when its background is clicked, runs handlers for key presses and calls back
    at every appearance and when its view unloads. */
class GenericDialogViewController : public ViewController,
                                    public juce::MouseListener,
                                    public juce::KeyListener
{
public:
    using DialogCallback = std::function<void (ViewController&)>;

    /** A key code and modifier flags (juce::ModifierKeys' keyboard bits, 0 to 15, or -1
        for any modifiers). */
    struct KeyPressSpec
    {
        int keyCode = 0;
        int flags = -1;

        bool operator== (const KeyPressSpec& other) const noexcept { return keyCode == other.keyCode && flags == other.flags; }
    };

    /** Key code × multiplier + offset + flags + 1, on 64-bit values: (k, 15) and (k + 1, -1)
        hash alike and stay distinct keys. */
    struct KeyPressSpecHash
    {
        KeyPressSpecHash (std::int64_t multiplierToUse = 16, std::int64_t offsetToUse = 17) : multiplier (multiplierToUse), offset (offsetToUse) {}

        size_t operator() (const KeyPressSpec& key) const noexcept
        {
            return static_cast<size_t> (static_cast<std::int64_t> (key.keyCode) * multiplier + offset + static_cast<std::int64_t> (key.flags) + 1);
        }

        std::int64_t multiplier;
        std::int64_t offset;
    };

    GenericDialogViewController (Manager& manager, ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile,
                                 std::shared_ptr<const ViewControllerDefinition> definition);
    GenericDialogViewController (Manager& manager, ViewController* parent, const juce::Identifier& identifier, const juce::String& viewFile);
    ~GenericDialogViewController() override;

    /** Runs a non-empty callback at once, and again at every appearance. */
    void setAppearCallback (DialogCallback callback);
    void setUnloadCallback (DialogCallback callback);
    /** Binds at once when the view is loaded, and again at every appearance. */
    void setButtonAction (const juce::String& buttonName, DialogCallback action);
    /** A mouse-up on the named component itself (not its children) runs the close function. */
    void setBackground (const juce::String& componentName, DialogCallback closeFunction);
    /** Throws std::invalid_argument for flags below -1 or of 16 and more. */
    void addKeyPressAction (const KeyPressSpec& key, DialogCallback handler);
    /** Only the key code counts: the handler runs whatever the modifiers. */
    void addKeyPressAction (const juce::KeyPress& key, DialogCallback handler);

    void mouseUp (const juce::MouseEvent& event) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originator) override;

    void viewWillUnload() override;
    void viewDidAppear() override;
    void connectToModel() override {}

private:
    void bindButton (const juce::String& buttonName);

    DialogCallback appearCallback;
    DialogCallback unloadCallback;
    std::unordered_map<juce::String, DialogCallback> buttonActions;
    juce::String backgroundName;
    DialogCallback closeCallback;
    std::unordered_map<KeyPressSpec, DialogCallback, KeyPressSpecHash> keyHandlers;
    juce::Component::SafePointer<juce::Component> keyListenerTarget;
    juce::Component::SafePointer<juce::Component> backgroundTarget;
};
} // namespace velmo::mvc
