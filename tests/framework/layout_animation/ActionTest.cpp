// Action targets by path, the action loader, throttled actions and node dispatch, with
// a recording dispatcher on a hand-driven clock.
#include "framework/layout_animation/ManualClock.h"
#include "support/LogCapture.h"

#include "velmo_layout/ActionManager.h"

#include <gtest/gtest.h>

namespace
{
using namespace velmo::layout;
using malvor::test::ManualClock;
using Arguments = velmo::Function<juce::Component, juce::var>::Arguments;

// Registers recording dispatchers under paths, loads action lists against those paths into an
// ActionDispatcher table, triggers events on the table and compares the recorded calls as text.
// The manager resolves a target when the list is loaded, so a wrong path shows up as a failed load
// and a log line, not at trigger time. Throttled actions wait on the hand-driven clock that the
// manager shares, so a test decides when a window ends. The fixture owns the clock, the manager
// and the list of calls that the dispatchers write to.
class ActionTest : public ::testing::Test
{
protected:
    ManualClock clock;
    // Built on the clock above, which must stay declared first so that it outlives the manager.
    ActionManager manager { clock };
    juce::StringArray calls; // "path actionId value source"
    juce::Component button { "button" };

    // Makes a dispatcher that appends one line per call to calls. It captures this, so it must not
    // run after the fixture is gone. An event without a value leaves an empty field, hence the two
    // blanks in expectations such as "/a run0  button", and a null source is written as "-".
    Target::Dispatcher recorder (const juce::String& path)
    {
        return [this, path] (const juce::Identifier& actionId, const Arguments& args) {
            calls.add (path + " " + actionId.toString() + " " + args.value.toString() + " "
                       + (args.source != nullptr ? args.source->getName() : juce::String ("-")));
        };
    }

    // A chain of three levels plus "/x" outside it. The root is left out, so a path that climbs to
    // "/" finds no target unless a test registers one.
    void registerTree()
    {
        for (const auto* path : { "/a", "/a/b", "/a/b/c", "/x" })
            manager.registerTarget (juce::Identifier (path), recorder (path));
    }

    // Builds an "actions" tree with one child per pair, numbered run0, run1 and so on in list
    // order. An empty event or target leaves the property out altogether, which is how tests
    // express "not given", and a rate of 0 or less sets no throttling.
    static juce::ValueTree actionsOf (std::initializer_list<std::pair<juce::String, juce::String>> eventAndTarget, int rate = -1)
    {
        juce::ValueTree actions ("actions");
        int n = 0;
        for (const auto& [event, target] : eventAndTarget)
        {
            juce::ValueTree action ("action");
            action.setProperty ("id", "run" + juce::String (n++), nullptr);
            if (event.isNotEmpty())
                action.setProperty ("event", event, nullptr);
            if (target.isNotEmpty())
                action.setProperty ("target", target, nullptr);
            if (rate > 0)
                action.setProperty ("maxUpdateRateMs", juce::String (rate), nullptr);
            actions.appendChild (action, nullptr);
        }
        return actions;
    }
};

TEST_F (ActionTest, RelativeAndAbsoluteTargetsResolveFromTheStartPath)
{
    registerTree();
    struct Case
    {
        const char* target;
        const char* start;
        const char* reaches; // the target path the action runs on, or the log line
    };
    const Case cases[] = {
        { "/a/b", "/x", "/a/b" },
        { "", "/a/b", "/a/b" },         // no target: the start path
        { "..", "/a/b", "/a" },
        { "../", "/a/b", "/a" },
        { "../../", "/a/b/c", "/a" },
        { "c", "/a/b", "/a/b/c" },
        { "../b/c", "/a/b", "/a/b/c" },
        { "../../..", "/a/b", "Cannot find path../../.." }, // the root holds no target
        { "nowhere", "/a", "Could not find the given target." },
        { "c", "a/b", "Path is not absolute: a/b" },
        { "c", "/a/zz", "Could not find start path." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.target) + " from " + c.start);
        calls.clear();
        // A new capture for each case, so the counts below see the lines of this load alone.
        malvor::test::LogCapture log;
        ActionDispatcher table;
        const bool loaded = loadActions (table, manager, c.start, actionsOf ({ { "mouseDown", c.target } }));
        const juce::String expected (c.reaches);
        // Expected paths start with a slash and expected log lines do not, which is what tells the
        // two kinds of case apart.
        if (expected.startsWith ("/"))
        {
            ASSERT_TRUE (loaded);
            EXPECT_TRUE (table.triggerAction (Action::mouseDown, &button));
            EXPECT_EQ (calls.joinIntoString ("|"), expected + " run0  button");
        }
        else
        {
            // A target that cannot be resolved fails the whole load: the table stays empty, and
            // the specific reason is logged along with one general line.
            EXPECT_FALSE (loaded);
            EXPECT_TRUE (table.isEmpty());
            EXPECT_EQ (log.count (expected), 1);
            EXPECT_EQ (log.count ("Cannot create action"), 1);
        }
    }
}

