/*
 * Drives view controllers through loading, attaching, model changes and unloading, and judges them
 * by recorded hook names, log lines and the components found in the tree. Layouts are registered
 * as text, model properties are changed through in(), and the result is then read back. Reloads,
 * layout switches and visibility changes wait for a turn of the message loop, so those tests call
 * turnLoop() before they look, while a widget's attribute binding follows within the setter. The
 * log and the hook list keep growing during a test, so they are cleared where a later count must
 * cover one step alone.
 */
#include "VmlViewsFixture.h"

#include "velmo_core/data/Resources.h"
#include "velmo_layout/ActionManager.h"
#include "velmo_layout/StyleFactory.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::ViewController;

// Searches depth first, testing the parent itself before its children, so the first match in child
// order wins. The pointer is not owned and goes stale when a reload rebuilds the tree, which is
// why the tests search again each time.
juce::Component* findNamed (juce::Component& parent, const juce::String& name)
{
    if (parent.getName() == name)
        return &parent;
    for (auto* child : parent.getChildren())
        if (auto* found = findNamed (*child, name))
            return found;
    return nullptr;
}

struct ViewControllerTest : VmlViewsFixture
{
    /** Turns the message loop until the controller has applied what it was waiting for. */
    static bool turnLoop (const ViewController& controller)
    {
        // Callers assert the result, because the checks that follow mean nothing while a change is
        // still pending.
        return runMessageLoopUntil ([&] { return ! controller.hasPendingViewChanges(); });
    }
};

// One view with an expression block, a function block and an attribute binding.
TEST_F (ViewControllerTest, LoadsInHookOrderReloadsOnBlockChangesAndUpdatesBindingsInPlace)
{
    // The first expectations rest on the starting model: name is 'amp', which picks exprAmp, level
    // is not above 0, which picks low, and mode is falsy, which makes the hint 'off'.
    addView ("vcLive.xml", R"(
      { ${in:name} == 'amp' ? '<view name="exprAmp" styleName="plain"/>' : '<view name="exprOther" styleName="plain"/>' }
      {{ var level = ${out:level}; if (level > 0) { return '<view name="high" styleName="plain"/>'; } return '<view name="low" styleName="plain"/>'; }}
      <view name="lamp" styleName="plain" hintText="{ ${in:mode} ? 'on' : 'off' }"/>)");

    auto controller = makeController ("live", "vcLive.xml");
    controller->loadViewIfNeeded();
    controller->attachView (false);

    // Comparing the joined string checks order and count together: a hook that runs twice or out
    // of turn changes it.
    EXPECT_EQ (controller->hooks.joinIntoString (","),
               "connectToModel,registerActions,viewWillLoad,viewDidLoad,viewWillAppear,viewWillLayout,viewDidLayout,viewDidAppear");
    ASSERT_TRUE (controller->isViewAttached());
    EXPECT_NE (findNamed (content, "exprAmp"), nullptr);
    EXPECT_NE (findNamed (content, "low"), nullptr);
    auto lamp = controller->getComponent ("lamp");
    ASSERT_NE (lamp, nullptr);
    EXPECT_EQ (lamp->getProperties()["hintText"].toString(), "off");

    // A property a block reads: the tree is built once more and the view reloads, still
    // attached, on the next loop turn.
    controller->hooks.clear();
    in()->set ("name", juce::String ("cab"));
    // The list must still be empty here. Were the reload run inside set(), the check after the
    // loop turn would pass just the same.
    EXPECT_TRUE (controller->hooks.isEmpty()) << controller->hooks.joinIntoString (",");
    ASSERT_TRUE (turnLoop (*controller));
    // The old view goes through its whole teardown, up to viewDidUnload, before the new one
    // connects to the model. The appear hooks run again because the view was attached when the
    // change came.
    EXPECT_EQ (controller->hooks.joinIntoString (","),
               "viewWillDisappear,viewDidDisappear,disconnectFromModel,viewWillUnload,viewDidUnload,"
               "connectToModel,registerActions,viewWillLoad,viewDidLoad,viewWillAppear,viewWillLayout,viewDidLayout,viewDidAppear");
    EXPECT_TRUE (controller->isViewAttached());
    // 'cab' is not 'amp', so the expression block now yields exprOther. The function block yields
    // low again, since level did not change.
    EXPECT_EQ (findNamed (content, "exprAmp"), nullptr);
    EXPECT_NE (findNamed (content, "exprOther"), nullptr);
    EXPECT_NE (findNamed (content, "low"), nullptr);

    // A property only the attribute reads: the widget follows, nothing reloads.
    controller->hooks.clear();
    // The reload built new components, so the lamp has to be fetched again before it can serve as
    // the reference for "same widget" below.
    lamp = controller->getComponent ("lamp");
    in()->set ("mode", 1);
    // No loop turn comes between set() and these checks: the binding has to write the new hint
    // within the setter.
    EXPECT_TRUE (controller->hooks.isEmpty()) << controller->hooks.joinIntoString (",");
    EXPECT_EQ (controller->getComponent ("lamp"), lamp);
    EXPECT_EQ (lamp->getProperties()["hintText"].toString(), "on");

    // Unloading without a detach beforehand must still take the components out of content.
    controller->unloadView();
    EXPECT_FALSE (controller->isViewLoaded());
    EXPECT_EQ (findNamed (content, "lamp"), nullptr);
}

