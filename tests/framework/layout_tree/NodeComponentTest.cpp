// The node side of layout components: the view model the tree component keeps and its
// place under the parent's, bindings made only at setup, the outcome of view-model writes,
// long presses and the view's events.
#include "LayoutTreeFixture.h"
#include "support/TestSupport.h"

namespace
{
using malvor::test::LayoutTreeFixture;
using malvor::test::LogCapture;
using malvor::test::ProbeView;
using velmo::layout::View;

// The probe's override of parseAnchor logs the name and then calls the base, so the log shows what
// was pushed without changing how anchors work.
TEST_F (LayoutTreeFixture, MakingTheViewModelPushesEachOfTheFourteenAnchorsOnce)
{
    loadChildren (R"(<probe name="p" styleName="plain"/>)");
    const auto probe = tree->getComponent<ProbeView> ("p");
    // Once each, in the order of the view model's property map.
    auto parsed = probe->parsedAnchors;
    // Sorting removes the push order from the comparison, so a missing or doubled anchor is what
    // can fail it. The sort works on a copy: the probe's own list must keep its order for the
    // index check at the end.
    parsed.sort (false);
    auto anchors = velmo::mvc::ComponentAnchors::getAnchorNames();
    anchors.sort (false);
    EXPECT_EQ (parsed, anchors);
    // Pins the number itself, since the comparison above would still hold if an anchor vanished
    // from both lists. The index 14 below also rests on it.
    EXPECT_EQ (anchors.size(), 14);
    // The pushes were already logged by the load. Asking for the model adds none, as 14 plus the
    // one write below gives exactly 15.
    ASSERT_NE (probe->getViewModel(), nullptr);
    probe->setViewModelProperty ("x", "10");
    EXPECT_EQ (probe->parsedAnchors.size(), 15);
    EXPECT_EQ (probe->parsedAnchors[14], "x");
}

TEST_F (LayoutTreeFixture, ViewModelWritesAnswerWithTheirOutcome)
{
    loadChildren (R"(<view name="v" styleName="plain"/><view name="bare" styleName="plain" hasViewModel="false" enabled="false"/>)");
    const auto v = tree->getComponent<View> ("v");
    // Starts after the load, so the count of one below stands for the failed write of the unknown
    // name.
    LogCapture log;
    EXPECT_TRUE (v->setViewModelProperty ("alpha", 0.5));
    // JUCE keeps a component's alpha in 8 bits. Here 0.5 * 255 = 127.5 has to land on a whole
    // step, so it reads back about 0.002 off, within the 1/255 allowed.
    EXPECT_NEAR (v->getAlpha(), 0.5f, 1.0f / 255);
    EXPECT_FALSE (v->setViewModelProperty ("noSuchProperty", 1));
    EXPECT_EQ (log.count ("ATTEMPTING TO SET MISSING PROPERTY noSuchProperty"), 1);
    EXPECT_NEAR (static_cast<double> (*v->getViewModelProperty ("alpha")), 0.5, 1.0 / 255);

    // With hasViewModel="false" there is no model to ask, yet the attributes of the layout still
    // have to reach the component itself.
    const auto bare = tree->getComponent<View> ("bare");
    EXPECT_EQ (bare->getViewModel(), nullptr);
    EXPECT_FALSE (bare->isEnabled()); // the generic setter took it
    EXPECT_FALSE (bare->setViewModelProperty ("alpha", 0.5));
    // No value at all, unlike an unknown name on a view that may have a model: that read gives a
    // value which is void.
    EXPECT_FALSE (bare->getViewModelProperty ("alpha").has_value());
}

TEST_F (LayoutTreeFixture, OnlyLayoutAttributesAtSetupBecomeBindings)
{
    // Three kinds of attribute on one view: an expression, plain text, and an anchor in braces.
    // Only the tooltip may count as a binding; x refers to another component but belongs to the
    // anchors.
    loadChildren (R"(<view name="bound" styleName="plain" tooltip="{1+1}" hintText="plain text" x="{other.w}"/>
                     <view name="bare" styleName="plain" hasViewModel="false" tooltip="{1+1}" foo="{2}"/>)");
    const auto bound = tree->getComponent<View> ("bound");
    EXPECT_EQ (bound->getBindings().size(), 1u);
    EXPECT_EQ (bound->getBindings().count ("tooltip"), 1u);
    EXPECT_TRUE (tree->hasBindings());
    // Loading only records which attributes are bound. The entry's binding object is checked after
    // this call, which has to follow the load.
    tree->setupBindings();
    EXPECT_NE (bound->getBindings().at ("tooltip")->binding, nullptr);

    // At run time the same text is a plain value, whichever way it arrives.
    EXPECT_TRUE (bound->setNodeProperty ("hintText", "{1+1}", true));
    // The tooltip already has a binding entry, yet this write must neither be evaluated to 2 nor
    // add or replace an entry: the braces stay as text and the count stays at one.
    EXPECT_TRUE (bound->setViewModelProperty ("tooltip", "{1+1}"));
    EXPECT_EQ (bound->getTooltip(), "{1+1}");
    EXPECT_EQ (bound->getViewModelProperty ("hintText")->toString(), "{1+1}");
    EXPECT_EQ (bound->getBindings().size(), 1u);

    // Without a view model nothing can be bound, so even setup attributes in braces arrive as raw
    // text: tooltip through its setter, and foo, which has none, in the component's property set.
    const auto bare = tree->getComponent<View> ("bare");
    EXPECT_TRUE (bare->getBindings().empty());
    EXPECT_EQ (bare->getTooltip(), "{1+1}");
    EXPECT_EQ (bare->getProperties()["foo"].toString(), "{2}");

    tree->removeBindings();
    EXPECT_FALSE (tree->hasBindings());
}

TEST_F (LayoutTreeFixture, SetupKeepsAttributeOrderVisibilityLastAndDropsUnclaimedColours)
{
    // The attribute wantsKeyboardFocus stands after visible="false" and must still be applied.
    loadChildren (R"(<view name="v" styleName="plain" visible="false" wantsKeyboardFocus="true" jcclr_1234="ff000000" foo="bar"/>)");
    const auto v = tree->getComponent<View> ("v");
    EXPECT_FALSE (v->isVisible());
    EXPECT_TRUE (v->getWantsKeyboardFocus());
    // JUCE stores a component's own colours in this same property set under names starting with
    // jcclr_. An attribute of that form copied over as foo is would therefore be taken for a
    // colour.
    EXPECT_FALSE (v->getProperties().contains ("jcclr_1234"));
    EXPECT_EQ (v->getProperties()["foo"].toString(), "bar");
    EXPECT_EQ (v->getViewModel()->getName(), "v");
}

TEST_F (LayoutTreeFixture, ViewModelsFollowRenamingAndReparenting)
{
    loadChildren (R"(<view name="left" styleName="plain"><subviews><view name="child" styleName="plain"/></subviews></view>
                     <view name="right" styleName="plain"/>)");
    const auto left = tree->getComponent<View> ("left");
    const auto right = tree->getComponent<View> ("right");
    const auto child = tree->getComponent<View> ("child");
    // Held for the whole test: each later check compares with this pointer, so a rename or move
    // that made a new model instead of rekeying the old one would fail.
    const auto childModel = child->getViewModel();
    ASSERT_EQ (left->getViewModel()->getSubModel ("child"), childModel);
    EXPECT_EQ (tree->getRootComponent().get() != nullptr, true);
    EXPECT_EQ (dynamic_cast<View*> (tree->getRootComponent().get())->getViewModel()->getSubModel ("left"), left->getViewModel());

    // Renaming from the component side: the parent's entry must move to the new key, leaving
    // nothing under the old one.
    child->setName ("renamed");
    EXPECT_EQ (left->getViewModel()->getSubModel ("child"), nullptr);
    EXPECT_EQ (left->getViewModel()->getSubModel ("renamed"), childModel);
    EXPECT_EQ (childModel->get ("name").toString(), "renamed");

    // The same rename from the model side, which has to reach the component's name as well as the
    // parent's key.
    childModel->set ("name", juce::var ("again"));
    EXPECT_EQ (child->getName(), "again");
    EXPECT_EQ (left->getViewModel()->getSubModel ("again"), childModel);

    // JUCE takes a component out of its old parent when it is added to another, so one call must
    // both drop the entry under left and add it under right.
    right->addAndMakeVisible (*child);
    EXPECT_EQ (left->getViewModel()->getSubModel ("again"), nullptr);
    EXPECT_EQ (right->getViewModel()->getSubModel ("again"), childModel);

    juce::Component plainParent;
    // This parent is no layout node and has no view model, so the entry under right goes away and
    // no other takes its place.
    plainParent.addAndMakeVisible (*child);
    EXPECT_EQ (right->getViewModel()->getSubModel ("again"), nullptr);

    // A node child deleted while attached leaves no entry behind.
    const velmo::layout::Factory::BuilderCallbackArgs args { &factory.getAnimationManager(), {} };
    // Built by hand instead of by the tree, so the name and the view model have to be set up here
    // before it is attached.
    auto transient = std::make_unique<View> (args);
    transient->setName ("transient");
    transient->createViewModel();
    right->addAndMakeVisible (*transient);
    EXPECT_NE (right->getViewModel()->getSubModel ("transient"), nullptr);
    // Deleted without being removed from its parent first. The parent's model must forget the
    // name, or the look-up below would reach a component that is gone.
    transient.reset();
    EXPECT_EQ (right->getViewModel()->getSubModel ("transient"), nullptr);
}

TEST_F (LayoutTreeFixture, VisibilityEnablementAlphaAndTheMouseReachTheViewModel)
{
    loadChildren (R"(<view name="v" styleName="plain"/>)");
    const auto v = tree->getComponent<View> ("v");
    // Taken before the changes, so the checks below show that an existing model follows the
    // component's own setters.
    const auto model = v->getViewModel();
    v->setVisible (false);
    v->setEnabled (false);
    v->setAlpha (0.25f);
    v->setOpaque (true);
    EXPECT_FALSE (static_cast<bool> (model->get ("visible")));
    EXPECT_FALSE (static_cast<bool> (model->get ("enabled")));
    EXPECT_NEAR (static_cast<double> (model->get ("alpha")), 0.25, 1.0 / 255);
    EXPECT_FALSE (static_cast<bool> (model->get ("opaque"))); // only refreshed properties follow other changes
}

TEST_F (LayoutTreeFixture, LongPressesStartOnceFireAfterTheirDelayAndCancel)
{
    loadChildren (R"(<view name="v" styleName="plain"/>)");
    const auto v = tree->getComponent<View> ("v");
    v->setLongPressEnabled (true);
    v->setLongPressTimeMs (20);

    int fired = 0, cancelled = 0, second = 0;
    v->startLongPress ([&] { ++fired; }, [&] { ++cancelled; });
    // Started while the first press is pending, so it must be ignored entirely: neither of its
    // callbacks may run, and the first one's delay and callbacks stay in force.
    v->startLongPress ([&] { ++second; }, [&] { ++second; });
    EXPECT_TRUE (v->isLongPressPending());
    // The delay runs out on the message loop, so the loop has to be run here for the callback to
    // arrive.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return fired == 1; }));
    EXPECT_TRUE (v->isLongPressTriggered());
    EXPECT_FALSE (v->isLongPressPending());
    // Neither counter goes below zero, so a sum of 0 shows both at once: no cancel after firing,
    // and nothing from the second start.
    EXPECT_EQ (cancelled + second, 0);

    // Long enough that the cancel below comes first. The callbacks hold references to this test's
    // locals, so no press may be left pending when it ends.
    v->setLongPressTimeMs (500);
    v->startLongPress ([&] { ++fired; }, [&] { ++cancelled; });
    // A new start clears the triggered flag left by the press that fired before.
    EXPECT_FALSE (v->isLongPressTriggered());
    v->cancelLongPress();
    EXPECT_EQ (cancelled, 1);
    EXPECT_FALSE (v->isLongPressPending());

    v->setLongPressEnabled (false);
    // While long presses are disabled, setting the flag has no visible effect.
    v->setLongPressTriggered (true);
    EXPECT_FALSE (v->isLongPressTriggered());
}

TEST_F (LayoutTreeFixture, ViewEventsBecomeActionsWhileEnabled)
{
    loadChildren (R"(<probe name="p" styleName="plain" bounds="rx:0px, ry:0px, w:50px, h:50px"/>)");
    auto probe = tree->getComponent<ProbeView> ("p");
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Makes an event at the probe's origin with one click and no drag; only the modifiers vary.
    // Calling the handlers directly keeps the test free of real mouse input.
    const auto at = [&] (juce::ModifierKeys mods) {
        return juce::MouseEvent (source, {}, mods, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, probe.get(), probe.get(), juce::Time(), {},
                                 juce::Time(), 1, false);
    };
    using velmo::layout::Action;

    // The right button gives the popup action in place of mouseDown, so three calls yield three
    // actions, not four.
    probe->mouseDown (at (juce::ModifierKeys::rightButtonModifier));
    probe->mouseDown (at (juce::ModifierKeys::leftButtonModifier));
    probe->mouseUp (at ({}));
    EXPECT_EQ (probe->events, juce::Array<int> ({ Action::mousePopupMenu, Action::mouseDown, Action::mouseUp }));

    // A press held until the long press fires gives no mouseUp on release.
    probe->events.clear();
    probe->setLongPressEnabled (true);
    probe->setLongPressTimeMs (10);
    // With long presses enabled, the mouseDown action is held back at the press. That is why the
    // list below holds only the long press once it has fired.
    probe->mouseDown (at (juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return probe->events.contains (Action::mouseLongPress); }));
    probe->mouseUp (at ({}));
    EXPECT_EQ (probe->events, juce::Array<int> ({ Action::mouseLongPress }));

