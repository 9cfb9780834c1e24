/*
 * Turns a preset recall message into a notification: the payload is parsed, made into a record and
 * posted for whoever observes loaded presets, and a factory hands the receiver out through its
 * base interface.
 */
#include "GridStateFixture.h"

#include "app/usb/records/DataRecords.h"

namespace malvor::test
{
namespace
{
    struct RecallReceiver : velmo::malvor::usb::MessageReceiver
    {
        int handleMessage (const velmo::malvor::usb::DeviceMessage& message) override
        {
            pb::RecallPresetMessage recall;
            if (! message.parsePayload (recall))
                return parseFailed;
            // A message that yields no record posts nothing but still counts as handled.
            if (auto record = velmo::malvor::usb::RecallPresetData::fromMessage (recall))
                velmo::malvor::common::services::post ("didLoadPresetNotification", juce::var (record.get()));
            return handled;
        }
    };
} // namespace

std::unique_ptr<velmo::malvor::usb::MessageReceiver> makeRecallReceiver() { return std::make_unique<RecallReceiver>(); }
} // namespace malvor::test