TEST_F (ActionTest, TheRootTargetTakesTheRootNode)
{
    manager.registerTarget ("/", recorder ("/"));
    registerTree();
    ActionDispatcher table;
    // One step up from "/a" is already the root. The second step has nowhere higher to go, and the
    // action still lands on the root's target.
    ASSERT_TRUE (loadActions (table, manager, "/a", actionsOf ({ { "mouseUp", "../../" } })));
    table.triggerAction (Action::mouseUp, &button);
    EXPECT_EQ (calls.joinIntoString ("|"), "/ run0  button");
}

TEST_F (ActionTest, EventListsAreSplitAtEveryCommaWithoutTrimming)
{
    registerTree();
    struct Case
    {
        const char* events;
        bool loads;
        std::vector<Action::EventType> runsOn;
    };
    // The pieces must match an event name exactly, including case. "mouseUp, mainKeyPress" fails
    // because its second piece begins with a blank, and a comma at either end fails because it
    // leaves an empty piece.
    const Case cases[] = {
        { "mouseDown", true, { Action::mouseDown } },
        { "mouseUp,mainKeyPress", true, { Action::mouseUp, Action::mainKeyPress } },
        { "focusGained,stateChange", true, { Action::focusGained, Action::stateChange } },
        { "", true, {} }, // built, but attached to no event
        { "mouseUp, mainKeyPress", false, {} },
        { "mouseDown,", false, {} },
        { ",mouseDown", false, {} },
        { "MouseDown", false, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.events);
        malvor::test::LogCapture log;
        ActionDispatcher table;
        // A valid valueChange action comes first, so a refused second action also shows that those
        // loaded before it are thrown away.
        EXPECT_EQ (loadActions (table, manager, "/a", actionsOf ({ { "valueChange", "" }, { c.events, "" } })), c.loads);
        EXPECT_EQ (log.count ("Invalid action event type."), c.loads ? 0 : 1);
        calls.clear();
        // Fires the events by number from 0 to 19, so an action attached to a wrong event would
        // show up as an extra call.
        for (int e = 0; e < 20; ++e)
            table.triggerAction (static_cast<Action::EventType> (e), &button);
        juce::StringArray expected;
        if (c.loads)
        {
            // Walks the numbers in the same order as the triggering loop, since the comparison
            // with calls depends on order.
            for (int e = 0; e < 20; ++e)
            {
                if (e == Action::valueChange)
                    expected.add ("/a run0  button");
                if (std::find (c.runsOn.begin(), c.runsOn.end(), e) != c.runsOn.end())
                    expected.add ("/a run1  button");
            }
        }
        EXPECT_EQ (calls, expected); // a failed load leaves no action at all
    }
}