    // A short press: the press itself, then the release.
    probe->events.clear();
    // The release comes well within five seconds, so the held mouseDown is sent at that point,
    // directly before mouseUp.
    probe->setLongPressTimeMs (5000);
    probe->mouseDown (at (juce::ModifierKeys::leftButtonModifier));
    probe->mouseUp (at ({}));
    EXPECT_EQ (probe->events, juce::Array<int> ({ Action::mouseDown, Action::mouseUp }));

    probe->events.clear();
    probe->setEnabled (false);
    probe->mouseEnter (at ({}));
    // False tells JUCE that the key was not used, so it can be offered to other components.
    EXPECT_FALSE (probe->keyPressed (juce::KeyPress ('a')));
    probe->focusGained (juce::Component::focusChangedDirectly);
    // Being disabled silences the mouse and the keys but not focus: of the three calls, only the
    // last leaves an action.
    EXPECT_EQ (probe->events, juce::Array<int> ({ Action::focusGained }));
}
} // namespace

// A layout of passive views makes no view model; reads answer what the view model would hold,
// and the one made on first use starts from the same values, under its parent's.
TEST_F (LayoutTreeFixture, ViewModelsAreMadeOnFirstUseAndStartFromWhatWasRead)
{
    loadChildren (R"(<view name="outer" styleName="plain" bounds="rx:1px, ry:2px, w:30px, h:40px" textHorizontalScale="0.5">
                       <subviews><probe name="inner" styleName="plain" bounds="rx:0px, ry:0px, w:5px, h:5px" x="3px" alpha="0.5"/></subviews>
                     </view>
                     <view name="bare" styleName="plain" hasViewModel="false"/>)");
    const auto root = tree->getComponent<View> ("root");
    const auto outer = tree->getComponent<View> ("outer");
    const auto inner = tree->getComponent<ProbeView> ("inner");
    for (const auto* node : { static_cast<velmo::layout::NodeComponent*> (root.get()), static_cast<velmo::layout::NodeComponent*> (outer.get()),
                              static_cast<velmo::layout::NodeComponent*> (inner.get()) })
    {
        // This query must come before any getViewModel call in the test, since that call makes the
        // model and those of the ancestors. A null here together with hasViewModel being true
        // means "allowed, but not made yet".
        EXPECT_EQ (const_cast<velmo::layout::NodeComponent*> (node)->getViewModelIfMade(), nullptr);
        EXPECT_TRUE (const_cast<velmo::layout::NodeComponent*> (node)->hasViewModel());
    }
    EXPECT_FALSE (tree->getComponent<View> ("bare")->hasViewModel());

    // What the view model would hold: a written value, a getter's, a default, nothing.
    const struct
    {
        const char* name;
        // Bounds are read back as the text that was written, not as numbers. The unknown name is
        // expected to give a void value, which still counts as an answer.
        juce::var expected;
    } reads[] { { "bounds", "rx:1px, ry:2px, w:30px, h:40px" }, { "textHorizontalScale", 0.5 }, { "name", "outer" },
                { "visible", true }, { "isMouseOver", false }, { "tooltip", "" }, { "noSuchProperty", {} } };
    for (const auto& read : reads)
    {
        const auto value = outer->getViewModelProperty (read.name);
        ASSERT_TRUE (value.has_value()) << read.name;
        EXPECT_TRUE (velmo::mvc::isSameValue (*value, read.expected)) << read.name << ": " << value->toString();
    }
    EXPECT_EQ (outer->getBounds(), juce::Rectangle<int> (1, 2, 30, 40));
    EXPECT_NEAR (inner->getAlpha(), 0.5f, 1.0f / 255);
    // The bounds attribute adds no entry of its own, as 14 + 1 leaves room only for x.
    EXPECT_EQ (inner->parsedAnchors.size(), 15) << "the fourteen defaults, then the written x";

    // Asked for, the inner view model is made, and every ancestor's with it.
    const auto innerModel = inner->getViewModel();
    ASSERT_NE (innerModel, nullptr);
    EXPECT_EQ (inner->parsedAnchors.size(), 15) << "making it pushes nothing again";
    EXPECT_EQ (innerModel->getName(), "inner");
    // The anchor keeps its text with the unit; the model does not hold a resolved pixel number.
    EXPECT_EQ (innerModel->get ("x").toString(), "3px");
    EXPECT_NEAR (static_cast<double> (innerModel->get ("alpha")), 0.5, 1.0 / 255);
    EXPECT_EQ (innerModel->get ("bounds").toString(), "rx:0px, ry:0px, w:5px, h:5px");
    // Nobody asked outer for its model: it exists because inner's model needs a parent to be
    // entered under.
    ASSERT_NE (outer->getViewModelIfMade(), nullptr);
    EXPECT_EQ (outer->getViewModelIfMade()->getSubModel ("inner"), innerModel);
    EXPECT_EQ (root->getViewModelIfMade()->getSubModel ("outer"), outer->getViewModelIfMade());
    // This value was written at load, before any model existed, and must be carried over into the
    // one made later.
    EXPECT_DOUBLE_EQ (static_cast<double> (outer->getViewModelIfMade()->get ("textHorizontalScale")), 0.5);

    // From then on it is the view model of before: writes reach the component.
    innerModel->set ("alpha", 1.0);
    EXPECT_NEAR (inner->getAlpha(), 1.0f, 1.0f / 255);
}

