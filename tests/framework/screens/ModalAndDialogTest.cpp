/*
 * Drives modal dialogs and their input handling through a small controller tree built from
 * documents held in memory. A modal request puts a wrapper around the dialog and pushes that
 * wrapper onto the modal stack of whichever controller presents it, so the tests look at children
 * and stack together. A close asked for with closeSelf waits for runAsyncCallsNow, while
 * closeModalChild and removeChild act at once. The remaining tests call the dialog's key, mouse
 * and lifecycle entry points directly, so no real input is needed.
 */
#include "ScreensFixture.h"

#include <stdexcept>

namespace malvor::test
{
namespace
{
using velmo::mvc::GenericDialogViewController;
using velmo::mvc::ModalWrapperController;
using velmo::mvc::ViewController;
using Options = ModalWrapperController::Options;

struct ModalAndDialogTest : ScreensFixture
{
    // The documents have to be registered before makeRoot, which reads mdRoot.def.xml and, for its
    // child, mdPanel.def.xml.
    ModalAndDialogTest()
    {
        addView ("mdRoot.xml", R"(<view name="rootBody" styleName="plain"/>)");
        addView ("mdDialog.xml", R"(<fixtureButton name="okButton" styleName="plain"/>)");
        files.add ("mdDialog.def.xml", R"(<genericDialogViewController layout="mdDialog.xml"/>)");
        files.add ("mdRoot.def.xml", R"(
          <viewController name="mdRoot" layout="mdRoot.xml">
            <children><child definition="mdPanel.def.xml" name="a"/></children>
          </viewController>)");
        // This definition carries no name, so the "a" on the child element is what findChild below
        // goes by.
        files.add ("mdPanel.def.xml", R"(<viewController layout="mdRoot.xml"/>)");
        root = makeRoot ("mdRoot.def.xml");
        a = root->findChild ("a");
    }

    // Options come by value, so each call adds the definition, name and modal flag to its own
    // copy, and a caller can use one Options object twice. The result is the dialog and not its
    // wrapper. It is null when nothing was made and also when the child is of another class, so
    // callers check it first.
    std::shared_ptr<GenericDialogViewController> openDialog (ViewController& presenter, const juce::String& name, Options options = {})
    {
        return std::dynamic_pointer_cast<GenericDialogViewController> (
            presenter.getOrCreateChild (options.withDefinition ("mdDialog.def.xml").withName (name).asModal()));
    }

