/*
 * Tests the MicrophoneSettings queries and requests, and the checker that SystemSettings runs,
 * against a fake permission source. The source is static state, so the fixture sets the fake
 * before a test and removes it afterwards. Tests steer the outcome through the fake's fields and
 * then run the message loop themselves, since posted answers and timer ticks arrive there. The
 * checker test also places its own notification manager in the shared NotificationService and
 * takes it out at the end.
 */
#include "support/LogCapture.h"
#include "support/NotificationCounter.h"

#include "app/core/MicrophoneSettings.h"
#include "app/core/NotificationService.h"
#include "app/core/SystemSettings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using velmo::malvor::IRecordPermissionSource;
using velmo::malvor::MicrophonePermission;
using velmo::malvor::MicrophoneSettings;

namespace
{
// Plays the system's permission service. The fields are independent: answering a request does not
// change the permission code, so a test that needs both to agree has to set both.
class FakeRecordPermissionSource : public IRecordPermissionSource
{
public:
    bool isAvailable() const override { return available; }
    std::uint32_t getRecordPermission() const override { return permission; }
    // The completion runs on another thread, but the join means it has finished by the time this
    // returns. The completion must therefore not wait for the message thread, which is blocked
    // here when a test makes the request from it.
    void requestRecordPermission (std::function<void (bool)> completion) override
    {
        ++requests;
        // The system answers on a thread of its own choosing.
        std::thread ([completion, answer = grantOnRequest] { completion (answer); }).join();
    }

    std::atomic<bool> available { true };
    std::atomic<std::uint32_t> permission { undetermined };
    std::atomic<int> requests { 0 };
    // Copied into the thread's lambda when a request is made, so a later change affects just the
    // next request.
    bool grantOnRequest = true;
};

class MicrophoneTest : public testing::Test
{
protected:
    void SetUp() override { MicrophoneSettings::setRecordPermissionSource (source); }
    void TearDown() override { MicrophoneSettings::setRecordPermissionSource (nullptr); }

    // GoogleTest builds a new fixture for each test, so changed fields do not carry over.
    std::shared_ptr<FakeRecordPermissionSource> source = std::make_shared<FakeRecordPermissionSource>();
};
} // namespace

TEST_F (MicrophoneTest, QueriesFollowTheSystemPermission)
{
    struct Case
    {
        bool available;
        std::uint32_t permission;
        bool granted, denied, missing;
    };
    // Missing means that the service is available and the permission is anything but granted. The
    // unknown code in the fourth row is thus neither granted nor denied, yet missing. Without the
    // service all three answers are false, whatever the code says.
    const Case cases[] = {
        { true, IRecordPermissionSource::granted, true, false, false },
        { true, IRecordPermissionSource::denied, false, true, true },
        { true, IRecordPermissionSource::undetermined, false, false, true },
        { true, velmo::malvor::makeRecordPermissionCode ("what"), false, false, true },
        { false, IRecordPermissionSource::granted, false, false, false },
        { false, IRecordPermissionSource::denied, false, false, false },
    };
    for (const auto& c : cases)
    {
        source->available = c.available;
        source->permission = c.permission;
        EXPECT_EQ (MicrophoneSettings::isGranted(), c.granted);
        EXPECT_EQ (MicrophoneSettings::isDenied(), c.denied);
        EXPECT_EQ (MicrophoneSettings::isPermissionMissing(), c.missing);
    }

    EXPECT_EQ (MicrophoneSettings::getPermissionName (MicrophonePermission::Undefined), "Undefined");
    EXPECT_EQ (MicrophoneSettings::getPermissionName (MicrophonePermission::Denied), "Denied");
    EXPECT_EQ (MicrophoneSettings::getPermissionName (MicrophonePermission::Granted), "Granted");
}

TEST_F (MicrophoneTest, LinuxReportsTheServiceUnavailable)
{
    // Takes the fake away again. With no source set, the service counts as unavailable, and a
    // permission that cannot be asked for is not reported as missing.
    MicrophoneSettings::setRecordPermissionSource (nullptr);
    EXPECT_FALSE (MicrophoneSettings::isAvailable());
    EXPECT_FALSE (MicrophoneSettings::isPermissionMissing());

    bool called = false;
    MicrophoneSettings::requestPermission ([&] (MicrophonePermission) { called = true; });
    // Gives an answer that was posted, rather than called at once, the chance to show up.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (called);
}

