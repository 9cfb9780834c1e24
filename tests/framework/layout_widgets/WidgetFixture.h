#pragma once

// Widgets built one at a time from a node element, on a layout clock the test moves, with
// a target that records the actions they run; and synthetic mouse and key events.
#include "framework/layout_animation/ManualClock.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/Factory.h"
#include "velmo_mvc/mvc/model/ModelNode.h"
#include "velmo_mvc/mvc/observers/ModelObserver.h"

#include <gtest/gtest.h>

namespace malvor::test
{
struct WidgetFixture : ::testing::Test
{
    ManualClock clock;
    velmo::layout::AnimationManager animations { clock };
    velmo::layout::Factory::BuilderCallbackArgs args { &animations, {} };
    velmo::layout::ActionManager actions;
    /** "event" or "event:value", in the order the actions ran. */
    juce::StringArray received;
    /** The value of the last recorded action. */
    juce::var lastValue;
    /** Runs after each recorded action. */
    std::function<void()> onAction;

    /** JUCE's widgets take presses only while they are showing. */
    juce::Component window;

    /** The widgets live in a window: without an X display the test is skipped. */
    static bool hasDisplay() { return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty(); }

    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "no X display: run under xvfb-run";
        window.setBounds (0, 0, 300, 200);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    WidgetFixture()
    {
        actions.registerTarget ("/", [this] (const juce::Identifier& id, const auto& arguments) {
            received.add (arguments.value.isVoid() ? id.toString() : id.toString() + ":" + valueText (arguments.value));
            lastValue = arguments.value;
            if (onAction)
                onAction();
        });
    }

    ~WidgetFixture() override
    {
        window.removeAllChildren();
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    static juce::String valueText (const juce::var& value)
    {
        if (value.isBool())
            return static_cast<bool> (value) ? "true" : "false";
        if (auto* array = value.getArray())
        {
            juce::StringArray parts;
            for (const auto& item : *array)
                parts.add (item.toString());
            return "[" + parts.joinIntoString (",") + "]";
        }
        return value.toString();
    }

    /** Builds the widget and sets it up from the element, with one action per named event
        (the action's id is the event's name). */
    template <typename Widget>
    std::shared_ptr<Widget> make (const juce::String& element, const juce::StringArray& events = {})
    {
        auto widget = std::make_shared<Widget> (args);
        juce::ValueTree actionsTree ("actions");
        for (const auto& event : events)
            actionsTree.appendChild (juce::ValueTree ("action", { { "id", event }, { "event", event } }), nullptr);
        widget->setupFromNode (juce::ValueTree::fromXml (element), actions, "/", actionsTree, nullptr);
        window.addAndMakeVisible (static_cast<juce::Component&> (*widget));
        widget->setBounds (0, 0, 100, 40);
        return widget;
    }

    static juce::MouseEvent mouse (juce::Component& target, juce::ModifierKeys mods, int clicks = 1)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::Point<float> at { 10.0f, 10.0f };
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, at, now, clicks, false);
    }

    static juce::ModifierKeys left() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys right() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

    /** Runs the message loop until a message posted now has been delivered: everything
        posted before it has been delivered too. */
    static void deliverPostedMessages()
    {
        auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });
        ASSERT_TRUE (runMessageLoopUntil ([delivered] { return *delivered; }));
    }

    /** Counts the didChangeLate notifications of one property. */
    static std::shared_ptr<int> countChanges (velmo::mvc::ModelNode& node, const juce::String& property)
    {
        auto counter = std::make_shared<int> (0);
        node.addObserver (velmo::mvc::ModelObserverSpec (property, velmo::mvc::ModelObserverSpec::didChangeLate, [counter] { ++*counter; }));
        return counter;
    }
};
} // namespace malvor::test