    std::shared_ptr<ViewController> root, a;
};

TEST_F (ModalAndDialogTest, AModalDialogSitsInItsWrapperAndClosesOnTheNextLoopTurn)
{
    ASSERT_NE (a, nullptr);
    auto dialog = openDialog (*a, "b");
    ASSERT_NE (dialog, nullptr);

    // The wrapper is a child in its own right, named after the dialog it holds: "b" gives
    // "vjfModalWrapperController_b".
    auto wrapper = a->findChild ("vjfModalWrapperController_b");
    ASSERT_NE (wrapper, nullptr);
    ASSERT_EQ (a->getModalStack().size(), 1u);
    // The wrapper leaves no trace in the path: it is /a/b, with no step for the wrapper between
    // them.
    EXPECT_EQ (dialog->getPath(), "/a/b");
    EXPECT_EQ (a->findChild ("b"), dialog); // found through the wrapper
    ASSERT_TRUE (dialog->isViewAttached());
    EXPECT_EQ (dialog->getView()->getRootNode()->getParentComponent(), wrapper->getComponent ("contentView").get());
    EXPECT_EQ (identifiers (a->getChildControllers()).joinIntoString (","), "b");

    // A second request finds the open one.
    EXPECT_EQ (openDialog (*a, "b"), dialog);
    EXPECT_EQ (a->getModalStack().size(), 1u);

    // A button action closes, twice asked, once done, after the loop turn.
    int closes = 0;
    // The counter goes up before the close is requested, so it counts runs of the action and not
    // closes carried out.
    dialog->setButtonAction ("okButton", [&closes] (ViewController& self) { ++closes; self.closeSelf (ViewController::AllowClosing::TopLevelOnly); });
    auto button = std::dynamic_pointer_cast<juce::Button> (dialog->getComponent ("okButton"));
    ASSERT_NE (button, nullptr);
    // Calling onClick directly runs the action inside this call. Two clicks give closes == 2 while
    // "b" is still a child, because closeSelf has only queued its work.
    button->onClick();
    button->onClick();
    EXPECT_EQ (closes, 2);
    EXPECT_TRUE (a->hasChild ("b"));
    a->runAsyncCallsNow();
    EXPECT_FALSE (a->hasChild ("b"));
    EXPECT_TRUE (a->getModalStack().empty());
    // The second queued request comes when the dialog is already gone. It must not be reported as
    // an attempt to close a modal out of order.
    EXPECT_EQ (log.count ("MODAL VIEW CONTROLLER BEING CLOSED IS NOT THE TOP LEVEL ONE!"), 0);

    // Escape, with or without modifiers, through the key listener.
    auto again = openDialog (*a, "b");
    ASSERT_NE (again, nullptr);
    again->addKeyPressAction (juce::KeyPress (juce::KeyPress::escapeKey), [] (ViewController& self) { self.closeSelf (ViewController::AllowClosing::TopLevelOnly); });
    // The action was added for plain escape, yet shift+escape runs it too. The press counts as
    // handled at once, although the dialog goes only with the next loop turn.
    EXPECT_TRUE (again->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), nullptr));
    EXPECT_TRUE (a->hasChild ("b"));
    a->runAsyncCallsNow();
    EXPECT_FALSE (a->hasChild ("b"));
}

TEST_F (ModalAndDialogTest, WrappersCloseNewestFirstAndRemovalLeavesTheStack)
{
    auto first = openDialog (*a, "first");
    auto second = openDialog (*a, "second");
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    ASSERT_EQ (a->getModalStack().size(), 2u);
    // The stack runs from oldest to newest, so index 0 wraps "first" and index 1 wraps "second".
    auto wrapperA = a->getModalStack()[0];
    auto wrapperB = a->getModalStack()[1];

    // With TopLevelOnly a wrapper that has another above it is refused: one log line, and the
    // stack stays at 2.
    a->closeModalChild (wrapperA, ViewController::AllowClosing::TopLevelOnly);
    EXPECT_EQ (log.count ("MODAL VIEW CONTROLLER BEING CLOSED IS NOT THE TOP LEVEL ONE!"), 1);
    EXPECT_EQ (a->getModalStack().size(), 2u);

    a->closeModalChild (wrapperB, ViewController::AllowClosing::TopLevelOnly);
    ASSERT_EQ (a->getModalStack().size(), 1u);
    EXPECT_EQ (a->getModalStack()[0], wrapperA);
    EXPECT_FALSE (a->hasChild ("second"));

    // Removing the wrapped child itself takes the wrapper out of the children and the stack.
    EXPECT_TRUE (a->removeChild (first));
    EXPECT_TRUE (a->getModalStack().empty());
    EXPECT_FALSE (a->hasChildren());
    // A repeated removal is reported through the return value and one log line naming the child.
    EXPECT_FALSE (a->removeChild (first));
    EXPECT_EQ (log.count ("CANNOT FIND VIEW CONTROLLER first"), 1);
}

