/*
 * Turns changes in the main model and application notifications into the shell's windows, dialogs
 * and toasts. Observers set up in connectToModel lead to methods that read the property again and
 * then open or close a window, so a window follows the state and not the event. Handlers set up in
 * viewDidLoad serve requests from elsewhere, such as spinners, special presets and downloads. The
 * tool windows and the modes dialog also work the other way: when they close, the property that
 * opened them is cleared. Delayed calls and button actions that need the controller hold it
 * weakly.
 */
#include "app/ui/shell/MainViewController.h"

#include "app/ui/grid/GridPresetWindowViewController.h"

#include "app/services/StateProvider.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryDownloadBatchData.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/FirmwareUpdaterStateController.h"
#include "app/state/GlobalSpinnerOptions.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IGlobalSpinnerHost.h"
#include "app/state/IGlobalSpinnerStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/state/UnlinkUserTask.h"
#include "app/ui/gigview/GigviewHybridModeViewController.h"
#include "app/ui/grid/SaveSpecialPresetViewController.h"
#include "app/ui/shell/AppDragAndDropData.h"
#include "app/ui/shell/BulkOpInfoViewController.h"
#include "app/ui/shell/MalvorDialogViewController.h"
#include "app/ui/shell/MasterVolumeAssignmentPopupViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/usb/UsbController.h"
#include "app/usb/records/SpecialPresetNotificationData.h"
#include "app/usb/senders/ConfirmationMessageSender.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DragAndDropView.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"
#include "velmo_mvc_controllers/shortcuts/KeyboardShortcutsManager.h"

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;
using AllowClosing = velmo::mvc::ViewController::AllowClosing;
using SpecialPresetData = specialPresets::SpecialPresetNotificationData;

// The type shared by dialogs made from a view definition alone. They have no controller class of
// their own, so their buttons and labels are set up after creation.
constexpr const char* genericDialogType = "genericDialogViewController";

/** What the library-full toast of a file type says and where its action goes. */
struct LibraryFullToast
{
    const char* message;
    const char* action;
    // The browser section the action opens. It belongs with item, the tree path selected inside
    // that section; both go to selectItem together.
    int section;
    const char* item;
};

// Finds the toast for the three file types that have a library to fill. Another value gives
// nullopt, and showLibraryFullToast then shows nothing.
std::optional<LibraryFullToast> libraryFullToast (int fileType)
{
    switch (fileType)
    {
        case MainViewController::presets:
            return LibraryFullToast { "Your Preset library is full. Remove some Presets or upload them to the cloud to save new ones.",
                                      "Go to My Presets", 3, "/treeRoot/PRESETS/My Presets" };
        case MainViewController::captures:
            return LibraryFullToast { "Your Velmo Capture library is full. Remove some Captures or upload them to the cloud to save new ones.",
                                      "Go to Library", 4, "/treeRoot/VELMO CAPTURES/LIBRARY" };
        case MainViewController::impulseResponses:
            return LibraryFullToast { "Your Impulse Response library is full. Remove some IRs or upload them to the cloud to save new ones.",
                                      "Go to Library", 5, "/treeRoot/IMPULSE RESPONSES/LIBRARY" };
        default:
            return std::nullopt;
    }
}

// Writes to a label by its name in the view tree. A dialog without a loaded view, or a layout
// without that label, is left as it is. dontSendNotification keeps the label's listeners from
// taking the text for a user's edit.
void setLabelText (velmo::mvc::ViewController& dialog, const char* name, const juce::String& text)
{
    if (! dialog.isViewLoaded())
        return;
    if (auto label = dialog.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name))
        label->setText (text, juce::dontSendNotification);
}

// Needs a loaded view, which is why the dialogs call it from their appear callbacks. A label
// without the placeholder is not written, so a second appearance changes nothing.
void replaceDeviceNameInLabel (velmo::mvc::ViewController& dialog, const char* name)
{
    if (! dialog.isViewLoaded())
        return;
    auto label = dialog.getView()->getTree()->getComponent<velmo::layout::TextLabel> (name);
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    if (label == nullptr || model == nullptr || ! label->getText().contains ("DEVICE_NAME"))
        return;
    const auto version = model->getSubModel ("version");
    label->setText (replaceDeviceName (label->getText(), version.get()), juce::dontSendNotification);
}

// Reads a property as a flag and counts a null node or an unset property as false, so callers can
// pass the result of a submodel lookup without testing it first.
bool isTrue (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

UsbController* usbController()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getUsbController() : nullptr;
}

/** The connected unit's state, when one is connected. */
std::shared_ptr<IDeviceStateController> currentDevice()
{
    // Asks for an existing provider without creating one, so a call made before the state layer is
    // set up does not start it. A provider that has not started counts as no unit.
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? provider->getConnectionStateController().getCurrentDevice() : nullptr;
}

/** Restarts the unit only while it is still the connected one: a press after it went, or
    after another unit took its place, sends nothing. */
std::function<void()> restartOnly (std::weak_ptr<IDeviceStateController> unit)
{
    // The unit is held weakly, so a toast left on screen does not keep a disconnected unit's state
    // alive. When no unit was connected as the toast was made, the pointer is empty and a press
    // sends nothing.
    return [unit]
    {
        const auto device = unit.lock();
        if (device == nullptr || device != currentDevice())
            return;
        auto* main = device->getMainStateController();
        if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
            GeneralSettingsMessageSender (usb).sendPowerOptionMessage (pb::PowerOptions::REBOOT);
    };
}

CloudStateController* cloudStateController()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getCloudStateController() : nullptr;
}

/** Closes the window's outermost modal wrapper at once, wherever it lies in its presenter's
    stack, so that its name is free at once. Not from inside the window's own callbacks. */
void closeAtOnce (velmo::mvc::ViewController& window)
{
    if (auto* root = window.getRoot())
    {
        // The copied stack keeps the wrapper alive while closeModalChild takes it off the root's
        // own list. Comparing pointers, not just identifiers, keeps another window with the same
        // identifier from being closed.
        const auto stack = root->getModalStack();
        for (const auto& wrapper : stack)
            if (wrapper.get() == &window || wrapper->findChild (window.getIdentifier()).get() == &window)
            {
                root->closeModalChild (wrapper, velmo::mvc::ViewController::AllowClosing::AnyLevel);
                return;
            }
    }
    // Reached when there is no root or no entry of its modal stack holds the window; the window
    // then closes by its own means.
    window.closeSelf (velmo::mvc::ViewController::AllowClosing::AnyLevel);
}

IGlobalSpinnerStateController* spinnerStateController()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getGlobalSpinnerStateController() : nullptr;
}
} // namespace

// Replaces every DEVICE_NAME in the text with the version model's deviceTypeName. Without a model
// or a name the placeholder is removed instead of shown: "Restart your DEVICE_NAME" becomes
// "Restart your ", trailing space included.
juce::String replaceDeviceName (const juce::String& text, const velmo::mvc::ModelNode* versionModel)
{
    const auto name = versionModel != nullptr ? versionModel->get ("deviceTypeName") : juce::var();
    return text.replace ("DEVICE_NAME", name.isVoid() ? juce::String() : name.toString());
}

MainViewController::~MainViewController() = default;