TEST_F (ViewControllerTest, ModelTextThroughEscapeVMLStaysText)
{
    // The value holds both markup and a binding, and it is set before the load so that the blocks
    // read it on their first evaluation. Passed through unescaped, it could add a component or
    // start following mode.
    in()->set ("name", juce::String ("<view name=\"injected\"/>{${in:mode}}"));
    // The first block puts the escaped text straight into the layout, the second into an attribute
    // of markup that the block itself produces.
    addView ("vcEscape.xml", R"(
      { escapeVML(${in:name}) }
      { '<view name="shown" styleName="plain" hintText="' + escapeVML(${in:name}) + '"/>' })");

    auto controller = makeController ("escape", "vcEscape.xml");
    controller->loadViewIfNeeded();
    controller->attachView (false);

    ASSERT_TRUE (controller->isViewLoaded());
    EXPECT_FALSE (controller->getView()->getTree()->hasComponent ("injected"));
    auto shown = controller->getComponent ("shown");
    ASSERT_NE (shown, nullptr);
    // The text arrives as text, its braces escaped, never as a binding that reads ${in:mode}.
    const auto text = shown->getProperties()["hintText"].toString();
    // The angle brackets and quotes come back unchanged, while each of the four braces keeps a
    // backslash in front: {${in:mode}} becomes \\{$\\{in:mode\\}\\}.
    EXPECT_EQ (text, "<view name=\"injected\"/>\\{$\\{in:mode\\}\\}");
    // A live binding would react to this within the setter, so equal text afterwards shows that
    // none was made.
    in()->set ("mode", 1);
    EXPECT_EQ (shown->getProperties()["hintText"].toString(), text);
}

