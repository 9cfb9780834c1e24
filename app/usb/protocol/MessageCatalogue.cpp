/*
 * Turns a type number from the framing into a message object: the number selects a table entry,
 * the entry's default instance creates an empty message, and parsing fills it. Unknown numbers
 * give an empty result at every step.
 */
#include "app/usb/protocol/MessageCatalogue.h"

#include <limits>

namespace velmo::malvor::usb
{
std::optional<MalvorMessageType::Enum> MessageCatalogue::toMessageType (int typeNumber) noexcept
{
    if (const auto* entry = find (typeNumber))
        return entry->type;
    return std::nullopt;
}

const google::protobuf::Message* MessageCatalogue::prototype (int typeNumber) noexcept
{
    if (const auto* entry = find (typeNumber))
        return &entry->prototype();
    return nullptr;
}

std::unique_ptr<google::protobuf::Message> MessageCatalogue::create (int typeNumber)
{
    // New() hands over a heap object, so it is wrapped at once.
    if (const auto* message = prototype (typeNumber))
        return std::unique_ptr<google::protobuf::Message> (message->New());
    return nullptr;
}

std::unique_ptr<google::protobuf::Message> MessageCatalogue::parse (int typeNumber, const void* data, std::size_t size)
{
    // ParseFromArray takes its size as an int; a larger size would be changed by the cast below.
    if (size > static_cast<std::size_t> (std::numeric_limits<int>::max()))
        return nullptr;

    auto message = create (typeNumber);
    if (message == nullptr || ! message->ParseFromArray (data, static_cast<int> (size)))
        return nullptr;
    return message;
}
} // namespace velmo::malvor::usb
