/*
 * Tests how NotificationManager registers observers and delivers to them, and how
 * NotificationService passes calls on to a manager. Subscriptions are keyed by owner and
 * notification name, so a record with the same owner is enough to remove them; the small helpers
 * build such records and the notifications. Immediate notifications reach the callbacks inside
 * sendNotification, asynchronous ones when the message loop runs. Each test makes its own manager,
 * and the service test unplugs it from the shared service at the end.
 */
#include "app/core/NotificationService.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using velmo::mvc::Notification;
using velmo::mvc::NotificationManager;
using velmo::mvc::NotificationObserver;

namespace
{
// Builds a full subscription record. The record's callback also receives the manager; the wrapper
// drops it, so tests deal with the payload alone.
NotificationObserver observer (const juce::String& owner, juce::StringArray names, std::function<void (const juce::var&)> callback)
{
    NotificationObserver o;
    o.ownerIdentifier = juce::Identifier (owner);
    o.notificationNames = std::move (names);
    o.callback = [callback] (const NotificationManager&, const juce::var& payload) { callback (payload); };
    return o;
}

// A record without a callback. Given names, it removes the owner from just those; with none, it
// removes all of the owner's subscriptions.
NotificationObserver removal (const juce::String& owner, juce::StringArray names = {})
{
    NotificationObserver o;
    o.ownerIdentifier = juce::Identifier (owner);
    o.notificationNames = std::move (names);
    return o;
}

// Without data the payload is a void var, whose text is empty. A callback that adds "b" and the
// payload's text then records plain "b".
Notification named (const juce::String& name, const juce::var& data = {})
{
    return Notification().setName (name).setData (data);
}

// Adds nothing to Object; it just gives the service test objects with an identity.
struct Owner : velmo::malvor::Object
{
};
} // namespace

TEST (NotificationManager, DeliversInRegistrationOrderAndKeepsTheFirstCallbackOfAnOwner)
{
    auto manager = std::make_shared<NotificationManager>();
    juce::StringArray calls;
    manager->addObserver (observer ("a", { "xNotification" }, [&] (const juce::var& v) { calls.add ("a" + v.toString()); }));
    manager->addObserver (observer ("b", { "xNotification" }, [&] (const juce::var& v) { calls.add ("b" + v.toString()); }));
    // Owner "a" already observes this name, so the second callback is ignored. The payload 1 then
    // gives "a1" and "b1", without "a-second".
    manager->addObserver (observer ("a", { "xNotification" }, [&] (const juce::var&) { calls.add ("a-second"); }));

    manager->sendNotification (named ("xNotification", 1));
    EXPECT_EQ (calls, juce::StringArray ({ "a1", "b1" }));

    manager->removeObserver (removal ("a"));
    // After a removal the same owner may register again, but it goes to the end of the order,
    // behind "b".
    manager->addObserver (observer ("a", { "xNotification" }, [&] (const juce::var&) { calls.add ("a-again"); }));
    calls.clear();
    manager->sendNotification (named ("xNotification"));
    EXPECT_EQ (calls, juce::StringArray ({ "b", "a-again" }));

    calls.clear();
    // Neither a notification without a name nor one that nobody observes may reach a callback.
    manager->sendNotification (named ({}));
    manager->sendNotification (named ("nobodyNotification"));
    EXPECT_TRUE (calls.isEmpty());
}

TEST (NotificationManager, RemovalByNamesOrAllAndWithoutOwnerOrCallbackNothingIsRegistered)
{
    auto manager = std::make_shared<NotificationManager>();
    int calls = 0;
    // One record with two names makes two subscriptions, which can be removed one at a time.
    manager->addObserver (observer ("o", { "aNotification", "bNotification" }, [&] (const juce::var&) { ++calls; }));
    manager->addObserver (observer ({}, { "aNotification" }, [&] (const juce::var&) { ++calls; }));
    auto noCallback = removal ("p", { "aNotification" });
    manager->addObserver (noCallback);
    // Only "o" counts: the record without an owner and the one without a callback were both turned
    // away.
    EXPECT_EQ (manager->getNumObservers ("aNotification"), 1);

    manager->removeObserver (removal ("o", { "aNotification" }));
    EXPECT_EQ (manager->getNumObservers ("aNotification"), 0);
    EXPECT_EQ (manager->getNumObservers ("bNotification"), 1);

    // No names are given, so this clears whatever "o" still has, here the subscription to
    // "bNotification".
    manager->removeObserver (removal ("o"));
    EXPECT_EQ (manager->getNumObservers ("bNotification"), 0);
    manager->sendNotification (named ("aNotification"));
    manager->sendNotification (named ("bNotification"));
    EXPECT_EQ (calls, 0);
}