//==============================================================================
velmo::mvc::ModelNode* MainViewController::getMainModel() const
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getMainModel() : nullptr;
}

// Null when either the main model or the named submodel is missing, so callers test the result or
// pass it to a helper that accepts null, such as isTrue.
std::shared_ptr<velmo::mvc::ModelNode> MainViewController::getSubModel (const char* name) const
{
    auto* model = getMainModel();
    return model != nullptr ? model->getSubModel (name) : nullptr;
}

bool MainViewController::readMain (const char* property) const { return isTrue (getMainModel(), property); }

// Lets a caller skip a window whose type is not registered with the shell. Callers that track a
// selection still have to deal with the missing window, as keepToolWindow does.
bool MainViewController::isWindowAvailable (const juce::String& type, const juce::String& what) const
{
    if (shell::isRegistered (type))
        return true;
    VELMO_LOG_ERROR ("Main view: the " << what << " window is not in this program yet (" << type << ")");
    return false;
}

// Wraps a callback for a timer, a queued call or a toast button that may fire after the controller
// is gone. The weak pointer is locked at the call and the controller is passed in, so the callback
// should use that argument and not capture this. shared_from_this needs an owning shared_ptr,
// which rules out calls from the constructor or destructor.
std::function<void()> MainViewController::whileAlive (std::function<void (MainViewController&)> callback)
{
    return [weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this()), callback]
    {
        if (auto self = std::dynamic_pointer_cast<MainViewController> (weak.lock()))
            callback (*self);
    };
}

// The counterpart of whileAlive for dialog buttons. The dialog is passed in at the press, so the
// callback needs no strong pointer to it, which would let the dialog keep itself alive through its
// own action.
velmo::mvc::GenericDialogViewController::DialogCallback MainViewController::dialogWhileAlive (
    std::function<void (MainViewController&, velmo::mvc::ViewController&)> callback)
{
    return [weak = std::weak_ptr<velmo::mvc::ViewController> (shared_from_this()), callback] (velmo::mvc::ViewController& dialog)
    {
        if (auto self = std::dynamic_pointer_cast<MainViewController> (weak.lock()))
            callback (*self, dialog);
    };
}

// Level 1 is a warning and level 2 is critical. Other values, such as the 0 used for plain
// messages, leave the builder's default style.
void MainViewController::toast (int level, const juce::String& title, const juce::String& message)
{
    velmo::mvc::ToastMessageBuilder builder;
    if (level == 1)
        builder.warning();
    else if (level == 2)
        builder.critical();
    builder.withTitle (title).withMessage (message);
    showToast (builder);
}

void MainViewController::post (const juce::String& name, const juce::var& payload)
{
    velmo::mvc::Notification notification;
    notification.setName (name).setData (payload);
    sendNotification (notification);
}

// Keeps shortcuts from acting behind the multi-selection window and the suspended screen. Whoever
// suspends them has to lift it again when its mode ends.
void MainViewController::setKeyboardShortcutsSuspended (bool suspended)
{
    if (auto* shortcuts = getManager().getKeyboardShortcutsManager())
        shortcuts->setSuspended (suspended);
}

//==============================================================================
void MainViewController::registerActions()
{
    registerAction ("showAboutPanel", [this] (const ActionArguments&) { showAboutPanel(); });
}

// Ties model properties to the methods that react to them; without a main model nothing is
// observed. Those methods get no value and read the model themselves, which is what lets
// viewDidAppear call several of them directly.
void MainViewController::connectToModel()
{
    auto* mainModel = getMainModel();
    if (mainModel == nullptr)
        return;

    // One callback serves all the names given and is not told which of them changed, so a handler
    // for a group, such as sendingLogs and sendingCoredump, has to read the group as a whole.
    const auto observe = [this] (const std::shared_ptr<velmo::mvc::ModelNode>& node, juce::StringArray names, std::function<void()> callback) {
        ModelObservation observation;
        observation.node = node;
        observation.propertyNames = std::move (names);
        observation.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
        observation.onPropertyChanged = std::move (callback);
        registerPropertyObserver (observation);
    };

    const auto main = mainModel->shared_from_this();
    observe (main, { "tunerSelected" }, [this] { showTunerWindow(); });
    observe (main, { "tempoSelected" }, [this] { showTempoWindow(); });
    observe (main, { "presetMidiOutSelected" }, [this] { showPresetMidiOutWindow(); });
    observe (main, { "sendingLogs", "sendingCoredump" }, [this] { showReportSentToast(); });
    observe (main, { "isBulkOpRunning", "isBulkOpBlocking", "isBulkOpCancellable" }, [this] { updateBulkOpInfoVisibility(); });
    observe (main, { "isMultiSelectionActive" }, [this] { updatePMMultiSelectionModalVisibility(); });
    observe (main, { "velmoCaptureSelected" }, [this] { updateVelmoCaptureVisibility(); });
    observe (main, { "applicationSuspended" }, [this] { updateApplicationSuspendedVisibility(); });
    observe (main, { "standbyMode" }, [this] { updateStandbyModeModalVisibility(); });
    observe (main, { "modesConfigurationSelected" }, [this] { updateModesConfigurationModalVisibility(); });
    // Goes through an async trigger and not a direct call, so the updater's window is opened or
    // closed outside the model's change callback.
    observe (mainModel->getSubModel ("updaterModel"), { "updaterStateChangeMessageReceived" },
             [this] { updateUpdaterVisibilityAsync.trigger (*this); });

    // Each item added to this list is a question to the user. The handler gets just the index,
    // which also becomes part of the window's name.
    ModelObservation confirmations;
    confirmations.node = mainModel->getSubModel ("confirmationMessages");
    confirmations.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
    confirmations.onItemAdded = [this] (int index) { showConfirmationMessageWindow (index); };
    registerNodeObserver (confirmations, false);

    const auto deviceSettings = mainModel->getSubModel ("deviceSettings");
    observe (deviceSettings, { "internalMidiClockEnabled" }, [this] { showMidiClockSourceToast(); });
    observe (deviceSettings, { "internalMidiClockEnabledInternal" }, [this] { updateInternalMidiClock(); });
    // The midiDynamicSettings node can be replaced while the view is up. Watching the submodels of
    // the device settings lets observeMidiClockOut move its observer to the node now in place;
    // otherwise it would stay on the old one.
    if (deviceSettings != nullptr)
        observeModel (deviceSettings,
                      velmo::mvc::ModelObserverSpec::forSubModels (
                          velmo::mvc::ModelObserverSpec::didChangeLate,
                          [this] (const juce::String& name) {
                              if (name == "midiDynamicSettings")
                                  observeMidiClockOut();
                          },
                          nullptr),
                      0);
    // The observers of an earlier connection went with the view.
    observedMidiSettings.reset();
    observeMidiClockOut();
    observe (deviceSettings, { "disableInternetConnectionCheck" }, [this] { updateInternetConnectionCheck(); });
    // Login fetches the profile and the feature flags, logout resets the account's state. The
    // callback carries no value, so the flag is read from the model here.
    observe (mainModel->getSubModel ("cloud"), { "loggedIn" }, [this] {
        auto* cloud = cloudStateController();
        if (cloud == nullptr)
            return;
        if (isTrue (getSubModel ("cloud").get(), "loggedIn"))
        {
            cloud->fetchUserProfile();
            cloud->fetchFeatureFlags (true);
        }
        else
        {
            cloud->resetAccountState();
        }
    });
    // Runs on each change of the flag, when the connection goes as well as when it comes.
    observe (main, { "internetAvailable" }, [this] {
        if (auto* cloud = cloudStateController())
            cloud->fetchFeatureFlags (false);
    });
}

