#include "app/usb/Device.h"

#include "app/usb/protocol/MessageCatalogue.h"

namespace velmo::malvor::usb
{
namespace
{
namespace pb = malvor_protobuf_v2;

bool isWaitingState (int stateId)
{
    return stateId == DeviceStateId::SessionValidating || stateId == DeviceStateId::VersionValidating
        || stateId == DeviceStateId::Building || stateId == DeviceStateId::Initializing
        || stateId == DeviceStateId::Booting;
}

bool reachesApplication (int stateId)
{
    return stateId >= DeviceStateId::Building && stateId <= DeviceStateId::Connected;
}

std::uint64_t nextObjectId()
{
    static std::atomic<std::uint64_t> last { 0 };
    return ++last;
}
} // namespace

Device::Device (const juce::String& devicePath, const DeviceDescription& description, HidBackend& backend,
                LinkClock& linkClock, std::chrono::milliseconds limit)
    : juce::Thread ("MLVRPTTHD"), objectId (nextObjectId()), clock (linkClock), waitLimit (limit)
{
    handler = std::make_unique<DeviceHandler> (devicePath, backend, linkClock);
    session = std::make_unique<DeviceSession> (description);
    stateHandler = std::make_unique<StateHandler> (*this);
    stateHandler->requestState (DeviceStateId::SessionValidating);
    if (handler->isConnected())
        startThread();
}

Device::~Device()
{
    stopThread (-1);
    stateHandler.reset();
    session.reset();
    handler.reset();
    clearApplicationQueue();
}

bool Device::getStatus (DeviceStatus& status) const
{
    status = DeviceStatus {};
    if (! isLinkUp())
        return false;

    status.stateId = stateHandler->getCurrentStateId();
    status.errorCode = errorCode;
    if (status.errorCode != 0)
        status.errorText = deviceErrorText (status.errorCode);
    session->copyInto (status, status.stateId);
    status.internetAvailable = handler->getSender()->isKeepAliveOnline();
    status.deviceObjectId = objectId;
    return true;
}

bool Device::setCustomName (const juce::String& name)
{
    if (! isLinkUp())
        return false;
    session->setCustomName (name);

    pb::VersionMessage message;
    message.set_action (MessageAction::UPDATE);
    message.set_request_id (requestCounter.next());
    message.set_custom_name (name.toStdString());
    auto record = createMessage();
    record.setType (MalvorMessageType::Version).setPayload (message);
    sendMessage (record);
    return true;
}

void Device::connect()
{
    if (isLinkUp())
        requestState (DeviceStateId::Building);
}

void Device::disconnect()
{
    if (isLinkUp())
        requestState (DeviceStateId::Disconnected);
}

void Device::disconnectWithError (int code)
{
    disconnect();
    fail (code);
}

bool Device::popReceivedMessage (DeviceMessage& message)
{
    const juce::ScopedLock sl (applicationQueueMutex);
    if (applicationQueue.empty())
        return false;
    message = std::move (applicationQueue.front());
    applicationQueue.pop_front();
    return true;
}

void Device::setInternetOnline (bool online)
{
    internetOnline = online;
    applyKeepAliveRule();
}

DeviceMessage Device::createMessage()
{
    return DeviceMessage (getDevicePath());
}

bool Device::sendMessage (const DeviceMessage& message)
{
    juce::MemoryBlock frame;
    return message.encode (frame) && handler->queueFrame (frame);
}

void Device::resetSession()
{
    clearApplicationQueue();
    requestCounter.reset();
}

void Device::requestState (int stateId)
{
    stateHandler->requestState (stateId);
}

void Device::fail (int code)
{
    errorCode.exchange (code);
    if (code != 0)
        requestState (DeviceStateId::Failed);
}

void Device::clearApplicationQueue()
{
    const juce::ScopedLock sl (applicationQueueMutex);
    applicationQueue.clear();
}

void Device::applyRequestedStates()
{
    const auto before = stateHandler->getCurrentStateId();
    if (! stateHandler->applyRequestedStates())
        return;
    applyKeepAliveRule();
    if (stateHandler->getCurrentStateId() != before)
        restartWait(); // a state's wait starts when it is entered
}

void Device::applyKeepAliveRule()
{
    auto* sender = handler->getSender();
    if (sender == nullptr)
        return;

    const juce::ScopedLock sl (keepAliveMutex);
    const auto state = stateHandler->getCurrentStateId();
    if (state < DeviceStateId::Initializing || state > DeviceStateId::Connected)
    {
        sender->setKeepAliveOnline (false);
        return;
    }

    const bool wasOnline = sender->isKeepAliveOnline();
    const bool online = internetOnline;
    sender->setKeepAliveOnline (online);
    if (wasOnline || ! online)
        return;

    pb::SystemTimeSyncMessage time;
    time.set_action (MessageAction::UPDATE);
    time.set_request_id (requestCounter.next());
    time.set_ms_since_epoch (static_cast<std::uint64_t> (juce::Time::currentTimeMillis()));
    auto timeRecord = createMessage();
    timeRecord.setType (MalvorMessageType::SystemTimeSync).setPayload (time);
    sendMessage (timeRecord);

    pb::CloudLoginMessage login;
    login.set_action (MessageAction::READ);
    auto loginRecord = createMessage();
    loginRecord.setType (MalvorMessageType::CloudLogin).setPayload (login);
    sendMessage (loginRecord);
}

void Device::handleFrame (const juce::MemoryBlock& frame)
{
    auto message = createMessage();
    if (! message.decodeTrailer (frame) || ! message.decodePayload (frame))
        return;

    stateHandler->getCurrentState().handleMessage (message);
    applyRequestedStates();

    if (reachesApplication (stateHandler->getCurrentStateId()))
    {
        const juce::ScopedLock sl (applicationQueueMutex);
        applicationQueue.push_back (std::move (message));
    }
}

void Device::checkWaitLimit()
{
    const auto state = stateHandler->getCurrentStateId();
    const auto reports = handler->getReceiver()->getReportsReceived();
    if (state != stateSeen || reports != reportsSeen)
    {
        restartWait();
        return;
    }
    if (! isWaitingState (state) || clock.now() - lastHeard < waitLimit)
        return;

    restartWait();
    if (state == DeviceStateId::SessionValidating || state == DeviceStateId::VersionValidating)
        requestState (DeviceStateId::Invalid);
    else
        fail (4);
}

void Device::restartWait()
{
    lastHeard = clock.now();
    stateSeen = stateHandler->getCurrentStateId();
    reportsSeen = handler->getReceiver()->getReportsReceived();
}

void Device::run()
{
    while (! threadShouldExit())
    {
        applyRequestedStates();
        checkWaitLimit();
        applyRequestedStates();

        juce::MemoryBlock frame;
        while (! threadShouldExit() && handler->popFrame (frame))
            handleFrame (frame);

        if (handler->isConnected())
        {
            if (! threadShouldExit())
                clock.sleep (5);
            continue;
        }

        clearApplicationQueue();
        requestCounter.reset();
        return;
    }
}
} // namespace velmo::malvor::usb