// A view model reached through its parent's before anything made it: the look-up makes it
// rather than finding nothing.
TEST_F (LayoutTreeFixture, AViewModelNeverMadeIsMadeWhenReachedThroughItsParent)
{
    loadChildren (R"(<view name="panel" styleName="plain"><subviews><view name="knob" styleName="plain" tooltip="gain"/></subviews></view>)");
    const auto panel = tree->getComponent<View> ("panel");
    const auto knob = tree->getComponent<View> ("knob");
    const auto rootModel = tree->getComponent<View> ("root")->getViewModel();
    ASSERT_NE (rootModel, nullptr);
    // Making goes upwards only: asking for the root's model leaves its descendants without one
    // until they are looked up.
    EXPECT_EQ (panel->getViewModelIfMade(), nullptr);

    const auto found = rootModel->findSubModel ("panel/knob");
    ASSERT_NE (found, nullptr);
    // Compared through the call that makes nothing, so the look-up itself must have made the model
    // and given it to the component.
    EXPECT_EQ (found, knob->getViewModelIfMade());
    EXPECT_EQ (found->get ("tooltip").toString(), "gain");
    EXPECT_EQ (rootModel->getSubModel ("panel"), panel->getViewModelIfMade());

    // The slash steps down through sub-models and the colon splits off the property name, so the
    // result names the knob's model.
    const auto property = rootModel->resolvePropertyPath ("panel/knob:tooltip");
    ASSERT_TRUE (property.has_value());
    EXPECT_EQ (property->node, found);
    // Making on look-up needs a component of that name; without one the answer stays null.
    EXPECT_EQ (rootModel->getSubModel ("nothing"), nullptr);
}

// Binding a view's attribute and writing its view model from outside both make it.
TEST_F (LayoutTreeFixture, BindingsAndOutsideWritesMakeTheViewModel)
{
    loadChildren (R"(<view name="bound" styleName="plain" tooltip="{1+1}"/><view name="written" styleName="plain"/>)");
    const auto bound = tree->getComponent<View> ("bound");
    const auto written = tree->getComponent<View> ("written");
    EXPECT_EQ (bound->getViewModelIfMade(), nullptr);
    // The step that makes the bound view's model; loading the attribute alone did not.
    tree->setupBindings();
    EXPECT_NE (bound->getViewModelIfMade(), nullptr);
    EXPECT_EQ (written->getViewModelIfMade(), nullptr) << "a view without bindings still has none";

    // The write makes the model first and then succeeds, so the value has to be found in the new
    // model and not only in the component.
    EXPECT_TRUE (written->setViewModelProperty ("hintText", "h"));
    ASSERT_NE (written->getViewModelIfMade(), nullptr);
    EXPECT_EQ (written->getViewModelIfMade()->get ("hintText").toString(), "h");
}
