/*
 * Works out one screen from the connection's devices and swaps child views and root dialogs to
 * match it. Notifications queue updateState or run it directly; it asks determineScreenState and
 * calls showScreen only when the answer differs from currentScreen. While the intro child exists
 * the show methods build no screen, yet currentScreen still moves on, so the end of the intro only
 * has to show that value. Toasts wait in flags: the downloads ones until the main view is shown,
 * the error code one until the device list is complete.
 */
#include "app/ui/shell/ConnectionStateViewController.h"

#include "app/services/StateProvider.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/BootingStateViewController.h"
#include "app/ui/shell/ConnectionStateListViewController.h"
#include "app/ui/shell/DisconnectedStateViewController.h"
#include "app/ui/shell/IntroScreenViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/ui/shell/VersionMismatchViewController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"

namespace velmo::malvor::common
{
namespace
{
// These key the child lookups. getOrCreateScreen and openRootDialog also add ".xml" to get the
// definition, so "mainViewController" becomes "mainViewController.xml".
constexpr const char* introScreenType = "introScreenViewController";
constexpr const char* disconnectedScreenType = "disconnectedStateViewController";
constexpr const char* bootingScreenType = "bootingStateViewController";
constexpr const char* mainViewType = "mainViewController";
constexpr const char* deviceListType = "connectionStateListViewController";
constexpr const char* versionMismatchType = "versionMismatchViewController";

/** What the downloads folder toast of a file type says and where its action goes. */
struct ExcessDownloadsToastInfo
{
    juce::String title, itemsName, sidebarItem, selectionProperty, downloadsFolderPath;
};

// Only two file types have a toast; another value gives nullopt and showExcessDownloadsToast then
// posts nothing. File type 2 yields the folder path "/treeRoot/VELMO CAPTURES/capturesDownloads".
std::optional<ExcessDownloadsToastInfo> excessDownloadsToastInfo (int fileType)
{
    if (fileType == ConnectionStateViewController::presetsFileType)
        return ExcessDownloadsToastInfo { "Presets", "Presets", "presets", "selectedPresetItem",
                                          juce::String ("/treeRoot/") + "PRESETS" + "/" + "Downloads" };
    if (fileType == ConnectionStateViewController::capturesFileType)
        return ExcessDownloadsToastInfo { "Velmo Captures", "Captures", "captures", "selectedCaptureItem",
                                          juce::String ("/treeRoot/") + "VELMO CAPTURES" + "/" + "capturesDownloads" };
    return std::nullopt;
}
} // namespace

ConnectionStateViewController::~ConnectionStateViewController() = default;

// The override wins over the provider. The result is null while there is no provider or it has not
// started, so callers must check it; determineScreenState reads null as disconnected.
IConnectionStateController* ConnectionStateViewController::getConnection() const
{
    if (connectionOverride != nullptr)
        return connectionOverride;
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? &provider->getConnectionStateController() : nullptr;
}

std::shared_ptr<IDeviceStateController> ConnectionStateViewController::getDevice (size_t index) const
{
    auto* connection = getConnection();
    return connection != nullptr ? connection->getDevice (index) : nullptr;
}

bool ConnectionStateViewController::isIntroScreenPresent() const
{
    return hasChild (introScreenType);
}

bool ConnectionStateViewController::isBootingAnimationRunning() const
{
    const auto booting = std::dynamic_pointer_cast<BootingStateViewController> (findChild (bootingScreenType));
    return booting != nullptr && booting->isBootingAnimationRunning();
}

//==============================================================================
void ConnectionStateViewController::viewDidLoad()
{
    // Decides once without waiting for a notification, as units may be plugged in already.
    updateState();

    // Binds one handler to several notification names and passes it only the payload. The handlers
    // capture this, so viewDidUnload has to remove the observers again.
    const auto observe = [this] (const juce::StringArray& names, std::function<void (const juce::var&)> handler) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (names).setCallback (
            [handler = std::move (handler)] (const velmo::mvc::NotificationManager&, const juce::var& payload) { handler (payload); }));
    };

    // Acts inside the notification instead of queueing, so the main view is gone before the
    // handler returns.
    observe ({ "willSuspendCommunicationNotification", "willChangeSelectedDeviceNotification" },
             [this] (const juce::var&) { removeMainViewAndRootModals(); });
    observe ({ velmo::mvc::Manager::didSuspendApplication }, [this] (const juce::var&) { updateState(); });
    observe ({ "didChangeSelectedDeviceNotification", "didChangeDeviceStateNotification", "didCompleteBootingScreenAnimation",
               "didCompleteBootMessagesParsingNotification" },
             [this] (const juce::var&) { triggerUpdateState(); });
    // One observer a notification for each owner: the list change serves both.
    observe ({ "didChangeConnectedDevicesNotification" }, [this] (const juce::var&) {
        triggerUpdateState();
        if (deviceErrorCodeToastPending)
            showDeviceErrorCodeToast();
    });
    observe ({ "didChangeDeviceErrorCodeNotification" }, [this] (const juce::var&) {
        // Set before the call: showDeviceErrorCodeToast leaves the flag standing when it has to
        // wait, and the device list observer then tries again.
        deviceErrorCodeToastPending = true;
        showDeviceErrorCodeToast();
    });
    observe ({ "showExcessDownloadsToastNotification" }, [this] (const juce::var& fileType) {
        // A payload that is not an integer is ignored, as is a file type without an entry in the
        // array.
        if (! (fileType.isInt() || fileType.isInt64()))
            return;
        // Only marks the toast; showMainScreen posts it the next time it runs.
        for (auto& [type, pending] : pendingExcessDownloadsToasts)
            if ((int) fileType == type)
                pending = true;
    });
    observe ({ "didCompleteIntroScreenWaiterAnimation" }, [this] (const juce::var&) {
        // The intro must go first, because the show methods return early while it is present.
        // showScreen is called directly since updateState would see an unchanged decision and do
        // nothing.
        removeIntroScreen();
        showScreen (currentScreen);
    });
}