TEST_F (ViewControllerTest, LayoutBindingTakesPlainFileNamesOnly)
{
    addView ("vcLayoutA.xml", R"(<view name="fromA" styleName="plain"/>)");
    addView ("vcLayoutB.xml", R"(<view name="fromB" styleName="plain"/>)");
    in()->set ("name", juce::String ("vcLayoutA.xml"));

    auto controller = makeController ("switching", "vcLayoutA.xml");
    // The attribute is set before createBindings(), which makes the binding from it. At this point
    // name matches the file the controller was made with, so the first load shows fromA.
    controller->setDynamicAttribute ("layout", "{ ${in:name} }");
    controller->createBindings();
    controller->loadViewIfNeeded();
    controller->attachView (false);
    ASSERT_NE (findNamed (content, "fromA"), nullptr);

    in()->set ("name", juce::String ("vcLayoutB.xml"));
    ASSERT_TRUE (turnLoop (*controller));
    EXPECT_NE (findNamed (content, "fromB"), nullptr);
    EXPECT_TRUE (controller->isViewAttached());

    // Four names carry a path, by slash or backslash, and the last is a bare parent reference
    // without a separator. vcLayoutA.xml itself is a registered layout, so it is the path that
    // gets these names refused.
    const juce::String refused[] { "../vcLayoutA.xml", "/tmp/vcLayoutA.xml", "sub/vcLayoutA.xml", "sub\\vcLayoutA.xml", ".." };
    for (const auto& name : refused)
    {
        // Each refusal leaves the view unloaded. Without loading it again, the next pass would
        // find it unloaded before its name was even tried.
        controller->loadViewIfNeeded();
        controller->attachView (false);
        ASSERT_TRUE (controller->isViewLoaded()) << name;
        log.clear();
        in()->set ("name", name);
        ASSERT_TRUE (turnLoop (*controller));
        EXPECT_FALSE (controller->isViewLoaded()) << name;
        EXPECT_EQ (log.count ("DYNAMIC LAYOUT FILE NAME REFUSED: " + name), 1) << name;
        // The refused name does not replace the current file, so the next pass loads vcLayoutB.xml
        // again.
        EXPECT_EQ (controller->getViewFile(), "vcLayoutB.xml") << name;
    }

    // An empty name has a message of its own, so the last refusal, still in the log, does not
    // disturb this count.
    in()->set ("name", juce::String());
    ASSERT_TRUE (turnLoop (*controller));
    EXPECT_EQ (log.count ("DYNAMIC LAYOUT FILE NAME IS EMPTY!"), 1);
}

TEST_F (ViewControllerTest, AChangeReadByABlockAndABindingReloadsOnce)
{
    addView ("vcShared.xml", R"(
      { ${in:mode} ? '<view name="shownOn" styleName="plain"/>' : '' }
      <view name="lamp" styleName="plain" hintText="{ ${in:mode} ? 'on' : 'off' }"/>)");
    auto controller = makeController ("shared", "vcShared.xml");
    controller->loadViewIfNeeded();
    controller->attachView (false);

    controller->hooks.clear();
    // One change reaches both readers: the block, which needs a reload, and the lamp's binding,
    // which does not. Counting viewDidLoad shows whether they add up to more than one load.
    in()->set ("mode", 1);
    ASSERT_TRUE (turnLoop (*controller));
    EXPECT_EQ (std::count (controller->hooks.begin(), controller->hooks.end(), juce::String ("viewDidLoad")), 1);
    EXPECT_TRUE (controller->isViewAttached());
    ASSERT_NE (controller->getComponent ("shownOn"), nullptr);
    // The lamp is looked up after the reload, so this is the value the new binding started with.
    EXPECT_EQ (controller->getComponent ("lamp")->getProperties()["hintText"].toString(), "on");
}

TEST_F (ViewControllerTest, AVisibleBindingLoadsAndUnloadsTheView)
{
    addView ("vcVisible.xml", R"(<view name="any" styleName="plain"/>)");
    auto controller = makeController ("shy", "vcVisible.xml");
    // mode starts at a value other than 1, so the binding begins as false and the view stays
    // unloaded. The test itself makes no load or attach call: the later ones come from the
    // binding.
    controller->setDynamicAttribute ("visible", "{ ${in:mode} == 1 }");
    controller->createBindings();
    EXPECT_FALSE (controller->isViewLoaded());
    EXPECT_EQ (controller->getDynamicAttributeValue ("visible"), std::optional<juce::var> (false));

    in()->set ("mode", 1);
    ASSERT_TRUE (turnLoop (*controller));
    EXPECT_TRUE (controller->isViewAttached());
    in()->set ("mode", 0);
    EXPECT_TRUE (controller->isViewAttached()); // until the loop turns
    ASSERT_TRUE (turnLoop (*controller));
    EXPECT_FALSE (controller->isViewLoaded());

    // Changes that come before the turn count only with their last value.
    in()->set ("mode", 1);
    in()->set ("mode", 0);
    ASSERT_TRUE (turnLoop (*controller));
    EXPECT_FALSE (controller->isViewLoaded());
    // An attribute without a binding gives no value at all, unlike visible, whose binding gives a
    // value even when that value is false.
    EXPECT_FALSE (controller->getDynamicAttributeValue ("layout").has_value());
}

