#pragma once
// A focused top-level window on the desktop (under xvfb-run), with a content component the
// focus manager or the Manager works over, and key presses delivered through its peer.

#include "support/TestSupport.h"

#include "velmo_layout/BaseView.h"
#include "velmo_layout/LayoutBuilders.h"
#include "velmo_layout/StyleFactory.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace malvor::test
{
// The layout types the fixture views use, from the program's type table.
inline const bool bootLayoutTypesRegistered = (velmo::layout::registerFrameworkLayoutTypes(), true);

inline bool haveDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

struct DesktopFixture : ::testing::Test, private juce::FocusChangeListener
{
    juce::Component window;
    juce::Component content;

    void SetUp() override
    {
        if (! haveDisplay())
            GTEST_SKIP() << "needs a display (xvfb-run -a)";
        window.setBounds (50, 50, 500, 400);
        content.setBounds (window.getLocalBounds());
        window.addAndMakeVisible (content);
        window.addToDesktop (0);
        window.setVisible (true);
        ASSERT_TRUE (runMessageLoopUntil ([this]
        {
            window.toFront (true);
            return window.getPeer() != nullptr && window.getPeer()->isFocused();
        }, 3000));
    }

    void TearDown() override
    {
        juce::Desktop::getInstance().removeFocusChangeListener (this);
        juce::Component::unfocusAllComponents();
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    /** A key press as the window system hands it to the window: the focused component first,
        then its parents and their key listeners. */
    bool press (const juce::KeyPress& key) { return window.getPeer()->handleKeyPress (key); }

    /** Focuses the component and waits until the desktop has told its focus listeners. */
    bool focus (juce::Component& component)
    {
        if (juce::Component::getCurrentlyFocusedComponent() == &component)
            return true;
        expectFocusChange();
        component.grabKeyboardFocus();
        return settleFocus (&component);
    }

    /** Waits for the desktop's deferred focus callback with focus on the expected component.
        This fixture listens last, so every listener added before it has been told too. */
    bool settleFocus (juce::Component* expected)
    {
        return runMessageLoopUntil ([this, expected]
        {
            return focusCallbacks > 0 && lastFocused == expected && juce::Component::getCurrentlyFocusedComponent() == expected;
        });
    }

    /** Call before the focus change whose callback settleFocus waits for. */
    void expectFocusChange()
    {
        auto& desktop = juce::Desktop::getInstance();
        desktop.removeFocusChangeListener (this);
        desktop.addFocusChangeListener (this);
        focusCallbacks = 0;
        lastFocused = nullptr;
    }

    void globalFocusChanged (juce::Component* focused) override
    {
        ++focusCallbacks;
        lastFocused = focused;
    }

    int focusCallbacks = 0;
    juce::Component* lastFocused = nullptr;

    void clickAt (juce::Point<int> positionInWindow)
    {
        const auto time = juce::Time::getCurrentTime().toMilliseconds();
        const auto position = positionInWindow.toFloat();
        auto* peer = window.getPeer();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position,
                                juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(), 1.0f, 0.0f, time + 5);
    }
};
} // namespace malvor::test
