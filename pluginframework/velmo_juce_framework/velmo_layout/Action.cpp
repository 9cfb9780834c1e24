/*
 * Carries the events of a layout node to the dispatcher of a target. ActionDispatcher looks up the
 * event's list and triggers its actions in order. An Action with a rate of 0 or less dispatches at
 * once; any other keeps a single waiting event, which later triggers overwrite until the timer or
 * flushPending ends the wait. Dispatching can run code that changes the table or deletes
 * components, so lists are copied and sources watched.
 */
#include "velmo_layout/Action.h"

namespace velmo::layout
{
const juce::StringArray& Action::getEventNames()
{
    static const juce::StringArray names {
        "focusGained", "focusLost", "mouseDown", "mouseUp", "mouseLongPress",
        "mouseDoubleClick", "mousePopupMenu", "mouseRightClick", "mouseDrag", "mouseMove",
        "mouseEnter", "mouseExit", "mouseWheel", "keyPress", "mainKeyPress",
        "keyStateChange", "modifierKeysChanged", "valueChange", "textChange", "stateChange"
    };
    return names;
}

namespace
{
// Builds the name list during static initialisation instead of at the first later call.
[[maybe_unused]] const juce::StringArray& eventNamesAtStartUp = Action::getEventNames();
} // namespace

Action::Action (const juce::Identifier& actionId, std::shared_ptr<Target> actionTarget, int rateMs, LayoutClock& clock)
    : id (actionId),
      target (std::move (actionTarget)),
      maxUpdateRateMs (rateMs),
      timer (clock.createTickDriver ([this] { timerCallback(); }))
{
    timer->stopTicking();
}

Action::~Action()
{
    // The timer's callback holds a plain this pointer, so it must not tick once the action is
    // going.
    timer->stopTicking();
}

void Action::dispatch (juce::Component* source, const juce::var& value) const
{
    // With no target or an empty dispatcher the event is dropped silently.
    if (target != nullptr && target->dispatcher)
        target->dispatcher (id, { source, value });
}

void Action::trigger (juce::Component* source)
{
    if (maxUpdateRateMs <= 0)
    {
        dispatch (source, {});
        return;
    }
    pendingSource = source;
    // Remembers whether there was a source at all, because a deleted component and a missing one
    // both read as null later.
    pendingHasSource = source != nullptr;
    pendingValue = juce::var();
    if (! timer->isTicking())
        timer->startTicking (maxUpdateRateMs);
}

void Action::trigger (juce::Component* source, const juce::var& value)
{
    if (maxUpdateRateMs <= 0)
    {
        dispatch (source, value);
        return;
    }
    pendingSource = source;
    pendingHasSource = source != nullptr;
    pendingValue = value;
    // Only an event with a value is marked for flushPending; the timer sends a waiting event
    // either way.
    pending = true;
    // A running timer is left alone, so steady triggers cannot postpone the dispatch: with a rate
    // of 50 ms, triggers at 0, 20 and 40 ms give one dispatch at about 50 ms, with the third
    // value.
    if (! timer->isTicking())
        timer->startTicking (maxUpdateRateMs);
}

// The action is made idle before the dispatch: the target may trigger it again, or
// destroy it, from inside the call.
void Action::takeAndDispatchPending()
{
    auto* source = pendingSource.getComponent();
    // An event triggered without a source still goes out; one whose source was deleted while it
    // waited does not.
    const bool sourceGone = pendingHasSource && source == nullptr;
    const auto value = std::move (pendingValue);
    pendingValue = juce::var();
    pendingSource = nullptr;
    pendingHasSource = false;
    pending = false;
    timer->stopTicking();

    if (! sourceGone) // never hand a deleted component to a controller
        dispatch (source, value);
}

void Action::timerCallback()
{
    takeAndDispatchPending();
}

void Action::flushPending()
{
    if (pending)
    {
        takeAndDispatchPending();
        return;
    }
    pendingSource = nullptr;
    pendingHasSource = false;
    pendingValue = juce::var();
    timer->stopTicking();
}

void ActionDispatcher::addAction (Action::EventType eventId, std::shared_ptr<Action> action)
{
    // Null actions are kept out here, so run and flushPending can call every entry unchecked.
    if (action != nullptr)
        actions[eventId].push_back (std::move (action));
}

void ActionDispatcher::clear()
{
    actions.clear();
}

bool ActionDispatcher::run (const std::vector<std::shared_ptr<Action>>& list, juce::Component* source, const juce::var* value)
{
    // A copy: an action may reload this table, or delete the source and its table with it.
    const auto toRun = list;
    const juce::Component::SafePointer<juce::Component> watchedSource (source);
    for (const auto& action : toRun)
    {
        if (value != nullptr)
            action->trigger (source, *value);
        else
            action->trigger (source);

        // Later actions would be handed a deleted component. The result stays true, since it tells
        // that the event had actions, not that all of them ran.
        if (source != nullptr && watchedSource == nullptr)
            break;
    }
    return true;
}

bool ActionDispatcher::triggerAction (Action::EventType eventId, juce::Component* source)
{
    const auto found = actions.find (eventId);
    if (found == actions.end())
        return false;
    return run (found->second, source, nullptr);
}

bool ActionDispatcher::triggerActionWithValue (Action::EventType eventId,
                                               juce::Component* source,
                                               const juce::var& value,
                                               std::optional<int> sourceMainKeyCode)
{
    // For key events the value is an array with the key code first; anything else, an empty array
    // included, yields no code and so matches no key.
    const auto keyCodeOf = [&value]() -> std::optional<int> {
        if (const auto* array = value.getArray(); array != nullptr && ! array->isEmpty())
            return static_cast<int> (array->getReference (0));
        return std::nullopt;
    };

    if (const auto found = actions.find (eventId); found != actions.end())
    {
        if (eventId == Action::keyPress && value.isArray() && keyCodeOf() == juce::KeyPress::tabKey)
            return false;
        return run (found->second, source, &value);
    }

    // Reached only when the event has no list of its own, so "keyPress" actions take precedence
    // over "mainKeyPress" ones.
    if (eventId == Action::keyPress && sourceMainKeyCode.has_value() && value.isArray())
        if (const auto mainKey = actions.find (Action::mainKeyPress); mainKey != actions.end() && keyCodeOf() == *sourceMainKeyCode)
            return run (mainKey->second, source, &value);

    return false;
}

void ActionDispatcher::flushPending()
{
    // Gathered before the first flush, because a dispatch may change the table during the loop;
    // the shared pointers also keep the actions alive until all are flushed.
    std::vector<std::shared_ptr<Action>> all;
    for (const auto& [eventId, list] : actions)
        all.insert (all.end(), list.begin(), list.end());
    for (const auto& action : all)
        action->flushPending();
}
} // namespace velmo::layout
