#include "app/usb/receivers/BackupsForwardMessageReceiver.h"
#include "app/usb/receivers/LogsForwardMessageReceiver.h"
#include "app/usb/receivers/ProductForwardMessageReceiver.h"
#include "app/usb/receivers/UpdaterForwardMessageReceiver.h"

#include "app/core/NotificationService.h"
#include "app/usb/receivers/SettingsModels.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
namespace pb = malvor_protobuf_v2;
using cloud::ForwardRequest;

std::optional<juce::MemoryBlock> ChunkBuffer::add (const std::string& piece, bool isLast)
{
    if (! overflowed && bytes.getSize() + piece.size() > maxBytes)
    {
        VELMO_LOG_WARN ("forwarded " << what << " passed " << juce::String (static_cast<juce::int64> (maxBytes)) << " bytes; it is dropped");
        overflowed = true;
        bytes.reset();
    }
    if (! overflowed)
        bytes.append (piece.data(), piece.size());
    if (! isLast)
        return std::nullopt;

    const bool whole = ! overflowed;
    juce::MemoryBlock body;
    body.swapWith (bytes);
    overflowed = false;
    if (! whole)
        return std::nullopt;
    return body;
}

void ChunkBuffer::clear()
{
    bytes.reset();
    overflowed = false;
}

void postForwardRequest (const char* notification, const ForwardRequest::Ptr& request)
{
    if (auto* notifications = NotificationService::getInstanceWithoutCreating())
        notifications->sendNotification (velmo::mvc::Notification().setName (notification).setData (juce::var (request.get())));
}

namespace
{
    template <typename Message>
    bool isRequest (const Message& message)
    {
        return message.action() == MessageAction::UPDATE && message.has_request();
    }
} // namespace

//==============================================================================
int ProductForwardMessageReceiver::handleParsedMessage (const pb::ProductForwardMessage& message)
{
    if (! isRequest (message))
        return handled;
    const auto& request = message.request();
    int method = 0;
    switch (request.operation())
    {
        case pb::HTTPOperation::GET: method = ForwardRequest::get; break;
        case pb::HTTPOperation::PUT: method = ForwardRequest::put; break;
        case pb::HTTPOperation::POST: method = ForwardRequest::post; break;
        case pb::HTTPOperation::DELETE: method = ForwardRequest::remove; break;
        default: return handled;
    }
    auto made = makeForwardRequest (request, message.cloud_request_id(), method, request.payload());
    made->isMultipart = request.is_multipart();
    postForwardRequest ("productForwardMessageNotification", made);
    return handled;
}

//==============================================================================
void BackupsForwardMessageReceiver::reset() { upload.clear(); }

int BackupsForwardMessageReceiver::handleParsedMessage (const pb::BackupsForwardMessage& message)
{
    if (! isRequest (message))
        return handled;
    const auto& request = message.request();
    const auto id = message.backups_request_id();
    using T = pb::BackupsForwardRequestType;
    switch (request.type())
    {
        case T::CREATE_OR_UPDATE:
            if (auto body = upload.add (request.payload(), request.has_is_last_chunk() && request.is_last_chunk()))
            {
                auto made = makeForwardRequest (request, id, ForwardRequest::put, {});
                made->payload.assign (static_cast<const char*> (body->getData()), body->getSize());
                postForwardRequest ("cloudBackupsProductForwardNotification", made);
            }
            break;
        case T::DOWNLOAD:
            postForwardRequest ("cloudBackupsDownloadRequestForward", makeForwardRequest (request, id, ForwardRequest::get, request.payload()));
            break;
        case T::RENAME:
            postForwardRequest ("cloudBackupsProductForwardNotification", makeForwardRequest (request, id, ForwardRequest::post, request.payload()));
            break;
        case T::DELETE:
            postForwardRequest ("cloudBackupsProductForwardNotification", makeForwardRequest (request, id, ForwardRequest::remove, request.payload()));
            break;
        case T::LIST:
        case T::FETCH_URL:
        case T::UPLOAD_STATUS:
            postForwardRequest ("cloudBackupsProductForwardNotification", makeForwardRequest (request, id, ForwardRequest::get, request.payload()));
            break;
        default:
            break;
    }
    return handled;
}

//==============================================================================
int LogsForwardMessageReceiver::handleParsedMessage (const pb::LogsForwardMessage& message)
{
    if (! isRequest (message))
        return handled;
    const auto& request = message.request();
    const auto id = message.logs_request_id();
    const auto setSending = [this]
    {
        if (auto main = settings::mainModelOr (givenMain))
            main->set ("sendingLogs", true);
    };
    using T = pb::LogsForwardRequestType;
    switch (request.type())
    {
        case T::FETCH_URLS:
            setSending();
            postForwardRequest ("logsForwardMessageNotification", makeForwardRequest (request, id, ForwardRequest::post, request.payload()));
            break;
        case T::UPLOAD_LOGS:
            setSending();
            postForwardRequest ("logsForwardMessageNotification", makeForwardRequest (request, id, ForwardRequest::put, request.payload()));
            break;
        case T::UPLOAD_COREDUMP:
            if (auto body = coreDump.add (request.payload(), request.has_is_last_chunk() && request.is_last_chunk()))
            {
                if (auto main = settings::mainModelOr (givenMain))
                    main->set ("sendingCoredump", true);
                auto made = makeForwardRequest (request, id, ForwardRequest::put, {});
                made->payload.assign (static_cast<const char*> (body->getData()), body->getSize());
                postForwardRequest ("logsForwardMessageNotification", made);
            }
            break;
        default:
            break;
    }
    return handled;
}

//==============================================================================
int UpdaterForwardMessageReceiver::handleParsedMessage (const pb::UpdaterForwardMessage& message)
{
    if (! isRequest (message))
        return handled;
    const auto& request = message.request();
    auto made = makeForwardRequest (request, message.updater_request_id(), ForwardRequest::get, request.payload());
    using T = pb::UpdaterForwardRequestType;
    switch (request.type())
    {
        case T::CHECK:
        case T::DOWNLOAD_CHANGELOG:
            postForwardRequest ("generalUpdaterForwardRequestNotification", made);
            break;
        case T::DOWNLOAD_UPDATE_HEADER:
            made->skipResponseBody = true;
            postForwardRequest ("updateDownloadHeaderNotification", made);
            break;
        case T::DOWNLOAD_UPDATE:
            made->binaryResponse = true;
            postForwardRequest ("didStartFirmwareTransferNotification", made);
            break;
        default:
            break;
    }
    return handled;
}
} // namespace velmo::malvor::usb
