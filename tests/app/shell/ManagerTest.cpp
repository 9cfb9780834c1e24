/*
 * Checks the order in which a manager calls its hooks while an interface is loaded, reloaded,
 * resized, refreshed and unloaded. A test manager writes each hook into a list, which is compared
 * as a whole, so a missing, extra or misplaced call fails. Loading ties the manager to a size
 * selector and a content component, and unloading releases both. The last test checks
 * notifications in the same way, through a counter that keeps their order.
 */
#include "ShellTestSupport.h"
#include "support/HookManager.h"
#include "velmo_mvc/mvc/configuration/SizeSelector.h"

#include <gtest/gtest.h>

namespace
{
using malvor::test::HookManager;

struct ManagerFixture : ::testing::Test
{
    HookManager manager;
    velmo::layout::SizeSelector sizes;
    juce::Component content;
    ManagerFixture() { content.setSize (300, 200); }
};
} // namespace

TEST_F (ManagerFixture, ResizeAndRefreshNeedALoadedInterface)
{
    // None of the three calls may reach a hook, not even the unload, while nothing is loaded.
    manager.resizeUserInterface (2.0);
    manager.refreshUserInterface (true);
    manager.unloadUserInterface();
    EXPECT_TRUE (manager.hooks.isEmpty());
    EXPECT_EQ (manager.getSizeSelector(), nullptr);
}

TEST_F (ManagerFixture, LoadingTwiceUnloadsTheFirstInterfaceOnce)
{
    manager.loadUserInterface (&sizes, nullptr, content);
    manager.loadUserInterface (&sizes, nullptr, content);
    // The second load unloads the first interface completely before its own willLoad, so two
    // interfaces never share the content component.
    EXPECT_EQ (manager.hooks, juce::StringArray ({ "willLoad", "didLoad", "willUnload", "didUnload", "willLoad", "didLoad" }));
    EXPECT_EQ (manager.getSizeSelector(), &sizes);
    EXPECT_EQ (manager.getContentComponent(), &content);
    EXPECT_EQ (content.getNumChildComponents(), 1); // the tooltip window: no root definition here

    manager.unloadUserInterface();
    EXPECT_EQ (content.getNumChildComponents(), 0);
    EXPECT_EQ (manager.getSizeSelector(), nullptr);
}

TEST_F (ManagerFixture, ReloadFlagHoldsFromUnloadToRefresh)
{
    manager.loadUserInterface (&sizes, nullptr, content);
    // Drops the hooks of the first load, so the list below holds the reload alone.
    manager.hooks.clear();
    manager.reloadUserInterface();
    // The star marks hooks called while the reload flag is set. The outer pair has none, so the
    // flag is set after willReload and cleared before didReload. A reload also resizes and
    // refreshes, which a plain load does not.
    EXPECT_EQ (manager.hooks, juce::StringArray ({ "willReload", "willUnload*", "didUnload*", "willLoad*", "didLoad*",
                                                   "willResize*", "didResize*", "willRefresh*", "didRefresh*",
                                                   "didReload" }));
    EXPECT_TRUE (manager.isUserInterfaceLoaded());
    EXPECT_EQ (content.getNumChildComponents(), 1); // the tooltip window: no root definition here
}

TEST_F (ManagerFixture, ApplicationNotificationsAreDeliveredAtOnce)
{
    using velmo::mvc::Manager;
    malvor::test::NotificationCounter counter (manager, { Manager::didSuspendApplication, Manager::didResumeApplication,
                                                          Manager::didAddApplicationWindowToDesktop });
    manager.applicationSuspended();
    manager.applicationResumed();
    manager.windowAddedToDesktop();
    // No message loop runs between the calls and this check, so a notification posted for later
    // delivery would be missing here.
    EXPECT_EQ (counter.order, juce::StringArray ({ "didSuspendApplication", "didResumeApplication",
                                                   "didAddApplicationWindowToDesktop" }));
    EXPECT_TRUE (manager.canQuit());
    EXPECT_EQ (manager.getSavedWindowState(), velmo::mvc::Manager::WindowState());
}