TEST (NotificationManager, CallbacksMayChangeRegistrationsWhileADeliveryRuns)
{
    auto manager = std::make_shared<NotificationManager>();
    juce::StringArray calls;
    // The callback removes its own registration and then goes on using its captures, so the
    // manager has to keep a running callback alive until it returns. The manager is captured by
    // reference, so the stored observer does not own the object that holds it.
    manager->addObserver (observer ("first", { "xNotification" }, [&] (const juce::var&)
    {
        calls.add ("first");
        manager->removeObserver (removal ("first"));  // itself
        manager->removeObserver (removal ("second")); // a later one
        manager->addObserver (observer ("late", { "xNotification" }, [&] (const juce::var&) { calls.add ("late"); }));
    }));
    manager->addObserver (observer ("second", { "xNotification" }, [&] (const juce::var&) { calls.add ("second"); }));

    manager->sendNotification (named ("xNotification"));
    // Changes count during the running delivery in one direction: "second" is dropped before its
    // turn, while "late" has to wait for the next notification.
    EXPECT_EQ (calls, juce::StringArray ({ "first" }));

    manager->sendNotification (named ("xNotification"));
    // The list was not cleared, so this second delivery added just "late"; "first" had removed
    // itself.
    EXPECT_EQ (calls, juce::StringArray ({ "first", "late" }));
}

TEST (NotificationManager, AsynchronousNotificationsArriveLaterInOrderAndNeverAfterTheManagerIsGone)
{
    auto manager = std::make_shared<NotificationManager>();
    juce::StringArray calls;
    manager->addObserver (observer ("o", { "xNotification" }, [&] (const juce::var& v) { calls.add (v.toString()); }));

    manager->sendNotification (named ("xNotification", "1").setAsync());
    manager->sendNotification (named ("xNotification", "2").setAsync());
    // Nothing may be delivered inside sendNotification; both wait for the message loop.
    EXPECT_TRUE (calls.isEmpty());
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return calls.size() == 2; }));
    EXPECT_EQ (calls, juce::StringArray ({ "1", "2" }));

    bool deliveredToGoneManager = false;
    manager->addObserver (observer ("p", { "yNotification" }, [&] (const juce::var&) { deliveredToGoneManager = true; }));
    manager->sendNotification (named ("yNotification").setAsync());
    // Destroys the manager while its notification is still queued. Delivery must notice this and
    // neither call the observer nor touch the manager.
    manager.reset();
    bool later = false;
    // Posted after the notification, so once this message has run, the queued delivery has had its
    // turn and the flag below can be trusted.
    juce::MessageManager::callAsync ([&] { later = true; });
    ASSERT_TRUE (malvor::test::runMessageLoopUntil ([&] { return later; }));
    EXPECT_FALSE (deliveredToGoneManager);
}

TEST (NotificationService, ObserversAreKeyedByTheOwnersIdentity)
{
    auto manager = std::make_shared<NotificationManager>();
    auto* service = velmo::malvor::NotificationService::getInstance();
    service->setNotificationManager (manager.get());

    Owner one, two;
    auto first = velmo::malvor::NotificationService::makeObserver (one);
    // The owner identifier is the object's id in lower-case hex. It depends on the object alone,
    // so a record made later for the same object finds the earlier subscriptions.
    EXPECT_EQ (first.ownerIdentifier.toString(), juce::String::toHexString ((juce::int64) one.getObjectId()));
    EXPECT_EQ (first.ownerIdentifier.toString(), first.ownerIdentifier.toString().toLowerCase());
    EXPECT_TRUE (first.notificationNames.isEmpty());
    EXPECT_FALSE ((bool) first.callback);

    int oneCalls = 0, twoCalls = 0;
    // makeObserver fills in just the owner; names and callback are up to the caller.
    first.notificationNames = { "aNotification", "bNotification" };
    first.callback = [&] (const NotificationManager&, const juce::var&) { ++oneCalls; };
    service->addObserver (first);
    auto other = velmo::malvor::NotificationService::makeObserver (two);
    other.notificationNames = { "aNotification" };
    other.callback = [&] (const NotificationManager&, const juce::var&) { ++twoCalls; };
    service->addObserver (other);

    service->sendNotification (named ("aNotification"));
    EXPECT_EQ (oneCalls, 1);
    EXPECT_EQ (twoCalls, 1);

    // A record made later for the same object (as a destructor does) drops all its subscriptions.
    service->removeObserver (velmo::malvor::NotificationService::makeObserver (one));
    // "two" is still subscribed and goes from 1 to 2 calls, while "one" stays at 1 for both names.
    service->sendNotification (named ("aNotification"));
    service->sendNotification (named ("bNotification"));
    EXPECT_EQ (oneCalls, 1);
    EXPECT_EQ (twoCalls, 2);

    // Without a manager nothing is forwarded.
    service->setNotificationManager (nullptr);
    // The observer of "two" is still registered with the manager, so the unchanged count shows
    // that the service did not pass the notification on.
    service->sendNotification (named ("aNotification"));
    EXPECT_EQ (twoCalls, 2);
}