void ConnectionStateViewController::viewDidUnload()
{
    removeAllNotificationObservers();
}

void ConnectionStateViewController::viewDidAppear()
{
    // The intro is created on a normal start only, not when the user interface is reloaded.
    if (! manager.isReloadingUserInterface())
        getOrCreateChild<IntroScreenViewController> (shell::plainChildOptions());
}

//==============================================================================
ConnectionStateViewController::ConnectionScreen ConnectionStateViewController::determineScreenState() const
{
    return determineScreenState (getConnection(), hasChild (bootingScreenType) && isBootingAnimationRunning());
}

bool ConnectionStateViewController::isSingleDeviceConnecting() const
{
    return isSingleDeviceConnecting (getConnection(), hasChild (bootingScreenType) && isBootingAnimationRunning());
}

// The order of the checks is the rule: no connection or no units first, then no chosen unit, a
// broken one, a starting one, and main when nothing else applies.
ConnectionStateViewController::ConnectionScreen ConnectionStateViewController::determineScreenState (IConnectionStateController* connection,
                                                                                                     bool bootingAnimationRunning)
{
    // A getConnectionState() that converts to true leads to the disconnected screen even when
    // devices are listed.
    if (connection == nullptr || connection->getConnectionState() || connection->getNumDevices() == 0)
        return disconnected;

    const auto current = connection->getCurrentDevice();

    // Without a chosen unit, one plugged unit that counts as connecting gives autoConnect. Two
    // units give deviceSelection, as isSingleDeviceConnecting needs exactly one.
    if (current == nullptr)
        return isSingleDeviceConnecting (connection, bootingAnimationRunning) ? autoConnect : deviceSelection;

    // Tested before the booting states, so a failed unit leads to the device list even while the
    // animation runs.
    if (current->isFailed() || current->isDisconnected() || current->isInvalid())
        return deviceSelection;

    if (current->isBuilding() || current->isInitializing() || current->isBooting() || current->isBootPending())
        return booting;

    // A unit that is ready early stays on the booting screen until its animation ends;
    // didCompleteBootingScreenAnimation then queues the decision that can reach main.
    if (bootingAnimationRunning)
        return booting;

    return main;
}

