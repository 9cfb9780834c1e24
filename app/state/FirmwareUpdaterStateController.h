#pragma once

#include "app/state/FirmwareTransferThread.h"
#include "app/state/IFirmwareUpdaterStateController.h"
#include "app/state/MalvorStateController.h"

#include <memory>

namespace velmo::malvor::cloud
{
class ForwardRequest;
}

namespace velmo::malvor::common
{
class UsbController;
class CloudStateController;

/** The program's side of the unit's firmware update: mirrors the updater model, sends the
    user's commands, performs the updater requests the unit forwards and answers them in
    chunks, and feeds a downloaded image to the unit through its transfer thread. */
class FirmwareUpdaterStateController : public MalvorStateController, public IFirmwareUpdaterStateController
{
public:
    /** How long stopping a transfer waits for its thread. */
    static constexpr int stopTimeoutMs = 2000;

    FirmwareUpdaterStateController (UsbController& usbController, CloudStateController& cloudStateController);
    ~FirmwareUpdaterStateController() override;

    mvc::ModelNode* getUpdaterModel() const override;
    bool isIdle() const override;
    bool isStateIdle() const override;
    bool isCheckingForUpdate() const override;
    bool isNewVersionAvailable() const override;
    bool isUpToDate() const override;
    void checkForUpdate() override;
    bool isRequestingDownload() const override;
    bool isDownloading() const override;
    bool isDownloaded() const override;
    bool isDownloadInProgress() const override;
    void checkAndDownload() override;
    void cancelDownload() override;
    bool isPreparingInstall() const override;
    bool isUpdating() const override;
    bool isRebooting() const override;
    bool isInstallInProgress() const override;
    void install() override;
    bool hasFailed() const override;

    /** Whether a transfer thread is there (running or finished). */
    bool hasTransferThread() const noexcept { return transferThread != nullptr; }

    /** The clock every transfer started from now on paces with; null restores real time. */
    static void setPacingClock (updater::PacingClock* clock);

private:
    void observeNotifications();
    void transferStarted (const cloud::ForwardRequest& request);
    void transferStateChanged (const cloud::ForwardRequest& request);
    void transferHeaderChanged (const cloud::ForwardRequest& request);
    void destroyTransferThread();
    int status() const;
    int state() const;

    UsbController& usb;
    CloudStateController& cloud;
    std::unique_ptr<updater::TransferThread> transferThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpdaterStateController)
};
} // namespace velmo::malvor::common