TEST_F (ActionTest, TheLoaderRefusesWhatIsNoActionList)
{
    registerTree();
    ActionDispatcher table;
    // Fills the table first, otherwise the isEmpty check after the refused loads would prove
    // nothing.
    ASSERT_TRUE (loadActions (table, manager, "/a", actionsOf ({ { "mouseDown", "" } })));
    {
        malvor::test::LogCapture log;
        // A tree of another type and an invalid tree are refused without a log line, unlike a bad
        // child inside a proper list.
        EXPECT_FALSE (loadActions (table, manager, "/a", juce::ValueTree ("view")));
        EXPECT_FALSE (loadActions (table, manager, "/a", juce::ValueTree()));
        EXPECT_TRUE (table.isEmpty()); // cleared first
        EXPECT_TRUE (log.lines().isEmpty());
    }
    {
        malvor::test::LogCapture log;
        auto mixed = actionsOf ({ { "mouseDown", "" } });
        // The bad child follows a valid action, so the load has to undo what it has already added.
        mixed.appendChild (juce::ValueTree ("notAnAction"), nullptr);
        EXPECT_FALSE (loadActions (table, manager, "/a", mixed));
        EXPECT_TRUE (table.isEmpty());
        EXPECT_EQ (log.count ("Invalid actions data."), 1);
    }
    // A list with no children is valid and simply gives an empty table.
    EXPECT_TRUE (loadActions (table, manager, "/a", juce::ValueTree ("actions")));
    EXPECT_TRUE (table.isEmpty());
}

TEST_F (ActionTest, ThrottledActionsSendTheLastEventAtTheEndOfTheirWindow)
{
    registerTree();
    ActionDispatcher table;
    ASSERT_TRUE (loadActions (table, manager, "/a", actionsOf ({ { "valueChange", "" } }, 30)));
    juce::Component slider ("slider");

    // Opens the 30 ms window at time 0. Later events inside it replace the waiting value and
    // source but do not move its end.
    table.triggerActionWithValue (Action::valueChange, &button, 1);
    clock.advance (10.0);
    table.triggerActionWithValue (Action::valueChange, &button, 2);
    clock.advance (10.0);
    table.triggerActionWithValue (Action::valueChange, &slider, 3);
    // 10 + 10 + 9 = 29 ms, one short of the window's end.
    clock.advance (9.0);
    EXPECT_TRUE (calls.isEmpty());
    clock.advance (1.0); // 30 ms after the first
    EXPECT_EQ (calls.joinIntoString ("|"), "/a run0 3 slider");

    clock.advance (100.0);
    EXPECT_EQ (calls.size(), 1); // idle: nothing more
    table.triggerActionWithValue (Action::valueChange, &button, 4); // a new window
    clock.advance (29.0);
    EXPECT_EQ (calls.size(), 1);
    clock.advance (1.0);
    EXPECT_EQ (calls.joinIntoString ("|"), "/a run0 3 slider|/a run0 4 button");
    // Once nothing is waiting, the throttle must stop its timer.
    EXPECT_EQ (clock.numTicking(), 0);
}

TEST_F (ActionTest, OnlyFlushingSendsAWaitingEventNeverTheDestructor)
{
    registerTree();
    {
        ActionDispatcher table;
        // Both actions get the 30 ms rate, so a value event and a plain press are waiting when the
        // flush comes.
        ASSERT_TRUE (loadActions (table, manager, "/a", actionsOf ({ { "valueChange", "" }, { "mouseDown", "" } }, 30)));
        table.triggerActionWithValue (Action::valueChange, &button, 7);
        table.triggerAction (Action::mouseDown, &button);
        table.flushPending();
        EXPECT_EQ (calls.joinIntoString ("|"), "/a run0 7 button"); // the value; the plain press is dropped
        // Well past the original window, which shows that the flush ended the wait and did not
        // merely send early.
        clock.advance (100.0);
        EXPECT_EQ (calls.size(), 1); // both idle now

        table.triggerActionWithValue (Action::valueChange, &button, 8);
    } // destroyed while waiting
    // The window of the destroyed action would have ended here. Value 8 must not arrive, and no
    // timer may be left running.
    clock.advance (100.0);
    EXPECT_EQ (calls.size(), 1);
    EXPECT_EQ (clock.numTicking(), 0);
}

