/*
 * Exercises what a view controller offers its subclasses and owners: named actions, observing
 * model nodes, tags on components, dynamic bindings and an overlay child. The observation tests
 * take a node's use_count before registering and compare it afterwards, which shows whether the
 * controller has become an owner. Changes are made directly on the model node, and the counters
 * are read right after each one.
 */
#include "ScreensFixture.h"

#include "velmo_mvc/mvc/observers/ModelObserver.h"

namespace malvor::test
{
namespace
{
using velmo::mvc::ViewController;

struct ServicesTest : ScreensFixture
{
};

// Claims "taken" first and then asks for a group of names that contains it, so the group fails in
// the middle. result starts as true, so finding it false shows both that registerActions ran and
// that the group was refused.
class NamingController : public ViewController
{
public:
    using ViewController::ViewController;

    void registerActions() override
    {
        registerAction ("taken", [] (const ActionArguments&) {});
        result = registerActionForNames ({ "first", "taken", "third" }, [this] (const ActionArguments&) { ++runs; });
    }

    bool result = true;
    int runs = 0;
};

TEST_F (ServicesTest, ActionsUnderSeveralNamesStopAtTheFirstTakenName)
{
    addView ("svNames.xml", R"(<view name="svBody" styleName="plain"/>)");
    auto controller = std::make_shared<NamingController> (*manager, nullptr, "namer", "svNames.xml");
    controller->loadViewIfNeeded();

    EXPECT_FALSE (controller->result);
    EXPECT_EQ (log.count ("INVALID DATA MAP! Key: taken was not found!"), 1);
    // The names are tried in order and earlier ones are not rolled back: "first" was registered,
    // "taken" stopped the group, and "third" was never reached. A false result therefore does not
    // mean that nothing was registered.
    EXPECT_TRUE (controller->performAction ("first", {}));
    EXPECT_FALSE (controller->performAction ("third", {}));
    EXPECT_EQ (controller->runs, 1);
}

TEST_F (ServicesTest, ObservationKeepsNodesAliveOnlyWhenAskedAndTagsNeedALoadedView)
{
    addView ("svTags.xml", R"(<view name="tagged" styleName="plain"/>)");
    auto controller = makeController ("observer", "svTags.xml");
    auto node = in();
    // The baseline for the ownership checks; the local pointer is already counted in it.
    const auto owners = node.use_count();

    int changes = 0;
    velmo::mvc::ModelObserverSpec levelObserver ("level", velmo::mvc::ModelObserverSpec::didChangeImmediate, [&changes] { ++changes; });
    // The last argument decides about ownership: 0 observes without keeping the node alive, and 1
    // adds one owner.
    const auto [id, registered] = controller->observeModel (node, levelObserver, 0);
    EXPECT_TRUE (registered);
    EXPECT_EQ (node.use_count(), owners);
    EXPECT_EQ (controller->getModelObserverIds (node.get()), std::vector<unsigned long> { id });
    controller->observeModel (node, levelObserver, 1);
    EXPECT_EQ (node.use_count(), owners + 1);
    EXPECT_FALSE (controller->retainModel (node.get(), 1)); // already kept
    node->set ("level", 7.0);
    // The same spec was registered twice and the two are not merged, so one change is counted
    // twice.
    EXPECT_EQ (changes, 2);
    // Removing by node takes away both registrations at once.
    controller->removeModelObservers (node.get());
    EXPECT_TRUE (controller->getModelObserverIds (node.get()).empty());

    // Tags: nothing before a load, remembered for no later load; -1 for what the view lacks.
    controller->setViewTag (5);
    controller->loadViewIfNeeded();
    // The 5 was set while no view was loaded and is lost, so the component still reports -1. Tags
    // have to be set after the load.
    EXPECT_EQ (controller->getComponentTag ("tagged"), -1);
    controller->setViewTag (9);
    EXPECT_EQ (controller->getComponentTag ("tagged"), 9);
    EXPECT_EQ (controller->getComponentTag ("absent"), -1);
    EXPECT_EQ (log.count ("CANNOT FIND LAYOUT NODE: absent"), 1);
}
// The node-pointer and several-observer forms register like observeModel; removeModelObserver
// takes one observer away and leaves the others.
TEST_F (ServicesTest, ObservationByPointerAndInGroupsAndRemovalOfOne)
{
    auto controller = makeController ("groups", "svGroups.xml");
    auto node = in();
    const auto owners = node.use_count();
    int levels = 0, modes = 0;
    const velmo::mvc::ModelObserverSpec level ("level", velmo::mvc::ModelObserverSpec::didChangeImmediate, [&levels] { ++levels; });
    const velmo::mvc::ModelObserverSpec mode ("mode", velmo::mvc::ModelObserverSpec::didChangeImmediate, [&modes] { ++modes; });

    // A group adds one observer for each spec: two here, then one and one more from the pointer
    // forms, four in all. Each property is then watched twice, so a single change of each brings
    // both counters to 2.
    controller->observeModelWithSpecs (node, { level, mode }, 0);
    EXPECT_EQ (node.use_count(), owners);
    EXPECT_EQ (controller->getModelObserverIds (node.get()).size(), 2u);
    const auto [id, registered] = controller->observeModelNode (node.get(), level, 0);
    EXPECT_TRUE (registered);
    EXPECT_EQ (node.use_count(), owners);
    // Even from a raw pointer, the 1 makes the controller a real owner of the node.
    controller->observeModelNodeWithSpecs (node.get(), { mode }, 1);
    EXPECT_EQ (node.use_count(), owners + 1);
    node->set ("level", 3.0);
    node->set ("mode", 1);
    EXPECT_EQ (levels, 2);
    EXPECT_EQ (modes, 2);

    // Removes just the registration that returned this id. Three remain, one of them for "level",
    // so the next change adds 1 and not 2.
    controller->removeModelObserver (node, id);
    EXPECT_EQ (controller->getModelObserverIds (node.get()).size(), 3u);
    node->set ("level", 4.0);
    EXPECT_EQ (levels, 3);

    controller->observeModelWithSpecs (node, { level }, 1); // the node was kept already
    // A node is kept once, however many registrations ask for it; otherwise this would be owners +
    // 2.
    EXPECT_EQ (node.use_count(), owners + 1);
    controller->removeAllModelObservers();
    node->set ("level", 5.0);
    EXPECT_EQ (levels, 3);
    EXPECT_EQ (controller->getRootModel(), model());
}

TEST_F (ServicesTest, ADynamicBindingHandsEveryValueToItsCallback)
{
    auto controller = makeController ("binder", "svBinder.xml");
    juce::StringArray seen;
    auto items = velmo::mvc::vlang::DynamicBindingParser::parse ("level { ${in:level} }");
    ASSERT_TRUE (items.has_value());
    // The callback gets the current value as soon as the binding is made, hence "level 0.0" before
    // anything is set. The text around the expression is part of each value.
    auto binding = ViewController::makeDynamicBinding (controller->getInterpreter(), *items,
                                                       [&seen] (const juce::var& value) { seen.add (value.toString()); });
    ASSERT_NE (binding, nullptr);
    in()->set ("level", 2.5);
    EXPECT_EQ (seen.joinIntoString (","), "level 0.0,level 2.5");
    // The binding object holds the subscription: once it is destroyed, the change to 1.0 is no
    // longer heard.
    binding.reset();
    in()->set ("level", 1.0);
    EXPECT_EQ (seen.size(), 2);
}

TEST_F (ServicesTest, TheOverlayChildGoesWhenTheViewDetaches)
{
    addView ("svOverlayHost.xml", R"(<view name="host" styleName="plain"/>)");
    addView ("svOverlay.xml", R"(<view name="overlayBody" styleName="plain"/>)");
    auto host = makeController ("host", "svOverlayHost.xml");
    host->loadViewIfNeeded();
    host->attachView (false);
    auto overlay = makeController ("overlay", "svOverlay.xml", host.get());
    ASSERT_TRUE (host->addAndShowChild (overlay, {}));
    // The overlay must already be a child that is shown; this call only marks it as the one to go
    // with the view.
    host->setOverlayChild (overlay);
    ASSERT_TRUE (overlay->isViewAttached());

    // Detaching alone is enough: the overlay is forgotten, removed from the children and unloaded,
    // without the host's own view being unloaded first.
    host->detachView();
    EXPECT_EQ (host->getOverlayChild(), nullptr);
    EXPECT_FALSE (host->hasChild ("overlay"));
    EXPECT_FALSE (overlay->isViewLoaded());
}
} // namespace
} // namespace malvor::test
