#include "app/usb/HotplugThread.h"

#include "app/usb/HidapiBackend.h"
#include "velmo_core/logmessage/Logger.h"

namespace velmo::malvor::usb
{
HidBackend& HotplugThread::defaultBackend()
{
    static HidapiBackend backend;
    return backend;
}

HotplugThread::HotplugThread (const HotplugSettings& hotplugSettings, HidBackend& hid, LinkClock& linkClock,
                              InternetCheckStrategyFactory checkStrategies)
    : juce::Thread ("MLVHTPTHREAD"), settings (hotplugSettings), backend (hid), clock (linkClock)
{
    jassert (settings.strategyKind == 0 || settings.strategyKind == 1);
    if (settings.strategyKind == 0)
        strategy = std::make_unique<SingleDeviceHotplugStrategy> (settings.deviceDescription, backend, clock);
    else
        strategy = std::make_unique<MultipleDevicesHotplugStrategy> (settings.deviceDescription, backend, clock);

    if (! backend.init())
    {
        VELMO_LOG_ERROR ("MALVOR HIDAPI INITIALIZATION FAILED. REASON: UNKNOWN HID ERROR");
        return;
    }
    hidInitialised = true;

    createInternetConnectionChecker (std::move (checkStrategies));
    createHotplugScanner();
    startThread();
}

HotplugThread::~HotplugThread()
{
    stopThread (-1);
    scanner.reset();
    checker.reset(); // stops its thread; no lock is held, the thread's callback takes it

    if (! backend.exit())
        VELMO_LOG_ERROR ("MALVOR HIDAPI DEINITIALIZATION FAILED. REASON: UNKNOWN HID ERROR");

    const std::scoped_lock lock (hotplugMutex);
    strategy.reset();
}

void HotplugThread::createHotplugScanner()
{
    scanner = std::make_unique<HotplugScanner> (backend, [this] (const auto& state) { onConnectionStateChanged (state); });
}

void HotplugThread::createInternetConnectionChecker (InternetCheckStrategyFactory checkStrategies)
{
    checker = std::make_unique<InternetConnectionChecker> ([this] (InternetConnectionState state)
                                                           { onInternetStateChanged (state); },
                                                           clock, std::move (checkStrategies));
}

void HotplugThread::run()
{
    while (! threadShouldExit())
    {
        scanner->scan();
        bool changed = false;
        {
            const std::scoped_lock lock (hotplugMutex);
            changed = strategy->maintainDevices();
        }
        if (changed)
            afterDevicesChanged();

        const auto passStart = clock.now();
        while (! threadShouldExit() && clock.now() - passStart < scanPeriod)
            clock.sleep (5);
    }

    const std::scoped_lock lock (hotplugMutex);
    strategy->removeAllDevices();
}

void HotplugThread::onConnectionStateChanged (const HotplugScanner::ConnectionState& state)
{
    {
        const std::scoped_lock lock (hotplugMutex);
        strategy->updateDevices (state);
    }
    afterDevicesChanged();
}

void HotplugThread::afterDevicesChanged()
{
    {
        const std::scoped_lock lock (hotplugMutex);
        const bool online = checker->lastState == InternetConnectionState::Online;
        for (auto& entry : strategy->devices)
            entry.second->setInternetOnline (online);
        if (settings.onInternetStateChanged)
            settings.onInternetStateChanged (online);
    }

    std::unique_ptr<InternetConnectionCheckerThread> stopped;
    {
        const std::scoped_lock lock (hotplugMutex);
        if (! strategy->devices.empty())
        {
            if (! checker->isRunning())
            {
                checker->strategyKind = chosenCheckKind;
                checker->start();
            }
        }
        else
        {
            stopped = checker->takeThread();
        }
    }
    stopped.reset(); // waits for the checker thread, outside the lock

    if (settings.onDevicesChanged)
        settings.onDevicesChanged();
}

void HotplugThread::onInternetStateChanged (InternetConnectionState state)
{
    const bool online = state == InternetConnectionState::Online;
    {
        const std::scoped_lock lock (hotplugMutex);
        for (auto& entry : strategy->devices)
            entry.second->setInternetOnline (online);
    }
    if (settings.onInternetStateChanged)
        settings.onInternetStateChanged (online);
}

void HotplugThread::setInternetCheckKind (int kind)
{
    const std::scoped_lock lock (hotplugMutex);
    chosenCheckKind = kind;
    if (checker != nullptr && checker->isRunning() && checker->strategyKind != kind)
    {
        checker->strategyKind = kind;
        checker->installStrategy();
    }
}

Device* HotplugThread::findDevice (const juce::String& path)
{
    const auto found = strategy->devices.find (path);
    return found != strategy->devices.end() ? found->second.get() : nullptr;
}

std::set<juce::String> HotplugThread::getDevicePaths()
{
    const std::scoped_lock lock (hotplugMutex);
    return strategy->devicePaths;
}

bool HotplugThread::getDeviceStatus (const juce::String& path, DeviceStatus& status)
{
    const std::scoped_lock lock (hotplugMutex);
    status = DeviceStatus {};
    auto* device = findDevice (path);
    return device != nullptr && device->getStatus (status);
}

bool HotplugThread::getFailedDeviceStatus (const juce::String& path, DeviceStatus& status)
{
    const std::scoped_lock lock (hotplugMutex);
    const auto found = strategy->failedStatuses.find (path);
    status = found != strategy->failedStatuses.end() ? found->second : DeviceStatus {};
    return found != strategy->failedStatuses.end();
}

bool HotplugThread::setDeviceCustomName (const juce::String& path, const juce::String& name)
{
    const std::scoped_lock lock (hotplugMutex);
    auto* device = findDevice (path);
    return device != nullptr && device->setCustomName (name);
}

void HotplugThread::connectDevice (const juce::String& path)
{
    const std::scoped_lock lock (hotplugMutex);
    if (auto* device = findDevice (path))
        device->connect();
}

void HotplugThread::disconnectDevice (const juce::String& path)
{
    const std::scoped_lock lock (hotplugMutex);
    if (auto* device = findDevice (path))
        device->disconnect();
}

void HotplugThread::disconnectDeviceWithError (const juce::String& path, int errorCode)
{
    const std::scoped_lock lock (hotplugMutex);
    if (auto* device = findDevice (path))
        device->disconnectWithError (errorCode);
}

std::optional<std::uint64_t> HotplugThread::getRequestId (const juce::String& path)
{
    const std::scoped_lock lock (hotplugMutex);
    if (auto* device = findDevice (path))
        return device->getRequestCounter().current();
    return std::nullopt;
}

std::optional<std::uint64_t> HotplugThread::nextRequestId (const juce::String& path)
{
    const std::scoped_lock lock (hotplugMutex);
    if (auto* device = findDevice (path))
        return device->getRequestCounter().next();
    return std::nullopt;
}

bool HotplugThread::sendMessage (const juce::String& path, const DeviceMessage& message)
{
    const std::scoped_lock lock (hotplugMutex);
    auto* device = findDevice (path);
    return device != nullptr && device->sendMessage (message);
}

bool HotplugThread::popReceivedMessage (const juce::String& path, DeviceMessage& message)
{
    const std::scoped_lock lock (hotplugMutex);
    auto* device = findDevice (path);
    DeviceStatus status;
    return device != nullptr && device->getStatus (status) && device->popReceivedMessage (message);
}
} // namespace velmo::malvor::usb
