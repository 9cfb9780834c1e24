/*
 * Owns the hot-plug thread and the handles of the plugged units. Handles reach the thread through
 * a shared access object, which is closed before the thread is deleted, so that a handle outliving
 * the thread has nothing left to call. The thread comes from a factory, either the service's own
 * or a registered default. The path queries ask the running thread and give empty sets when there
 * is none.
 */
#include "app/usb/UsbService.h"

#include "app/core/ServiceEnvironment.h"
#include "velmo_application/VersionText.h"
#include "velmo_core/logmessage/Logger.h"

#include <mutex>
#include <atomic>

namespace velmo::malvor
{
namespace
{
    // A plain pointer without ownership: whoever publishes a service must clear it before deleting
    // that service.
    std::atomic<UsbService*> currentUsbService { nullptr };
}

UsbService* UsbService::getCurrent() noexcept { return currentUsbService.load(); }
void UsbService::setCurrent (UsbService* service) noexcept { currentUsbService.store (service); }

namespace
{
std::mutex defaultFactoryLock;
usb::HotplugThreadFactory defaultFactory;

usb::HotplugThreadFactory getDefaultFactory()
{
    // Returns a copy made under the lock, so the factory itself runs later without holding it.
    std::scoped_lock lock (defaultFactoryLock);
    return defaultFactory;
}
} // namespace

juce::String getApplicationVersion (const velmo::application::ApplicationIdentity& identity, bool full)
{
    return full ? identity.version : velmo::application::VersionText (identity).getBaseVersion();
}

void UsbService::setDefaultHotplugThreadFactory (usb::HotplugThreadFactory newFactory)
{
    std::scoped_lock lock (defaultFactoryLock);
    defaultFactory = std::move (newFactory);
}

bool UsbService::hasDefaultHotplugThreadFactory()
{
    std::scoped_lock lock (defaultFactoryLock);
    return static_cast<bool> (defaultFactory);
}

UsbService::UsbService (usb::HotplugThreadFactory hotplugFactory) : factory (std::move (hotplugFactory))
{
    pluggedDevices.max_load_factor (1.0f);
}

UsbService::~UsbService()
{
    // The thread goes first, so it is no longer running while the handles are destroyed.
    disableCommunication();
    pluggedDevices.clear();
}

void UsbService::enableCommunication()
{
    const auto identity = serviceEnvironment::getApplicationIdentity();

    usb::HotplugSettings settings;
    settings.deviceDescription.applicationVersion = getApplicationVersion (identity, false);
    // Passed as a function, so the resource is read when the version is asked for, not here.
    settings.deviceDescription.factoryContentVersion = []
    {
        return serviceEnvironment::getEmbeddedResourceText ("factory_content_version.txt").trim();
    };
    settings.strategyKind = 1;

    // The service's own factory takes precedence. If neither exists, or the factory returns null,
    // the function leaves early and a thread that was already running carries on.
    const auto make = factory ? factory : getDefaultFactory();
    if (! make)
    {
        VELMO_LOG_ERROR ("NO HOTPLUG THREAD AVAILABLE: USB COMMUNICATION STAYS DISABLED");
        return;
    }

    auto newThread = make (settings);
    if (newThread == nullptr)
        return;

    auto newAccess = std::make_shared<usb::HotplugAccess> (newThread.get());
    // Closes and deletes the old thread only now that its successor exists. Handles made earlier
    // keep the old, closed access object, so units must be added again to work with the new
    // thread.
    disableCommunication();
    hotplugThread = std::move (newThread);
    hotplugAccess = std::move (newAccess);
}

void UsbService::disableCommunication()
{
    // Handles of this thread must never call into it once it is deleted.
    if (hotplugAccess != nullptr)
        hotplugAccess->close();
    // Only drops the service's share; handles still hold the closed object, which lives until the
    // last of them is gone.
    hotplugAccess.reset();
    hotplugThread.reset();
}

void UsbService::setInternetCheckKind (int kind)
{
    // With no thread running the choice is lost, not kept for the next one.
    if (hotplugThread != nullptr)
        hotplugThread->setInternetCheckKind (kind);
}

void UsbService::useRemoteHostInternetCheck() { setInternetCheckKind (1); }
void UsbService::useNetworkInterfaceInternetCheck() { setInternetCheckKind (2); }

std::set<juce::String> UsbService::getValidatedDevicePaths() const
{
    std::set<juce::String> validated;
    if (hotplugThread == nullptr)
        return validated;

    for (const auto& path : hotplugThread->getDevicePaths())
    {
        // A fresh status for each path, so no values carry over from the previous unit. State 2 is
        // left out, state 3 is included.
        usb::DeviceStatus status;
        if (hotplugThread->getDeviceStatus (path, status) && status.stateId > 2)
            validated.insert (path);
    }
    return validated;
}

std::set<juce::String> UsbService::getDetectedDevicePaths() const
{
    return hotplugThread != nullptr ? hotplugThread->getDevicePaths() : std::set<juce::String> {};
}

usb::IPluggedDevice* UsbService::getPluggedDevice (const juce::String& devicePath) const
{
    // The pointer stays valid until the path is unregistered or added again, or the service is
    // destroyed.
    const auto found = pluggedDevices.find (devicePath);
    return found != pluggedDevices.end() ? found->second.get() : nullptr;
}

void UsbService::addPluggedDevice (const juce::String& devicePath, int kind)
{
    if (hotplugAccess == nullptr)
        return;
    // The new handle is built before the assignment destroys an older one under the same path,
    // which invalidates pointers to the old one.
    pluggedDevices[devicePath] = std::make_unique<usb::PluggedDevice> (hotplugAccess, devicePath, kind);
}

void UsbService::unregisterPluggedDevice (const juce::String& devicePath)
{
    pluggedDevices.erase (devicePath);
}
} // namespace velmo::malvor
