// Building trees from layout documents: loading and its failures, names, factory
// rejections, "source" fragments, tooltips, insertion and removal, typed lookups, and the
// tree's teardown.
#include "LayoutTreeFixture.h"
#include "support/FixtureDocumentFolder.h"

namespace
{
using malvor::test::LayoutTreeFixture;
using malvor::test::LogCapture;
using velmo::layout::InsertOptions;
using velmo::layout::View;

// Each case feeds layout XML to the fixture, which keeps the result in its tree member beside a
// factory, and then compares name lookups, JUCE parent and child links and logged lines. load
// takes a whole document, while loadChildren takes bare elements that end up beneath a view named
// root. Log lines are counted exactly, so a LogCapture is created just before the calls whose
// output matters. Lookups hand out owning pointers: a case that holds one across removal or
// teardown keeps that component alive itself.
TEST_F (LayoutTreeFixture, DocumentsThatCannotLoadLeaveTheTreeUnloadedWithTheirLine)
{
    // Each document breaks a different rule: the first has no layout element around its view, the
    // second has a root view without a name, and the third has a root of type frame, for which the
    // factory has no builder.
    const struct
    {
        const char* xml;
        const char* line;
    } cases[] = {
        { R"(<view name="root" styleName="plain"/>)", "Invalid layout root data in file: fixture.xml" },
        { R"(<layout><view styleName="plain"/></layout>)", "Invalid layout root node in file: fixture.xml" },
        { R"(<layout><frame name="root" styleName="plain"/></layout>)", "Invalid layout root node in file: fixture.xml" },
    };
    for (const auto& c : cases)
    {
        // A new capture for each document, so the counts of one below cannot include lines from an
        // earlier pass.
        LogCapture log;
        auto& tree = load (c.xml);
        EXPECT_FALSE (tree.isLoaded()) << c.xml;
        EXPECT_EQ (log.count (c.line), 1) << c.xml;
        // The third document does name its root "root", so this also shows that a failed load
        // leaves no half-built node behind.
        EXPECT_EQ (tree.findComponent ("root"), nullptr);
        // This general line comes in addition to the specific one, once for each failed document.
        EXPECT_EQ (log.count ("Layout file not loaded: fixture.xml"), 1);
    }
}

// Two bad and two good elements are loaded as siblings, which shows that a rejected element does
// not stop the ones after it.
TEST_F (LayoutTreeFixture, TheFactoryRejectsWithItsLinesAndSetsTheBaseline)
{
    LogCapture log;
    // noStyle lacks a styleName and gives the data line; frame has a name and a style but no
    // builder and gives the type line.
    loadChildren (R"(<view name="noStyle"/>
                     <frame name="unknown" styleName="plain"/>
                     <view name="hidden" styleName="plain" visible="false" wantsKeyboardFocus="true"/>
                     <probe name="shown" styleName="plain"/>)");
    EXPECT_EQ (log.count ("Invalid component data."), 1);
    EXPECT_EQ (log.count ("Invalid component type."), 1);
    EXPECT_FALSE (tree->hasComponent ("noStyle"));
    EXPECT_FALSE (tree->hasComponent ("unknown"));

    const auto hidden = tree->findComponent ("hidden");
    const auto shown = tree->findComponent ("shown");
    EXPECT_FALSE (hidden->isVisible());
    EXPECT_TRUE (hidden->getWantsKeyboardFocus());
    // The probe element sets neither attribute, so these two values are the factory's baseline:
    // visible and without keyboard focus. A bare juce::Component would start hidden.
    EXPECT_TRUE (shown->isVisible());
    EXPECT_FALSE (shown->getWantsKeyboardFocus());
    // The component ID is the element's type, not its name attribute.
    EXPECT_EQ (shown->getComponentID(), "probe");
    EXPECT_EQ (hidden->getParentComponent(), tree->getRootComponent().get());

    // The type "view" is already taken, so the second registration is refused and returns false
    // instead of replacing the first.
    EXPECT_FALSE (factory.registerComponentBuilder ("view", &velmo::layout::buildLayoutComponent<View>,
                                                    &velmo::layout::setupLayoutComponent<View>));
    EXPECT_EQ (log.count ("Builder already registered for view"), 1);
    // A null builder is refused even though the type "other" is free.
    EXPECT_FALSE (factory.registerComponentBuilder ("other", nullptr, &velmo::layout::setupLayoutComponent<View>));

    // This has to come last: once the skins are cleared, the factory turns down even a well-formed
    // element, as the next call shows.
    factory.getSkinManager().clear();
    EXPECT_EQ (factory.create (juce::ValueTree::fromXml (R"(<view name="late" styleName="plain"/>)"), "/", {}, nullptr), nullptr);
    EXPECT_EQ (log.count ("Invalid skin."), 1);
}

// Names are unique within a tree, and the duplicate is dropped while loading rather than renamed
// or merged.
TEST_F (LayoutTreeFixture, TheFirstNodeOfANameWinsAndLaterOnesGoWithTheirSubtree)
{
    loadChildren (R"(<view name="twin" styleName="plain" tag="1"/>
                     <view name="twin" styleName="plain" tag="2"><subviews><view name="below" styleName="plain"/></subviews></view>)");
    // findComponent returns the plain component type, so a cast to NodeComponent is needed to
    // reach the tag.
    auto* twin = dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent ("twin").get());
    // The two twins differ in their tags, so 1 proves that the first one was kept.
    EXPECT_EQ (twin->getTag(), 1);
    // "below" is itself a unique name; it is missing only because its parent was dropped.
    EXPECT_FALSE (tree->hasComponent ("below"));
    EXPECT_EQ (tree->getRootComponent()->getNumChildComponents(), 1);
}