void MainViewController::viewDidLoad()
{
    // Subscribes one handler to one or several notifications and hands it the payload alone. What
    // is registered here lasts until viewDidUnload.
    const auto observe = [this] (const juce::StringArray& names, std::function<void (const juce::var&)> handler) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotifications (names).setCallback (
            [handler = std::move (handler)] (const velmo::mvc::NotificationManager&, const juce::var& payload) { handler (payload); }));
    };

    observe ({ "clearConfirmationMessagesNotification" }, [this] (const juce::var&) { closeConfirmationWindows(); });
    // A spinner needs options of the right class in the payload, a spinner controller and a root
    // that can host it; if one is missing the request is dropped. An empty payload is covered too,
    // as dynamic_cast of a null pointer gives null.
    observe ({ "showSpinnerNotification" }, [this] (const juce::var& payload) {
        auto* options = dynamic_cast<GlobalSpinnerOptions*> (payload.getObject());
        auto* spinner = spinnerStateController();
        auto* root = getRoot();
        auto host = root != nullptr ? std::dynamic_pointer_cast<IGlobalSpinnerHost> (root->shared_from_this()) : nullptr;
        if (options != nullptr && spinner != nullptr && host != nullptr)
            spinner->showSpinner (*options, host);
    });
    // A payload with an id stops that spinner alone, while an empty one takes the call without an
    // id.
    observe ({ "stopSpinnerWithIdNotification" }, [] (const juce::var& payload) {
        auto* spinner = spinnerStateController();
        if (spinner == nullptr)
            return;
        const auto id = payload.toString();
        if (id.isNotEmpty())
            spinner->hideSpinnerWithId (id);
        else
            spinner->hideSpinner();
    });
    // Save as (and a save that needs a name and a place): the grid preset window in save-as
    // mode, editing; the payload asks it to choose the first free slot.
    observe ({ "showPresetSaveAsWindowNotification" }, [this] (const juce::var& payload) {
        // Just a payload that is a real boolean true asks for a free slot; isBool keeps a number
        // or a text from counting as a yes.
        GridPresetWindowViewController::showPresetWindow (*this, true, payload.isBool() && static_cast<bool> (payload), 1);
    });
    observe ({ "cloudBackupInstallCompletedNotification", "localBackupInstallCompletedNotification" },
             [this] (const juce::var&) { showBackupLoadedToast(); });
    observe ({ "localBackupErrorMessageNotification" }, [this] (const juce::var&) { showLocalBackupErrorAlert(); });
    // The unlinking runs before the toast, and the toast is shown even when there is no main
    // controller to unlink with.
    observe ({ "cloudUserLoginErrorNotification" }, [this] (const juce::var&) {
        if (auto* main = getMainStateController())
            UnlinkUserTask (*main, false).execute();
        toast (1, "CloudAPI", "An error occurred while logging in. Please retry, and if the issue persists, contact support.");
    });
    observe ({ "masterVolumeDragStartNotification" }, [this] (const juce::var&) {
        using Popup = MasterVolumeAssignmentPopupViewController;
        if (isWindowAvailable (Popup::defaultChildType, "master volume assignment"))
            getOrCreateChild (Options().withType (Popup::defaultChildType).withDefinition (Popup::defaultChildDefinition));
    });
    observe ({ "velmoCaptureCantOpenOnPmNotification" }, [this] (const juce::var&) { updateVelmoCaptureCantOpenModalVisibility(); });
    // Uses the same name, definition and root as showAboutPanel, so both requests lead to one
    // settings window and not to two.
    observe ({ "goToSettingsNotification" }, [this] (const juce::var&) {
        if (isWindowAvailable ("deviceSettingsViewController", "device settings"))
            getOrCreateChild (Options().attachedToRoot().withDefinition ("deviceSettingsViewController.xml").withName ("modalSettingsViewController").asModal());
    });

    observeSpecialPresetNotifications();

    // The map is built once and kept between loads of the view. The handler takes the file type by
    // an explicit copy, since a lambda cannot capture a structured binding by name before C++20.
    static const std::map<juce::String, FileType> noSpaceNotifications { { "createNewPresetNoSpaceNotification", presets },
                                                                          { "downloadImportIRNoSpaceNotification", impulseResponses },
                                                                          { "createNewCaptureNoSpaceNotification", captures } };
    for (const auto& [name, fileType] : noSpaceNotifications)
        observe ({ name }, [this, type = fileType] (const juce::var&) { showLibraryFullToast (type); });

    setupDragAndDrop();
    updateInternetConnectionCheck();
}

// Undoes what viewDidLoad registered. Without it, a view that loads again would add the same
// observers a second time and answer each notification twice.
void MainViewController::viewDidUnload()
{
    removeAllNotificationObservers();
    clearToasts();
}

// Brings the windows in line with the model as it stands, since observers report changes and a
// mode may have been on before the view appeared. The methods can run again with a window already
// up, because they look for the existing one before making another.
void MainViewController::viewDidAppear()
{
    if (auto* cloud = cloudStateController())
        cloud->fetchUserProfile();
    updateVelmoCaptureVisibility();
    updateStandbyModeModalVisibility();
    updatePMMultiSelectionModalVisibility();
    updateUpdaterVisibility();
    updateInternalMidiClock();
}

void MainViewController::observeSpecialPresetNotifications()
{
    // The payload is cast before the handler runs, so a notification with another payload, or
    // none, is ignored and the handlers get a reference they need not test.
    const auto observe = [this] (const char* name, void (MainViewController::*handler) (const SpecialPresetData&)) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification (name).setCallback (
            [this, handler] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
                if (auto* data = dynamic_cast<SpecialPresetData*> (payload.getObject()))
                    (this->*handler) (*data);
            }));
    };
    observe ("renameSpecialPresetNotification", &MainViewController::showRenameSpecialPresetWindow);
    observe ("saveCurrentParametersAsSpecialPresetNotification", &MainViewController::showSaveSpecialPresetWindow);
    observe ("overwriteSpecialPresetNotification", &MainViewController::confirmOverwriteSpecialPreset);
    observe ("deleteSpecialPresetNotification", &MainViewController::confirmDeleteSpecialPreset);
    observe ("setAsDefaultSpecialPresetNotification", &MainViewController::setDefaultSpecialPreset);
    observe ("loadSpecialPresetNotification", &MainViewController::loadSpecialPreset);

    const auto observeBatch = [this] (const char* name, void (MainViewController::*handler) (const DirectoryDownloadBatchData&)) {
        addNotificationObserver (velmo::mvc::NotificationObserver (this).forNotification (name).setCallback (
            [this, handler] (const velmo::mvc::NotificationManager&, const juce::var& payload) {
                if (auto* batch = DirectoryDownloadBatchData::fromVar (payload))
                    (this->*handler) (*batch);
            }));
    };
    observeBatch ("cloudDownloadRequestedNotification", &MainViewController::showDownloadStartedToast);
    observeBatch ("cloudDownloadBatchFinishedNotification", &MainViewController::showDownloadFinishedToast);
}