TEST_F (ActionTest, AWaitingEventWhoseSourceWasDeletedIsDropped)
{
    registerTree();
    ActionDispatcher table;
    ASSERT_TRUE (loadActions (table, manager, "/a", actionsOf ({ { "valueChange", "" } }, 30)));
    auto slider = std::make_unique<juce::Component> ("slider");
    table.triggerActionWithValue (Action::valueChange, slider.get(), 5);
    // Deletes the source inside the window, before the event is sent. The action has to notice
    // this instead of handing the dispatcher a dangling pointer.
    slider.reset();
    clock.advance (30.0);
    EXPECT_TRUE (calls.isEmpty());
    // An event sent without a source is not the same as one whose source has gone, so this one is
    // delivered. It also shows that the dropped event did not leave the action stuck in its old
    // window.
    table.triggerActionWithValue (Action::valueChange, nullptr, 6); // no source at all is fine
    clock.advance (30.0);
    EXPECT_EQ (calls.joinIntoString ("|"), "/a run0 6 -");
}

TEST_F (ActionTest, NodeDispatchStopsWhenAnActionDeletesTheSource)
{
    auto source = std::make_unique<juce::Component> ("cell");
    ActionDispatcher table;
    // Run by the first of three actions on the same event, this handler deletes the component
    // being dispatched for and reloads the very table that is dispatching. The dispatch must
    // survive both and go no further, so run1 and run2 are not called.
    manager.registerTarget ("/list", [&] (const juce::Identifier& actionId, const Arguments&) {
        calls.add (actionId.toString());
        if (actionId == juce::Identifier ("run0"))
        {
            source.reset();                                          // the controller rebuilds its view
            loadActions (table, manager, "/list", juce::ValueTree ("actions")); // and the table with it
        }
    });
    ASSERT_TRUE (loadActions (table, manager, "/list", actionsOf ({ { "mouseDown", "" }, { "mouseDown", "" }, { "mouseDown", "" } })));

    // The result is still true, since run0 did run before the source was gone.
    EXPECT_TRUE (table.triggerAction (Action::mouseDown, source.get()));
    EXPECT_EQ (calls.joinIntoString ("|"), "run0");
    // The reload inside the handler left the table without actions.
    EXPECT_FALSE (table.triggerAction (Action::mouseDown, nullptr));
}

TEST_F (ActionTest, KeyPressesSkipTabAndFallBackToTheMainKey)
{
    registerTree();
    // A key event's value is an array with the key code first. The main key is passed separately
    // as the last argument of the trigger call.
    const auto key = [] (int code) { return juce::var (juce::Array<juce::var> { code, 0, juce::String() }); };
    const int returnKey = juce::KeyPress::returnKey;

    ActionDispatcher both;
    ASSERT_TRUE (loadActions (both, manager, "/a", actionsOf ({ { "keyPress", "" }, { "mainKeyPress", "" } })));
    // Tab is refused even though a "keyPress" action is present.
    EXPECT_FALSE (both.triggerActionWithValue (Action::keyPress, &button, key (juce::KeyPress::tabKey), returnKey));
    EXPECT_TRUE (calls.isEmpty());
    // Return is also the main key here, but the "mainKeyPress" action stays quiet because a
    // "keyPress" action took the event.
    EXPECT_TRUE (both.triggerActionWithValue (Action::keyPress, &button, key (returnKey), returnKey));
    EXPECT_EQ (calls.size(), 1); // "keyPress" actions only
    EXPECT_TRUE (calls[0].startsWith ("/a run0 "));

    calls.clear();
    ActionDispatcher mainOnly;
    ASSERT_TRUE (loadActions (mainOnly, manager, "/a", actionsOf ({ { "mainKeyPress", "" } })));
    // With no "keyPress" action in the table, the same event falls back to "mainKeyPress", because
    // the pressed code equals the main key.
    EXPECT_TRUE (mainOnly.triggerActionWithValue (Action::keyPress, &button, key (returnKey), returnKey));
    EXPECT_FALSE (mainOnly.triggerActionWithValue (Action::keyPress, &button, key ('a'), returnKey));
    EXPECT_FALSE (mainOnly.triggerActionWithValue (Action::keyPress, &button, key (returnKey)));     // not a node
    EXPECT_FALSE (mainOnly.triggerActionWithValue (Action::keyPress, &button, returnKey, returnKey)); // not an array
    // The first of the four triggers is the one that got through.
    EXPECT_EQ (calls.size(), 1);
}