TEST_F (ViewControllerTest, ResourceFilesNeverComeFromOutsideTheSearchFolders)
{
    TemporaryFolder outside;
    outside.getChildFile ("secret.xml").replaceWithText ("<secret/>");
    files.add ("inside.xml", "<inside/>");
    auto* resources = velmo::data::Resources::getInstance();
    // The folder is taken from a successful lookup, so the link made below lies in a folder that
    // is really searched.
    const auto folder = resources->findResourceFile ("inside.xml").getParentDirectory();
    ASSERT_TRUE (folder.isDirectory());
    // JUCE calls this on the target and passes the link to create; true replaces an existing one.
    ASSERT_TRUE (outside.getChildFile ("secret.xml").createSymbolicLink (folder.getChildFile ("link.xml"), true));

    // Three names leave by their text: an absolute path, a climb to a neighbouring folder and a
    // climb that first enters sub. link.xml is a plain name, so it can be refused only by looking
    // at where the file really leads.
    const juce::String refused[] { outside.getChildFile ("secret.xml").getFullPathName(),
                                   "../" + outside.get().getFileName() + "/secret.xml",
                                   "sub/../../secret.xml", "link.xml" };
    for (const auto& name : refused)
        EXPECT_EQ (resources->findResourceFile (name), juce::File()) << name;

    // A lookup that failed for every name would pass the loop above, so a proper file has to be
    // found still.
    EXPECT_TRUE (resources->findResourceFile ("inside.xml").existsAsFile());
}

TEST_F (ViewControllerTest, PathsSkipModalWrappers)
{
    auto root = makeController ("main", "none.xml");
    auto a = makeController ("a", "none.xml", root.get());
    auto wrapper = makeController ("vjfModalWrapperController_1", "none.xml", a.get());
    auto b = makeController ("b", "none.xml", wrapper.get());

    // The root's own name does not appear in paths. A wrapper shows in its own path but drops out
    // of those below it, so b, made under the wrapper, gets "/a/b".
    const std::pair<ViewController*, juce::String> paths[] { { root.get(), "/" }, { a.get(), "/a" }, { wrapper.get(), "/a/vjfModalWrapperController_1" }, { b.get(), "/a/b" } };
    for (const auto& [controller, path] : paths)
        EXPECT_EQ (controller->getPath(), path);

    // getParent() skips the wrapper too, though b was made with the wrapper as its parent.
    EXPECT_EQ (b->getParent(), a.get());
    EXPECT_EQ (b->getRoot(), root.get());
    EXPECT_EQ (root->getParent(), nullptr);

    // Naming a parent at construction does not add the child to it: these first calls still
    // succeed, and only then do repeats count as duplicates.
    EXPECT_TRUE (a->addChild (wrapper));
    EXPECT_TRUE (wrapper->addChild (b));
    EXPECT_FALSE (a->addChild (b)); // it sits in a wrapper child of a already
    EXPECT_FALSE (a->addChild (wrapper));
    EXPECT_EQ (log.count ("CHILD VIEW CONTROLLER ALREADY ADDED"), 2);
    // The wrapper is a's one direct child; the two refused calls added nothing.
    EXPECT_EQ (a->getChildren().size(), 1u);
}

TEST_F (ViewControllerTest, ResolvesPropertyReferences)
{
    addView ("vcResolve.xml", R"(<view name="lamp" styleName="plain"/>)");
    auto controller = makeController ("resolver", "vcResolve.xml");

    struct Case
    {
        juce::String reference;
        juce::String node; // empty: no location
        juce::String property;
    };
    // Two parts mean node and property, and a "model" prefix may stand before them. An empty first
    // part means the root node, appModel. A lone word, an unknown property, an unknown prefix and
    // four parts resolve to nothing, and so does a view reference while the view is not loaded.
    const Case cases[] { { "", {}, {} },
                         { "in:mode", "in", "mode" },
                         { "model:out:level", "out", "level" },
                         { ":count", "appModel", "count" },
                         { "in", {}, {} },
                         { "in:missing", {}, {} },
                         { "other:in:mode", {}, {} },
                         { "a:b:c:d", {}, {} },
                         { "view:lamp:hintText", {}, {} } };
    for (const auto& c : cases)
    {
        auto resolved = controller->resolvePropertyReference (c.reference);
        ASSERT_EQ (resolved.has_value(), c.node.isNotEmpty()) << c.reference;
        if (resolved.has_value())
        {
            EXPECT_EQ (resolved->node->getName(), c.node) << c.reference;
            EXPECT_EQ (resolved->name, c.property) << c.reference;
        }
    }

    // Loading is enough for the same view reference to resolve; the view need not be attached. A
    // component name that is not in the layout still gives nothing.
    controller->loadViewIfNeeded();
    auto lamp = controller->resolvePropertyReference ("view:lamp:hintText");
    ASSERT_TRUE (lamp.has_value());
    EXPECT_EQ (lamp->name, "hintText");
    EXPECT_FALSE (controller->resolvePropertyReference ("view:nobody:hintText").has_value());
}