//==============================================================================
void MainViewController::showAboutPanel()
{
    // The section goes into the model first, so a settings window created next finds "about"
    // already selected.
    if (auto browser = getSubModel ("deviceSettingsBrowser"))
        browser->set ("selectedSettingsSection", juce::var ("about"));
    if (isWindowAvailable ("deviceSettingsViewController", "device settings"))
        getOrCreateChild (Options().attachedToRoot().withDefinition ("deviceSettingsViewController.xml").withName ("modalSettingsViewController").asModal());
}

// Acts when the selection goes on and ignores it going off. The window is handed to keepToolWindow
// even when it is null, because a selection without a window is taken back there. The tempo and
// MIDI out windows follow the same steps.
void MainViewController::showTunerWindow()
{
    if (! readMain ("tunerSelected"))
        return;
    std::shared_ptr<velmo::mvc::ViewController> window;
    if (isWindowAvailable ("tunerViewController", "tuner"))
        window = getOrCreateChild (Options().withName ("modalView").withType ("tunerViewController").withView ("tunerWindow.xml").asModal());
    keepToolWindow ("tunerSelected", window);
}

void MainViewController::showTempoWindow()
{
    if (! readMain ("tempoSelected"))
        return;
    std::shared_ptr<velmo::mvc::ViewController> window;
    if (isWindowAvailable ("tempoViewController", "tempo"))
        window = getOrCreateChild (Options().withType ("tempoViewController").withDefinition ("tempoViewController.xml"));
    keepToolWindow ("tempoSelected", window);
}

void MainViewController::showPresetMidiOutWindow()
{
    if (! readMain ("presetMidiOutSelected"))
        return;
    std::shared_ptr<velmo::mvc::ViewController> window;
    if (isWindowAvailable ("presetMidiOutViewController", "preset MIDI out"))
    {
        // The view's layout name comes from the grid device's model and is empty without that
        // model. A window that closes again for lack of a layout is dealt with in keepToolWindow.
        const auto gridDevice = getSubModel ("gridDevice");
        const auto layout = gridDevice != nullptr ? gridDevice->get ("presetMidiOutViewLayout").toString() : juce::String();
        window = getOrCreateChild (Options().withName ("midiOutViewController").withType ("presetMidiOutViewController").withView (layout).asModal());
    }
    keepToolWindow ("presetMidiOutSelected", window);
}

// Remembers a single tool window together with the property that opened it; opening another tool
// replaces both. followToolWindow later uses the pair to clear the property once the window is
// gone.
void MainViewController::keepToolWindow (const juce::String& selection, const std::shared_ptr<velmo::mvc::ViewController>& window)
{
    if (window == nullptr)
    {
        // Nothing opened: the button that asked goes back off, as if the window had been closed.
        // Not from inside the observer of the property being set back.
        safeCallAsync (whileAlive ([selection] (MainViewController& self) { self.deselectToolWindow (selection); }));
        return;
    }
    toolWindow = window;
    toolWindowSelection = selection;
    // A window that closed again while it was being opened (its layout missing) is gone already.
    if (! isShownToolWindow())
        safeCallAsync (whileAlive ([] (MainViewController& self) { self.followToolWindow(); }));
}

// The weak pointer alone does not tell, because a closed window may live on for a while through
// another pointer. What counts is whether it is still among this controller's children.
bool MainViewController::isShownToolWindow() const
{
    const auto window = toolWindow.lock();
    if (window == nullptr)
        return false;
    for (const auto& child : getChildControllers())
        if (child == window)
            return true;
    return false;
}

void MainViewController::followToolWindow()
{
    if (toolWindowSelection.isEmpty() || isShownToolWindow())
        return;
    // The pair is emptied before the property is cleared. The setter changes the model, and
    // whatever follows from that may lead back here; the empty selection then ends the second call
    // at once.
    const auto selection = toolWindowSelection;
    toolWindowSelection = {};
    toolWindow.reset();
    deselectToolWindow (selection);
}

// Uses the main controller's setters and does not write the property, because the tuner's setter
// also tells the unit. A selection that is already off is left alone, so the unit is not told
// twice.
void MainViewController::deselectToolWindow (const juce::String& selection)
{
    auto* main = getMainStateController();
    if (main == nullptr || ! readMain (selection.toRawUTF8()))
        return;
    if (selection == "tunerSelected")
        main->setTunerSelected (false); // tells the unit to leave its tuner and stop the tuner stream
    else if (selection == "tempoSelected")
        main->setTempoSelected (false);
    else if (selection == "presetMidiOutSelected")
        main->setPresetMidiOutSelected (false);
}

// Runs for any removed child; followToolWindow works out whether it was the tool window. When the
// view is not loaded the selections are not touched, so a child removed then does not count as a
// tool closed by the user.
void MainViewController::didRemoveChild()
{
    if (isViewLoaded())
        followToolWindow();
}

void MainViewController::updatePMMultiSelectionModalVisibility()
{
    if (readMain ("isMultiSelectionActive"))
    {
        auto dialog = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (getOrCreateChild (
            Options().withName ("multiSelectWindow").withType (genericDialogType).withView ("multiSelectionModeActiveModal.xml").asModal()));
        if (dialog != nullptr)
        {
            // The labels are filled in when the dialog appears, since replaceDeviceNameInLabel
            // needs a loaded view. The callback captures nothing, so it does not depend on the
            // controller's lifetime.
            dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) {
                replaceDeviceNameInLabel (shown, "title");
                replaceDeviceNameInLabel (shown, "label");
            });
            multiSelectionWindow = dialog;
        }
        dismissAllMenus();
        // Done even when no dialog could be made: the mode decides about the shortcuts, not the
        // window. The other branch lifts it in the same way.
        setKeyboardShortcutsSuspended (true);
        return;
    }

    if (auto window = multiSelectionWindow.lock())
        window->closeSelf (AllowClosing::AnyLevel);
    setKeyboardShortcutsSuspended (false);
}

void MainViewController::updateStandbyModeModalVisibility()
{
    if (readMain ("standbyMode"))
    {
        dismissAllMenus();
        auto dialog = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (getOrCreateChild (
            Options().attachedToRoot().withName ("standbyWindow").withType (genericDialogType).withView ("deviceSettingsStandbyWindow.xml")));
        if (dialog == nullptr)
            return;
        // Both ways out must reset this pointer: the wake button's action and the branch for
        // standbyMode going off. Each tests it first, so whichever comes second finds nothing to
        // close.
        standbyDialog = dialog;
        // The dialog closes at the press without waiting for the unit to leave standby. Without a
        // USB controller no wake-up command is sent, but the dialog still closes.
        dialog->setButtonAction ("wakeButton", dialogWhileAlive ([] (MainViewController& self, velmo::mvc::ViewController&) {
            if (auto* usb = usbController())
                GeneralSettingsMessageSender (usb).sendPowerOptionMessage (pb::PowerOptions::WAKE_UP);
            if (self.standbyDialog != nullptr)
                self.standbyDialog->closeSelf (AllowClosing::TopLevelOnly);
            self.standbyDialog.reset();
        }));
        dialog->setAppearCallback ([] (velmo::mvc::ViewController& shown) { replaceDeviceNameInLabel (shown, "infoLabel"); });
        return;
    }

    if (standbyDialog != nullptr)
    {
        standbyDialog->closeSelf (AllowClosing::TopLevelOnly);
        standbyDialog.reset();
    }
}

