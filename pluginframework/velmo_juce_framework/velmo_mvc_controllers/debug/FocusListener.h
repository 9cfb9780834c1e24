#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmo::mvc
{
/** Follows JUCE's global focus changes (while registered with the desktop) and describes the
    focused component, its neighbours in keyboard focus order and its nearest ancestor that
    wants keyboard focus, each as "name (id)" or "NULLPTR". */
class FocusListener : public juce::FocusChangeListener
{
public:
    FocusListener();
    ~FocusListener() override;

    void globalFocusChanged (juce::Component* focused) override;

    /** "name (id)", or "NULLPTR" for none. */
    static juce::String describeComponent (const juce::Component* component);

    juce::Value currentlyFocused;
    juce::Value previousInFocusOrder;
    juce::Value nextInFocusOrder;
    juce::Value closestFocusWantingParent;
    /** The configuration's showFocusOutline when the listener was made. */
    bool initialShowFocusOutline = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusListener)
};
} // namespace velmo::mvc