TEST_F (ViewControllerTest, EnvironmentFunctionsLiveInTheControllersOwnScope)
{
    manager->getTranslationMap()["Hello"] = "Hallo";
    auto first = makeController ("first", "none.xml");
    auto second = makeController ("second", "none.xml");

    // Each controller defines translate in its own environment, so the shared default has none and
    // the two definitions found are different objects.
    EXPECT_EQ (velmo::mvc::vlang::MVCVarEnvironment::defaultEnvironment->findDefinition ("translate"), nullptr);
    auto translate = first->getEnvironment()->findDefinition ("translate");
    ASSERT_NE (translate, nullptr);
    EXPECT_NE (translate, second->getEnvironment()->findDefinition ("translate"));

    // Parses and evaluates one expression in the controller's interpreter. A null result and one
    // that carries no var both come back as a void var, so a failed call and one without a value
    // look alike to the checks.
    const auto run = [] (ViewController& controller, const juce::String& code)
    {
        auto expression = velmo::mvc::vlang::parseExpressionFromText (code);
        auto value = controller.getInterpreter()->evaluate (expression.get());
        return value != nullptr && value->getVar() != nullptr ? *value->getVar() : juce::var();
    };
    EXPECT_EQ (run (*first, "translate('Hello')").toString(), "Hallo");
    // A missing key gives a fixed marker text, whereas a wrong number of arguments gives void and
    // a log line.
    EXPECT_EQ (run (*first, "translate('Bye')").toString(), "<MISSING TRANSLATION!>");
    EXPECT_TRUE (run (*first, "translate('Hello', 'x')").isVoid());
    EXPECT_GE (log.count ("Calling vlang function with wrong number of arguments!"), 1);
    EXPECT_EQ (run (*second, "controller").toString(), "second");

    addView ("vcChild.xml", R"(<view name="childView" styleName="plain"/>)");
    addView ("vcParent.xml", R"(<view name="parentView" styleName="plain"/>)");
    // The scripts below need a view that can load, so this replaces the earlier controller of the
    // same name with one that has a registered layout.
    first = makeController ("first", "vcParent.xml");
    auto child = makeController ("kid", "vcChild.xml", first.get());
    first->addChild (child);
    first->loadViewIfNeeded();
    first->attachView (false);
    // With the child unloaded first, showChild() has to both load and attach it for the next check
    // to hold.
    child->unloadView();
    run (*first, "controller.showChild('kid')");
    EXPECT_TRUE (child->isViewAttached());
    run (*first, "controller.hideChild('kid')");
    EXPECT_FALSE (child->isViewLoaded());
    EXPECT_TRUE (run (*first, "controller.showChild('nobody')").isVoid());
}