// Follows velmoCaptureSelected in both directions. Before opening, it clears away the tool window
// and the special preset windows; then it stops if the root already has the capture window,
// because this runs on each appearance of the view as well as on a change of the selection.
void MainViewController::updateVelmoCaptureVisibility()
{
    if (! readMain ("velmoCaptureSelected"))
    {
        if (auto window = captureWindow.lock())
            window->closeSelf (AllowClosing::AnyLevel);
        return;
    }

    closeOpenDialogs();
    if (auto root = getRoot(); root != nullptr && root->hasChild ("velmoCaptureViewController"))
        return;
    if (isWindowAvailable ("velmoCaptureViewController", "capture"))
        captureWindow = getOrCreateChild (Options().attachedToRoot().withDefinition ("velmoCaptureViewController.xml")
                                              .withName ("velmoCaptureViewController").asModal());
}

void MainViewController::updateVelmoCaptureCantOpenModalVisibility()
{
    // The dialog is for a selected version of exactly -1; an unset version, like any other number,
    // shows nothing.
    const auto capture = getSubModel ("velmoCapture");
    const auto version = capture != nullptr ? capture->get ("selectedCaptureVersion") : juce::var();
    if (version.isVoid() || static_cast<int> (version) != -1)
        return;
    if (auto root = getRoot(); root != nullptr && root->hasChild ("cantOpenOnPMModal"))
        return;

    // The loading spinner is stopped by its id before the dialog opens, so it does not stay up
    // with a dialog the user has to answer. The handler in viewDidLoad receives this and leaves
    // spinners with other ids to their owners.
    post ("stopSpinnerWithIdNotification", "captureLoadingSpinner");
    auto dialog = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (getOrCreateChild (
        Options().attachedToRoot().withName ("cantOpenOnPMModal").withType (genericDialogType).withView ("navigateToGridViewModal.xml").asModal()));
    if (dialog == nullptr)
        return;
    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (AllowClosing::TopLevelOnly); };
    dialog->setButtonAction ("closeButton", close);
    dialog->setButtonAction ("confirmButton", close);
}

void MainViewController::updateApplicationSuspendedVisibility()
{
    auto root = getRoot();
    const auto screen = root != nullptr ? root->findChild ("applicationSuspendedViewController") : nullptr;
    if (readMain ("applicationSuspended"))
    {
        if (screen == nullptr)
        {
            // Menus and dialogs go first, so none stays open alongside the suspended screen. This
            // is skipped when the screen is already up, while the shortcuts are suspended either
            // way.
            dismissAllMenus();
            closeOpenDialogs();
            getOrCreateChild (Options().attachedToRoot().withDefinition ("applicationSuspendedViewController.xml")
                                  .withName ("applicationSuspendedViewController").asModal());
        }
        setKeyboardShortcutsSuspended (true);
        return;
    }

    if (screen != nullptr)
        screen->closeSelf (AllowClosing::TopLevelOnly);
    setKeyboardShortcutsSuspended (false);
}

void MainViewController::updateModesConfigurationModalVisibility()
{
    if (readMain ("modesConfigurationSelected"))
    {
        // However the window goes, the selection that opened it goes too.
        modesConfigurationDialog = GigviewHybridModeViewController::open (*this, whileAlive ([] (MainViewController& self) {
            // Testing the property first keeps the two directions from chasing each other. When
            // the model's change is what closes the dialog, the selection is already off by then
            // and nothing is set.
            if (auto* model = self.getMainModel(); model != nullptr && model->get<bool> ("modesConfigurationSelected"))
                model->set ("modesConfigurationSelected", false);
        }));
        return;
    }

    if (modesConfigurationDialog != nullptr)
        modesConfigurationDialog->closeSelf (AllowClosing::TopLevelOnly);
}

void MainViewController::updateBulkOpInfoVisibility()
{
    // Three properties lead here, so this can run several times during one operation;
    // getOrCreateChild is what lets the repeated runs share a dialog.
    if (readMain ("isBulkOpRunning"))
    {
        getOrCreateChild (Options().attachedToRoot().withDefinition ("bulkOpInfoViewController.xml").asModal());
        dismissAllMenus();
        return;
    }

    // The dialog goes when there is one; the end of the operation is reported either way.
    auto root = getRoot();
    if (auto dialog = root != nullptr ? root->findDescendant<BulkOpInfoViewController>() : nullptr)
        dialog->closeSelfNow ({});

    // Each lookup passes a missing link on as null. A transferred list that is not null implies
    // that transfers is not null either, which the block below relies on.
    auto* mainModel = getMainModel();
    const auto directory = getSubModel ("directory");
    const auto transfers = directory != nullptr ? directory->getSubModel ("cloudTransferState") : nullptr;
    auto* transferred = transfers != nullptr ? dynamic_cast<velmo::mvc::ListModelNode*> (transfers->getSubModel ("cloudItemsTransferred").get()) : nullptr;
    if (transferred != nullptr && ! transferred->getItems().empty())
    {
        // One item with state 1 is enough: states 0, 1 and 2 together post the completed
        // notification, while 0 and 2 post the one for no action.
        bool anyTransferred = false;
        for (const auto& item : transferred->getItems())
            anyTransferred = anyTransferred || (item != nullptr && static_cast<int> (item->get ("cloudTransferStateInferredState")) == 1);
        post (anyTransferred ? "cloudUploadCompletedNotification" : "cloudUploadCompletedWithNoActionNotification");
        transfers->set ("isUploading", false);
        // Emptied once it has been reported, so a later run with no operation going on does not
        // report the same upload again.
        transferred->clearListItems (nullptr);
    }

    const auto message = mainModel != nullptr ? mainModel->get ("postBulkOpToastMessage").toString() : juce::String();
    if (message.isNotEmpty())
    {
        post ("clearToastMessagesNotification", "ApplicationQuit");
        toast (0, "Directory", message);
        // Taken out of the model after it is shown, so the message appears once although several
        // properties lead here.
        mainModel->set ("postBulkOpToastMessage", juce::String());
    }
}