TEST_F (LayoutTreeFixture, SourceFragmentsReplaceTheirElementAndTheReferenceWins)
{
    // The fragment must be in the folder before loadChildren runs, because source is resolved
    // while the tree is being built.
    malvor::test::FixtureDocumentFolder documents;
    documents.add ("fragmentView.xml", R"(<view name="inFile" styleName="plain" tag="7" bounds="rx:1px, ry:1px, w:10px, h:10px">
                                            <subviews><view name="fromFile" styleName="plain"/></subviews></view>)");
    LogCapture log;
    // Only the first reference can succeed. The second is a probe while the fragment's root is a
    // view, the third has no name, and the fourth points to a document that does not exist.
    loadChildren (R"(<view name="ref" source="fragmentView.xml" bounds="rx:5px, ry:6px, w:20px, h:30px"/>
                     <probe name="wrongRoot" styleName="plain" source="fragmentView.xml"/>
                     <view source="fragmentView.xml"/>
                     <view name="missing" styleName="plain" source="noSuchFragment.xml"/>)");
    // Both sides give bounds, and the reference's 5, 6, 20, 30 win over the file's 1, 1, 10, 10.
    EXPECT_EQ (boundsOf ("ref"), juce::Rectangle<int> (5, 6, 20, 30));
    // The tag 7 stands only in the fragment, so attributes the reference leaves out are taken from
    // the file. The style comes the same way, as ref has no styleName of its own.
    EXPECT_EQ (dynamic_cast<velmo::layout::NodeComponent*> (tree->findComponent ("ref").get())->getTag(), 7);
    EXPECT_TRUE (tree->hasComponent ("fromFile"));
    EXPECT_FALSE (tree->hasComponent ("inFile")); // no reference name: the name is void, not the file's
    EXPECT_FALSE (tree->hasComponent ("wrongRoot"));
    EXPECT_FALSE (tree->hasComponent ("missing"));
    // Three references fail, but only two of them through this line.
    EXPECT_EQ (log.count ("Invalid component data."), 2);
}

TEST_F (LayoutTreeFixture, ATooltipElementWithOneChildBecomesTheTooltipNode)
{
    loadChildren (R"(<view name="owner" styleName="plain"><tooltip width="9">
                       <view name="tip" styleName="plain" bounds="x:0px, y:0px, w:500px, h:1000px"/></tooltip></view>
                     <view name="crowded" styleName="plain"><tooltip>
                       <view name="tipA" styleName="plain"/><view name="tipB" styleName="plain"/></tooltip></view>)");
    const auto owner = tree->getComponent<View> ("owner");
    const auto tip = tree->findComponent ("tip");
    ASSERT_NE (tip, nullptr);
    // The tooltip node can be found by name like other nodes, yet it is no child component of its
    // owner.
    EXPECT_EQ (tip->getParentComponent(), nullptr);
    // The owner has no tooltip attribute; the single space is put there because of the tooltip
    // node, and makes the text non-empty.
    EXPECT_EQ (owner->getTooltip(), " ");
    const auto& record = owner->getTooltipRecord();
    EXPECT_EQ (record.first, tip.get());
    // The size is read from the tip's own bounds, 500 by 1000. The width of 9 on the tooltip
    // element has no part in it.
    EXPECT_EQ (record.second, std::make_pair (500, 1000));
    ASSERT_NE (owner->getViewModel(), nullptr);
    // The tip's view model hangs below the owner's under the tip's name, so the owner needs a view
    // model first.
    EXPECT_EQ (owner->getViewModel()->getSubModel ("tip"), dynamic_cast<View*> (tip.get())->getViewModel());

    // With two children the tooltip element is ignored as a whole: no node is made from the first
    // one, and the owner's text stays empty.
    EXPECT_FALSE (tree->hasComponent ("tipA"));
    EXPECT_EQ (tree->getComponent<View> ("crowded")->getTooltip(), "");
}

