// The toast record and the state controllers' base.
#include "app/core/NotificationService.h"
#include "app/state/MalvorStateController.h"
#include "app/state/ToastMessageData.h"

#include <gtest/gtest.h>

using namespace velmo::malvor;

TEST (ToastMessageData, KeepsACopyOfTheToastAndTheFixedBounds)
{
    velmo::mvc::ToastMessageBuilder builder;
    builder.withTitle ("Grid").withMessage ("Size set to Large.");
    const common::ToastMessageData::Ptr data (new common::ToastMessageData (builder));
    // A record that kept a reference to the builder would show this title in the checks below.
    builder.withTitle ("changed afterwards");

    EXPECT_EQ (data->bounds, "rx:1%, ry:80%, w:98%, h:20%");
    EXPECT_EQ (data->toast.getTitle(), "Grid");
    EXPECT_EQ (data->toast.getMessage(), "Size set to Large.");
    EXPECT_EQ (data->toast.getLevel(), 0);
    EXPECT_EQ (common::ToastMessageData (velmo::mvc::ToastMessageBuilder()).bounds, "rx:1%, ry:80%, w:98%, h:20%");
}

TEST (MalvorStateController, ItsObserversGoWithIt)
{
    auto manager = std::make_shared<velmo::mvc::NotificationManager>();
    auto* service = NotificationService::getInstance();
    service->setNotificationManager (manager.get());

    int calls = 0;
    // Each owner subscribes to both names with one observer, so a notification of either name adds
    // one to calls for each owner still subscribed.
    auto subscribe = [&] (const Object& owner)
    {
        auto observer = NotificationService::makeObserver (owner);
        observer.notificationNames = { "xNotification", "yNotification" };
        observer.callback = [&] (const velmo::mvc::NotificationManager&, const juce::var&) { ++calls; };
        service->addObserver (observer);
    };

    auto controller = std::make_shared<common::MalvorStateController>();
    auto other = std::make_shared<common::MalvorStateController>();
    subscribe (*controller);
    subscribe (*other);
    service->sendNotification (velmo::mvc::Notification().setName ("xNotification"));
    EXPECT_EQ (calls, 2);

    // Drops the only reference, which destroys the controller. Nothing here unsubscribes it, so
    // its observer has to go during destruction. Two notifications then reach one remaining owner
    // and give 2 calls; 4 would mean the destroyed one is still called.
    controller.reset();
    calls = 0;
    service->sendNotification (velmo::mvc::Notification().setName ("xNotification"));
    service->sendNotification (velmo::mvc::Notification().setName ("yNotification"));
    EXPECT_EQ (calls, 2) << "only the controller still alive is called";

    other.reset();
    EXPECT_EQ (manager->getNumObservers ("xNotification"), 0);
    // The service is a shared instance that outlives this test, while the manager is local. The
    // raw pointer is taken out before the manager is destroyed, so that the service is not left
    // pointing at it.
    service->setNotificationManager (nullptr);
}
