// The window sizes of the application state: ctrl+5 to ctrl+9 apply the configured sizes
// with a toast naming the size.
#include "ConnectionFixture.h"

#include "app/application/ApplicationTypes.h"
#include "app/core/constants/ShortcutDefinitions.h"
#include "app/state/ToastMessageData.h"
#include "velmo_application/WindowDock.h"

using namespace malvor::test;
using namespace velmo::malvor;

namespace
{
// Adds two things to the connection fixture: a way to press a shortcut and a record of the toasts
// that the application sends.
class WindowSizeTest : public ConnectionFixture
{
protected:
    // Goes through the command manager's key mappings, as a real key press would. The result tells
    // whether a mapping took the key.
    bool press (int keyCode)
    {
        return manager.getCommandManager().getKeyMappings()->keyPressed (
            juce::KeyPress (keyCode, juce::ModifierKeys::commandModifier, 0), nullptr);
    }

    // The observer is added before start(), so that no toast is missed. The shortcut group is
    // applied after it, because the size keys do not work without the global group.
    void SetUp() override
    {
        // The window loads the shipped skins: their widget types are known first, as in the program.
        registerApplicationTypes();
        ConnectionFixture::SetUp();
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "WindowSizeTest";
        observer.notificationNames = { "showToastMessageNotification" };
        observer.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var& payload)
        {
            // A payload of another type gives null here and is not recorded.
            if (auto* toast = dynamic_cast<common::ToastMessageData*> (payload.getObject()))
                toasts.add (toast->toast.getTitle() + ": " + toast->toast.getMessage() + " @ " + toast->bounds);
        };
        manager.getNotificationManager()->addObserver (observer);
        start();
        // what the application's root view sends as it appears: the window sizes are global shortcuts
        manager.getNotificationManager()->sendNotification (
            velmo::mvc::Notification().setName ("shortcutGroupApply").setData (shortcuts::globalGroup));
    }

    // The callback captures this test, so it is removed by its owner name before the fixture is
    // taken down.
    void TearDown() override
    {
        velmo::mvc::NotificationObserver observer;
        observer.ownerIdentifier = "WindowSizeTest";
        manager.getNotificationManager()->removeObserver (observer);
        ConnectionFixture::TearDown();
    }

    // One text per toast in the form "title: message @ bounds", in order of arrival.
    juce::StringArray toasts;
};
} // namespace

// Keys 5 to 9 follow the list from "Small" to "XX Large", so 7 picks the third entry, index 2.
TEST_F (WindowSizeTest, CtrlSevenAppliesLargeWithItsToast)
{
    EXPECT_EQ (application->getWindowSizeList(), (std::vector<juce::String> { "Small", "Medium", "Large", "X Large", "XX Large" }));
    EXPECT_FALSE (application->setWindowSize (2)) << "no window yet";
    EXPECT_TRUE (toasts.isEmpty());

    velmo::application::WindowDock dock (manager);
    juce::Component host;
    dock.attachToWindow (host);

    ASSERT_TRUE (press ('7'));
    EXPECT_EQ (dock.getSizeSelector().getCurrentSize().name, "Large");
    EXPECT_FLOAT_EQ (dock.getSizeSelector().getCurrentSize().scale, 1.285f);
    ASSERT_EQ (toasts.size(), 1);
    EXPECT_EQ (toasts[0], "ResizeAppWindow: Size set to Large. @ rx:1%, ry:80%, w:98%, h:20%");
    EXPECT_TRUE (press ('7'));
    EXPECT_EQ (toasts.size(), 2) << "the size already applied still shows the toast";

    EXPECT_TRUE (application->setWindowSize (1));
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ (application->isWindowSizeSelected (i), i == 1) << i;
    // Five sizes have the indices 0 to 4, so 5 is the first invalid one.
    EXPECT_FALSE (application->setWindowSize (5));
    EXPECT_FALSE (application->isWindowSizeSelected (5));
    // Two toasts from the key presses and one from setWindowSize (1).
    EXPECT_EQ (toasts.size(), 3) << "no toast for an index out of range";

    // The host was declared after the dock and is destroyed before it, so the dock has to let go
    // of it here.
    dock.detachFromWindow (host);
}
