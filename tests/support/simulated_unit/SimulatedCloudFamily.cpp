/*
 * Builds the frames in which a simulated unit forwards HTTP requests, and collects the answers
 * that come back for them. A test sends a frame made by one of the static builders under a family
 * request id of its choice. teach has the unit hand incoming responses to take, which joins them
 * under the pair of frame type and family id, and answer gives out what has been gathered so far.
 * The map is shared between the unit's answers and the test, so it is read and written under the
 * mutex.
 */
#include "support/simulated_unit/SimulatedCloudFamily.h"

namespace malvor::test
{
namespace pb = malvor_protobuf_v2;
using Type = velmo::malvor::usb::MalvorMessageType;

namespace
{
    // Repeated pairs are used rather than a map, so the order of the headers and names given twice
    // are kept.
    template <typename Request>
    void addHeaders (Request& request, const SimulatedCloudFamily::Headers& headers)
    {
        for (const auto& [name, value] : headers)
        {
            auto* pair = request.add_headers();
            pair->set_name (name);
            pair->set_value (value);
        }
    }

    /** The forward message, its family request id set, as an UPDATE with a request of the
        type for the URL with the payload, and the last-chunk flag when one is given. */
    template <typename Message, typename RequestType>
    UnitFrame chunkedRequest (int frameType, Message& message, RequestType type, const std::string& url, const std::string& payload,
                              std::optional<bool> isLast)
    {
        // Only a given last-chunk flag is written, so a test can tell "absent" from "false". The
        // payload is set even when it is empty.
        message.set_action (pb::MessageAction::UPDATE);
        auto* request = message.mutable_request();
        request->set_type (type);
        request->set_url (url);
        request->set_payload (payload);
        if (isLast.has_value())
            request->set_is_last_chunk (*isLast);
        return UnitFrame::of (frameType, message);
    }
} // namespace

// Adds one piece to its exchange. The first piece creates the entry and later ones append to it,
// so the payload grows in order of arrival while the per-piece lists stay equally long.
template <typename Message>
void SimulatedCloudFamily::take (int type, std::uint64_t id, const Message& message)
{
    const std::lock_guard lock (mutex);
    auto& answer = answers[{ type, id }];
    const auto& response = message.response();
    answer.payload += response.payload();
    answer.pieceSizes.push_back (response.payload().size());
    answer.messageIds.push_back (message.has_request_id() ? std::optional<std::uint64_t> (message.request_id()) : std::nullopt);
    // Only these two families have their last-chunk flag read. An absent flag means the answer
    // came whole: flags false, false, true leave complete at false, false, true, while a single
    // piece without a flag completes at once.
    if constexpr (std::is_same_v<Message, pb::BackupsForwardMessage> || std::is_same_v<Message, pb::UpdaterForwardMessage>)
    {
        answer.lastFlags.push_back (response.has_is_last_chunk() ? std::optional<bool> (response.is_last_chunk()) : std::nullopt);
        answer.errorCodes.push_back (response.has_error_code() ? std::optional<int> (response.error_code()) : std::nullopt);
        answer.complete = ! response.has_is_last_chunk() || response.is_last_chunk();
    }
    else
    {
        // Here a response is complete by itself. The error code is stored without a presence
        // check, so an unset one shows as the field's default and not as nullopt.
        answer.lastFlags.push_back (std::nullopt);
        answer.errorCodes.push_back (response.error_code());
        answer.complete = true;
    }
}

template <typename Message>
void SimulatedCloudFamily::takeResponses (SimulatedUnit& unit, int type, std::uint64_t (Message::*familyRequestId)() const)
{
    // A message without a response is passed over, so no empty entry appears in the map. The empty
    // result means the unit sends nothing back.
    unit.answer (type, taught.guard ([this, type, familyRequestId] (const UnitFrame& frame)
    {
        const auto message = frame.parsed<Message>();
        if (message.has_response())
            take (type, (message.*familyRequestId)(), message);
        return std::vector<UnitFrame>();
    }));
}

void SimulatedCloudFamily::teach (SimulatedUnit& unit)
{
    // Type and message class must belong together, since the type picks the frames and is also
    // half of the key that answer looks up.
    takeResponses (unit, Type::ProductForward, &pb::ProductForwardMessage::cloud_request_id);
    takeResponses (unit, Type::BackupsForward, &pb::BackupsForwardMessage::backups_request_id);
    takeResponses (unit, Type::LogsForward, &pb::LogsForwardMessage::logs_request_id);
    takeResponses (unit, Type::UpdaterForward, &pb::UpdaterForwardMessage::updater_request_id);
}

std::optional<SimulatedCloudFamily::Answer> SimulatedCloudFamily::answer (int type, std::uint64_t id) const
{
    const std::lock_guard lock (mutex);
    const auto found = answers.find ({ type, id });
    if (found == answers.end())
        return std::nullopt;
    // A copy is returned, so later pieces do not change what the caller holds.
    return found->second;
}

UnitFrame SimulatedCloudFamily::productRequest (std::uint64_t id, pb::HTTPOperation::Enum operation, const std::string& url, const std::string& payload,
                                                const Headers& headers, bool multipart)
{
    pb::ProductForwardMessage message;
    message.set_action (pb::MessageAction::UPDATE);
    message.set_cloud_request_id (id);
    auto* request = message.mutable_request();
    request->set_operation (operation);
    request->set_url (url);
    request->set_timeout (30);
    request->set_is_multipart (multipart);
    // An empty payload leaves the field unset, unlike in chunkedRequest.
    if (! payload.empty())
        request->set_payload (payload);
    addHeaders (*request, headers);
    return UnitFrame::of (Type::ProductForward, message);
}

UnitFrame SimulatedCloudFamily::backupsRequest (std::uint64_t id, pb::BackupsForwardRequestType::Enum type, const std::string& url, const std::string& payload,
                                                std::optional<bool> isLast)
{
    pb::BackupsForwardMessage message;
    // The id field is named differently in each family, so it is set here before the shared part
    // is filled in.
    message.set_backups_request_id (id);
    return chunkedRequest (Type::BackupsForward, message, type, url, payload, isLast);
}

UnitFrame SimulatedCloudFamily::logsRequest (std::uint64_t id, pb::LogsForwardRequestType::Enum type, const std::string& url, const std::string& payload,
                                             std::optional<bool> isLast)
{
    pb::LogsForwardMessage message;
    message.set_logs_request_id (id);
    return chunkedRequest (Type::LogsForward, message, type, url, payload, isLast);
}

UnitFrame SimulatedCloudFamily::updaterRequest (std::uint64_t id, pb::UpdaterForwardRequestType::Enum type, const std::string& url)
{
    pb::UpdaterForwardMessage message;
    message.set_action (pb::MessageAction::UPDATE);
    message.set_updater_request_id (id);
    auto* request = message.mutable_request();
    request->set_type (type);
    request->set_url (url);
    return UnitFrame::of (Type::UpdaterForward, message);
}

UnitFrame SimulatedCloudFamily::updaterReport (std::optional<int> status, std::optional<int> state, std::optional<int> command)
{
    pb::UpdaterMessage message;
    message.set_action (pb::MessageAction::UPDATE);
    // Values left out stay unset in the message, so a report can carry a state alone.
    if (status.has_value())
        message.set_status (static_cast<pb::UpdaterStatus::Enum> (*status));
    if (state.has_value())
        message.set_state (static_cast<pb::UpdaterState::Enum> (*state));
    if (command.has_value())
        message.set_command (static_cast<pb::UpdaterCommand::Enum> (*command));
    return UnitFrame::of (Type::Updater, message);
}

UnitFrame SimulatedCloudFamily::transferReport (const std::vector<std::pair<std::string, int>>& items)
{
    pb::CloudProductMessage message;
    message.set_action (pb::MessageAction::UPDATE);
    for (const auto& [id, state] : items)
    {
        // The transfer state is created by the first item, so an empty list gives a message
        // without one.
        auto* item = message.mutable_cloud_transfer_state()->add_items();
        item->set_id (id);
        item->set_state (static_cast<pb::CloudTransferStateItem::State> (state));
    }
    return UnitFrame::of (Type::CloudProduct, message);
}
} // namespace malvor::test
