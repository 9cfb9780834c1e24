/*
 * Runs a real hot-plug thread over a fake HID bus, a hand-moved clock and a fake internet check,
 * so that a test decides when each scan happens and what it finds. A test plugs units with plug(),
 * builds the thread with start() and moves time with period(), then reads the outcome from the
 * device status, the change counter and FakeCheck's counters. Units may be plugged before or after
 * start(), but period(), hasDevice() and state() use the thread and need start() first.
 */
#pragma once

#include "support/simulated_unit/FakeHidBackend.h"
#include "support/simulated_unit/ManualClock.h"
#include "support/simulated_unit/UnitConnection.h"

#include "app/usb/HotplugThread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace malvor::test
{
/** A check strategy whose answer the test sets; counts the strategies alive. */
struct FakeCheck
{
    // Atomic, since the checker's thread can read or change these while the test does.
    std::atomic<bool> online { false };
    std::atomic<int> alive { 0 };
    std::atomic<int> lastKind { 0 };

    velmo::malvor::usb::InternetCheckStrategyFactory factory()
    {
        // The lambda and each strategy it makes keep a reference to this FakeCheck, which must
        // outlive them.
        return [this] (int kind) -> std::unique_ptr<velmo::malvor::usb::InternetConnectionCheckStrategy>
        {
            struct Strategy final : velmo::malvor::usb::InternetConnectionCheckStrategy
            {
                explicit Strategy (FakeCheck& c) : check (c) { ++check.alive; }
                ~Strategy() override { --check.alive; }
                bool isConnected (int) override { return check.online; }
                FakeCheck& check;
            };
            // Written at each creation, so a test can zero it and see later whether a new strategy
            // was made.
            lastKind = kind;
            return std::make_unique<Strategy> (*this);
        };
    }
};

/** A hot-plug thread over a bus of simulated units, on a clock the test moves. */
class HotplugFixture : public ::testing::Test
{
protected:
    static inline const juce::String hotplugThreadName { "MLVHTPTHREAD" };

    void TearDown() override { thread.reset(); }

    static velmo::malvor::usb::HotplugSettings settingsOf (int strategyKind)
    {
        velmo::malvor::usb::HotplugSettings settings;
        settings.deviceDescription = { "4.2.0", [] { return juce::String ("4.2.0"); } };
        settings.strategyKind = strategyKind;
        return settings;
    }

    void start (int strategyKind = 1)
    {
        auto settings = settingsOf (strategyKind);
        settings.onDevicesChanged = [this] { ++changes; };
        thread = std::make_unique<velmo::malvor::usb::HotplugThread> (settings, backend, clock, check.factory());
    }

    std::shared_ptr<SimulatedUnit> plug (const juce::String& path, const UnitConnection& script = {},
                                         velmo::malvor::usb::HidDeviceInfo info = SimulatedUnit::defaultInfo())
    {
        auto unit = std::make_shared<SimulatedUnit> (clock, info);
        script.teach (*unit);
        backend.plug (path, unit);
        return unit;
    }

    /** One scan period on the clock, and the hot-plug thread has scanned with it. */
    void period (int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            // Moves one period at a time and waits in between, so that count periods give count
            // separate scans instead of one late one.
            clock.advance (velmo::malvor::usb::HotplugThread::scanPeriod);
            ASSERT_TRUE (clock.waitForPasses (hotplugThreadName));
        }
    }

    bool hasDevice (const juce::String& path)
    {
        velmo::malvor::usb::DeviceStatus status;
        return thread->getDeviceStatus (path, status);
    }

    int state (const juce::String& path)
    {
        velmo::malvor::usb::DeviceStatus status;
        thread->getDeviceStatus (path, status);
        return status.stateId;
    }

    bool waitForState (const juce::String& path, int id)
    {
        return clock.waitUntil ([&] { return state (path) == id; });
    }

    ManualClock clock;
    FakeHidBackend backend;
    FakeCheck check;
    std::atomic<int> changes { 0 };
    // Declared last, so that it is destroyed before the clock, backend and check it was built
    // with; TearDown() already ends it earlier.
    std::unique_ptr<velmo::malvor::usb::HotplugThread> thread;
};
} // namespace malvor::test