TEST_F (ActionTest, RegistrationKeepsTheFirstTarget)
{
    manager.registerTarget ("/a", recorder ("first"));
    // Capturing starts after the first registration, so the counted line belongs to the second.
    malvor::test::LogCapture log;
    manager.registerTarget ("/a", recorder ("second"));
    EXPECT_EQ (log.count ("Target: /a already registered (hasTarget(identifier))"), 1);

    ActionDispatcher table;
    ASSERT_TRUE (loadActions (table, manager, "/a", actionsOf ({ { "mouseDown", "" } })));
    table.triggerAction (Action::mouseDown, &button);
    EXPECT_EQ (calls.joinIntoString ("|"), "first run0  button");

    // An action keeps its target object after the path is unregistered.
    manager.unregisterTarget ("/a");
    table.triggerAction (Action::mouseDown, &button);
    // Both calls went to the first target, the second of them after its path had been removed from
    // the manager.
    EXPECT_EQ (calls.size(), 2);
}

TEST_F (ActionTest, UnregisteringAPathDropsTheTargetsBelowIt)
{
    registerTree();
    manager.unregisterTarget ("/a");

    malvor::test::LogCapture log;
    // "/a/b" was registered in its own right but went together with "/a", so no action can be made
    // for it.
    EXPECT_EQ (manager.createAction ("run", "/a/b", -1, "/"), nullptr);
    // Controllers made again below the path register as new.
    manager.registerTarget ("/a/b", recorder ("/a/b again"));
    manager.registerTarget ("/a/b/c", recorder ("/a/b/c again"));
    EXPECT_EQ (log.count ("Target: /a/b already registered (hasTarget(identifier))"), 0);
    EXPECT_EQ (log.linesWith ("already registered").size(), 0);

    ActionDispatcher table;
    // The empty target means the start path "/a/b", "c" its child, and "/x" an absolute path
    // outside the removed branch, which kept its old target.
    ASSERT_TRUE (loadActions (table, manager, "/a/b", actionsOf ({ { "mouseDown", "" }, { "mouseDown", "c" }, { "mouseDown", "/x" } })));
    table.triggerAction (Action::mouseDown, &button);
    EXPECT_EQ (calls.joinIntoString ("|"), "/a/b again run0  button|/a/b/c again run1  button|/x run2  button");

    // "/" drops everything.
    manager.unregisterTarget ("/");
    EXPECT_EQ (manager.findTargetNode ("/x", "/"), nullptr);
    manager.registerTarget ("/x", recorder ("/x again"));
    // The capture has been open since before the first new registration, so this covers all of
    // them, "/x" included.
    EXPECT_EQ (log.linesWith ("already registered").size(), 0);
}