void MainViewController::updateUpdaterVisibility()
{
    ++updaterUpdates;
    auto* main = getMainStateController();
    auto* updater = main != nullptr ? main->getFirmwareUpdaterStateController() : nullptr;
    const auto updaterModel = getSubModel ("updaterModel");
    auto root = getRoot();
    if (updater == nullptr || updaterModel == nullptr || root == nullptr)
        return;

    // Both lambdas hold root, a local variable, by reference. They are used before the method
    // returns and must not be stored or queued.
    const auto open = [this, &root] {
        if (! root->hasChild ("updaterViewController") && isWindowAvailable ("updaterViewController", "firmware updater"))
            getOrCreateChild (Options().attachedToRoot().withDefinition ("updaterViewController.xml").asModal());
    };
    const auto close = [&root] {
        if (auto screen = root->findChild ("updaterViewController"))
            screen->closeSelf (AllowClosing::TopLevelOnly);
    };
    const auto deviceName = [this] (const juce::String& text) { return replaceDeviceName (text, getSubModel ("version").get()); };
    const bool triggered = isTrue (updaterModel.get(), "firmwareUpdateActionTriggeredByUser");

    // The first matching state decides, so the order of the tests matters. A new version opens the
    // window when the user asked for the check and closes it otherwise, whereas a running
    // download, a running install or a failure opens it in both cases.
    if (updater->isCheckingForUpdate())
        close();
    else if (triggered && updater->isUpToDate())
    {
        // The user's request counts as answered with this toast. Clearing the flag keeps a later
        // check that nobody asked for from showing the toast again.
        updaterModel->set ("firmwareUpdateActionTriggeredByUser", false);
        toast (1, "FirmwareUpdater", deviceName ("Your DEVICE_NAME is Running the most recent version of Brisko."));
        close();
    }
    else if (updater->isNewVersionAvailable() || updater->isDownloaded())
    {
        if (triggered)
            open();
        else
            close();
    }
    else if (updater->isDownloadInProgress() || updater->isInstallInProgress() || updater->hasFailed())
        open();
    else if (updater->isRebooting() && ! isTrue (updaterModel.get(), "automaticReboot"))
    {
        // Shown when the restart is left to the user; with automaticReboot set the window closes
        // without a toast. The button is bound to the unit connected at this moment, so it does
        // nothing for another one.
        velmo::mvc::ToastMessageBuilder builder;
        builder.critical().withTitle ("FirmwareUpdater").withMessage ("Brisko update complete.");
        builder.withAction ({ deviceName ("Restart your DEVICE_NAME"), "reboot.svg", restartOnly (currentDevice()) });
        showToast (builder);
        close();
    }
    else
        close();
}

// The tool window is closed as this controller's child and the special preset windows through the
// root, since that is where they were opened. Removing the tool window leads through
// didRemoveChild to its selection being cleared, so its button goes off too.
void MainViewController::closeOpenDialogs()
{
    if (auto window = toolWindow.lock(); window != nullptr && window->isViewAttached())
        closeModalChild (window, AllowClosing::AnyLevel);

    auto root = getRoot();
    if (root == nullptr)
        return;
    for (const char* name : { "specialPresetWindowViewController", "saveSpecialPresetViewController" })
        if (auto window = root->findChild (name))
            window->closeSelf (AllowClosing::AnyLevel);
}


namespace
{
/** The stored preset the data names, in the list its isFactory flag chooses, with the
    controller to act on it; nothing when either is missing. */
std::pair<SpecialPresetController*, SpecialPresetController::Preset> findSpecialPreset (const SpecialPresetData& data)
{
    auto* main = getMainStateController();
    auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr;
    if (presets == nullptr)
        return {};
    return { presets, presets->getModelPresetForModelId (data.hash, data.value, data.isFactory) };
}
} // namespace

// Looks the preset up by the data's hash and value at the time of the request, so one that is no
// longer in its list ends the request without effect. loadSpecialPreset does the same and also
// passes on the capture version and the index path.
void MainViewController::setDefaultSpecialPreset (const SpecialPresetData& data)
{
    if (auto [presets, preset] = findSpecialPreset (data); preset != nullptr)
        presets->setDefaultModelPreset (preset);
}

void MainViewController::loadSpecialPreset (const SpecialPresetData& data)
{
    if (auto [presets, preset] = findSpecialPreset (data); preset != nullptr)
        presets->applyModelPreset (preset, data.captureVersion, data.indexPath);
}

// Gives each request a fresh dialog: an open one is closed first, so nothing of an earlier save or
// rename carries over. The view is loaded before returning, because the callers set the slot, the
// preset and the mode right away. Null when there is no root or the type is not registered.
std::shared_ptr<SaveSpecialPresetViewController> MainViewController::openSaveSpecialPresetWindow()
{
    auto* root = getRoot();
    if (root == nullptr || ! isWindowAvailable (SaveSpecialPresetViewController::defaultChildType, "save special preset"))
        return nullptr;
    if (auto open = root->findChild (SaveSpecialPresetViewController::defaultChildType))
        open->closeSelf (AllowClosing::AnyLevel);
    auto dialog = root->getOrCreateChild<SaveSpecialPresetViewController> (Options().attachedToRoot().asModal());
    if (dialog != nullptr)
        dialog->loadViewIfNeeded();
    return dialog;
}

void MainViewController::showSaveSpecialPresetWindow (const SpecialPresetData& data)
{
    if (auto dialog = openSaveSpecialPresetWindow())
    {
        dialog->setModelAndSlot (data.hash, data.indexPath);
        dialog->setMode (SaveSpecialPresetViewController::saveMode);
    }
}

void MainViewController::showRenameSpecialPresetWindow (const SpecialPresetData& data)
{
    // A preset no list holds still opens the dialog, for the record's kind, with nothing to rename.
    auto preset = findSpecialPreset (data).second;
    if (auto dialog = openSaveSpecialPresetWindow())
    {
        if (preset == nullptr)
            dialog->setModelAndSlot (data.hash, data.indexPath);
        dialog->setEditedPreset (preset, data.indexPath);
        dialog->setMode (SaveSpecialPresetViewController::renameMode);
    }
}

void MainViewController::confirmOverwriteSpecialPreset (const SpecialPresetData& data)
{
    // A block's preset is overwritten from the block in a named slot only.
    if (! data.indexPath.has_value() && SpecialPresetController::isVirtualDevicePresetType (SpecialPresetController::getSpecialPresetType (data.hash)))
        return;
    auto* main = getMainStateController();
    auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr;
    // The false picks the list that findSpecialPreset uses for presets without the factory flag. A
    // factory preset is therefore not found here, whatever the data's own isFactory says.
    auto preset = presets != nullptr ? presets->getModelPresetForModelId (data.hash, data.value, false) : nullptr;
    if (preset == nullptr)
        return;
    const bool isDefault = static_cast<bool> (preset->get ("isDefault"));
    // Nothing is overwritten here; that is left to the confirmation. It gets the name and the
    // default mark held by the model, not taken from the notification.
    SaveSpecialPresetViewController::showOverwriteConfirmation (*this, { main }, { data.hash, preset->get ("name").toString(), isDefault, data.indexPath },
                                                                nullptr, nullptr);
}

void MainViewController::confirmDeleteSpecialPreset (const SpecialPresetData& data)
{
    // As with overwriting, the lookup is fixed to the list without factory presets, and the
    // deletion itself is left to the confirmation.
    auto* main = getMainStateController();
    auto* presets = main != nullptr ? main->getSpecialPresetController() : nullptr;
    if (auto preset = presets != nullptr ? presets->getModelPresetForModelId (data.hash, data.value, false) : nullptr)
        SaveSpecialPresetViewController::showDeleteConfirmation (*this, { getMainStateController() }, data.hash, { preset });
}