// True only for exactly one listed unit that is disconnected or starting, or while the booting
// animation runs. A ready unit without the animation gives false.
bool ConnectionStateViewController::isSingleDeviceConnecting (IConnectionStateController* connection, bool bootingAnimationRunning)
{
    if (connection == nullptr || connection->getNumDevices() != 1)
        return false;

    const auto unit = connection->getDevice (0);

    if (unit == nullptr)
        return false;

    // Disconnected counts as connecting because autoSelectSingleDevice is about to select such a
    // unit. An undefined unit is held back: the answer is false and showDeviceSelection waits for
    // its state.
    if (unit->isDisconnected() || unit->isBuilding() || unit->isInitializing() || unit->isBooting() || unit->isBootPending()
        || bootingAnimationRunning)
        return ! unit->isUndefined();

    return false;
}

void ConnectionStateViewController::updateState()
{
    const auto screen = determineScreenState();

    // Runs before the early return, so the name stays current even when the screen does not
    // change. It is left alone during autoConnect and booting, which keeps the earlier unit's name
    // for showBootingScreen.
    if (screen == main || screen == disconnected)
        if (auto* connection = getConnection())
            nameBeforeConnecting = connection->getLastConnectedDeviceName();

    if (screen == currentScreen)
        return;

    // Stored before showScreen, because showDeviceSelection may set it back to none; the other way
    // round that reset would be overwritten.
    currentScreen = screen;
    VELMO_LOG_INFO ("Connection screen: " << getScreenName (screen));
    showScreen (screen);
}

juce::String ConnectionStateViewController::getScreenName (ConnectionScreen screen)
{
    // Indexed by the enum's values, so 4 gives "booting". A new screen needs its name at the
    // matching position, and the range check below takes main as the last value.
    static const char* const names[] = { "none", "disconnected", "autoConnect", "deviceSelection", "booting", "main" };
    return screen >= none && screen <= main ? names[screen] : "unknown";
}

// Shows the screen without comparing it to currentScreen, which lets the end of the intro show a
// decision already made. none leaves the children as they are.
void ConnectionStateViewController::showScreen (ConnectionScreen screen)
{
    switch (screen)
    {
        case disconnected: showDisconnectedScreen(); break;
        case autoConnect: showAutoConnectScreen(); break;
        case deviceSelection: showDeviceSelection(); break;
        case booting: showBootingScreen(); break;
        case main: showMainScreen(); break;
        case none: break;
    }
}

//==============================================================================
std::shared_ptr<velmo::mvc::ViewController> ConnectionStateViewController::getOrCreateScreen (const char* type)
{
    // An unregistered type gives an empty pointer, so callers check the result before using it.
    if (! shell::isRegistered (type))
        return {};

    return getOrCreateChild (shell::plainChildOptions().withType (type).withDefinition (juce::String (type) + ".xml"));
}

void ConnectionStateViewController::removeScreen (const char* type)
{
    if (auto child = findChild (type))
        removeChild (child);
}

// Uses the same naming as getOrCreateScreen but wraps the child in a modal attached to the root,
// so it opens over the screen instead of becoming part of it.
std::shared_ptr<velmo::mvc::ViewController> ConnectionStateViewController::openRootDialog (const char* type)
{
    if (! shell::isRegistered (type))
        return {};

    return getOrCreateChild (velmo::mvc::ModalWrapperControllerOptions().withType (type).withDefinition (juce::String (type) + ".xml").attachedToRoot());
}

void ConnectionStateViewController::removeIntroScreen()
{
    removeScreen (introScreenType);
}

void ConnectionStateViewController::removeMainViewAndRootModals()
{
    closeAllModals();
    removeScreen (mainViewType);
}

void ConnectionStateViewController::showDisconnectedScreen()
{
    // Nothing is lost by returning: currentScreen already holds this decision and is shown once
    // the intro has been removed.
    if (isIntroScreenPresent())
        return;

    closeAllModals();
    removeScreen (mainViewType);
    removeScreen (bootingScreenType);
    showLastConnectedDevice();
}

