#include "app/state/ConnectionStateController.h"

#include "app/core/NotificationService.h"
#include "app/program/ModelService.h"
#include "app/usb/DeviceState.h"
#include "app/usb/UsbService.h"

namespace velmo::malvor::common
{
namespace
{
    ModelService* modelService() { return ModelService::getCurrent(); }
    UsbService* usbService() { return UsbService::getCurrent(); }

    void post (const char* name, const juce::var& payload = {})
    {
        if (auto* notifications = NotificationService::getInstanceWithoutCreating())
            notifications->sendNotification (velmo::mvc::Notification().setName (name).setData (payload));
    }

    bool isTrue (const velmo::mvc::ModelNode* node, const char* property)
    {
        return node != nullptr && node->get (property).isBool() && (bool) node->get (property);
    }
} // namespace

ConnectionStateController::ConnectionStateController()
{
    observeNotifications();
    if (auto* usb = usbService())
        usb->enableCommunication();
}

std::shared_ptr<ConnectionStateController> ConnectionStateController::create()
{
    auto made = std::make_shared<ConnectionStateController>();
    made->startTimer (pollIntervalMs);
    return made;
}

ConnectionStateController::~ConnectionStateController()
{
    stopCommunication();
}

ConnectionStateController::WeakSelf ConnectionStateController::weakSelf()
{
    // Never locked here: a thread other than the message thread must not become the last
    // owner (the destructor would then wait for that very thread).
    return WeakSelf { weak_from_this() };
}

void ConnectionStateController::observeNotifications()
{
    auto* notifications = NotificationService::getInstance();
    if (notifications == nullptr)
        return;

    // The controller is not shared yet: the callbacks reach it through the observer
    // registration, which its base removes before it goes.
    auto suspendObserver = NotificationService::makeObserver (*this);
    suspendObserver.notificationNames = { "didSuspendApplication" };
    suspendObserver.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var&) { suspend(); };
    notifications->addObserver (suspendObserver);

    auto resumeObserver = NotificationService::makeObserver (*this);
    resumeObserver.notificationNames = { "didResumeApplication" };
    resumeObserver.callback = [this] (const velmo::mvc::NotificationManager&, const juce::var&) { resume(); };
    notifications->addObserver (resumeObserver);
}

//==============================================================================
bool ConnectionStateController::canChangeDevice() const
{
    const juce::ScopedLock sl (mutex);
    if (currentDevice == nullptr || currentDevice->getMainStateController() == nullptr)
        return true;
    auto* models = modelService();
    auto* main = models != nullptr ? models->getMainModel() : nullptr;
    return ! (isTrue (main, "applicationSuspended") || isTrue (main, "isBulkOpRunning"));
}

void ConnectionStateController::setUseNetworkInterfaceCheck (bool useNetworkInterfaces)
{
    if (auto* usb = usbService())
    {
        if (useNetworkInterfaces)
            usb->useNetworkInterfaceInternetCheck();
        else
            usb->useRemoteHostInternetCheck();
    }
}

size_t ConnectionStateController::getNumDevices() const
{
    const juce::ScopedLock sl (mutex);
    return devices.size();
}

bool ConnectionStateController::hasUnlistedDevices() const
{
    auto* usb = usbService();
    if (usb == nullptr || ! usb->isCommunicationEnabled())
        return false;

    const auto detected = usb->getDetectedDevicePaths();
    const juce::ScopedLock sl (mutex);
    return std::any_of (detected.begin(), detected.end(),
                        [&] (const juce::String& path)
                        {
                            return rejectedPaths.count (path) == 0
                                   && std::none_of (devices.begin(), devices.end(), [&] (const auto& d) { return d->isDevicePath (path); });
                        });
}

std::shared_ptr<IDeviceStateController> ConnectionStateController::getDevice (size_t index) const
{
    const juce::ScopedLock sl (mutex);
    return index < devices.size() ? devices[index] : nullptr;
}

std::shared_ptr<IDeviceStateController> ConnectionStateController::getCurrentDevice() const
{
    const juce::ScopedLock sl (mutex);
    return currentDevice;
}

juce::String ConnectionStateController::getLastConnectedDeviceName() const
{
    auto* models = modelService();
    if (models == nullptr || models->getRootContext() == nullptr || models->getRootContext()->model == nullptr)
        return {};
    return models->getRootContext()->model->get ("lastConnectedDeviceName").toString();
}

//==============================================================================
void ConnectionStateController::hiResTimerCallback()
{
    juce::MessageManager::callAsync (
        [weak = weakSelf()]
        {
            if (auto self = weak.lock())
                self->updateDevices();
        });
}

void ConnectionStateController::updateDevices()
{
    auto* usb = usbService();
    if (usb == nullptr || ! usb->isCommunicationEnabled())
        return;

    const auto detected = usb->getValidatedDevicePaths();

    // A path that left detection may be tried afresh when it comes back.
    for (auto it = rejectedPaths.begin(); it != rejectedPaths.end();)
        it = detected.count (*it) == 0 ? rejectedPaths.erase (it) : std::next (it);

    std::set<juce::String> added, removed;
    {
        const juce::ScopedLock sl (mutex);
        for (const auto& path : detected)
        {
            const bool known = std::any_of (devices.begin(), devices.end(), [&] (const auto& d) { return d->isDevicePath (path); });
            if (! known && rejectedPaths.count (path) == 0)
                added.insert (path);
        }
        for (const auto& device : devices)
            if (detected.count (device->getDevicePath()) == 0)
                removed.insert (device->getDevicePath());
    }

    for (const auto& path : added)
    {
        post ("willAddConnectedDeviceNotification", path);
        addDevice (path);
        post ("didAddConnectedDeviceNotification", path);
    }
    for (const auto& path : removed)
        removeDevice (path);

    if (! added.empty() || ! removed.empty())
    {
        updateWaitForDevicesStatus();
        post ("didChangeConnectedDevicesNotification");
    }
}

