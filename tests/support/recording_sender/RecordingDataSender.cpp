/*
 * Stands in for the link to a unit: each record is parsed and stored as it is sent, while the
 * plugged and refusing flags decide only the ids and the answer the caller gets.
 */
#include "support/recording_sender/RecordingDataSender.h"

#include "app/usb/protocol/MessageCatalogue.h"

namespace malvor::test
{
std::optional<std::uint64_t> RecordingDataSender::getRequestId() const
{
    return unitPlugged ? std::optional<std::uint64_t> (requestId) : std::nullopt;
}

std::optional<std::uint64_t> RecordingDataSender::nextRequestId()
{
    return unitPlugged ? std::optional<std::uint64_t> (++requestId) : std::nullopt;
}

velmo::malvor::usb::DeviceMessage RecordingDataSender::createMessage() const
{
    return velmo::malvor::usb::DeviceMessage (devicePath);
}

bool RecordingDataSender::sendMessage (const velmo::malvor::usb::DeviceMessage& record, std::uint8_t mode)
{
    const auto& payload = record.getPayload();
    Call call;
    call.type = record.getType();
    call.mode = mode;
    call.message = velmo::malvor::usb::MessageCatalogue::parse (record.getType(), payload.getData(), payload.getSize());
    call.queued = unitPlugged && ! queueRefuses;
    // A refused record is kept too, with queued false. The answer is read back from the list
    // because call has been moved from.
    calls.push_back (std::move (call));
    return calls.back().queued;
}
} // namespace malvor::test
