#pragma once

#include "app/usb/HotplugScanner.h"
#include "app/usb/HotplugStrategy.h"
#include "app/usb/IHotplugThread.h"
#include "app/usb/InternetConnectionChecker.h"

#include <memory>
#include <mutex>

namespace velmo::malvor::usb
{
/** Finds the units on the HID bus every 200 ms, keeps one Device per unit through its
    strategy and runs the internet checker while at least one unit is served. The
    internet check kind the application chose last is kept and installed each time the
    checker starts again. */
class HotplugThread final : public juce::Thread, public IHotplugThread
{
public:
    static constexpr std::chrono::milliseconds scanPeriod { 200 };

    explicit HotplugThread (const HotplugSettings& settings, HidBackend& backend = defaultBackend(),
                            LinkClock& clock = LinkClock::system(), InternetCheckStrategyFactory checkStrategies = {});
    ~HotplugThread() override;

    /** The process's hidapi backend. */
    static HidBackend& defaultBackend();

    std::set<juce::String> getDevicePaths() override;
    bool getDeviceStatus (const juce::String& path, DeviceStatus& status) override;
    bool getFailedDeviceStatus (const juce::String& path, DeviceStatus& status) override;
    bool setDeviceCustomName (const juce::String& path, const juce::String& name) override;
    void connectDevice (const juce::String& path) override;
    void disconnectDevice (const juce::String& path) override;
    void disconnectDeviceWithError (const juce::String& path, int errorCode) override;
    std::optional<std::uint64_t> getRequestId (const juce::String& path) override;
    std::optional<std::uint64_t> nextRequestId (const juce::String& path) override;
    bool sendMessage (const juce::String& path, const DeviceMessage& message) override;
    bool popReceivedMessage (const juce::String& path, DeviceMessage& message) override;
    void setInternetCheckKind (int kind) override;

    void run() override;

private:
    void createHotplugScanner();
    void createInternetConnectionChecker (InternetCheckStrategyFactory checkStrategies);
    void onConnectionStateChanged (const HotplugScanner::ConnectionState& state);
    /** Online propagation, the checker's start or stop and the change callback. */
    void afterDevicesChanged();
    void onInternetStateChanged (InternetConnectionState state);
    Device* findDevice (const juce::String& path);

    HotplugSettings settings;
    HidBackend& backend;
    LinkClock& clock;
    std::recursive_mutex hotplugMutex;
    std::unique_ptr<HotplugStrategy> strategy;
    std::unique_ptr<InternetConnectionChecker> checker;
    std::unique_ptr<HotplugScanner> scanner;
    int chosenCheckKind = 0;
    bool hidInitialised = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HotplugThread)
};
} // namespace velmo::malvor::usb
