/*
 * Runs the application manager against the shipped configuration and checks what its lifetime
 * controls: the log, the services, the suspend and resume notifications and the settings kept
 * between runs. Creating a manager starts the services and destroying it stops them, so several
 * tests put it in an inner scope and look at the shared providers afterwards. Those providers, the
 * logger and the stored settings outlive a single manager, which means that a test can see what an
 * earlier one left behind. Log checks therefore compare with an earlier reading where old lines
 * could count.
 */
#include "ShellTestSupport.h"
#include "app/application/MalvorManager.h"
#include "app/audio/AudioService.h"
#include "app/cloud/CloudService.h"
#include "app/core/NotificationService.h"
#include "app/core/SettingsService.h"
#include "app/core/ShortcutsService.h"
#include "app/program/ModelService.h"
#include "app/services/ServiceProvider.h"
#include "app/services/StateProvider.h"
#include "app/usb/UsbService.h"
#include "support/LogCapture.h"
#include "velmo_application/WindowDock.h"
#include "velmo_core/logmessage/FileLoggerThread.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/properties/EnumFactory.h"

#include <gtest/gtest.h>

using velmo::logmessage::Logger;
using velmo::malvor::MalvorManager;
using velmo::malvor::ServiceProvider;
using malvor::test::countContaining;

namespace
{
// Asking for the logger without creating it lets this be called before a manager exists, in which
// case the result is empty. The flush has to come before the read, or lines still waiting for the
// file thread would be missed.
juce::StringArray logLines()
{
    auto* logger = Logger::getInstanceWithoutCreating();
    if (logger == nullptr)
        return {};
    malvor::test::flushLogger();
    juce::StringArray lines;
    lines.addLines (logger->getLogFile().loadFileAsString());
    return lines;
}

// A missing logger, a missing thread and a stopped thread all give the same answer, false.
bool fileThreadRunning()
{
    auto* logger = Logger::getInstanceWithoutCreating();
    auto* thread = logger != nullptr ? logger->getFileThread() : nullptr;
    return thread != nullptr && thread->isThreadRunning();
}

// As a fixture member the configuration is made before the test body runs and outlives the
// managers created there.
struct MalvorManagerFixture : ::testing::Test
{
    malvor::test::ShippedConfiguration configuration;
};
} // namespace

// The application's enumerations live in app/, not in the framework: the program that holds the
// manager has them registered before the enumeration factory is first made.
TEST_F (MalvorManagerFixture, TheProgramRegistersTheApplicationEnumerations)
{
    for (auto* name : { "captureJobCanUse", "cloudTransferStateInferredState", "cloudLoginScreen", "specialPresetType",
                        "presetMidiOutMessageType" })
    {
        auto enumeration = velmo::mvc::EnumFactory::getInstance()->getEnumDefinition (name);
        ASSERT_NE (enumeration, nullptr) << name;
        EXPECT_FALSE (enumeration->values.empty()) << name;
    }
}

TEST_F (MalvorManagerFixture, StartWritesOneWarnLineAndShippedMaskHidesInfo)
{
    const auto before = logLines();
    {
        MalvorManager manager;
        const auto lines = logLines();
        // The file may hold start lines from earlier managers, so only the difference counts: two
        // lines before and three after give 1.
        const auto started = countContaining (lines, "Pentar Malvor Control: Log started.")
                             - countContaining (before, "Pentar Malvor Control: Log started.");
        EXPECT_EQ (started, 1);

        const juce::String* line = nullptr;
        // The loop runs on after a match, so the pointer ends at the newest start line. It points
        // into the list of lines, which has to stay unchanged while it is used.
        for (const auto& l : lines)
            if (l.contains ("Log started. {"))
                line = &l;
        ASSERT_NE (line, nullptr);
        EXPECT_TRUE (malvor::test::isLogStartedLine (*line)) << *line;

        // Unlike the start line this is counted over the whole file, so an INFO line left by an
        // earlier test would fail it as well.
        EXPECT_EQ (countContaining (lines, "[INFO ]"), 0); // WindowDock and others log at INFO: hidden by mask 56
        velmo::application::WindowDock dock (manager);
        EXPECT_EQ (countContaining (logLines(), "[INFO ]"), 0);
    }
}