TEST_F (ModalAndDialogTest, WrappersElsewhereAreFoundAgainAndAMissingParentCreatesNothing)
{
    // Presented by the root, asked for twice from a child.
    auto onRoot = openDialog (*a, "onRoot", Options().attachedToRoot());
    ASSERT_NE (onRoot, nullptr);
    EXPECT_EQ (root->getModalStack().size(), 1u);
    EXPECT_EQ (openDialog (*a, "onRoot", Options().attachedToRoot()), onRoot);
    EXPECT_EQ (root->getModalStack().size(), 1u);

    // Presented by a named ancestor.
    auto nested = openDialog (*a, "nested");
    ASSERT_NE (nested, nullptr);
    Options named;
    named.parentName = "a";
    // The request comes from the nested dialog, but parentName sends it up to a. The new wrapper
    // joins the one of "nested" there, which makes a's stack 2.
    auto viaAncestor = openDialog (*nested, "viaAncestor", named);
    ASSERT_NE (viaAncestor, nullptr);
    EXPECT_EQ (openDialog (*nested, "viaAncestor", named), viaAncestor);
    EXPECT_EQ (a->getModalStack().size(), 2u);

    // A name that no ancestor has.
    Options nowhere;
    nowhere.parentName = "noSuchAncestor";
    // Counted beforehand because a already holds the wrappers opened above. A failed request must
    // not leave an empty wrapper among them.
    const auto childrenBefore = a->getChildren().size();
    EXPECT_EQ (openDialog (*a, "lost", nowhere), nullptr);
    EXPECT_EQ (a->getChildren().size(), childrenBefore);
    EXPECT_EQ (log.linesWith ("CANNOT FIND PARENT VIEW CONTROLLER noSuchAncestor").size(), 1);

    // Called on a, this also clears the dialog presented by the root, so it reaches beyond a's own
    // stack.
    a->closeAllModals();
    EXPECT_TRUE (root->getModalStack().empty());
}

TEST_F (ModalAndDialogTest, KeyPressesMatchTheirOwnKeyAndBadFlagsThrowWithTheirTexts)
{
    // Key handling needs neither a parent nor a loaded view, so the dialog is built directly. With
    // no action added yet, a press is left unhandled.
    auto dialog = std::make_shared<GenericDialogViewController> (*manager, nullptr, "dialog", juce::String());
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress ('a'), nullptr));

    const int k = 'k';
    juce::StringArray ran;
    // Flags of 15 must match exactly, while -1 accepts whatever modifiers come with the key. So k
    // with 15 runs, k + 1 with 3 runs through the -1 entry, and k with 1 finds nothing.
    dialog->addKeyPressAction ({ k, 15 }, [&ran] (ViewController&) { ran.add ("k+15"); });
    dialog->addKeyPressAction ({ k + 1, -1 }, [&ran] (ViewController&) { ran.add ("k1-any"); });
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (k, juce::ModifierKeys (15), 0), nullptr));
    EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (k + 1, juce::ModifierKeys (3), 0), nullptr));
    EXPECT_FALSE (dialog->keyPressed (juce::KeyPress (k, juce::ModifierKeys (1), 0), nullptr));
    // Mouse-button bits in a key press are masked off, never thrown at.
    EXPECT_NO_THROW (EXPECT_TRUE (dialog->keyPressed (juce::KeyPress (k, juce::ModifierKeys (15 | juce::ModifierKeys::leftButtonModifier), 0), nullptr)));
    EXPECT_EQ (ran.joinIntoString (","), "k+15,k1-any,k+15");

    struct Case { int flags; const char* text; };
    // Both values lie just outside what is accepted: -2 is below the -1 wildcard and 16 is above
    // 15. The check happens when the action is added, not when a key is pressed.
    for (const auto& c : { Case { -2, "Invalid flags, valid flags are the keyboard modifiers in juce::ModifierKeys or -1, which ignores checking modifiers for a keypress." },
                           Case { 16, "Trying to pass flags outside of the range of all keyboard modifiers. MouseButton modifiers are not supported unless you change this code" } })
    {
        try
        {
            dialog->addKeyPressAction ({ k, c.flags }, [] (ViewController&) {});
            // Reached only when nothing was thrown, so a silently accepted flag fails the test.
            ADD_FAILURE() << c.flags;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_STREQ (error.what(), c.text);
        }
    }
    EXPECT_NO_THROW (dialog->addKeyPressAction ({ k, -1 }, [] (ViewController&) {}));
}

