/*
 * Mirrors the unit's updater model as yes or no questions and carries a firmware download from the
 * cloud to the unit. Notifications drive it: a forwarded request goes to the cloud controller, and
 * the answer goes back over USB in chunks, or for the image itself through a transfer thread that
 * this controller owns. The questions are answered from two numbers in the model, read afresh on
 * each call. Commands are just sent; their effect shows once the model changes. At most one
 * transfer thread is held, and destroyTransferThread ends it before another starts.
 */
#include "app/state/FirmwareUpdaterStateController.h"

#include "app/cloud/ProductForward.h"
#include "app/core/NotificationService.h"
#include "app/state/CloudStateController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/UpdaterMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

namespace velmo::malvor::common
{
namespace pb = malvor_protobuf_v2;

namespace
{
    // Keeps one clock pointer for the whole program, shared by every controller. While it is null,
    // transferStarted falls back on the system clock.
    updater::PacingClock*& chosenClock()
    {
        static updater::PacingClock* clock = nullptr;
        return clock;
    }

    // Gives null when the payload holds no object or one of another type, so the observers below
    // can skip it.
    const cloud::ForwardRequest* requestIn (const juce::var& payload) { return dynamic_cast<const cloud::ForwardRequest*> (payload.getObject()); }

    // Compared with the model's updaterStatus. It says how far an update has come, while State
    // says what is going on right now, so most questions need both.
    enum Status
    {
        none = 0,
        newVersionAvailable = 1,
        newVersionDownloaded = 2,
        noNewVersionAvailable = 3
    };

