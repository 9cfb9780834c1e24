#pragma once

#include "app/state/DeviceStateController.h"
#include "app/state/IConnectionStateController.h"

#include <set>
#include <vector>

namespace velmo::malvor::common
{
/** Keeps one device state controller per detected unit, in the order they came, and the
    current one. Starts detection, polls it every 20 ms, follows the application's suspend
    and resume, and tells the user interface when units come and go and when the selection
    changes. Made by create. */
class ConnectionStateController : public MalvorStateController,
                                  public IConnectionStateController,
                                  public juce::HighResolutionTimer
{
public:
    static constexpr int pollIntervalMs = 20;
    static constexpr int settlingDelayMs = 400;

    /** Starts detection; the poll does not run yet (see create). */
    ConnectionStateController();
    ~ConnectionStateController() override;

    /** Makes the controller and, once it is owned, starts its 20 ms poll: the timer thread
        reads the weak self-reference, which exists only after the shared owner does. */
    static std::shared_ptr<ConnectionStateController> create();

    bool canChangeDevice() const override;
    void setUseNetworkInterfaceCheck (bool useNetworkInterfaces) override;
    bool getConnectionState() const override { return waitingForDevices; }
    size_t getNumDevices() const override;
    bool hasUnlistedDevices() const override;
    std::shared_ptr<IDeviceStateController> getDevice (size_t index) const override;
    std::shared_ptr<IDeviceStateController> getCurrentDevice() const override;
    void selectDevice (size_t index) override;
    juce::String getLastConnectedDeviceName() const override;

    void hiResTimerCallback() override;

    /** One poll on the message thread, as the timer's posted call runs it. */
    void updateDevices();

    juce::CriticalSection& getMutex() const noexcept { return mutex; }

private:
    /** A weak reference that is only locked on the message thread. */
    struct WeakSelf
    {
        std::weak_ptr<Object> object;
        std::shared_ptr<ConnectionStateController> lock() const { return std::static_pointer_cast<ConnectionStateController> (object.lock()); }
    };
    WeakSelf weakSelf();
    void observeNotifications();
    void addDevice (const juce::String& path);
    void removeDevice (const juce::String& path);
    void updateWaitForDevicesStatus();
    void disconnectCurrentDevice();
    void connectCurrentDevice();
    void stopCommunication();
    void suspend();
    void resume();

    mutable juce::CriticalSection mutex;
    std::atomic<bool> waitingForDevices { false };
    std::uint64_t previousDeviceCount = 0;
    std::vector<std::shared_ptr<DeviceStateController>> devices;
    std::shared_ptr<DeviceStateController> currentDevice;
    /** Paths whose unit could not be set up (no status or no definition): tried again only
        once the path has left detection and comes back. */
    std::set<juce::String> rejectedPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectionStateController)
};
} // namespace velmo::malvor::common
