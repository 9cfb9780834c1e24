#pragma once

#include "app/usb/UsbController.h"
#include "app/usb/UsbService.h"
#include "app/usb/protocol/MessageCatalogue.h"
#include "app/usb/receivers/MessageReceiver.h"
#include "support/SingleUnitThreadBase.h"

#include <gtest/gtest.h>

#include <map>

namespace malvor::test
{
/** A hot-plug thread that knows one unit and keeps what is queued for it; it can refuse
    the queue from a given send on, or lose the unit. */
class OneUnitHotplugThread : public SingleUnitThreadBase
{
public:
    explicit OneUnitHotplugThread (juce::String unitPath) : SingleUnitThreadBase (std::move (unitPath)) {}

    std::set<juce::String> getDevicePaths() override { return present ? std::set<juce::String> { path } : std::set<juce::String>(); }
    bool getDeviceStatus (const juce::String& p, velmo::malvor::usb::DeviceStatus&) override { return knows (p); }

    bool sendMessage (const juce::String& p, const DeviceMessage& message) override
    {
        ++attempts;
        if (! knows (p) || (refuseFrom > 0 && attempts >= refuseFrom))
            return false;
        queued.push_back (message);
        return true;
    }

    /** The payloads queued of one type, parsed as its message class. */
    template <typename T>
    std::vector<T> queuedOf (int type) const
    {
        std::vector<T> messages;
        for (const auto& record : queued)
            if (record.getType() == type)
            {
                T message;
                EXPECT_TRUE (message.ParseFromArray (record.getPayload().getData(), (int) record.getPayload().getSize()))
                    << "every piece parses, text fields holding valid UTF-8";
                messages.push_back (message);
            }
        return messages;
    }

    /** The send, counted from 1, from which the queue refuses; 0 never. */
    int refuseFrom = 0;
    int attempts = 0;
    std::vector<DeviceMessage> queued;
};

/** A receiver that counts what it is asked to do. */
struct CountingReceiver : velmo::malvor::usb::MessageReceiver
{
    void reset() override { ++resets; }
    int handleMessage (const velmo::malvor::usb::DeviceMessage&) override { ++messages; return handled; }

    int resets = 0;
    int messages = 0;
};

/** A USB service with one plugged unit behind a fake hot-plug thread, and the unit's
    UsbController with a receiver for the local-backup type. */
class ControllerFixture : public ::testing::Test
{
protected:
    static inline const juce::String unitPath { "/dev/hidraw7" };

    void SetUp() override
    {
        service.enableCommunication();
        service.addPluggedDevice (unitPath);
    }

    OneUnitHotplugThread* thread = nullptr;
    velmo::malvor::UsbService service { [this] (const velmo::malvor::usb::HotplugSettings&)
    {
        auto made = std::make_unique<OneUnitHotplugThread> (unitPath);
        thread = made.get();
        return made;
    } };
    CountingReceiver backupReceiver;
    std::shared_ptr<velmo::malvor::common::UsbController> controller = std::make_shared<velmo::malvor::common::UsbController> (
        service, unitPath, [this] (int type) -> velmo::malvor::usb::MessageReceiver*
        { return type == velmo::malvor::usb::MalvorMessageType::LocalBackup ? &backupReceiver : nullptr; });
};
} // namespace malvor::test