//==============================================================================
void MainViewController::showReportSentToast()
{
    // Only an upload the cloud took (answered 200 to 299) is reported as sent.
    auto* mainModel = getMainModel();
    // While either report is still being sent the result is not read; the run after the last one
    // ends does that.
    if (mainModel == nullptr || readMain ("sendingLogs") || readMain ("sendingCoredump"))
        return;
    const auto status = static_cast<int> (mainModel->get ("reportUploadStatus"));
    // Reset as it is read, so a result is reported once. A status of 204 shows the toast and 500
    // does not, and a further run then reads 0 and stays quiet.
    mainModel->set ("reportUploadStatus", 0);
    if (status >= 200 && status <= 299)
        toast (0, "Grid", "Report sent succesfully.");
}

void MainViewController::showBackupLoadedToast() { toast (0, "Grid", "Backup loaded succesfully"); }

void MainViewController::showMidiClockSourceToast()
{
    if (isTrue (getSubModel ("deviceSettings").get(), "internalMidiClockEnabled"))
    {
        toast (0, "MidiClock", "Using internal MIDI clock. Tempo functions restored.");
        return;
    }
    // Tempo functions are off with an external clock, so the tempo selection goes off too. The
    // main model needs no null test here, because readMain gives true just for an existing one.
    if (readMain ("tempoSelected"))
        getMainModel()->set ("tempoSelected", false);
    toast (0, "MidiClock", "Receiving external MIDI clock. Tempo functions disabled.");
}

// Keeps one observer on whichever node is now midiDynamicSettings. The same node as before is left
// alone, which prevents a doubled toast; for a different one the old node's observer is removed
// first. When the node is missing nothing is observed, and the next change of the submodel brings
// the call back here.
void MainViewController::observeMidiClockOut()
{
    const auto settings = getSubModel ("deviceSettings");
    const auto midi = settings != nullptr ? settings->getSubModel ("midiDynamicSettings") : nullptr;
    const auto observed = observedMidiSettings.lock();
    if (midi == observed)
        return;
    if (observed != nullptr)
        removeModelObservers (observed.get());
    observedMidiSettings = midi;
    if (midi == nullptr)
        return;

    ModelObservation observation;
    observation.node = midi;
    observation.propertyNames = { "midiClockOut" };
    observation.eventMask = velmo::mvc::ModelObserverSpec::didChangeLate;
    // The toast waits 50 ms and then reads the setting, so it tells the state at that time and not
    // at the time of the change.
    observation.onPropertyChanged = [this] {
        safeCallAfterDelay (50, whileAlive ([] (MainViewController& self) { self.showMidiClockOutToast(); }));
    };
    registerPropertyObserver (observation);
}

void MainViewController::showMidiClockOutToast()
{
    // Looked up afresh and not taken from the observed node, which may have been replaced during
    // the delay. A missing node or value reads as disabled.
    const auto settings = getSubModel ("deviceSettings");
    const auto dynamic = settings != nullptr ? settings->getSubModel ("midiDynamicSettings") : nullptr;
    const auto value = dynamic != nullptr ? dynamic->get ("midiClockOut") : juce::var();
    toast (0, "MidiClock", ! value.isVoid() && static_cast<int> (value) != 0 ? "MIDI clock out enabled." : "MIDI clock out disabled.");
}

// Callers ask for the singular when the batch's total is exactly 1, so 0 takes the plural. An
// unknown file type gives an empty noun.
juce::String MainViewController::getDownloadNoun (int fileType, bool singular)
{
    switch (fileType)
    {
        case presets: return singular ? "Preset" : "Presets";
        case impulseResponses: return singular ? "Impulse Response" : "Impulse Responses";
        case captures: return singular ? "Velmo Capture" : "Velmo Captures";
        default: return {};
    }
}

void MainViewController::showDownloadStartedToast (const DirectoryDownloadBatchData& batch)
{
    const auto noun = getDownloadNoun (batch.fileType, batch.totalCount == 1);
    // The ellipsis is written as UTF-8 bytes and goes through fromUTF8, because juce::String's
    // constructor for plain character pointers expects ASCII.
    toast (0, "CloudDownload", "Downloading " + juce::String (batch.totalCount) + " " + noun + juce::String::fromUTF8 ("\xe2\x80\xa6"));
}

void MainViewController::showDownloadFinishedToast (const DirectoryDownloadBatchData& batch)
{
    // The noun follows the total, not the number downloaded: an incomplete batch with 1 of 5
    // presets reads "1 of 5 Presets downloaded.", and a complete batch of one into the folder Live
    // reads "1 Preset downloaded to Live."
    const auto noun = getDownloadNoun (batch.fileType, batch.totalCount == 1);
    const auto number = batch.isComplete() ? juce::String (batch.downloadedCount)
                                           : juce::String (batch.downloadedCount) + " of " + juce::String (batch.totalCount);
    const auto message = batch.folderName.isNotEmpty() ? number + " " + noun + " downloaded to " + batch.folderName + "."
                                                       : number + " " + noun + " downloaded.";
    // Posted before the result is shown. The new toast carries "CloudDownload" as well, so
    // clearing afterwards could take it away too.
    post ("clearToastMessagesNotification", "CloudDownload");
    toast (0, "CloudDownload", message);
}

void MainViewController::showLibraryFullToast (FileType fileType)
{
    const auto info = libraryFullToast (fileType);
    if (! info.has_value())
        return;
    // The grid preset window would cover the toast and its way to the library.
    GridPresetWindowViewController::closePresetWindow (*this);

    velmo::mvc::ToastMessageBuilder builder;
    builder.critical().withTitle ("Directory").withMessage (info->message);
    // Section and item are copied into the action, the item as a juce::String, since the press may
    // come long after info is gone. The grid preset window is closed once more at the press
    // because it may have been opened again in between.
    builder.withAction ({ info->action, {}, whileAlive ([section = info->section, item = juce::String (info->item)] (MainViewController& self) {
                             auto* main = getMainStateController();
                             if (main == nullptr)
                                 return;
                             // The directory is brought up before its browser is moved to the
                             // item. For captures that is section 4 with /treeRoot/VELMO
                             // CAPTURES/LIBRARY.
                             main->showDirectory();
                             GridPresetWindowViewController::closePresetWindow (self);
                             if (auto* directory = main->getDirectoryStateController())
                                 directory->getBrowserState().selectItem (section, item, nullptr);
                         }) });
    showToast (builder);
}

void MainViewController::showLocalBackupErrorAlert()
{
    MalvorDialogViewController::showOkAlert (*this, {}, "An error occurred while saving your local backup.",
                                             "Please try again and if the issue persists, contact support.", {});
}

