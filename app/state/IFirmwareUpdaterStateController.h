#pragma once

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
/** The unit's firmware update as the user interface sees it: the phase, read from the
    updater model's status and state at call time (a missing property reads as 0), and
    the user's commands. */
class IFirmwareUpdaterStateController
{
public:
    virtual ~IFirmwareUpdaterStateController() = default;

    virtual mvc::ModelNode* getUpdaterModel() const = 0;
    virtual bool isIdle() const = 0;
    virtual bool isStateIdle() const = 0;
    virtual bool isCheckingForUpdate() const = 0;
    virtual bool isNewVersionAvailable() const = 0;
    virtual bool isUpToDate() const = 0;
    virtual void checkForUpdate() = 0;
    virtual bool isRequestingDownload() const = 0;
    virtual bool isDownloading() const = 0;
    virtual bool isDownloaded() const = 0;
    virtual bool isDownloadInProgress() const = 0;
    virtual void checkAndDownload() = 0;
    /** Stops a running transfer first. */
    virtual void cancelDownload() = 0;
    virtual bool isPreparingInstall() const = 0;
    virtual bool isUpdating() const = 0;
    virtual bool isRebooting() const = 0;
    virtual bool isInstallInProgress() const = 0;
    virtual void install() = 0;
    virtual bool hasFailed() const = 0;
};
} // namespace velmo::malvor::common