void ConnectionStateController::addDevice (const juce::String& path)
{
    const juce::ScopedLock sl (mutex);
    auto* models = modelService();
    if (models != nullptr)
        models->addContext (path);

    auto device = DeviceStateController::create (path);
    if (device->isPolling())
    {
        devices.push_back (std::move (device));
        return;
    }
    device.reset();
    if (models != nullptr)
        models->removeContext (path);
    rejectedPaths.insert (path);
}

void ConnectionStateController::removeDevice (const juce::String& path)
{
    bool wasCurrent = false;
    {
        const juce::ScopedLock sl (mutex);
        wasCurrent = currentDevice != nullptr && currentDevice->isDevicePath (path);
    }
    if (wasCurrent)
    {
        post ("willChangeSelectedDeviceNotification");
        {
            const juce::ScopedLock sl (mutex);
            currentDevice.reset();
        }
        post ("didChangeSelectedDeviceNotification");
    }

    post ("willRemoveDisconnectedDeviceNotification", path);
    std::shared_ptr<DeviceStateController> leaving;
    {
        const juce::ScopedLock sl (mutex);
        const auto found = std::find_if (devices.begin(), devices.end(), [&] (const auto& d) { return d->isDevicePath (path); });
        if (found != devices.end())
            leaving = *found;
    }
    // Outside the mutex, while its model context still exists: a failure that no poll of the
    // unit saw yet shows now, and its connection ends here even when someone still holds it.
    if (leaving != nullptr)
        leaving->unitDidVanish();
    {
        const juce::ScopedLock sl (mutex);
        const auto found = std::find (devices.begin(), devices.end(), leaving);
        if (leaving != nullptr && found != devices.end())
        {
            devices.erase (found);
            if (auto* models = modelService())
                models->removeContext (path);
        }
    }
    leaving.reset();
    post ("didRemoveDisconnectedDeviceNotification", path);
}

void ConnectionStateController::updateWaitForDevicesStatus()
{
    std::uint64_t previous = 0, count = 0;
    {
        const juce::ScopedLock sl (mutex);
        count = devices.size();
        previous = std::exchange (previousDeviceCount, count);
    }

    if (previous == 0 && count == 1)
    {
        if (waitingForDevices)
            return;
        waitingForDevices = true;
        juce::Timer::callAfterDelay (settlingDelayMs,
                                     [weak = weakSelf()]
                                     {
                                         if (auto self = weak.lock())
                                         {
                                             self->waitingForDevices = false;
                                             post ("didChangeConnectedDevicesNotification");
                                         }
                                     });
        return;
    }
    waitingForDevices = false;
}

void ConnectionStateController::selectDevice (size_t index)
{
    {
        const juce::ScopedLock sl (mutex);
        if (index >= devices.size() || devices[index] == currentDevice)
            return;
    }

    post ("willChangeSelectedDeviceNotification");
    disconnectCurrentDevice();
    {
        const juce::ScopedLock sl (mutex);
        if (index >= devices.size())
            return;
        currentDevice = devices[index];
    }
    post ("didChangeSelectedDeviceNotification");
    connectCurrentDevice();
}

void ConnectionStateController::disconnectCurrentDevice()
{
    const juce::ScopedLock sl (mutex);
    if (currentDevice != nullptr && currentDevice->getDeviceState() != usb::DeviceStateId::Failed)
        currentDevice->disconnect();
}

void ConnectionStateController::connectCurrentDevice()
{
    const juce::ScopedLock sl (mutex);
    if (currentDevice != nullptr && currentDevice->getDeviceState() != usb::DeviceStateId::Failed)
        currentDevice->connect();
}

//==============================================================================
void ConnectionStateController::stopCommunication()
{
    stopTimer();
    disconnectCurrentDevice();

    std::vector<std::shared_ptr<DeviceStateController>> leaving;
    {
        const juce::ScopedLock sl (mutex);
        leaving.swap (devices);
        if (currentDevice != nullptr)
            leaving.push_back (std::exchange (currentDevice, nullptr));
    }
    // The units tear down before their model contexts and the detection go.
    leaving.clear();
    rejectedPaths.clear();
    if (auto* models = modelService())
        models->clearContexts();
    if (auto* usb = usbService())
        usb->disableCommunication();
}

void ConnectionStateController::suspend()
{
    post ("willSuspendCommunicationNotification");
    stopCommunication();
    post ("didSuspendCommunicationNotification");
}

void ConnectionStateController::resume()
{
    post ("willResumeCommunicationNotification");
    if (auto* usb = usbService())
        usb->enableCommunication();
    startTimer (pollIntervalMs);
    post ("didResumeCommunicationNotification");
}
} // namespace velmo::malvor::common