void ConnectionStateViewController::showLastConnectedDevice()
{
    auto* connection = getConnection();
    if (auto screen = std::dynamic_pointer_cast<DisconnectedStateViewController> (getOrCreateScreen (disconnectedScreenType)))
    {
        // The name has to be written first, as updateLastConnectedDevice lays out the screen from
        // this field. Without a connection it is empty and only the request to connect remains.
        screen->lastConnectedDeviceName = connection != nullptr ? connection->getLastConnectedDeviceName() : juce::String();
        screen->updateLastConnectedDevice();
    }
}

void ConnectionStateViewController::showAutoConnectScreen()
{
    // Only the clearing of the other screens waits for the intro. The selection below runs
    // regardless, so a unit can start connecting behind the intro.
    if (! isIntroScreenPresent())
    {
        closeAllModals();
        removeScreen (mainViewType);
        removeScreen (bootingScreenType);
        removeScreen (disconnectedScreenType);
    }

    autoSelectSingleDevice();
}

void ConnectionStateViewController::autoSelectSingleDevice()
{
    const auto unit = getDevice (0);

    if (unit == nullptr)
        return;

    // Only a version 3 unit is selected, and only while it is disconnected; one that is already
    // starting is left alone so it is not selected again.
    if (unit->isVersion3())
    {
        if (unit->isDisconnected())
            if (auto* connection = getConnection())
                connection->selectDevice (0);
        return;
    }

    // Another version gets the mismatch dialog over the disconnected screen. During the intro
    // nothing opens; the autoConnect screen is shown again afterwards and comes back here.
    if (! isIntroScreenPresent())
    {
        getOrCreateScreen (disconnectedScreenType);
        openVersionMismatchDialog (0);
    }
}

void ConnectionStateViewController::openVersionMismatchDialog (size_t deviceIndex)
{
    auto dialog = std::dynamic_pointer_cast<VersionMismatchViewController> (openRootDialog (versionMismatchType));
    const auto unit = getDevice (deviceIndex);

    // The unit is looked up again by index and may be gone or be version 3; the dialog's version
    // is then left unset.
    if (dialog != nullptr && unit != nullptr && ! unit->isVersion3())
        dialog->setDeviceOsVersion (unit->getKiposGitHash());
}

// Chooses between the device list, the mismatch dialog and showing nothing yet, depending on the
// last connected name and the number of units.
void ConnectionStateViewController::showDeviceSelection()
{
    if (isIntroScreenPresent())
        return;

    closeAllModals();
    removeScreen (mainViewType);
    removeScreen (bootingScreenType);

    auto* connection = getConnection();
    const auto lastConnected = connection != nullptr ? connection->getLastConnectedDeviceName() : juce::String();

    // A known last unit means the connection was lost: its name goes on the disconnected screen
    // and the list opens over it, told of the loss. This comes before the single unit case.
    if (lastConnected.isNotEmpty())
    {
        showLastConnectedDevice();
        if (auto list = std::dynamic_pointer_cast<ConnectionStateListViewController> (openRootDialog (deviceListType)))
            list->setConnectionLost (true);
        return;
    }

    removeScreen (disconnectedScreenType);

    if (connection != nullptr && connection->getNumDevices() == 1)
    {
        const auto unit = getDevice (0);

        if (unit == nullptr)
            return;

        // A single unit whose state is not known yet, or that has just been chosen and not
        // started connecting, is about to be connected by itself: no list flashes up meanwhile.
        // The next device event decides again.
        const bool justChosen = unit->isDisconnected() && unit->isVersion3() && connection->getCurrentDevice() == unit;
        if (unit->isUndefined() || justChosen)
        {
            // Forgets the decision. Otherwise a following deviceSelection would equal
            // currentScreen and updateState would return without opening anything, even though the
            // unit's state is known by then.
            currentScreen = none;
            return;
        }

        if (unit->isVersion3())
            openRootDialog (deviceListType);
        else
            openVersionMismatchDialog (0);
        return;
    }

    // Reached with several units and no last connected name; the user has to choose.
    openRootDialog (deviceListType);
}

