#pragma once

#include "velmo_layout/Function.h"
#include "velmo_layout/LayoutClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmo::layout
{
/** A view controller registered under its path: it runs its action of the given name. */
struct Target
{
    using Dispatcher = std::function<void (const juce::Identifier& actionId, const Function<juce::Component, juce::var>::Arguments& args)>;

    juce::Identifier id;
    Dispatcher dispatcher;
};

/** One action element of a layout node, bound to its target. With a maximum update rate
    above 0 the events are throttled: the last one seen within the rate's window goes out
    when the window ends. Message thread. */
class Action
{
public:
    /** The events a node reports; the number is the index of the event's name. */
    enum EventType : juce::int64
    {
        focusGained = 0,
        focusLost,
        mouseDown,
        mouseUp,
        mouseLongPress,
        mouseDoubleClick,
        mousePopupMenu,
        mouseRightClick,
        mouseDrag,
        mouseMove,
        mouseEnter,
        mouseExit,
        mouseWheel,
        keyPress,
        mainKeyPress,
        keyStateChange,
        modifierKeysChanged,
        valueChange,
        textChange,
        stateChange
    };

    /** The 20 event names, "focusGained" to "stateChange", by event number. */
    static const juce::StringArray& getEventNames();

    Action (const juce::Identifier& actionId,
            std::shared_ptr<Target> target,
            int maxUpdateRateMs,
            LayoutClock& clock = LayoutClock::getSystemClock());

    /** Never dispatches: a waiting event goes out only through flushPending. */
    virtual ~Action();

    void trigger (juce::Component* source);
    void trigger (juce::Component* source, const juce::var& value);

    /** The end of a throttling window: sends the waiting event. */
    virtual void timerCallback();

    /** Sends a waiting event that carries a value at once; a waiting event without a
        value is dropped. The action is idle afterwards. */
    void flushPending();

private:
    void dispatch (juce::Component* source, const juce::var& value) const;
    void takeAndDispatchPending();

    bool pending = false;
    juce::Component::SafePointer<juce::Component> pendingSource;
    bool pendingHasSource = false;
    juce::var pendingValue;
    juce::Identifier id;
    std::shared_ptr<Target> target;
    int maxUpdateRateMs;
    std::unique_ptr<TickDriver> timer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Action)
};

/** The action table of a layout node: its actions by event, in the order of the action
    elements. */
class ActionDispatcher
{
public:
    ActionDispatcher() = default;

    void addAction (Action::EventType eventId, std::shared_ptr<Action> action);
    void clear();
    bool isEmpty() const noexcept { return actions.empty(); }

    /** Triggers the actions of the event with the source; false when there are none.
        Works on a copy of the list and stops when the source is deleted by an action. */
    bool triggerAction (Action::EventType eventId, juce::Component* source);

    /** As triggerAction, with a value. A Tab key press runs no "keyPress" actions and
        reports false. A key press with no "keyPress" actions runs the "mainKeyPress"
        actions when the source is a layout node (sourceMainKeyCode holds the node's main
        key code) and the key is that code. */
    bool triggerActionWithValue (Action::EventType eventId,
                                 juce::Component* source,
                                 const juce::var& value,
                                 std::optional<int> sourceMainKeyCode = std::nullopt);

    /** Sends the waiting throttled events of every action now. The layout tree calls it
        before its components go. */
    void flushPending();

private:
    bool run (const std::vector<std::shared_ptr<Action>>& list, juce::Component* source, const juce::var* value);

    std::unordered_map<Action::EventType, std::vector<std::shared_ptr<Action>>> actions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ActionDispatcher)
};
} // namespace velmo::layout
