/*
 * Sends records to one unit, which is looked up by its device path at every call, so nothing here
 * holds a handle between calls. Each operation builds a short-lived sender around the controller.
 * Large payloads are first cut by a DeviceReportStream, and sendInChunks feeds the pieces to such
 * a sender until one is refused. The main model supplies the cloud sign-in and keeps the reset
 * request's id, which must be stored before that request is sent.
 */
#include "app/usb/UsbController.h"

#include "app/cloud/CloudService.h"
#include "app/core/Utf8Text.h"
#include "app/program/ModelService.h"
#include "app/usb/DeviceReportStream.h"
#include "app/usb/UsbService.h"
#include "app/usb/receivers/MessageReceiver.h"
#include "app/usb/senders/BackupsForwardMessageSender.h"
#include "app/usb/senders/CloudLoginMessageSender.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/LocalBackupMessageSender.h"
#include "app/usb/senders/UpdaterForwardMessageSender.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::common
{
namespace
{
/** Hands the stream's pieces, in order, to the sending function, which takes the copied
    piece and whether it is the last one; stops at the first piece it does not queue. */
template <typename SendPiece>
bool sendInChunks (usb::DeviceReportStream& stream, SendPiece&& sendPiece)
{
    // The callback writes this flag and the loop reads it before asking for another piece, so a
    // refused piece is the last one cut. Each piece is a new heap string handed over as a raw
    // pointer; this function never deletes it.
    bool queued = true;
    while (queued && stream.getStatus() != usb::DeviceReportStream::lastChunk)
        stream.writeNext ([&] (const char* data, unsigned long size, usb::DeviceReportStream::Status status)
                          { queued = sendPiece (new std::string (data, size), status == usb::DeviceReportStream::lastChunk); });
    return queued;
}
} // namespace

UsbController::UsbController (const juce::String& path, ReceiverLookup lookup)
    : mainModel (ModelService::getCurrentMainModel()), devicePath (path), receiverLookup (std::move (lookup))
{
}

UsbController::UsbController (UsbService& usbService, const juce::String& path, ReceiverLookup lookup, mvc::ModelNode* model)
    : UsbController (path, std::move (lookup))
{
    // The delegated constructor has already picked the application's main model, so a null model
    // argument simply leaves that choice in place.
    ownService = &usbService;
    if (model != nullptr)
        mainModel = model;
}

UsbController::~UsbController() = default;

usb::IPluggedDevice* UsbController::findDevice() const
{
    // A service given at construction wins over the application's. The handle returned belongs to
    // that service and dies when the path is unregistered or registered again, so callers use it
    // at once and don't store it.
    auto* service = ownService;
    if (service == nullptr)
        service = UsbService::getCurrent();
    return service != nullptr ? service->getPluggedDevice (devicePath) : nullptr;
}

std::optional<std::uint64_t> UsbController::getRequestId() const
{
    auto* device = findDevice();
    return device != nullptr ? device->getRequestId() : std::nullopt;
}

std::optional<std::uint64_t> UsbController::nextRequestId()
{
    auto* device = findDevice();
    return device != nullptr ? device->nextRequestId() : std::nullopt;
}

usb::DeviceMessage UsbController::createMessage() const
{
    return usb::DeviceMessage (devicePath);
}

bool UsbController::sendMessage (const usb::DeviceMessage& message, std::uint8_t mode)
{
    // A request whose answer comes in chunks starts a new transfer: what an unfinished
    // one left behind must go first, even if this request then does not get out.
    if (mode == 1 && receiverLookup)
        if (auto* receiver = receiverLookup (message.getType()))
            receiver->reset();

    auto* device = findDevice();
    return device != nullptr && device->sendMessage (message);
}

bool UsbController::sendLocalBackup (const juce::MemoryBlock& data)
{
    // Checked over the whole backup before anything is cut, so text that is refused never leaves
    // the unit with a partial transfer.
    if (! usb::Utf8Text::isValid (std::string_view (static_cast<const char*> (data.getData()), data.getSize())))
    {
        VELMO_LOG_ERROR ("LOCAL BACKUP NOT SENT: its " << (juce::int64) data.getSize() << " bytes are not UTF-8 text");
        return false;
    }

    // If a three-byte character starts at offset 149,999 of a piece, it would end past the 150,000
    // limit, so the piece closes at 149,999 bytes and the character opens the next one.
    usb::DeviceReportStream stream (data, usb::DeviceReportStream::Cut::atCodePoint);
    const LocalBackupMessageSender sender (this);
    return sendInChunks (stream, [&] (std::string* piece, bool isLast) { return sender.sendBackupChunk (piece, isLast); });
}

bool UsbController::uploadCloudBackupInChunks (std::uint64_t requestId, const juce::MemoryBlock& body, int status)
{
    // Cut by size alone, since the body is bytes and a split character does no harm here. The id
    // and status are passed along with every piece.
    usb::DeviceReportStream stream (body);
    const BackupsForwardMessageSender sender (this);
    return sendInChunks (stream, [&] (std::string* piece, bool isLast) { return sender.sendBackupChunk (piece, isLast, status, requestId); });
}

bool UsbController::sendUpdaterForwardResponseInChunks (std::uint64_t requestId, const juce::MemoryBlock& body, int status)
{
    usb::DeviceReportStream stream (body);
    const UpdaterForwardMessageSender sender (this);
    return sendInChunks (stream, [&] (std::string* piece, bool isLast) { return sender.sendResponseChunk (requestId, piece, isLast, status); });
}
bool UsbController::sendCloudLoginState()
{
    // A missing main model or cloud model leaves an empty var, which is not a bool and therefore
    // ends in a sign-out. So does a number 1 or a text "true".
    auto cloudModel = mainModel != nullptr ? mainModel->getSubModel ("cloud") : nullptr;
    const auto loggedIn = cloudModel != nullptr ? cloudModel->get ("loggedIn") : juce::var();
    if (! (loggedIn.isBool() && static_cast<bool> (loggedIn)))
        return CloudLoginMessageSender (this).logout();

    // Stays default-constructed when there is no cloud service or no environment for this path;
    // the login is still sent then. The cloud model needs no second null check, because only an
    // existing one can have answered true.
    cloud::credentials::TokenData tokens;
    auto* cloudService = CloudService::getCurrent();
    if (auto* environment = cloudService != nullptr ? cloudService->getEnvironment (devicePath) : nullptr)
        tokens = environment->getCredentials().getTokenData();
    const auto email = cloudModel->get ("lastLoginEmail");
    return CloudLoginMessageSender (this).login (email.isString() ? email.toString() : juce::String(), tokens);
}

bool UsbController::resetSettings()
{
    // The id is taken here, not guessed as the current one plus 1: another request (the
    // device thread's own, say) may take that one first, and the answers to the reset
    // would then all be filtered out.
    const auto id = nextRequestId();
    if (! id.has_value())
        return false;
    // Stored before the send, so that a quick answer already finds it. The id is reduced to 32
    // signed bits: 5 stays 5, while 3,000,000,000 is kept as -1,294,967,296, so whoever compares
    // must narrow its id the same way.
    if (mainModel != nullptr)
        mainModel->set ("resetSettingsRequestId", static_cast<juce::int64> (static_cast<std::int32_t> (*id)));
    return GeneralSettingsMessageSender (this).resetSettings (id);
}
} // namespace velmo::malvor::common