void MainViewController::showConfirmationMessageWindow (int index)
{
    // Goes out before the item is looked up, so listeners hear of the message even when no window
    // follows.
    post ("confirmationMessageReceivedNotification");

    auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (getSubModel ("confirmationMessages"));
    auto item = list != nullptr ? list->getListItem (index) : nullptr;
    if (item == nullptr)
        return;

    // A window still closing after its answer must not be taken for the new question's.
    const auto name = "confirmation" + juce::String (index);
    // A window with this name that is not in confirmationWindows has been answered, since
    // answerConfirmation takes it off that list. When question 0 is answered and the next one gets
    // index 0 again, both want "confirmation0", and getOrCreateChild could hand back the old
    // window.
    if (auto root = getRoot())
        if (auto stale = root->findChild (name))
            if (std::find (confirmationWindows.begin(), confirmationWindows.end(), stale) == confirmationWindows.end())
                closeAtOnce (*stale);

    auto window = std::dynamic_pointer_cast<velmo::mvc::GenericDialogViewController> (
        getOrCreateChild (Options().attachedToRoot().withName (name).withType (genericDialogType)
                              .withView ("confirmationMessageWindow.xml").asModal()));
    if (window == nullptr)
        return;

    setLabelText (*window, "messageLabel", item->get ("msg").toString());
    setLabelText (*window, "titleLabel", item->get ("title").toString());

    const auto okTitle = item->get ("okTitle").toString();
    // An empty okTitle keeps the text from the layout; the cancel title is treated the same way.
    if (auto ok = std::dynamic_pointer_cast<juce::Button> (window->getComponent ("okButton")); ok != nullptr && okTitle.isNotEmpty())
        ok->setButtonText (okTitle);
    // The window holds this action, so it is captured weakly; a strong pointer would be a cycle
    // that keeps the window alive. The item is held strongly, so its messageId can still be read
    // at the answer even if the list has dropped it.
    window->setButtonAction ("okButton", dialogWhileAlive ([weakWindow = std::weak_ptr (window), item] (MainViewController& self, velmo::mvc::ViewController&) {
        if (auto shown = weakWindow.lock())
            self.answerConfirmation (shown, item, true);
    }));

    const bool hasCancel = isTrue (item.get(), "hasCancelAction");
    // hasOkAction is looked at just when there is a Cancel. With both flags false the OK button
    // stays, so the user is left with a way to answer.
    if (hasCancel)
    {
        if (auto cancel = std::dynamic_pointer_cast<juce::Button> (window->getComponent ("cancelButton")))
        {
            cancel->setVisible (true);
            const auto cancelTitle = item->get ("cancelTitle").toString();
            if (cancelTitle.isNotEmpty())
                cancel->setButtonText (cancelTitle);
        }
        window->setButtonAction ("cancelButton", dialogWhileAlive ([weakWindow = std::weak_ptr (window), item] (MainViewController& self, velmo::mvc::ViewController&) {
            if (auto shown = weakWindow.lock())
                self.answerConfirmation (shown, item, false);
        }));

        // The unit may offer no OK: with a Cancel to answer by, the OK button goes.
        if (item->hasProperty ("hasOkAction") && ! isTrue (item.get(), "hasOkAction"))
            if (auto ok = window->getComponent ("okButton"))
                ok->setVisible (false);
    }

    // Being on this list marks the window as waiting for its answer. The check for a stale window
    // above and closeConfirmationWindows both rely on that.
    confirmationWindows.push_back (window);
}

// Tells the listeners, answers the unit, drops the item and closes the window, in that order. The
// last two steps happen even when nothing could be sent, so a question does not stay up because
// the unit is gone.
void MainViewController::answerConfirmation (const std::shared_ptr<velmo::mvc::GenericDialogViewController>& window,
                                             const std::shared_ptr<velmo::mvc::ModelNode>& item, bool ok)
{
    post (ok ? "confirmationMessageOkSelectedNotification" : "confirmationMessageCancelSelectedNotification");

    // juce::var has no unsigned 64-bit type, so the id is read as a signed one and cast back with
    // its bits unchanged: a stored -1 goes out as 18446744073709551615.
    const auto id = item->get ("messageId");
    if (id.isVoid())
        VELMO_LOG_WARN ("Main view: a confirmation without \"messageId\" closes unanswered");
    else if (auto* usb = usbController())
        sendConfirmationMessage (usb, static_cast<std::uint64_t> (static_cast<juce::int64> (id)),
                                 ok ? pb::ConfirmationAction::OK : pb::ConfirmationAction::CANCEL);

    // The item is removed by its node and not by the index it arrived with, since indexes move
    // when an earlier item leaves the list.
    if (auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (getSubModel ("confirmationMessages")))
        list->removeListItem (item, nullptr);

    window->closeSelf (AllowClosing::TopLevelOnly);
    confirmationWindows.remove (window);
}

void MainViewController::closeConfirmationWindows()
{
    // The windows go at once, so that their names are free for the next questions; their
    // items go with them, or the next question would be shown under a taken index.
    auto list = std::dynamic_pointer_cast<velmo::mvc::ListModelNode> (getSubModel ("confirmationMessages"));
    // The loop runs over a copy, because closing a window can run code that changes
    // confirmationWindows. The copy also holds each window until its closing is done.
    const auto windows = confirmationWindows;
    for (const auto& window : windows)
        closeAtOnce (*window);
    confirmationWindows.clear();
    if (list != nullptr)
        list->clearListItems (nullptr);
}

//==============================================================================
void MainViewController::setupDragAndDrop()
{
    if (! isViewLoaded())
        return;
    // A layout without this view goes without the drag notifications. The hooks sit on the view
    // itself, so each load has to set them again, which viewDidLoad does.
    auto view = getView()->getTree()->getComponent<velmo::layout::DragAndDropView> ("sectionsDragAndDropView");
    if (view == nullptr)
        return;
    view->onDragStarted = [this] (const juce::DragAndDropTarget::SourceDetails& details) {
        postDragAndDropNotification ("didStartDragAndDropNotification", details);
    };
    view->onDragEnded = [this] (const juce::DragAndDropTarget::SourceDetails& details) {
        postDragAndDropNotification ("didEndDragAndDropNotification", details);
    };
}

void MainViewController::postDragAndDropNotification (const juce::String& name, const juce::DragAndDropTarget::SourceDetails& details)
{
    // The var takes its own reference to the data before the temporary pointer is released at the
    // end of the statement. The mouse position is read in this call, so it belongs in the drag
    // callback and should not be put off. JUCE holds the source component weakly, so it is null if
    // that component has been deleted.
    post (name, juce::var (AppDragAndDropData::makeForCurrentMousePosition (details.sourceComponent.get()).get()));
}

// Runs when the view loads and on each change of the setting. The flag is passed on as it is:
// switching the internet check off switches the network interface check on, and the reverse. The
// log line is written even when no started provider takes the setting.
void MainViewController::updateInternetConnectionCheck()
{
    const bool disabled = isTrue (getSubModel ("deviceSettings").get(), "disableInternetConnectionCheck");
    VELMO_LOG_WARN ("Internet connectivity check changed to " << (disabled ? "disabled" : "enabled"));
    auto* provider = StateProvider::getInstanceWithoutCreating();
    if (provider != nullptr && provider->isStarted())
        provider->getConnectionStateController().setUseNetworkInterfaceCheck (disabled);
}

// Copies internalMidiClockEnabledInternal to internalMidiClockEnabled, the property whose observer
// shows the clock source toast. An unset source is copied as false. It runs when the source
// changes and when the view appears, so the copy should not be written to on its own.
void MainViewController::updateInternalMidiClock()
{
    if (auto settings = getSubModel ("deviceSettings"))
        settings->set ("internalMidiClockEnabled", isTrue (settings.get(), "internalMidiClockEnabledInternal"));
}
} // namespace velmo::malvor::common