TEST_F (ModalAndDialogTest, AppearAndUnloadCallbacksRunAtEveryAppearanceAndUnload)
{
    addView ("mdBackground.xml", R"(<view name="shade" styleName="plain"><subviews><view name="panel" styleName="plain"/></subviews></view>)");
    files.add ("mdBackground.def.xml", R"(<genericDialogViewController layout="mdBackground.xml"/>)");
    // No asModal here, unlike in openDialog: the callbacks under test belong to the dialog and
    // need no wrapper.
    auto dialog = std::dynamic_pointer_cast<GenericDialogViewController> (a->getOrCreateChild (Options().withDefinition ("mdBackground.def.xml").withName ("bg")));
    ASSERT_NE (dialog, nullptr);

    // The dialog outlives this body (the fixture unloads it again), so the counters are shared.
    auto appeared = std::make_shared<int> (0), unloaded = std::make_shared<int> (0);
    // The view has already appeared by now, so setting the callback runs it straight away; a
    // callback set late does not miss the current appearance.
    dialog->setAppearCallback ([appeared] (ViewController&) { ++*appeared; });
    EXPECT_EQ (*appeared, 1);
    dialog->setUnloadCallback ([unloaded] (ViewController&) { ++*unloaded; });

    dialog->unloadView();
    EXPECT_EQ (*unloaded, 1);
    // The view has to be loaded again before it can be attached. Both callbacks outlive the
    // unload, so this second appearance takes the count from 1 to 2.
    dialog->loadViewIfNeeded();
    dialog->attachView (false);
    EXPECT_EQ (*appeared, 2);
}
} // namespace
} // namespace malvor::test

namespace malvor::test
{
namespace
{
TEST_F (ModalAndDialogTest, OnlyAReleaseOnTheBackgroundItselfCloses)
{
    addView ("mdShade.xml", R"(<view name="shade" styleName="plain"><subviews><view name="panel" styleName="plain"/></subviews></view>)");
    files.add ("mdShade.def.xml", R"(<genericDialogViewController layout="mdShade.xml"/>)");
    auto dialog = std::dynamic_pointer_cast<GenericDialogViewController> (a->getOrCreateChild (Options().withDefinition ("mdShade.def.xml").withName ("shaded")));
    ASSERT_NE (dialog, nullptr);

    int closed = 0;
    // The counter is captured by reference, so no release may reach the dialog once this body has
    // ended.
    dialog->setBackground ("shade", [&closed] (ViewController&) { ++closed; });
    auto shade = dialog->getComponent ("shade");
    auto panel = dialog->getComponent ("panel");
    ASSERT_NE (shade, nullptr);
    ASSERT_NE (panel, nullptr);

    // The event names the given component as both its target and its originator. All positions are
    // zero, so only the component tells a release on the panel from one on the shade around it.
    const auto releaseOn = [] (juce::Component& component)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, {}, now, 1, false);
    };
    dialog->mouseUp (releaseOn (*panel));
    EXPECT_EQ (closed, 0);
    dialog->mouseUp (releaseOn (*shade));
    EXPECT_EQ (closed, 1);

    // A new load binds the new background again.
    dialog->unloadView();
    dialog->loadViewIfNeeded();
    dialog->attachView (false);
    // The unload dropped the old components, so the shade must be looked up again. setBackground
    // is not repeated: the dialog remembers the name and binds whatever component carries it after
    // the load.
    auto newShade = dialog->getComponent ("shade");
    ASSERT_NE (newShade, nullptr);
    dialog->mouseUp (releaseOn (*newShade));
    EXPECT_EQ (closed, 2);
}
} // namespace
} // namespace malvor::test