TEST_F (MalvorManagerFixture, ServicesStartInOrderAndStopWithTheManager)
{
    auto* services = ServiceProvider::getInstance();
    // The provider is shared by the whole process, so this also shows that no earlier test left
    // its services running.
    EXPECT_EQ (services->getSettingsService(), nullptr);
    {
        MalvorManager manager;
        EXPECT_NE (services->getSettingsService(), nullptr);
        EXPECT_NE (services->getShortcutsService(), nullptr);
        EXPECT_NE (services->getUsbService(), nullptr);
        EXPECT_NE (services->getAudioService(), nullptr);
        EXPECT_NE (services->getCloudService(), nullptr);
        ASSERT_NE (services->getModelService(), nullptr);
        // The model service must refer to the manager's own model object, not to an equal one.
        EXPECT_EQ (services->getModelService()->getRootContext()->model, manager.getApplicationModel());
        EXPECT_EQ (velmo::malvor::NotificationService::getInstance()->getNotificationManager(),
                   manager.getNotificationManager().get());

        auto* state = velmo::malvor::StateProvider::getInstance();
        EXPECT_TRUE (state->isStarted());
        EXPECT_EQ (state->getDirectoryStateController(), nullptr); // no unit
        EXPECT_TRUE (manager.canQuit());

        auto tabs = manager.getDebugPanelTabs();
        ASSERT_EQ (tabs.size(), 2u);
        EXPECT_EQ (tabs.begin()->first, "Audio settings");
        EXPECT_EQ (tabs.rbegin()->first, "Directory");
    }
    // The manager has been destroyed at the brace above. The provider itself lives on, but must
    // not hand out services that are gone.
    EXPECT_EQ (services->getSettingsService(), nullptr);
    EXPECT_EQ (services->getShortcutsService(), nullptr);
    EXPECT_EQ (services->getUsbService(), nullptr);
    EXPECT_EQ (services->getAudioService(), nullptr);
    EXPECT_EQ (services->getCloudService(), nullptr);
    EXPECT_EQ (services->getModelService(), nullptr);
    EXPECT_EQ (velmo::malvor::NotificationService::getInstance()->getNotificationManager(), nullptr);
    EXPECT_FALSE (velmo::malvor::StateProvider::getInstance()->isStarted());
}

TEST_F (MalvorManagerFixture, SuspendResumeAndReloadNotifications)
{
    MalvorManager manager;
    ASSERT_TRUE (fileThreadRunning());

    // Records the state of the log thread at the moment of each notification, which the checks
    // after the calls cannot show.
    std::vector<bool> runningWhenNotified;
    velmo::mvc::NotificationObserver observer;
    observer.ownerIdentifier = "test";
    observer.notificationNames = { velmo::mvc::Manager::didSuspendApplication, velmo::mvc::Manager::didResumeApplication };
    observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&)
    { runningWhenNotified.push_back (fileThreadRunning()); };
    manager.getNotificationManager()->addObserver (observer);

    manager.applicationSuspended();
    EXPECT_FALSE (fileThreadRunning());
    manager.applicationResumed();
    EXPECT_TRUE (fileThreadRunning());
    // Both entries are true although the thread is stopped after suspending. The suspend
    // notification is thus sent before the thread stops, and the resume notification after it has
    // started again, so observers can log in both.
    EXPECT_EQ (runningWhenNotified, (std::vector<bool> { true, true }));

    // The counter is made only now, so the suspend and resume above are not in its list.
    malvor::test::NotificationCounter counter (manager, { velmo::mvc::Manager::didSuspendApplication,
                                                          velmo::mvc::Manager::didResumeApplication });
    juce::Component content;
    manager.loadUserInterface (nullptr, nullptr, content);
    EXPECT_TRUE (counter.order.isEmpty()); // a first load is not a reload
    // A reload sends the suspend and resume pair itself, and the log thread has to be running
    // again at the end.
    manager.reloadUserInterface();
    EXPECT_EQ (counter.order, juce::StringArray ({ "didSuspendApplication", "didResumeApplication" }));
    EXPECT_TRUE (fileThreadRunning());
    // The content component is declared after the manager and so destroyed before it. The
    // interface has to be taken out of it first.
    manager.unloadUserInterface();
    // The callback refers to a local vector that is destroyed before the manager, so the observer
    // must not stay registered beyond this scope.
    manager.getNotificationManager()->removeObserver (observer);
}

TEST_F (MalvorManagerFixture, WindowStateIsKeptInTheUserSettings)
{
    {
        MalvorManager manager;
        // This expects a first start, so it relies on no window state being left in the settings.
        EXPECT_EQ (manager.getSavedWindowState(), velmo::mvc::Manager::WindowState());
        manager.saveWindowState ({ "fs 12 34 1367 974", "ignored" });
    }
    MalvorManager manager;
    // The second manager can know the text only from the stored settings. The second field is not
    // stored and comes back empty.
    EXPECT_EQ (manager.getSavedWindowState(), velmo::mvc::Manager::WindowState ("fs 12 34 1367 974", ""));
    manager.saveWindowState ({ "", "" }); // leave the next test a first start
}

TEST_F (MalvorManagerFixture, SettingsReachTheDocksSizeSelectorOnlyWhileTheInterfaceIsLoaded)
{
    MalvorManager manager;
    auto* settings = ServiceProvider::getInstance()->getSettingsService()->getApplicationSettings();
    ASSERT_EQ (settings->getWindowSizes().size(), 5u);
    // The sizes can already be listed, but choosing one fails until a dock is attached, because
    // there is no size selector to pass the choice to.
    EXPECT_FALSE (settings->selectWindowSize (2));

    velmo::application::WindowDock dock (manager);
    juce::Component host;
    dock.attachToWindow (host);
    EXPECT_TRUE (settings->isWindowSizeSelected (1)); // Medium
    // Indices count from zero in the order of the shipped list, so 1 is Medium and 2 is Large.
    EXPECT_TRUE (settings->selectWindowSize (2));
    EXPECT_EQ (dock.getSizeSelector().getCurrentSize().name, "Large");
    dock.detachFromWindow (host);
    // Detaching breaks the link again, and the same call that just succeeded is refused.
    EXPECT_FALSE (settings->selectWindowSize (2));
}