TEST_F (ViewControllerTest, ActionsRunByNameThroughTheActionManager)
{
    addView ("vcActions.xml", R"(<view name="any" styleName="plain"/>)");
    auto controller = makeController ("actor", "vcActions.xml");
    // Must be set before the load, because actions are registered in the course of it.
    controller->registerOwnCloseModal = true;
    controller->loadViewIfNeeded();

    // The controller's own closeModal is turned down with a log line, yet the action is still
    // performed when dispatched below.
    EXPECT_TRUE (controller->closeModalRefused);
    EXPECT_EQ (log.count ("INVALID DATA MAP! Key: closeModal was not found!"), 1);

    auto& actionManager = manager->getLayoutFactory()->getActionManager();
    auto node = actionManager.findTargetNode ("/", "/");
    ASSERT_NE (node, nullptr);
    ASSERT_NE (node->target, nullptr);
    const ViewController::ActionArguments arguments;

    struct Case
    {
        const char* action;
        bool performed;
    };
    // The outcome is read from the log: bar and closeModal must leave no "NOT PERFORMED" line, foo
    // and vetoed exactly one each.
    for (const auto& c : { Case { "bar", true }, Case { "foo", false }, Case { "vetoed", false }, Case { "closeModal", true } })
    {
        log.clear();
        node->target->dispatcher (c.action, arguments);
        EXPECT_EQ (log.count (juce::String ("ACTION: ") + c.action + " NOT PERFORMED!"), c.performed ? 0 : 1) << c.action;
    }
    EXPECT_EQ (controller->barRuns, 1);

    controller->unloadView();
    // Actions end with the view: bar ran a moment ago, but after the unload it is no longer
    // performed.
    EXPECT_FALSE (controller->performAction ("bar", arguments));
}

TEST_F (ViewControllerTest, DeferredCallsRunOnceAndNotAfterUnload)
{
    addView ("vcDeferred.xml", R"(<view name="any" styleName="plain"/>)");
    auto controller = makeController ("deferring", "vcDeferred.xml");

    // Triggers made while a call is already pending merge into it, so three of them give one run.
    for (int i = 0; i < 3; ++i)
        controller->deferredMethod.trigger (*controller);
    controller->runAsyncCallsNow();
    EXPECT_EQ (controller->deferredRuns, 1);

    // A trigger made while the method runs queues one more run.
    controller->deferredRuns = 0;
    controller->retriggers = 1;
    controller->deferredMethod.trigger (*controller);
    // The same call also carries out the run queued from inside the method, hence 1 + 1 = 2.
    controller->runAsyncCallsNow();
    EXPECT_EQ (controller->deferredRuns, 2);

    controller->deferredRuns = 0;
    controller->loadViewIfNeeded();
    controller->deferredMethod.trigger (*controller);
    // Unloading cancels the pending call instead of letting it run without its view.
    controller->unloadView();
    controller->runAsyncCallsNow();
    EXPECT_EQ (controller->deferredRuns, 0);
    EXPECT_FALSE (controller->deferredMethod.isPending());

    // The cancellation covers only what was pending: a later trigger works again, even though the
    // view is still unloaded.
    controller->deferredMethod.trigger (*controller);
    controller->runAsyncCallsNow();
    EXPECT_EQ (controller->deferredRuns, 1);

    // Forced triggers do not merge. The counter still stands at 1 from the step before, so two
    // more runs make 3.
    controller->deferredMethod.forceTrigger (*controller);
    controller->deferredMethod.forceTrigger (*controller);
    controller->runAsyncCallsNow();
    EXPECT_EQ (controller->deferredRuns, 3);
}

