#pragma once

#include "app/state/IConnectionStateController.h"
#include "app/ui/shell/BaseMalvorViewController.h"

#include <array>
#include <cstdint>
#include <utility>

namespace velmo::malvor::common
{
/** Decides from the plugged units what fills the main window (the disconnected screen, the
    booting screen or the main view) and what opens over it (the device list, the version
    mismatch dialog); connects a single plugged unit by itself; keeps the intro in front
    until the root says it is over; posts the unit's invalid-endpoint toast and the nearly
    full downloads folder toasts. Device events only queue one decision, so a burst of them
    leads to one. Message thread. */
class ConnectionStateViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>
{
public:
    static constexpr const char* defaultChildType = "connectionStateViewController";
    static constexpr const char* defaultChildDefinition = "connectionStateViewController.xml";

    enum ConnectionScreen : std::int64_t
    {
        none = 0,
        disconnected = 1,
        autoConnect = 2,
        deviceSelection = 3,
        booting = 4,
        main = 5
    };

    /** The library file types of the downloads folder toasts. */
    static constexpr int presetsFileType = 0;
    static constexpr int capturesFileType = 2;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~ConnectionStateViewController() override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear() override;

    ConnectionScreen determineScreenState() const;
    bool isSingleDeviceConnecting() const;
    /** The rule over these units, given whether a booting screen still runs its animation;
        what decides when there is no connection screen to ask. */
    static ConnectionScreen determineScreenState (IConnectionStateController* connection, bool bootingAnimationRunning);
    static bool isSingleDeviceConnecting (IConnectionStateController* connection, bool bootingAnimationRunning);
    /** Decides again at once and shows the screen when the decision changed. */
    void updateState();
    /** Queues one updateState unless one is queued. */
    void triggerUpdateState() { updateStateAsync.trigger (*this); }
    void showScreen (ConnectionScreen screen);
    void showExcessDownloadsToast (int fileType);
    /** The endpoint toast of the only unit, once every unit on the bus is listed. */
    void showDeviceErrorCodeToast();

    ConnectionScreen getCurrentScreen() const noexcept { return currentScreen; }
    /** The screen's name as the log line of each new decision gives it. */
    static juce::String getScreenName (ConnectionScreen screen);
    /** Whether the toast of the file type waits for the main view. */
    bool isExcessDownloadsToastPending (int fileType) const;

    /** Answers from this connection state controller instead of the state provider's
        (null goes back to it). Tests give their fakes here. */
    void useConnectionStateController (IConnectionStateController* controller) noexcept { connectionOverride = controller; }

private:
    IConnectionStateController* getConnection() const;
    std::shared_ptr<IDeviceStateController> getDevice (size_t index) const;
    bool isIntroScreenPresent() const;
    bool isBootingAnimationRunning() const;
    std::shared_ptr<velmo::mvc::ViewController> getOrCreateScreen (const char* type);
    void removeScreen (const char* type);
    std::shared_ptr<velmo::mvc::ViewController> openRootDialog (const char* type);
    void removeIntroScreen();

    void showDisconnectedScreen();
    /** Gets or creates the disconnected screen and gives it the last connected unit's name. */
    void showLastConnectedDevice();
    void showAutoConnectScreen();
    void showDeviceSelection();
    void showBootingScreen();
    void showMainScreen();
    void autoSelectSingleDevice();
    void openVersionMismatchDialog (size_t deviceIndex);
    void removeMainViewAndRootModals();

    ConnectionScreen currentScreen = none;
    velmo::mvc::Controller::AsyncMethod<&ConnectionStateViewController::updateState> updateStateAsync;
    /** In the order they are shown: captures, then presets. */
    std::array<std::pair<int, bool>, 2> pendingExcessDownloadsToasts { { { capturesFileType, false }, { presetsFileType, false } } };
    IConnectionStateController* connectionOverride = nullptr;
    /** A unit's error code changed while another unit was still being listed. */
    bool deviceErrorCodeToastPending = false;
    /** The last connected unit's name as it was before a unit started connecting: the name
        is the connecting unit's own as soon as its version facts arrive, and the booting
        screen compares the two. Taken while the main view or the disconnected screen is due. */
    juce::String nameBeforeConnecting;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectionStateViewController)
};
} // namespace velmo::malvor::common
