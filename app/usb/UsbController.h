#pragma once

#include "app/usb/DataSender.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor
{
class UsbService;
}

namespace velmo::malvor::usb
{
class GridMoveData;
class IPluggedDevice;
class MessageReceiver;
}

namespace velmo::malvor::common
{
/** The data sender of one unit, known by its device path. It keeps no hold on the unit:
    every operation looks the unit up again in the USB service, so it works on whatever
    unit is registered under the path at that moment, and as if none were plugged once
    it is gone. It also sends the three payloads that travel in chunks. */
class UsbController : public std::enable_shared_from_this<UsbController>, public usb::DataSender
{
public:
    /** The receiver registered for a message type; null when there is none. */
    using ReceiverLookup = std::function<usb::MessageReceiver* (int messageType)>;

    /** Over the application's USB service and main model. */
    UsbController (const juce::String& devicePath, ReceiverLookup receiverLookup);
    /** Over the given USB service, which must outlive the controller, and the given main
        model (the application's when null). */
    UsbController (UsbService& usbService, const juce::String& devicePath, ReceiverLookup receiverLookup,
                   mvc::ModelNode* mainModel = nullptr);
    ~UsbController() override;

    std::optional<std::uint64_t> getRequestId() const override;
    std::optional<std::uint64_t> nextRequestId() override;
    usb::DeviceMessage createMessage() const override;
    /** With mode 1 the receiver of the record's type drops a chunked transfer it has
        collected, whether or not the record then gets out. */
    bool sendMessage (const usb::DeviceMessage& message, std::uint8_t mode) override;

    const juce::String& getDevicePath() const noexcept { return devicePath; }
    mvc::ModelNode* getMainModel() const noexcept { return mainModel; }

    // Grid moves and meter streams.

    /** Stores the unit's current request id in the main model's "gridMoveRequestId", so
        that the unit's echo of the move is known, then sends the move; nothing without a
        unit. Answers whether the move was queued. */
    bool moveGridModels (const usb::GridMoveData& moves, const std::vector<std::vector<std::uint32_t>>& grid);
    /** The meters of a whole chain (column -1); nothing for row -1. */
    bool startChainMeter (int row);
    /** Nothing when the row or the column is -1. */
    bool startGridModelMeter (int row, int column);
    bool stopGridModelMeter (int row, int column);
    /** Stops every block and chain meter (row and column -1). */
    bool stopGridModelMeters();
    /** The I/O level stream is counted: the first enable starts it, the last disable stops
        it, a disable with none enabled does nothing. */
    void enableIOMeters();
    void disableIOMeters();
    std::uint64_t getIOMeterEnableCount() const noexcept { return ioMeterEnableCount; }

    // Chunked transfers: pieces of at most 150,000 bytes, the last one marked, all queued
    // within the call. Each answers whether every piece was queued; the first piece that
    // is not ends the transfer.

    /** A stored backup, as LocalBackupMessage pieces. The backup goes into a text field,
        so it must be UTF-8 (refused with an error line otherwise) and each piece ends
        between two characters, up to three bytes short of the full size. */
    bool sendLocalBackup (const juce::MemoryBlock& data);
    /** A downloaded cloud backup for the unit's forwarded request, as BackupsForwardMessage
        pieces; the status goes with the last piece. The body is bytes, zero bytes included. */
    bool uploadCloudBackupInChunks (std::uint64_t requestId, const juce::MemoryBlock& body, int status);
    /** An updater web answer for the unit's forwarded request, as UpdaterForwardMessage
        pieces; the status goes with the last piece. */
    bool sendUpdaterForwardResponseInChunks (std::uint64_t requestId, const juce::MemoryBlock& body, int status);

    /** Brings the unit's cloud sign-in in line with the program's: signed in ("cloud"
        "loggedIn") sends the account's e-mail and the tokens of the unit's cloud
        environment, anything else signs the unit out. */
    bool sendCloudLoginState();

    /** Asks the unit to restore its default settings. The request's id is taken first and
        kept in the main model's "resetSettingsRequestId", so that the unit's answers to this
        request, and only those, are applied. Nothing happens without a unit. */
    bool resetSettings();

    // The capture wizard's requests. They go to the capture version the capture model's
    // "selectedCaptureVersion" names (0 the first, 1 the second; 0 when the model lacks it)
    // and send nothing for any other value, unless said otherwise. Each answers whether a
    // message was queued.

    /** Version 1 asks the unit whether its dialog may open, version 2 opens it; any other
        version sends nothing. Whatever is selected now does not matter. */
    bool openCaptureDialog (int version);
    /** Version 2 sends state 6, version 1 closes the dialog. */
    bool closeCaptureDialog();
    /** Opens the first version's dialog, whatever is selected. */
    bool confirmCaptureDialog();
    /** The first version only: the wizard's step, sent as state step + 1. */
    bool setCaptureStep (int step);
    bool toggleCaptureCabsim (bool active);
    bool toggleCaptureABModels (bool on);
    /** Port 0 for input 1, port 5 for any other input. */
    bool setCaptureInputLevel (int input, float level);
    /** Port 2 or 7. */
    bool setCaptureInputType (int input, int type);
    /** Port 4 or 9, as 1 or 0. */
    bool setCaptureInputPhantom (int input, bool on);
    /** Port 13 or 14: the index among the nine impedances, times 0.125. */
    bool setCaptureInputImpedance (int input, float position);
    /** Any port, as 1 or 0. */
    bool setCapturePortSwitch (int index, bool on);
    /** Port 12. */
    bool setCaptureHeadphoneLevel (float value);
    bool updateCaptureCabIRParameter (unsigned long index, float value);
    bool updateCaptureCabsimModel (int modelId);
    bool updateCaptureIRParameter (unsigned long index, const juce::String& value);
    bool loadCaptureCabsimPreset (const std::shared_ptr<mvc::ModelNode>& preset);

private:
    /** 0 or 1 for the open capture version, -1 for none. */
    int selectedCaptureVersion() const;
    bool updateCapturePort (int index, float value);

    usb::IPluggedDevice* findDevice() const;

    mvc::ModelNode* mainModel = nullptr;
    juce::String devicePath;
    ReceiverLookup receiverLookup;
    UsbService* ownService = nullptr;
    std::uint64_t ioMeterEnableCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UsbController)
};
} // namespace velmo::malvor::common