TEST_F (ViewControllerTest, MenuResultsAreDroppedOnceTheViewIsGone)
{
    std::vector<std::function<void (int)>> shown;
    // Stands in for showing the menu: the completion callbacks are kept, so the test decides when
    // each answer arrives and what state the controller is in by then.
    velmo::layout::Menu::setPresenter ([&] (juce::PopupMenu& menu, const juce::PopupMenu::Options&, std::function<void (int)> done)
    {
        EXPECT_EQ (menu.getNumItems(), 1);
        shown.push_back (std::move (done));
    });
    // Gives the menu style "m" something to resolve to and leaves "absent" unknown, which the
    // second half relies on.
    manager->getLayoutFactory()->getSkinManager().loadSkins (juce::ValueTree::fromXml (R"(
        <skins name="Skins"><skin name="Default" defaultSkin="true">
          <colourPalette><colours/><defaultColours/></colourPalette>
          <styles><view name="plain"/><menu name="m" fontHeight="13"/></styles>
        </skin></skins>)"));

    addView ("vcMenu.xml", R"(<view name="any" styleName="plain"/>)");
    auto controller = makeController ("menus", "vcMenu.xml");
    controller->loadViewIfNeeded();
    controller->attachView (false);
    juce::Array<int> results;
    const auto fill = [] (juce::PopupMenu& menu) { menu.addItem (3, "Three"); };
    const auto record = [&results] (int id) { results.add (id); };

    // One menu for each stage at which an answer may come: view loaded, view unloaded, controller
    // let go.
    for (int i = 0; i < 3; ++i)
        controller->showMenu (ViewController::getDefaultMenuOptions(), "m", fill, record);
    ASSERT_EQ (shown.size(), 3u);
    auto* lookAndFeel = controller->getMenuLookAndFeel ("m");
    ASSERT_NE (lookAndFeel, nullptr);
    EXPECT_EQ (controller->getMenuLookAndFeel ("m"), lookAndFeel); // one per style name until the next detach
    shown[0] (3);
    controller->unloadView();
    shown[1] (3);
    controller.reset();
    shown[2] (3);
    // Only the answer given while the view was loaded gets through; the other two must be dropped
    // without reaching the callback.
    EXPECT_EQ (results, juce::Array<int> { 3 });

    controller = makeController ("menus", "vcMenu.xml");
    controller->loadViewIfNeeded();
    log.clear();
    EXPECT_EQ (controller->getMenuLookAndFeel ("absent"), nullptr);
    EXPECT_EQ (controller->getMenuLookAndFeel ("absent"), nullptr); // asked again, not cached
    EXPECT_EQ (log.linesWith ("absent").size(), 2u);

    juce::ToggleButton button;
    shown.clear();
    // The button is off, so no menu is opened.
    controller->showToggleButtonMenu (button, {}, "m", fill, record);
    EXPECT_TRUE (shown.empty());
    button.setToggleState (true, juce::dontSendNotification);
    // A style without a look and feel does not stop the menu from being shown.
    controller->showToggleButtonMenu (button, {}, "absent", fill, record);
    ASSERT_EQ (shown.size(), 1u);
    // JUCE reports 0 for a dismissed menu. Here the callback still receives it, and the button is
    // switched back off.
    shown[0] (0);
    EXPECT_FALSE (button.getToggleState());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ (results, (juce::Array<int> { 3, 0 }));
}

TEST_F (ViewControllerTest, NotificationsGoThroughTheManagersNotificationManager)
{
    auto controller = makeController ("notified", "none.xml");
    juce::StringArray received;
    const auto callback = [&received] (const velmo::mvc::NotificationManager&, const juce::var& data) { received.add (data.toString()); };

    const velmo::mvc::NotificationObserver first (controller.get());
    const velmo::mvc::NotificationObserver second (controller.get());
    // Observers made for the same controller share an owner identifier, so a newly built one can
    // stand for an earlier one when removing.
    EXPECT_EQ (first.ownerIdentifier, second.ownerIdentifier);

    controller->addNotificationObserver (velmo::mvc::NotificationObserver (controller.get()).forNotification ("one").setCallback (callback));
    controller->addNotificationObserver (velmo::mvc::NotificationObserver (controller.get()).forNotifications ({ "two", "three" }).setCallback (callback));
    const auto send = [&controller] (const juce::String& name)
    {
        velmo::mvc::Notification notification;
        // The name is sent as the data too, so the received list reads as a list of notification
        // names.
        notification.setName (name).setData (name);
        controller->sendNotification (notification);
    };

    send ("one");
    send ("two");
    // This observer was added for both "two" and "three". Removing it for "two" alone must leave
    // "three" arriving.
    controller->removeNotificationObserver (velmo::mvc::NotificationObserver (controller.get()).forNotification ("two"));
    send ("two");
    send ("three");
    controller->removeAllNotificationObservers();
    send ("one");
    send ("three");
    // Nothing is left to remove by now; the call must cope with that.
    controller->removeAllNotificationObservers();
    // The second "two" falls to the single removal, and the last "one" and "three" to the removal
    // of all observers.
    EXPECT_EQ (received.joinIntoString (","), "one,two,three");
}
} // namespace
} // namespace malvor::test
