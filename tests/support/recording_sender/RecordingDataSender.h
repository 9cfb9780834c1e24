#pragma once

#include "app/usb/DataSender.h"

#include <google/protobuf/message.h>

#include <memory>
#include <vector>

namespace malvor::test
{
/** A data sender that keeps every record handed to it: its type, the send mode and the
    payload parsed as the type's message. Request ids count from 1 after a reset, like a
    unit's; "unit plugged" off makes it behave as with no unit (no ids, nothing queued).
    Message thread only. */
class RecordingDataSender : public velmo::malvor::usb::DataSender
{
public:
    struct Call
    {
        int type = 0;
        std::uint8_t mode = 0;
        /** Null when the payload does not parse as the type's message. */
        std::shared_ptr<google::protobuf::Message> message;
        /** Whether sendMessage answered that the record was queued. */
        bool queued = false;

        template <typename T>
        const T& as() const
        {
            static const T empty;
            const auto* typed = dynamic_cast<const T*> (message.get());
            return typed != nullptr ? *typed : empty;
        }
    };

    explicit RecordingDataSender (const juce::String& path = "/dev/hidraw-recorded") : devicePath (path) {}

    void setUnitPlugged (bool plugged) noexcept { unitPlugged = plugged; }
    /** Makes sendMessage refuse records while the unit stays plugged (a full or broken link). */
    void setQueueRefuses (bool refuses) noexcept { queueRefuses = refuses; }
    /** The unit reset its communication state: the next id is 1. */
    void resetRequestIds() noexcept { requestId = 0; }

    std::optional<std::uint64_t> getRequestId() const override;
    std::optional<std::uint64_t> nextRequestId() override;
    velmo::malvor::usb::DeviceMessage createMessage() const override;
    bool sendMessage (const velmo::malvor::usb::DeviceMessage& message, std::uint8_t mode) override;

    const std::vector<Call>& getCalls() const noexcept { return calls; }
    const Call& last() const { return calls.back(); }
    void clear() { calls.clear(); }

private:
    juce::String devicePath;
    bool unitPlugged = true;
    bool queueRefuses = false;
    std::uint64_t requestId = 0;
    std::vector<Call> calls;
};
} // namespace malvor::test
