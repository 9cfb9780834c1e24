// The shipped root view over its embedded documents, off the desktop, on a stepped interface
// clock: its three layers, the intro's timeline from "didAddApplicationWindowToDesktop" to the
// first screen, the refused-quit toast, the middle-button blocker, and a reload without intro.
#include "RootViewFixture.h"
#include "support/LogCapture.h"
#include "support/NotificationCounter.h"
#include "velmo_mvc/mvc/notifications/ToastMessageManager.h"

using namespace malvor::test;
using namespace velmo::malvor::common;

namespace
{
// The fixture has loaded the view at 1064 by 758 and reported no desktop window, so the start
// layout can be read without the intro having moved. The three layers are fetched by their node
// names and asserted before use, because the checks after them dereference the pointers.
TEST_F (RootView, StacksTheConnectionScreenTheToastsAndTheHiddenOverlay)
{
    auto r = root();
    ASSERT_NE (r, nullptr);
    auto container = r->getComponent ("connectionStateContainerView");
    auto toasts = r->getComponent ("toastContainerView");
    auto overlay = r->getComponent ("contextMenuOverlay");
    ASSERT_TRUE (container != nullptr && toasts != nullptr && overlay != nullptr);
    EXPECT_EQ (container->getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    // Fractions are cut off, not rounded: 10.64, 606.4, 1042.72 and 151.6 give 10, 606, 1042 and
    // 151.
    EXPECT_EQ (toasts->getBounds(), juce::Rectangle<int> (10, 606, 1042, 151)); // rx:1%, ry:80%, w:98%, h:20%
    EXPECT_TRUE (toasts->isAlwaysOnTop());
    EXPECT_FALSE (overlay->isVisible());

    auto screen = connectionScreen();
    ASSERT_NE (screen, nullptr);
    EXPECT_EQ (screen->getCurrentScreen(), ConnectionStateViewController::disconnected); // no state provider: no units
    ASSERT_NE (intro(), nullptr);
    EXPECT_EQ (screen->getComponent ("drawableLogo")->getBounds(), juce::Rectangle<int> (12, 11, 20, 26));
    EXPECT_EQ (intro()->getComponent ("velmoLogo")->getBounds(), juce::Rectangle<int> (322, 268, 420, 223)); // (758 - 223) / 2 rounds up

    // The blocker covers the whole view, in front, and takes only middle presses; the embedded
    // configuration forbids middle clicks.
    auto* blocker = r->getMouseMiddleButtonBlocker();
    ASSERT_NE (blocker, nullptr);
    EXPECT_EQ (blocker->getBounds(), juce::Rectangle<int> (0, 0, 1064, 758));
    // JUCE paints children in list order, so the last child is the front-most one; a sibling added
    // after the blocker would cover it.
    EXPECT_EQ (blocker->getParentComponent()->getChildren().getLast(), blocker);
    // With no middle press under way hitTest answers false, which makes JUCE pass the mouse on to
    // the component beneath. A true here would cut the whole interface off from ordinary clicks.
    EXPECT_FALSE (blocker->hitTest (10, 10));

    // The overlay follows the context-menu notifications.
    velmo::mvc::Notification show;
    // Showing and hiding go through two different notifications: this one carries true as its
    // data, while the hiding one below is posted by name alone.
    show.setName ("showContextMenuOverlayNotification").setData (true);
    manager.getNotificationManager()->sendNotification (show);
    EXPECT_TRUE (overlay->isVisible());
    manager.postNotification ("didHideAllPopupMenusNotification");
    EXPECT_FALSE (overlay->isVisible());

    // The new size reaches the view through resizeUserInterface; the blocker has to follow it, or
    // a strip of the view would be left uncovered after the window grows.
    content.setSize (800, 600);
    manager.resizeUserInterface (1.0);
    EXPECT_EQ (blocker->getBounds(), juce::Rectangle<int> (0, 0, 800, 600));
}

// The times add up from the moment the window is reported: 500 ms of delay, a fade until 3500,
// then a wait of 1000 that ends at 4500. The checks sit 10 to 20 ms on either side of each change,
// since the clock moves in steps of up to 10 ms.
TEST_F (RootView, TheIntroWaitsForTheDesktopThenFadesAndHandsOverAt4500Ms)
{
    NotificationCounter counter (manager, { "didCompleteIntroScreenAnimation", "didCompleteIntroScreenWaiterAnimation" });

    stepTo (5000); // no window on the desktop yet: nothing moves
    ASSERT_NE (intro(), nullptr);
    EXPECT_EQ (logoAlpha(), 0.0f);
    EXPECT_EQ (counter.count ("didCompleteIntroScreenAnimation"), 0);

    manager.windowAddedToDesktop();
    // The clock has already run 5000 ms, so start must move with it; otherwise stepTo (490) would
    // find its target in the past and return without a step.
    start = clock.now;
    stepTo (490);
    EXPECT_EQ (logoAlpha(), 0.0f);
    // stepTo counts from start, not from the last call, so this moves 1510 ms. The fade runs from
    // 500 to 3500, which puts its middle at 2000.
    stepTo (2000); // half way through the fade: the ease-in-out curve is symmetric
    EXPECT_NEAR (logoAlpha(), 0.5f, 0.03f);
    stepTo (3000);
    EXPECT_LT (logoAlpha(), 0.999f);
    stepTo (3480);
    EXPECT_EQ (counter.count ("didCompleteIntroScreenAnimation"), 0);
    stepTo (3520);
    EXPECT_EQ (logoAlpha(), 1.0f);
    EXPECT_EQ (counter.count ("didCompleteIntroScreenAnimation"), 1);

    stepTo (4480);
    // The finished fade does not remove the intro; it stays up through the wait, and its removal
    // comes with the second notification.
    EXPECT_NE (intro(), nullptr);
    EXPECT_EQ (counter.count ("didCompleteIntroScreenWaiterAnimation"), 0);
    stepTo (4520);
    EXPECT_EQ (intro(), nullptr);
    EXPECT_EQ (counter.count ("didCompleteIntroScreenWaiterAnimation"), 1);
    // Still one: neither the wait nor the removal of the intro posts the fade's completion a
    // second time.
    EXPECT_EQ (counter.count ("didCompleteIntroScreenAnimation"), 1);
}

// Guards against an animation that outlives its controller. start needs no reset here, as the
// clock has not moved since the constructor read it.
TEST_F (RootView, AnIntroRemovedBeforeItsEndPostsNothing)
{
    NotificationCounter counter (manager, { "didCompleteIntroScreenAnimation" });
    manager.windowAddedToDesktop();
    stepTo (300); // still in the delay
    auto screen = connectionScreen();
    screen->removeChild (screen->findChild ("introScreenViewController"));
    // Well past 3500 ms, when an intro left in place would have posted its completion.
    stepTo (5000);
    EXPECT_EQ (counter.count ("didCompleteIntroScreenAnimation"), 0);
}

TEST_F (RootView, ARefusedQuitShowsTheWarningToastWhoseActionQuitsThroughTheApplication)
{
    int quits = 0;
    auto& quit = ApplicationViewController::quitFunction();
    // Plain auto copies the function although quit is a reference. The copy has to go back at the
    // end, because the counting lambda refers to the local quits and the function outlives this
    // test.
    const auto shipped = quit;
    quit = [&] { ++quits; };

    auto* toasts = manager.getToastMessageManager();
    // The intro is still up, so no toast controller exists to take the message; it stays in the
    // manager's queue, where the test can count it and take it out.
    manager.postNotification ("applicationQuitRequestedNotification");
    manager.postNotification ("applicationQuitRequestedNotification"); // a second request replaces the first
    ASSERT_EQ (toasts->getNumToastMessages(), 1u);
    auto toast = toasts->takeNextToastMessage();
    EXPECT_EQ (toast->getIdentifier(), "ApplicationQuit");
    EXPECT_EQ (toast->getLevel(), 1);
    EXPECT_EQ (toast->getMessage(), "Pentar Malvor Control is performing a critical operation. Please wait until it is complete.");
    EXPECT_EQ (toast->getFirstActionLabel(), "Quit Anyway.");
    EXPECT_EQ (toast->getFirstActionIcon(), "settingsCloseOff.svg");
    // Checked before the call below, which dereferences the optional. Running the callback must
    // reach the replaced quit function exactly once.
    ASSERT_TRUE (toast->getFirstActionCallback().has_value());
    (*toast->getFirstActionCallback())();
    EXPECT_EQ (quits, 1);
    quit = shipped;
}

// The same post runs twice, before and after the intro, so the different outcome comes from the
// root's state and not from the message.
TEST_F (RootView, ToastsReachTheQueueOnlyAfterTheIntroAndMoveTheContainer)
{
    auto post = [&] {
        velmo::mvc::ToastMessageBuilder toast;
        toast.withTitle ("GenericApplication").withMessage ("Size set to Large.");
        // The local Ptr holds a reference until the lambda returns, so the raw pointer handed to
        // the notification stays valid during the whole send.
        ToastMessageData::Ptr data (new ToastMessageData (toast));
        velmo::mvc::Notification notification;
        notification.setName ("showToastMessageNotification").setData (data.get());
        manager.getNotificationManager()->sendNotification (notification);
    };
    auto* toasts = manager.getToastMessageManager();
    post();
    EXPECT_EQ (toasts->getNumToastMessages(), 0u); // the root does not listen yet

    manager.windowAddedToDesktop();
    stepTo (4600);
    // Moves the container away from its stated bounds first, so that its return after the next
    // post can be seen. Half of 1064 is 532 and a tenth of 758 is 75.8, cut to 75.
    root()->getView()->setNodeBounds ("toastContainerView", "rx:0%, ry:0%, w:50%, h:10%");
    EXPECT_EQ (root()->getComponent ("toastContainerView")->getBounds(), juce::Rectangle<int> (0, 0, 532, 75));
    post(); // the toast's data brings the container back to its bounds; the toasts' controller takes it
    auto shown = std::dynamic_pointer_cast<ToastViewController> (root()->findChild ("toastViewController"));
    ASSERT_NE (shown, nullptr);
    ASSERT_NE (shown->getCurrentToast(), nullptr);
    EXPECT_EQ (shown->getCurrentToast()->getMessage(), "Size set to Large.");
    EXPECT_EQ (root()->getComponent ("toastContainerView")->getBounds(), juce::Rectangle<int> (10, 606, 1042, 151));

    velmo::mvc::Notification other; // not a toast's data: ignored
    other.setName ("showToastMessageNotification").setData (juce::var (3));
    manager.getNotificationManager()->sendNotification (other);
    // The shown toast has already left the queue, so zero means that the number 3 added nothing.
    EXPECT_EQ (toasts->getNumToastMessages(), 0u);
}

TEST_F (RootView, AReloadHasNoIntroAndNoOverlayOrQuitObservers)
{
    // Capture starts before the reload, so errors logged while the documents load again are caught
    // as well as those from the notifications below.
    LogCapture log;
    manager.reloadUserInterface();
    ASSERT_NE (connectionScreen(), nullptr);
    EXPECT_EQ (intro(), nullptr);

    manager.postNotification ("applicationQuitRequestedNotification");
    // The same request queues a toast after a first load, as the refused-quit test shows; after a
    // reload nobody answers it.
    EXPECT_EQ (manager.getToastMessageManager()->getNumToastMessages(), 0u);
    velmo::mvc::Notification show;
    show.setName ("showContextMenuOverlayNotification").setData (true);
    manager.getNotificationManager()->sendNotification (show);
    EXPECT_FALSE (root()->getComponent ("contextMenuOverlay")->isVisible());
    EXPECT_TRUE (log.linesWith ("ERROR").isEmpty()) << log.linesWith ("ERROR").joinIntoString ("\n");
}
} // namespace
