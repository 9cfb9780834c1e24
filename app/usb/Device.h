#pragma once

#include "app/usb/DeviceContext.h"
#include "app/usb/DeviceHandler.h"
#include "app/usb/DeviceSession.h"
#include "app/usb/DeviceStatus.h"
#include "app/usb/HotplugSettings.h"
#include "app/usb/StateHandler.h"

#include <chrono>
#include <deque>
#include <memory>

namespace velmo::malvor::usb
{
/** One connected unit: its HID link, its session, its state machine and the messages
    waiting for the application. Its thread applies requested states, hands every
    received message to the current state and queues messages for the application.

    A state that waits for the unit (SessionValidating, VersionValidating, Building,
    Initializing, Booting) gives up when no report has arrived for the wait limit:
    the first two end Invalid, the others fail with "Invalid Device State". Every
    report restarts the wait, so a large payload in transit never runs out of time. */
class Device final : public juce::Thread, public DeviceContext
{
public:
    static constexpr std::chrono::milliseconds defaultWaitLimit { 10000 };

    Device (const juce::String& devicePath, const DeviceDescription& description, HidBackend& backend,
            LinkClock& clock = LinkClock::system(), std::chrono::milliseconds waitLimit = defaultWaitLimit);
    ~Device() override;

    const juce::String& getDevicePath() const noexcept { return handler->getDevicePath(); }

    // For the application side
    /** Fills the status; false, with the default status, when the link is down. */
    bool getStatus (DeviceStatus& status) const;
    bool setCustomName (const juce::String& name);
    void connect();
    void disconnect();
    void disconnectWithError (int errorCode);
    bool popReceivedMessage (DeviceMessage& message);
    /** Whether the computer is online, as the internet checker last told. */
    void setInternetOnline (bool online);

    // DeviceContext
    DeviceRequestId& getRequestCounter() override { return requestCounter; }
    DeviceMessage createMessage() override;
    bool sendMessage (const DeviceMessage& message) override;
    void resetSession() override;
    DeviceSession& getDeviceSession() override { return *session; }
    void requestState (int stateId) override;
    void fail (int errorCode) override;

    void run() override;

private:
    bool isLinkUp() const { return handler->isConnected(); }
    void applyRequestedStates();
    /** The keep-alive says online only from Initializing to Connected; each time it
        turns online the unit gets the time and a request for its cloud login. */
    void applyKeepAliveRule();
    void handleFrame (const juce::MemoryBlock& frame);
    void checkWaitLimit();
    void restartWait();
    void clearApplicationQueue();

    const std::uint64_t objectId;
    DeviceRequestId requestCounter;
    std::unique_ptr<DeviceHandler> handler;
    std::unique_ptr<DeviceSession> session;
    std::unique_ptr<StateHandler> stateHandler;
    juce::CriticalSection applicationQueueMutex;
    std::deque<DeviceMessage> applicationQueue;
    std::atomic<int> errorCode { 0 };
    std::atomic<bool> internetOnline { false };

    juce::CriticalSection keepAliveMutex;
    LinkClock& clock;
    const std::chrono::nanoseconds waitLimit;
    // The device thread's own record of when the unit was last heard from.
    std::chrono::nanoseconds lastHeard {};
    std::uint64_t reportsSeen = 0;
    int stateSeen = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Device)
};
} // namespace velmo::malvor::usb
