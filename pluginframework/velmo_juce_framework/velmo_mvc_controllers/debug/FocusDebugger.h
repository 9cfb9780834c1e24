#pragma once

#include "velmo_mvc_controllers/debug/FocusListener.h"

#include <memory>

namespace velmo::mvc
{
/** The "Focus" tab's content: the focus listener's four texts, and a button that makes the
    focus manager outline every focused component (and puts the settings back). */
class FocusDebugger : public juce::Component, private juce::Value::Listener
{
public:
    FocusDebugger();
    ~FocusDebugger() override;

    /** The listener the Focus tab registers with the desktop while it is shown. */
    FocusListener& getFocusListener() noexcept { return *focusListener; }
    juce::TextButton& getHighlightButton() noexcept { return highlightButton; }

    /** Listens to the four values, or stops. */
    void listenToValues (bool shouldListen);

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void valueChanged (juce::Value&) override { repaint(); }
    void updateButtonText();

    std::unique_ptr<FocusListener> focusListener;
    juce::TextButton highlightButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusDebugger)
};
} // namespace velmo::mvc
