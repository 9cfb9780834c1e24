/*
 * Keeps what has been learnt of one unit and hands it out as copies or shared pointers, so no
 * caller holds a reference into the guarded fields. Each guarded access holds the lock for a
 * single read or write, while the atomic fields are used without it. The states fill the session
 * as messages arrive, and copyInto turns it into the status that the application reads.
 */
#include "app/usb/DeviceSession.h"

#include "app/usb/DeviceVersion.h"
#include "app/usb/protocol/MessageCatalogue.h"

namespace velmo::malvor::usb
{
DeviceSession::DeviceSession (const DeviceDescription& description)
    : applicationVersion (description.applicationVersion), factoryContentVersion (description.factoryContentVersion)
{
}

juce::String DeviceSession::getSessionId() const
{
    const juce::ScopedLock sl (lock);
    return sessionId;
}

void DeviceSession::setSessionId (const juce::String& id)
{
    const juce::ScopedLock sl (lock);
    sessionId = id;
}

std::optional<juce::String> DeviceSession::getCloudEndpoint() const
{
    const juce::ScopedLock sl (lock);
    return cloudEndpoint;
}

void DeviceSession::setCloudEndpoint (const juce::String& endpoint)
{
    const juce::ScopedLock sl (lock);
    cloudEndpoint = endpoint;
}

DeviceSession::VersionStrings DeviceSession::getVersionStrings() const
{
    const juce::ScopedLock sl (lock);
    return versionStrings;
}

void DeviceSession::setVersionStrings (const VersionStrings& strings)
{
    const juce::ScopedLock sl (lock);
    versionStrings = strings;
}

void DeviceSession::applyCustomName (const malvor_protobuf_v2::VersionMessage& message)
{
    // A message without a custom name leaves the stored one as it was.
    if (message.has_custom_name())
        setCustomName (juce::String::fromUTF8 (message.custom_name().data(), (int) message.custom_name().size()));
}

void DeviceSession::setCustomName (const juce::String& name)
{
    // Only entry 0 is written, within one hold of the lock, so the other ten texts stay untouched.
    const juce::ScopedLock sl (lock);
    versionStrings[0] = name;
}

bool DeviceSession::isFactoryContentCurrent() const
{
    // getVersionStrings has released the lock again before the content version is asked for, so
    // the callback runs unlocked.
    const auto unitVersion = stripVersionSuffix (getVersionStrings()[2]);
    // Calling an empty std::function would throw, so an empty text stands in when no callback was
    // given.
    const auto contentVersion = stripVersionSuffix (factoryContentVersion ? factoryContentVersion() : juce::String());
    return unitVersion.compareNatural (contentVersion) == 0;
}

std::shared_ptr<const juce::MemoryBlock> DeviceSession::getModelRepoPayload() const
{
    const juce::ScopedLock sl (lock);
    return modelRepoPayload;
}

void DeviceSession::setModelRepoPayload (std::shared_ptr<const juce::MemoryBlock> payload)
{
    const juce::ScopedLock sl (lock);
    modelRepoPayload = std::move (payload);
}

std::shared_ptr<const dsp::StatsConfiguration> DeviceSession::getModuleStats() const
{
    const juce::ScopedLock sl (lock);
    return moduleStats;
}

void DeviceSession::setModuleStats (std::shared_ptr<const dsp::StatsConfiguration> stats)
{
    const juce::ScopedLock sl (lock);
    moduleStats = std::move (stats);
}

void DeviceSession::copyInto (DeviceStatus& status, int stateId) const
{
    status.deviceType = deviceType;
    status.isEss = isEss;
    status.deviceVersion = deviceVersion;

    // One hold of the lock covers the rest, so the guarded fields in the status belong together. A
    // field skipped for the state keeps whatever the status already held.
    const juce::ScopedLock sl (lock);
    status.cloudEndpoint = cloudEndpoint;
    if (stateId != 1 && stateId != 2)
        status.versionStrings = versionStrings;
    if (stateId != 5)
        status.modelRepoPayload = modelRepoPayload;
    if (stateId != 6)
        status.moduleStats = moduleStats;
}
} // namespace velmo::malvor::usb
