#pragma once

#include "app/usb/DataSender.h"

#include <cstdint>
#include <functional>
#include <memory>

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

    // Chunked transfers: pieces of at most 150,000 bytes, the last one marked, all queued
    // within the call. Each answers whether every piece was queued; the first piece that
    // is not ends the transfer.

    /** A stored backup, as LocalBackupMessage pieces. The backup goes into a text field,
        so it must be UTF-8 (refused with an error line otherwise) and each piece ends
        between two characters, up to three bytes short of the full size. */
    bool sendLocalBackup (const juce::MemoryBlock& data);
    /** A downloaded cloud backup for the unit's forwarded request, as BackupsForwardMessage
        pieces; the status goes with the last piece. */
    bool uploadCloudBackupInChunks (std::uint64_t requestId, const juce::String& body, int status);
    /** An updater web answer for the unit's forwarded request, as UpdaterForwardMessage
        pieces; the status goes with the last piece. */
    bool sendUpdaterForwardResponseInChunks (std::uint64_t requestId, const juce::String& body, int status);

    /** Asks the unit to restore its default settings. The request's id is taken first and
        kept in the main model's "resetSettingsRequestId", so that the unit's answers to this
        request, and only those, are applied. Nothing happens without a unit. */
    bool resetSettings();

private:
    usb::IPluggedDevice* findDevice() const;

    mvc::ModelNode* mainModel = nullptr;
    juce::String devicePath;
    ReceiverLookup receiverLookup;
    UsbService* ownService = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UsbController)
};
} // namespace velmo::malvor::common
