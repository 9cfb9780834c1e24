#pragma once

#include "app/usb/HotplugAccess.h"
#include "app/usb/PluggedDevice.h"
#include "velmo_core/application/ApplicationIdentity.h"

#include <memory>
#include <set>
#include <unordered_map>

namespace velmo::malvor
{
/** The identity's version text; unless full, cut to its first three dot-separated parts. */
juce::String getApplicationVersion (const velmo::application::ApplicationIdentity& identity, bool full);

/** Starts and stops unit detection (the hot-plug thread), keeps one plugged-device
    handle per unit the application works with, and lists validated units. */
class UsbService
{
public:
    /** The application's own instance, which the service provider publishes while it owns
        it, for the layers below the provider; null outside a running application. */
    static UsbService* getCurrent() noexcept;
    static void setCurrent (UsbService* service) noexcept;

    /** The factory that builds the hot-plug thread; the USB link registers it at start-up. */
    static void setDefaultHotplugThreadFactory (usb::HotplugThreadFactory factory);
    /** Whether a default factory is set (a test's, say). */
    static bool hasDefaultHotplugThreadFactory();

    /** With an empty factory the registered default is used. */
    explicit UsbService (usb::HotplugThreadFactory factory = {});
    ~UsbService();

    /** Builds a new hot-plug thread; an old one is deleted only once the new one exists. */
    void enableCommunication();
    /** Deletes the hot-plug thread; the handles stay, their requests fail from then on. */
    void disableCommunication();
    bool isCommunicationEnabled() const noexcept { return hotplugThread != nullptr; }

    void useRemoteHostInternetCheck();
    void useNetworkInterfaceInternetCheck();

    /** Paths whose status can be read and whose state is past version validation (above 2). */
    std::set<juce::String> getValidatedDevicePaths() const;
    /** Every path detection sees on the bus, validated or not. */
    std::set<juce::String> getDetectedDevicePaths() const;

    usb::IPluggedDevice* getPluggedDevice (const juce::String& devicePath) const;
    /** Registers a handle for the path, replacing an older one; nothing while detection is stopped. */
    void addPluggedDevice (const juce::String& devicePath, int kind = 0);
    void unregisterPluggedDevice (const juce::String& devicePath);

private:
    void setInternetCheckKind (int kind);

    usb::HotplugThreadFactory factory;
    std::unique_ptr<usb::IHotplugThread> hotplugThread;
    std::shared_ptr<usb::HotplugAccess> hotplugAccess;
    std::unordered_map<juce::String, std::unique_ptr<usb::PluggedDevice>> pluggedDevices;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UsbService)
};
} // namespace velmo::malvor
