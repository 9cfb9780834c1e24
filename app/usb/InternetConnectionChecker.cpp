#include "app/usb/InternetConnectionChecker.h"

namespace velmo::malvor::usb
{
bool RemoteHostSocketCheckStrategy::isConnected (int timeoutMilliseconds)
{
    juce::StreamingSocket socket;
    const bool connected = socket.connect (resolverAddress, resolverPort, timeoutMilliseconds);
    socket.close();
    return connected;
}

SystemNetworkInterfaceCheckStrategy::SystemNetworkInterfaceCheckStrategy (juce::File interfaceFolder)
    : folder (std::move (interfaceFolder))
{
}

bool SystemNetworkInterfaceCheckStrategy::isConnected (int)
{
    constexpr int loopbackType = 772;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
    {
        const auto interface = entry.getFile();
        if (interface.getFileName() == "lo")
            continue;
        const auto type = interface.getChildFile ("type");
        if (type.existsAsFile() && type.loadFileAsString().trim().getIntValue() == loopbackType)
            continue;
        if (interface.getChildFile ("operstate").loadFileAsString().trim() == "up")
            return true;
    }
    return false;
}

std::unique_ptr<InternetConnectionCheckStrategy> makeInternetCheckStrategy (int kind)
{
    switch (kind)
    {
        case 1: return std::make_unique<RemoteHostSocketCheckStrategy>();
        case 2: return std::make_unique<SystemNetworkInterfaceCheckStrategy>();
        default: return nullptr;
    }
}

InternetConnectionCheckerThread::InternetConnectionCheckerThread (Callback stateCallback, LinkClock& linkClock)
    : juce::Thread ("MLVINTHREAD"), callback (std::move (stateCallback)), clock (linkClock)
{
    if (callback)
        startThread (juce::Thread::Priority::high);
}

InternetConnectionCheckerThread::~InternetConnectionCheckerThread()
{
    stopThread (-1);
}

void InternetConnectionCheckerThread::setStrategy (std::unique_ptr<InternetConnectionCheckStrategy> newStrategy)
{
    const juce::ScopedLock sl (mutex);
    strategy = std::move (newStrategy);
}

void InternetConnectionCheckerThread::run()
{
    while (! threadShouldExit())
    {
        auto state = InternetConnectionState::Offline;
        {
            const juce::ScopedLock sl (mutex);
            if (strategy != nullptr && strategy->isConnected (1000))
                state = InternetConnectionState::Online;
        }
        if (threadShouldExit())
            break;
        callback (state);

        const auto passStart = clock.now();
        while (! threadShouldExit() && clock.now() - passStart < std::chrono::milliseconds (1000))
            clock.sleep (5);
    }
}

InternetConnectionChecker::InternetConnectionChecker (std::function<void (InternetConnectionState)> callback,
                                                      LinkClock& linkClock, InternetCheckStrategyFactory strategyFactory)
    : onStateChanged (std::move (callback)), clock (linkClock), factory (std::move (strategyFactory))
{
    if (! factory)
        factory = makeInternetCheckStrategy;
}

InternetConnectionChecker::~InternetConnectionChecker()
{
    thread.reset();
}

void InternetConnectionChecker::start()
{
    if (thread != nullptr)
        return;
    thread = std::make_unique<InternetConnectionCheckerThread> (
        [this] (InternetConnectionState state)
        {
            if (lastState.exchange (state) != state && onStateChanged)
                onStateChanged (state);
        },
        clock);
    installStrategy();
}

std::unique_ptr<InternetConnectionCheckerThread> InternetConnectionChecker::takeThread()
{
    strategyKind = 0;
    lastState = InternetConnectionState::Offline;
    return std::move (thread);
}

void InternetConnectionChecker::installStrategy()
{
    if (thread == nullptr)
        return;
    thread->setStrategy (strategyKind == 1 || strategyKind == 2 ? factory (strategyKind) : nullptr);
}
} // namespace velmo::malvor::usb