TEST_F (ActionTest, UnregisteringGoesBySegmentsWhateverTheSpelling)
{
    // A target stays when registering it again is refused; "/ab" is no path below "/a".
    const char* const paths[] = { "/a", "/ab", "/a/b", "//a/c", "a/d", "/x/a" };
    struct Case
    {
        const char* unregistered;
        const char* kept;
    };
    // Extra slashes and a missing leading slash make no difference: "//a/" and "a" remove the same
    // targets as "/a", among them "//a/c" and "a/d". "/x/a" stays, since its "a" is not the first
    // segment. "/a/b" takes away just itself, and "/" leaves nothing.
    for (const auto& c : { Case { "/a", "/ab /x/a" }, Case { "//a/", "/ab /x/a" }, Case { "/a/b", "/a /ab //a/c a/d /x/a" },
                           Case { "a", "/ab /x/a" }, Case { "/", "" } })
    {
        // Each case starts from its own manager, because the probing below registers the removed
        // paths again.
        ActionManager fresh { clock };
        for (const auto* path : paths)
            fresh.registerTarget (juce::Identifier (path), recorder (path));
        fresh.unregisterTarget (juce::Identifier (c.unregistered));

        juce::StringArray kept;
        for (const auto* path : paths)
        {
            malvor::test::LogCapture log;
            // Registering again serves as the probe: a refusal means the target was still there,
            // while acceptance means it had been removed.
            fresh.registerTarget (juce::Identifier (path), recorder (path));
            if (! log.linesWith ("already registered").isEmpty())
                kept.add (path);
        }
        EXPECT_EQ (kept.joinIntoString (" "), c.kept) << c.unregistered;
    }
}

// The value of an action may be a password editor's text.
TEST_F (ActionTest, NoLogLineCarriesAnActionsValue)
{
    const juce::String secret ("hunter2-correct-horse");
    malvor::test::LogCapture log;
    registerTree();
    // A deliberate duplicate that puts a warning in the log, so the search for the text does not
    // pass on an empty log.
    manager.registerTarget ("/a", recorder ("/a"));

    ActionDispatcher immediate, throttled, broken;
    ASSERT_TRUE (loadActions (immediate, manager, "/a", actionsOf ({ { "textChange", "" } })));
    ASSERT_TRUE (loadActions (throttled, manager, "/a", actionsOf ({ { "textChange", "" } }, 30)));
    EXPECT_FALSE (loadActions (broken, manager, "/a", actionsOf ({ { "textChange", "/gone" } })));
    immediate.triggerActionWithValue (Action::textChange, &button, secret);
    throttled.triggerActionWithValue (Action::textChange, &button, secret);
    // Replaces the waiting value. The text still contains the original, so a log line with either
    // version would be found.
    throttled.triggerActionWithValue (Action::textChange, &button, secret + "!");
    clock.advance (30.0);
    throttled.triggerActionWithValue (Action::textChange, &button, secret);
    throttled.flushPending();
    broken.triggerActionWithValue (Action::textChange, &button, secret);

    // One call from the immediate action, one at the end of the throttled window and one from the
    // flush. The table whose load failed adds none.
    EXPECT_EQ (calls.size(), 3);
    EXPECT_FALSE (log.lines().isEmpty()); // the capture works: the WARN and ERROR lines are there
    EXPECT_EQ (log.linesWith (secret).size(), 0);
}

// The event numbers serve as indexes into the name list, so names and enum must stay in step. The
// event list test above also relies on there being twenty, numbered 0 to 19.
TEST (ActionEvents, TheTwentyNamesByNumber)
{
    const auto& names = Action::getEventNames();
    ASSERT_EQ (names.size(), 20);
    EXPECT_EQ (names[Action::focusGained], "focusGained");
    EXPECT_EQ (names[Action::mouseLongPress], "mouseLongPress");
    EXPECT_EQ (names[Action::mouseWheel], "mouseWheel");
    EXPECT_EQ (names[Action::keyPress], "keyPress");
    EXPECT_EQ (names[Action::mainKeyPress], "mainKeyPress");
    EXPECT_EQ (names[Action::valueChange], "valueChange");
    EXPECT_EQ (names[Action::stateChange], "stateChange");
    EXPECT_EQ (Action::stateChange, 19);
}
} // namespace