TEST_F (LayoutTreeFixture, InsertedComponentsAreSetUpPlacedSkinnedAndLaidOut)
{
    loadChildren (R"(<view name="a" styleName="plain"/><view name="b" styleName="plain"/>)");
    const velmo::layout::Factory::BuilderCallbackArgs args { &factory.getAnimationManager(), {} };

    auto child = std::make_shared<View> (args);
    // A component made by hand must bring what an element would have given it: a name, its type as
    // component ID, and the style and bounds as properties, which the insertion then reads.
    child->setName ("child");
    child->setComponentID ("view");
    child->getProperties().set ("styleName", "plain");
    child->getProperties().set ("bounds", "rx:3px, ry:4px, w:5px, h:6px");
    // Without the sibling flag, the name in the options is the parent that receives the component.
    tree->addComponent (child, InsertOptions ("a"));
    EXPECT_EQ (child->getParentComponent(), tree->findComponent ("a").get());
    EXPECT_EQ (child->getBounds(), juce::Rectangle<int> (3, 4, 5, 6));
    EXPECT_TRUE (child->hasStyle());
    EXPECT_EQ (child->getTree(), tree.get());

    auto sibling = std::make_shared<View> (args);
    sibling->setName ("sibling");
    InsertOptions beforeB ("b");
    // With the flag set, b is only a reference point and its parent takes the component. Index 1
    // turns the list a, b into a, sibling, b.
    beforeB.sibling = true;
    beforeB.index = 1;
    tree->addComponent (sibling, beforeB);
    const auto& children = tree->findNode ("root")->children;
    ASSERT_EQ (children.size(), 3u);
    EXPECT_EQ (children[1]->component, sibling);
    // The tree's node list and JUCE's child order have to agree, since the latter decides what is
    // drawn on top.
    EXPECT_EQ (tree->getRootComponent()->getIndexOfChildComponent (sibling.get()), 1);

    // Three insertions that must have no effect: a component without a name, a target that does
    // not exist, and a place beside the root, which has no parent to take it.
    auto unnamed = std::make_shared<View> (args);
    tree->addComponent (unnamed, InsertOptions ("a"));
    tree->addComponent (std::make_shared<View> (args), InsertOptions ("nobody"));
    InsertOptions besideRoot ("root");
    besideRoot.sibling = true;
    auto refused = std::make_shared<View> (args);
    refused->setName ("refused");
    tree->addComponent (refused, besideRoot);
    EXPECT_EQ (unnamed->getParentComponent(), nullptr);
    EXPECT_FALSE (tree->hasComponent ("refused"));
}

TEST_F (LayoutTreeFixture, RemovingANodeForgetsItsWholeSubtree)
{
    loadChildren (R"(<view name="inner" styleName="plain"><subviews><view name="leaf" styleName="plain"/></subviews>
                       <tooltip><view name="innerTip" styleName="plain"/></tooltip></view>)");
    // This pointer keeps the component alive after its removal, so that its parent and tree links
    // can still be examined.
    const auto inner = tree->getComponent<View> ("inner");
    tree->removeComponent ("inner");
    // innerTip is no child component of inner, so it disappears only because removal also follows
    // the tooltip node.
    for (const auto* name : { "inner", "leaf", "innerTip" })
        EXPECT_EQ (tree->findComponent (name), nullptr) << name;
    EXPECT_EQ (inner->getParentComponent(), nullptr);
    // The link to the tree is cleared, so a component that outlives its node does not point to a
    // tree that may be gone.
    EXPECT_EQ (inner->getTree(), nullptr);

    LogCapture log;
    // The root is refused with the same line as an unknown name, while relayoutNode reports an
    // unknown name with a different one.
    tree->removeComponent ("root");
    tree->removeComponent ("nobody");
    tree->relayoutNode ("nobody");
    EXPECT_EQ (log.count ("Cannot remove layout tree component: root"), 1);
    EXPECT_EQ (log.count ("Cannot remove layout tree component: nobody"), 1);
    EXPECT_EQ (log.count ("Cannot find node with id: nobody"), 1);
}

TEST_F (LayoutTreeFixture, TypedLookupsTakeExactClassesOrDerivedOnes)
{
    loadChildren (R"(<view name="v" styleName="plain"/><exact name="e" styleName="plain"/><probe name="p" styleName="plain"/>)");
    LogCapture log;
    EXPECT_NE (tree->getComponent<malvor::test::ExactView> ("e"), nullptr);
    EXPECT_NE (tree->getComponent<View> ("e"), nullptr);
    EXPECT_NE (tree->getComponent<View> ("p"), nullptr);
    EXPECT_NE (tree->getComponent<juce::Component> ("v"), nullptr);
    EXPECT_EQ (tree->getComponent<malvor::test::ExactView> ("v"), nullptr);
    EXPECT_EQ (tree->getComponent<malvor::test::ProbeView> ("v"), nullptr);
    // A node of the wrong class gives null silently; only a name that is not found is logged, as
    // the next lookup shows.
    EXPECT_TRUE (log.lines().isEmpty());
    EXPECT_EQ (tree->getComponent<View> ("nobody"), nullptr);
    EXPECT_EQ (log.count ("getComponent(nobody) cannot find component "), 1);
}