TEST_F (MicrophoneTest, RequestAnswersOnTheMessageThreadAndAnEmptyCallbackAsksNothing)
{
    // With nobody to tell, the request must end before it reaches the source, so the count stays
    // 0.
    MicrophoneSettings::requestPermission ({});
    EXPECT_EQ (source->requests, 0);

    std::optional<MicrophonePermission> answer;
    bool onMessageThread = false;
    MicrophoneSettings::requestPermission ([&] (MicrophonePermission p)
    {
        answer = p;
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    // The source is asked within the call itself; it is the answer that goes through the message
    // queue.
    EXPECT_EQ (source->requests, 1);
    EXPECT_FALSE (answer.has_value()); // posted, not called at once
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return answer.has_value(); }));
    EXPECT_EQ (*answer, MicrophonePermission::Granted);
    EXPECT_TRUE (onMessageThread);

    source->grantOnRequest = false;
    // The old answer would otherwise satisfy the next wait at once.
    answer.reset();
    MicrophoneSettings::requestPermission ([&] (MicrophonePermission p) { answer = p; });
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return answer.has_value(); }));
    EXPECT_EQ (*answer, MicrophonePermission::Denied);
}

TEST_F (MicrophoneTest, CheckerAnnouncesTheFirstValueAndThenOnlyChanges)
{
    auto manager = std::make_shared<velmo::mvc::NotificationManager>();
    velmo::malvor::NotificationService::getInstance()->setNotificationManager (manager.get());
    const juce::String permissionChanged ("microphonePermissionChangedNotification");
    // Set up before the checker starts, so that the very first announcement is counted.
    malvor::test::NotificationCounter notifications (manager, { permissionChanged });

    malvor::test::LogCapture log;
    velmo::malvor::SystemSettings settings;
    settings.startMicrophoneSettingsChecker();
    auto* checker = settings.getMicrophoneSettingsChecker();
    ASSERT_NE (checker, nullptr);
    EXPECT_TRUE (checker->isTimerRunning());
    EXPECT_EQ (checker->getTimerInterval(), 250);

    // The fake starts out undetermined, so the first tick announces Undefined although nothing has
    // changed yet.
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return notifications.count (permissionChanged) == 1; }));
    source->permission = IRecordPermissionSource::granted;
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return notifications.count (permissionChanged) == 2; }));
    // About two ticks of 250 ms fit into this time, and none of them may raise the count above 2.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (600); // stays granted: nothing more
    source->permission = velmo::malvor::makeRecordPermissionCode ("odd?"); // unknown values change nothing
    // Called directly, so the odd code is certain to have been looked at before the checks. The
    // queries would treat such a code as missing permission, but the checker keeps Granted as its
    // last value.
    checker->timerCallback();

    EXPECT_EQ (notifications.count (permissionChanged), 2);
    EXPECT_EQ (log.linesWith ("Microphone permission changed to: Undefined.").size(), 1);
    EXPECT_EQ (log.linesWith ("Microphone permission changed to: Granted.").size(), 1);
    EXPECT_EQ (checker->getLastPermission(), MicrophonePermission::Granted);

    // A new checker replaces the running one and announces the current value again.
    settings.startMicrophoneSettingsChecker();
    // Replaces the odd code, so that the new checker finds a known value on its first tick.
    source->permission = IRecordPermissionSource::granted;
    ASSERT_NE (settings.getMicrophoneSettingsChecker(), checker);
    // The permission is the same as before, yet the count goes from 2 to 3, because the last value
    // belongs to the checker and a new one starts without it.
    settings.getMicrophoneSettingsChecker()->timerCallback();
    EXPECT_EQ (notifications.count (permissionChanged), 3);

    settings.stopMicrophoneSettingsChecker();
    EXPECT_EQ (settings.getMicrophoneSettingsChecker(), nullptr);

    // Without the service the timer never runs.
    source->available = false;
    // A checker object is still created, so the getter can be used; just its timer stays off.
    settings.startMicrophoneSettingsChecker();
    EXPECT_FALSE (settings.getMicrophoneSettingsChecker()->isTimerRunning());

    // The service outlives this test but the manager is a local, so the pointer has to be taken
    // out before the manager is destroyed.
    velmo::malvor::NotificationService::getInstance()->setNotificationManager (nullptr);
}