    // Compared with updaterState. The same state means different things under different statuses:
    // requestingData is a check under none, a download request under newVersionAvailable and an
    // install being prepared under newVersionDownloaded.
    enum State
    {
        idle = 0,
        requestingData = 1,
        downloadingData = 2,
        updating = 3,
        reboot = 4,
        failed = 5
    };
} // namespace

void FirmwareUpdaterStateController::setPacingClock (updater::PacingClock* clock) { chosenClock() = clock; }

FirmwareUpdaterStateController::FirmwareUpdaterStateController (UsbController& usbController, CloudStateController& cloudStateController)
    : usb (usbController), cloud (cloudStateController)
{
    observeNotifications();
}

FirmwareUpdaterStateController::~FirmwareUpdaterStateController()
{
    // The thread is stopped while the controller's members still exist.
    destroyTransferThread();
}

void FirmwareUpdaterStateController::observeNotifications()
{
    observeNotification ("didStartFirmwareTransferNotification", [this] (const juce::var& payload)
    {
        if (const auto* request = requestIn (payload))
            transferStarted (*request);
    });
    observeNotification ("didCancelFirmwareTransferNotification", [this] (const juce::var&) { destroyTransferThread(); });
    observeNotification ("generalUpdaterForwardRequestNotification", [this] (const juce::var& payload)
    {
        if (const auto* request = requestIn (payload))
            transferStateChanged (*request);
    });
    observeNotification ("updateDownloadHeaderNotification", [this] (const juce::var& payload)
    {
        if (const auto* request = requestIn (payload))
            transferHeaderChanged (*request);
    });
    observeNotification ("rebootDeviceNotification", [this] (const juce::var&) { GeneralSettingsMessageSender (&usb).sendPowerOptionMessage (pb::PowerOptions::REBOOT); });
}

//==============================================================================
mvc::ModelNode* FirmwareUpdaterStateController::getUpdaterModel() const
{
    auto* main = usb.getMainModel();
    return main != nullptr ? main->getSubModel ("updaterModel").get() : nullptr;
}

int FirmwareUpdaterStateController::status() const
{
    // With no main model, no updater model or no stored value the result is 0, the same as none.
    // Together with state(), a missing model therefore reads as idle.
    auto* model = getUpdaterModel();
    const auto value = model != nullptr ? model->get ("updaterStatus") : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

int FirmwareUpdaterStateController::state() const
{
    auto* model = getUpdaterModel();
    const auto value = model != nullptr ? model->get ("updaterState") : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

bool FirmwareUpdaterStateController::isIdle() const { return status() == none && state() == idle; }
bool FirmwareUpdaterStateController::isStateIdle() const { return state() == idle; }
bool FirmwareUpdaterStateController::isCheckingForUpdate() const { return status() == none && state() == requestingData; }
bool FirmwareUpdaterStateController::isNewVersionAvailable() const { return status() == newVersionAvailable && state() == idle; }
bool FirmwareUpdaterStateController::isUpToDate() const { return status() == noNewVersionAvailable && state() == idle; }
bool FirmwareUpdaterStateController::isRequestingDownload() const { return status() == newVersionAvailable && state() == requestingData; }
bool FirmwareUpdaterStateController::isDownloading() const { return status() == newVersionAvailable && state() == downloadingData; }
bool FirmwareUpdaterStateController::isDownloaded() const { return status() == newVersionDownloaded && state() == idle; }
bool FirmwareUpdaterStateController::isDownloadInProgress() const
{
    return status() == newVersionAvailable && (state() == requestingData || state() == downloadingData);
}
bool FirmwareUpdaterStateController::isPreparingInstall() const { return status() == newVersionDownloaded && state() == requestingData; }
bool FirmwareUpdaterStateController::isUpdating() const { return status() == newVersionDownloaded && state() == updating; }
bool FirmwareUpdaterStateController::isRebooting() const { return status() == none && state() == reboot; }
bool FirmwareUpdaterStateController::isInstallInProgress() const
{
    return status() == newVersionDownloaded && (state() == requestingData || state() == updating);
}
bool FirmwareUpdaterStateController::hasFailed() const { return status() == none && state() == failed; }

void FirmwareUpdaterStateController::checkForUpdate() { UpdaterMessageSender (&usb).sendUpdaterMessage (pb::UpdaterCommand::CHECK); }
void FirmwareUpdaterStateController::checkAndDownload() { UpdaterMessageSender (&usb).sendUpdaterMessage (pb::UpdaterCommand::CHECK_AND_DOWNLOAD); }
void FirmwareUpdaterStateController::install() { UpdaterMessageSender (&usb).sendUpdaterMessage (pb::UpdaterCommand::INSTALL); }

void FirmwareUpdaterStateController::cancelDownload()
{
    // The feeding of chunks is stopped first, and then the unit is told. This call can therefore
    // block for up to stopTimeoutMs, 2000 ms.
    destroyTransferThread();
    UpdaterMessageSender (&usb).sendUpdaterMessage (pb::UpdaterCommand::CANCEL_DOWNLOAD);
}

void FirmwareUpdaterStateController::destroyTransferThread()
{
    if (transferThread == nullptr)
        return;
    VELMO_LOG_INFO ("Cancelling fw update transfer (resetting thread)");
    // Cancel comes before the wait, which would otherwise last until the transfer ended by itself
    // or the time ran out. The pointer is reset last, so hasTransferThread stays true until then.
    transferThread->cancel();
    transferThread->waitForThreadToExit (stopTimeoutMs);
    VELMO_LOG_INFO ("Cancelled fw update transfer (thread reset)");
    transferThread.reset();
}

//==============================================================================
void FirmwareUpdaterStateController::transferStateChanged (const cloud::ForwardRequest& request)
{
    // The answer can arrive after this controller is gone. The callback holds a weak pointer
    // beside the bare this and touches usb after the lock has shown that the object still exists.
    auto weak = std::weak_ptr<Object> (weak_from_this());
    cloud.forwardRequest (request, [this, weak] (std::uint64_t id, const cloud::rest::Response& response)
    {
        if (weak.lock() != nullptr)
            usb.sendUpdaterForwardResponseInChunks (id, response.data, response.statusCode);
    });
}

void FirmwareUpdaterStateController::transferHeaderChanged (const cloud::ForwardRequest& request)
{
    auto weak = std::weak_ptr<Object> (weak_from_this());
    cloud.forwardRequest (request, [this, weak] (std::uint64_t id, const cloud::rest::Response& response)
    {
        if (weak.lock() == nullptr)
            return;
        // The value goes in as a JSON string, so a header holding quotes cannot change the document.
        const auto value = response.headers.getValue ("Content-Length", {});
        // A length of 1024 goes out as {"Content-Length":"1024"}. The unit gets this small
        // document in place of the response body, with the original status code.
        const auto text = "{\"Content-Length\":" + juce::JSON::toString (juce::var (value)) + "}";
        usb.sendUpdaterForwardResponseInChunks (id, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), response.statusCode);
    });
}

void FirmwareUpdaterStateController::transferStarted (const cloud::ForwardRequest& request)
{
    // An earlier transfer must not go on feeding its image while the new one downloads.
    destroyTransferThread();
    VELMO_LOG_INFO ("Starting fw update download + transfer");
    auto weak = std::weak_ptr<Object> (weak_from_this());
    cloud.forwardRequest (request, [this, weak] (std::uint64_t id, const cloud::rest::Response& response)
    {
        if (weak.lock() == nullptr)
            return;
        // The download may have taken a while, so the model is asked again: status 1 with state 2
        // is the one pair that lets the transfer start. After a cancel the image is dropped here.
        if (status() != newVersionAvailable || state() != downloadingData)
        {
            VELMO_LOG_WARN ("State changed from DOWNLOADING_DATA during update download, probably canceled in PM, not starting chunks transfer");
            return;
        }
        VELMO_LOG_INFO ("Download complete, starting transfer");
        // Another start request may have finished while this download ran and left its own thread,
        // so that one is ended before the pointer is replaced.
        destroyTransferThread();
        auto* clock = chosenClock();
        transferThread = std::make_unique<updater::TransferThread> (usb.weak_from_this(), id, response.data, response.statusCode,
                                                                    clock != nullptr ? *clock : updater::PacingClock::system());
    });
}
} // namespace velmo::malvor::common
