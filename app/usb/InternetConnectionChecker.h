#pragma once

#include "app/usb/HidBackend.h"

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::malvor::usb
{
enum class InternetConnectionState : int
{
    Offline = 0,
    Online = 1
};

/** One way of telling whether the computer is online. */
class InternetConnectionCheckStrategy
{
public:
    virtual ~InternetConnectionCheckStrategy() = default;
    virtual bool isConnected (int timeoutMilliseconds) = 0;
};

/** Kind 1: a TCP connection to a public DNS resolver's port 53. */
class RemoteHostSocketCheckStrategy final : public InternetConnectionCheckStrategy
{
public:
    /** The resolver's IPv4 address; the one place it is named. */
    static inline juce::String resolverAddress { "8.8.8.8" };
    static constexpr int resolverPort = 53;

    bool isConnected (int timeoutMilliseconds) override;
};

/** Kind 2: online when a network interface other than loopback reports its
    operational state as "up" (the interface folders of /sys/class/net). */
class SystemNetworkInterfaceCheckStrategy final : public InternetConnectionCheckStrategy
{
public:
    explicit SystemNetworkInterfaceCheckStrategy (juce::File interfaceFolder = juce::File ("/sys/class/net"));

    bool isConnected (int timeoutMilliseconds) override;

private:
    juce::File folder;
};

/** Makes the strategy of a kind (1 or 2); null for any other kind. */
using InternetCheckStrategyFactory = std::function<std::unique_ptr<InternetConnectionCheckStrategy> (int kind)>;

std::unique_ptr<InternetConnectionCheckStrategy> makeInternetCheckStrategy (int kind);

/** Asks its strategy once a second whether the computer is online and reports the
    answer; without a strategy it reports Offline. */
class InternetConnectionCheckerThread final : public juce::Thread
{
public:
    using Callback = std::function<void (InternetConnectionState)>;

    InternetConnectionCheckerThread (Callback callback, LinkClock& clock = LinkClock::system());
    ~InternetConnectionCheckerThread() override;

    void setStrategy (std::unique_ptr<InternetConnectionCheckStrategy> strategy);

    void run() override;

private:
    Callback callback;
    LinkClock& clock;
    juce::CriticalSection mutex;
    std::unique_ptr<InternetConnectionCheckStrategy> strategy;

    JUCE_DECLARE_NON_COPYABLE (InternetConnectionCheckerThread)
};

/** Runs the checker thread while units are served and passes on each change of the
    answer. Its thread pointer and kind are guarded by the owner's lock. */
class InternetConnectionChecker
{
public:
    InternetConnectionChecker (std::function<void (InternetConnectionState)> onStateChanged,
                               LinkClock& clock = LinkClock::system(), InternetCheckStrategyFactory factory = {});
    ~InternetConnectionChecker();

    /** Starts the thread unless it runs, and installs the strategy of the current kind. */
    void start();
    /** Takes the thread out and resets the kind to 0 and the last state to Offline; the
        caller stops the thread (deleting it) once it has released its own lock. */
    std::unique_ptr<InternetConnectionCheckerThread> takeThread();
    /** Gives the running thread a strategy of the current kind. */
    void installStrategy();

    bool isRunning() const noexcept { return thread != nullptr; }

    std::function<void (InternetConnectionState)> onStateChanged;
    int strategyKind = 0;
    std::atomic<InternetConnectionState> lastState { InternetConnectionState::Offline };

private:
    LinkClock& clock;
    InternetCheckStrategyFactory factory;
    std::unique_ptr<InternetConnectionCheckerThread> thread;

    JUCE_DECLARE_NON_COPYABLE (InternetConnectionChecker)
};
} // namespace velmo::malvor::usb
