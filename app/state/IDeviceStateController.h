#pragma once

#include <juce_core/juce_core.h>

namespace velmo::mvc
{
class ModelNode;
}

namespace velmo::malvor::common
{
class MainStateController;

/** One detected unit as the user interface and the other state controllers see it. The
    property reads look into the unit's device model ("version" of the unit's own main
    model); a missing property reads as 0, false or the empty text unless said otherwise. */
class IDeviceStateController
{
public:
    virtual ~IDeviceStateController() = default;

    virtual const juce::String& getDevicePath() const = 0;
    virtual bool isDevicePath (const juce::String& path) const = 0;
    /** Null once the unit's model context has gone. */
    virtual velmo::mvc::ModelNode* getDeviceModel() const = 0;

    virtual int getErrorCode() const = 0;
    /** True when missing. */
    virtual bool hasNoError() const = 0;
    virtual bool isErrorCode1() const = 0;
    virtual bool isErrorCode2() const = 0;
    virtual bool isErrorCode3() const = 0;
    virtual bool isErrorCode4() const = 0;
    virtual bool isErrorCode5() const = 0;
    virtual bool isErrorCode6() const = 0;

    virtual int getDeviceVersion() const = 0;
    /** True when missing. */
    virtual bool hasNoVersion() const = 0;
    virtual bool isVersion1() const = 0;
    virtual bool isVersion2() const = 0;
    virtual bool isVersion3() const = 0;

    virtual int getDeviceState() const = 0;
    virtual bool isInvalid() const = 0;
    virtual bool isDisconnected() const = 0;
    virtual bool isBuilding() const = 0;
    virtual bool isInitializing() const = 0;
    virtual bool isBooting() const = 0;
    virtual bool isConnected() const = 0;
    virtual bool isFailed() const = 0;
    /** Set by the first connect, cleared when the boot completes. */
    virtual bool isBootPending() const = 0;
    /** True when missing. */
    virtual bool isUndefined() const = 0;

    /** The kind of the unit's cloud environment is 0, 1 or 2; false without environment. */
    virtual bool isDevCloudEndpoint() const = 0;
    virtual bool isCloudEndpointKind1() const = 0;
    virtual bool isProdCloudEndpoint() const = 0;

    virtual juce::String getDeviceIconName() const = 0;
    virtual juce::String getDeviceIconBounds() const = 0;
    virtual juce::String getLinuxKernelVersion() const = 0;
    virtual juce::String getKiposGitHash() const = 0;
    virtual juce::String getKipwirelessFwVersion() const = 0;
    virtual juce::String getUbootVersion() const = 0;
    virtual juce::String getAppFwVersion() const = 0;
    virtual juce::String getBootloaderFwVersion() const = 0;
    virtual juce::String getDeviceSerialNumber() const = 0;
    virtual juce::String getMacAddress() const = 0;
    virtual juce::String getKipcoderFwApp() const = 0;
    virtual juce::String getKipcoderFwBootloader() const = 0;
    virtual juce::String getDeviceTypeName() const = 0;
    virtual juce::String getDeviceName() const = 0;
    virtual juce::String getDeviceCustomName() const = 0;

    /** Sends the effective name to the unit; false in Invalid and Failed and when the
        effective name is the current one. The model follows at the next poll. */
    virtual bool setDeviceCustomName (const juce::String& name) = 0;

    /** Read under the controller's mutex; null before the first connect and after a teardown. */
    virtual MainStateController* getMainStateController() const = 0;
};
} // namespace velmo::malvor::common