void ConnectionStateViewController::showBootingScreen()
{
    if (isIntroScreenPresent())
        return;

    closeAllModals();
    removeScreen (mainViewType);
    removeScreen (disconnectedScreenType);
    auto screen = std::dynamic_pointer_cast<BootingStateViewController> (getOrCreateScreen (bootingScreenType));

    auto* connection = getConnection();
    const auto current = connection != nullptr ? connection->getCurrentDevice() : nullptr;
    // The screen itself is already up at this point; only the labels below need both the screen
    // and a chosen unit.
    if (screen == nullptr || current == nullptr)
        return;

    const auto& lastName = nameBeforeConnecting;
    const auto newName = current->getDeviceCustomName();
    // The change is announced only for a single unit that replaces another: "A" before and "B" now
    // sets the labels, while equal names or an empty one leave them out.
    if (isSingleDeviceConnecting() && lastName.isNotEmpty() && newName.isNotEmpty() && lastName != newName)
        screen->setConnectionChangeLabels (lastName, newName);
}

void ConnectionStateViewController::showMainScreen()
{
    if (isIntroScreenPresent())
        return;

    closeAllModals();
    removeScreen (bootingScreenType);
    removeScreen (disconnectedScreenType);
    // Created before the toasts are posted, so they appear over the main view.
    getOrCreateScreen (mainViewType);

    for (auto& [type, pending] : pendingExcessDownloadsToasts)
    {
        if (! pending)
            continue;
        showExcessDownloadsToast (type);
        // Cleared after posting, so one notification gives one toast however often the main view
        // is shown later.
        pending = false;
    }
}

// A file type that is not in the array answers false.
bool ConnectionStateViewController::isExcessDownloadsToastPending (int fileType) const
{
    for (const auto& [type, pending] : pendingExcessDownloadsToasts)
        if (type == fileType)
            return pending;
    return false;
}

//==============================================================================
void ConnectionStateViewController::showExcessDownloadsToast (int fileType)
{
    const auto info = excessDownloadsToastInfo (fileType);

    if (! info.has_value())
        return;

    // The action runs after this method has returned, so it keeps its own copy of the info and
    // looks up the main state only when clicked.
    const auto goToDownloads = [info = *info] {
        auto* mainState = getMainStateController();
        if (mainState == nullptr)
            return;

        // The directory is shown first; its sidebar item and folder are then selected through the
        // "directoryBrowser" model, if there is one.
        mainState->showDirectory();

        auto* mainModel = mainState->getMainModel();
        if (auto browser = mainModel != nullptr ? mainModel->getSubModel ("directoryBrowser") : nullptr)
        {
            browser->set (juce::String ("selectedSidebarItem"), juce::var (info.sidebarItem));
            browser->set (info.selectionProperty, juce::var (info.downloadsFolderPath));
        }
    };

    velmo::mvc::ToastMessageBuilder toast;
    toast.critical()
        .withTitle ("Directory")
        .withMessage ("Your " + info->title + " downloads folder is reaching capacity. Remove some " + info->itemsName
                      + " to improve performance.")
        .withAction ({ "Go to Downloads", {}, goToDownloads });
    showToast (toast);
}

void ConnectionStateViewController::showDeviceErrorCodeToast()
{
    auto* connection = getConnection();

    // The toast speaks of the one unit: whether it is the only one is known only once every
    // unit on the bus is listed, and a second unit may still be validating when the first
    // one's error arrives. The decision then waits for the list to change.
    if (connection != nullptr && connection->hasUnlistedDevices())
        return;
    // From here the request is settled, whether or not a toast follows. With two units listed it
    // is dropped, and later list changes do not bring it back.
    deviceErrorCodeToastPending = false;

    if (connection == nullptr || connection->getNumDevices() != 1)
        return;

    const auto unit = connection->getDevice (0);

    // The error is read from the unit now, not from the notification, so one that has cleared
    // during the wait posts nothing.
    if (unit == nullptr || ! unit->isErrorCode3())
        return;

    velmo::mvc::ToastMessageBuilder toast;
    toast.critical().withTitle ("GenericApplication").withMessage ("Invalid Malvor Cloud endpoint. Please contact support.");
    showToast (toast);
}
} // namespace velmo::malvor::common