TEST_F (LayoutTreeFixture, SetupFunctionsTakeTheirClassOrDerivedOnes)
{
    const velmo::layout::Factory::BuilderCallbackArgs args { &factory.getAnimationManager(), {} };
    // The element name x does not matter, because the setup functions are called directly here and
    // not through the factory.
    const auto node = juce::ValueTree::fromXml (R"(<x name="done" styleName="plain"/>)");
    auto& actions = factory.getActionManager();

    malvor::test::ProbeView derived (args);
    velmo::layout::setupLayoutComponent<View> (derived, node, actions, "/", {}, nullptr);
    EXPECT_TRUE (derived.getIsSetUp());
    EXPECT_EQ (derived.getName(), "done");

    View plain (args);
    // A plain View is neither an ExactView nor a ProbeView, so both calls leave it untouched and
    // its set-up flag stays false.
    velmo::layout::setupLayoutComponent<malvor::test::ExactView> (plain, node, actions, "/", {}, nullptr);
    velmo::layout::setupLayoutComponent<malvor::test::ProbeView> (plain, node, actions, "/", {}, nullptr);
    EXPECT_FALSE (plain.getIsSetUp());
}

TEST_F (LayoutTreeFixture, TeardownSendsWaitingThrottledEventsWhileTheComponentsExist)
{
    // The target below writes to this list by reference while the tree is being torn down, so it
    // has to be declared outside that step.
    juce::StringArray received;
    factory.getActionManager().registerTarget ("/", [&received] (const juce::Identifier& id, const auto& args) {
        // A null source would be recorded as "gone", which tells an event sent too late apart from
        // one sent in time.
        received.add (id.toString() + " " + (args.source != nullptr ? args.source->getName() : juce::String ("gone")) + " "
                      + args.value.toString());
    });
    // The limit of 60000 ms is far longer than the test runs, so the event can only go out through
    // the teardown.
    loadChildren (R"(<view name="slow" styleName="plain"><actions>
                       <action id="changed" event="valueChange" maxUpdateRateMs="60000"/></actions></view>)");
    auto slow = tree->getComponent<View> ("slow");
    ASSERT_NE (slow, nullptr);
    // The trigger reports success although the event is merely held back, as the empty list below
    // shows.
    EXPECT_TRUE (slow->triggerActionWithValue (velmo::layout::Action::valueChange, 5));
    // The test gives up its own reference first; otherwise it would keep the component alive and a
    // wrong teardown order would go unnoticed.
    slow.reset();
    EXPECT_TRUE (received.isEmpty());

    tree.reset();
    EXPECT_EQ (received, juce::StringArray ({ "changed slow 5" }));
}

TEST_F (LayoutTreeFixture, TagsTimerAndStylesReachEveryNode)
{
    // Three nodes are enough here: the root, a child below it, and a tooltip node outside the
    // child hierarchy.
    load (R"(<layout timerInterval="5"><view name="root" styleName="plain"><subviews><probe name="p" styleName="plain"/></subviews>
               <tooltip><probe name="tip" styleName="plain"/></tooltip></view></layout>)");
    tree->setAllTags (42);
    EXPECT_EQ (tree->getComponent<View> ("p")->getTag(), 42);
    // setAllTags does not reach the tooltip node, which keeps the initial tag of -1, although it
    // did receive its style.
    EXPECT_EQ (tree->getComponent<View> ("tip")->getTag(), -1);
    EXPECT_TRUE (tree->getComponent<View> ("tip")->hasStyle());

    juce::StringArray ticks;
    for (const auto* name : { "root", "p", "tip" })
        tree->getComponent<View> (name)->getTimerCallback() = [&ticks, name] { ticks.add (name); };
    // The callback is run by hand, so no message loop is needed. It visits the root before its
    // child and leaves out the tooltip node.
    tree->timerCallback();
    EXPECT_EQ (ticks, juce::StringArray ({ "root", "p" }));

    EXPECT_EQ (tree->getTimerInterval(), 5);
    tree->restartTimer();
    EXPECT_TRUE (tree->isTimerRunning());
    tree->stopTimerAndAnimations();
    EXPECT_FALSE (tree->isTimerRunning());

    LogCapture log;
    tree->setNodeStyle ("p", "missingStyle");
    // The missing style is reported under the type "probe", not the node name p.
    EXPECT_EQ (log.count ("Cannot find style missingStyle for component type probe"), 1);
}
} // namespace
