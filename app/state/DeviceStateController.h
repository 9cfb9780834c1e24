#pragma once

#include "app/state/DeviceModelBuilderThread.h"
#include "app/state/DeviceTokenRefresher.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/MalvorStateController.h"
#include "app/usb/DeviceStatus.h"
#include "app/usb/receivers/MessageReceiverRegistry.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace velmo::malvor
{
class FitCheckState;
class PresetState;
namespace usb
{
    class PluggedDevice;
}
} // namespace velmo::malvor

namespace velmo::malvor::common
{
/** The application side of one detected unit. Every 20 ms it mirrors the unit's status into
    the unit's device model and hands the messages the unit sent to their receivers, on the
    message thread. Between a first connect and the next teardown it owns what exists only
    while the unit is connected: the receivers, the main state controller, the model builder
    thread, the token refresher and the unit's preset state with its fit check. Made by create;
    everything but the timer callback and getMainStateController runs on the message thread. */
class DeviceStateController : public MalvorStateController,
                              public IDeviceStateController,
                              public juce::HighResolutionTimer
{
public:
    using ReceiverMaker = std::function<std::unique_ptr<usb::MessageReceiver>()>;

    /** Registers the receiver class of a message type: each unit's first connect makes one. */
    static void registerReceiverClass (int messageType, ReceiverMaker maker);
    static void unregisterReceiverClass (int messageType);

    static constexpr int pollIntervalMs = 20;

    /** Sets the unit's device model up; the poll does not run yet (see create). */
    explicit DeviceStateController (const juce::String& devicePath);
    ~DeviceStateController() override;

    /** Makes the controller for a unit and, once it is owned, starts its 20 ms poll when the
        set-up found the unit's status and a definition. The timer thread reads the weak
        self-reference, which exists only after the shared owner does. */
    static std::shared_ptr<DeviceStateController> create (const juce::String& devicePath);

    //==============================================================================
    const juce::String& getDevicePath() const override { return devicePath; }
    bool isDevicePath (const juce::String& path) const override { return path == devicePath; }
    velmo::mvc::ModelNode* getDeviceModel() const override;

    int getErrorCode() const override { return readInt ("deviceErrorCode", 0); }
    bool hasNoError() const override { return readInt ("deviceErrorCode", 0) == 0; }
    bool isErrorCode1() const override { return readInt ("deviceErrorCode", -1) == 1; }
    bool isErrorCode2() const override { return readInt ("deviceErrorCode", -1) == 2; }
    bool isErrorCode3() const override { return readInt ("deviceErrorCode", -1) == 3; }
    bool isErrorCode4() const override { return readInt ("deviceErrorCode", -1) == 4; }
    bool isErrorCode5() const override { return readInt ("deviceErrorCode", -1) == 5; }
    bool isErrorCode6() const override { return readInt ("deviceErrorCode", -1) == 6; }

    int getDeviceVersion() const override { return readInt ("deviceVersion", 0); }
    bool hasNoVersion() const override { return readInt ("deviceVersion", 0) == 0; }
    bool isVersion1() const override { return readInt ("deviceVersion", -1) == 1; }
    bool isVersion2() const override { return readInt ("deviceVersion", -1) == 2; }
    bool isVersion3() const override { return readInt ("deviceVersion", -1) == 3; }

    int getDeviceState() const override { return readInt ("deviceState", 0); }
    bool isInvalid() const override { return readInt ("deviceState", -1) == 3; }
    bool isDisconnected() const override { return readInt ("deviceState", -1) == 4; }
    bool isBuilding() const override { return readInt ("deviceState", -1) == 5; }
    bool isInitializing() const override { return readInt ("deviceState", -1) == 6; }
    bool isBooting() const override { return readInt ("deviceState", -1) == 7; }
    bool isConnected() const override { return readInt ("deviceState", -1) == 8; }
    bool isFailed() const override { return readInt ("deviceState", -1) == 9; }
    bool isBootPending() const override;
    bool isUndefined() const override { return readInt ("deviceState", 0) == 0; }

    bool isDevCloudEndpoint() const override { return cloudKindIs (0); }
    bool isCloudEndpointKind1() const override { return cloudKindIs (1); }
    bool isProdCloudEndpoint() const override { return cloudKindIs (2); }

    juce::String getDeviceIconName() const override { return readText ("deviceIconName"); }
    juce::String getDeviceIconBounds() const override { return readText ("deviceIconBounds"); }
    juce::String getLinuxKernelVersion() const override { return readText ("linuxKernelVersion"); }
    juce::String getKiposGitHash() const override { return readText ("kiposGitHash"); }
    juce::String getKipwirelessFwVersion() const override { return readText ("kipwirelessFwVersion"); }
    juce::String getUbootVersion() const override { return readText ("ubootVersion"); }
    juce::String getAppFwVersion() const override { return readText ("appFwVersion"); }
    juce::String getBootloaderFwVersion() const override { return readText ("bootloaderFwVersion"); }
    juce::String getDeviceSerialNumber() const override { return readText ("deviceSerialNumber"); }
    juce::String getMacAddress() const override { return readText ("macAddress"); }
    juce::String getKipcoderFwApp() const override { return readText ("kipcoderFwApp"); }
    juce::String getKipcoderFwBootloader() const override { return readText ("kipcoderFwBootloader"); }
    juce::String getDeviceTypeName() const override { return readText ("deviceTypeName"); }
    juce::String getDeviceName() const override { return readText ("deviceName"); }
    juce::String getDeviceCustomName() const override { return readText ("deviceCustomName"); }

    bool setDeviceCustomName (const juce::String& name) override;
    MainStateController* getMainStateController() const override;

    void hiResTimerCallback() override;

    //==============================================================================
    /** Whether the construction found the unit's status and a definition: only then does
        the poll run and the connection state controller keep the controller. */
    bool isPolling() const { return isTimerRunning(); }
    const juce::String& getDefinitionFile() const noexcept { return definitionFile; }
    bool isDeviceModelActive() const noexcept { return deviceModelActive; }
    bool isDispatchSuspended() const noexcept { return dispatchSuspended.load(); }
    bool hasBuilderThread() const noexcept { return builderThread != nullptr; }
    const DeviceTokenRefresher* getTokenRefresher() const noexcept { return tokenRefresher.get(); }
    /** The unit's preset state, made by the first connect; it takes the module statistics
        when the boot completes. Null outside a connection. */
    PresetState* getPresetState() const noexcept { return presetState.get(); }
    /** The preset state's fit-check state; null before the boot completed with statistics. */
    FitCheckState* getFitCheckState() const;

    /** Starts or resumes the connection of the unit. */
    void connect();
    /** Asks the unit to disconnect and tears the connection down. */
    void disconnect();

    /** One poll step on the message thread, as the timer's posted call runs it. */
    void refreshFromDeviceStatus();
    void drainIncomingMessages();

    /** The unit left the connection state controller's list: its path is no longer validated.
        A last read shows a failure that no poll saw yet; then the poll stops, the connection is
        torn down and the unit's cloud environment and plugged-device record go, as in the
        destructor, whoever still holds the controller. A later controller for the same path
        keeps its own record. */
    void unitDidVanish();
    bool hasVanished() const noexcept { return vanished; }

private:
    int readInt (const char* property, int whenMissing) const;
    juce::String readText (const char* property) const;
    bool cloudKindIs (int kind) const;
    juce::String getEffectiveName (const juce::String& name) const;
    usb::PluggedDevice* getPluggedDevice() const;
    /** A weak reference that is only locked on the message thread. */
    struct WeakSelf
    {
        std::weak_ptr<Object> object;
        std::shared_ptr<DeviceStateController> lock() const { return std::static_pointer_cast<DeviceStateController> (object.lock()); }
    };
    WeakSelf weakSelf();

    bool setupDeviceModel();
    /** Reads the unit's status into the status member; false when the poll has nothing to show. */
    bool readDeviceStatus (usb::PluggedDevice& device);
    void updateCustomName();
    void registerCloudEnvironment();
    void updateDeviceState();
    void updateErrorCode();
    void updateInternetAvailability();
    void dispatchMessage (const usb::DeviceMessage& message);

    void activateDeviceModel();
    void createMessageReceivers();
    void createMainStateController();
    void startModelRepoLoader();
    void modelRepoLoaded();
    void installModelRepository();
    void startTokenRefresher();
    void tokenRefreshRequested();
    void sendCloudLoginRead();
    void completeBoot();
    void teardown();
    void resetApplicationModels();

    juce::String devicePath;
    usb::DeviceStatus status;
    /** The device object the controller reads (DeviceStatus::deviceObjectId). */
    std::uint64_t deviceObjectId = 0;
    bool vanished = false;
    bool deviceModelActive = false;
    juce::String definitionFile;
    std::unique_ptr<DeviceModelBuilderThread> builderThread;
    std::unique_ptr<DeviceTokenRefresher> tokenRefresher;
    juce::CriticalSection controllerMutex;
    std::shared_ptr<MainStateController> mainStateController;
    usb::MessageReceiverRegistry receivers;
    std::atomic<bool> dispatchSuspended { false };
    std::shared_ptr<PresetState> presetState;
    bool setUp = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceStateController)
};
} // namespace velmo::malvor::common
