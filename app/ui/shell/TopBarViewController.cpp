/*
 * Connects the window's top bar to the application's state in both directions. Named actions from
 * the layout are turned into calls on the state controllers, USB messages or child windows, while
 * model properties and notifications drive small update methods that read the current state and
 * set one part of the bar. Controllers, sub-models and components are looked up at each use and
 * may be null, so a method skips what is absent. The name editor, the volume label and the main
 * menu need the most care, because there the order of calls and the cause of an event decide the
 * result.
 */
#include "app/ui/shell/TopBarViewController.h"

#include "app/services/StateProvider.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/FirmwareUpdaterStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/IUndoRedoStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/layout/MalvorMenuItem.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/layout/MasterVolumeKnob.h"
#include "app/ui/shell/ConnectionStateListViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GeneralSettingsMessageSender.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;
using velmo::malvor::common::layout::MalvorNameTextEditor;

// Looked up at each use and not kept, because the provider may be absent or not yet started.
// Callers treat null as having no connection state at all.
IConnectionStateController* connection()
{
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? &provider->getConnectionStateController() : nullptr;
}

// A missing node and an unset property count the same: both give whenMissing. A property that is
// set is converted to bool, so 0 gives false even when whenMissing is true.
bool readBool (const velmo::mvc::ModelNode* node, const char* property, bool whenMissing)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? whenMissing : static_cast<bool> (value);
}
} // namespace

TopBarViewController::~TopBarViewController() = default;

// The volume is a fraction shown as a whole percentage: 0.5 gives "50", 0.125 is 12.5 and gives
// "12", 0.375 is 37.5 and gives "38".
juce::String TopBarViewController::masterVolumeText (double volume)
{
    // Halves go to the even neighbour, as the unit's own display rounds.
    return juce::String (static_cast<int> (std::nearbyint (volume * 100.0)));
}

// Gives null before the view is loaded as well as for an unknown name, which is why the update
// methods can be called at any time and just check the result.
template <typename T>
std::shared_ptr<T> TopBarViewController::find (const char* name) const
{
    if (! isViewLoaded() || getView() == nullptr || getView()->getTree() == nullptr)
        return nullptr;
    return getView()->getTree()->template getComponent<T> (name);
}

void TopBarViewController::setVisible (const char* name, bool visible) const
{
    if (auto component = find<juce::Component> (name))
        component->setVisible (visible);
}

std::shared_ptr<velmo::mvc::ModelNode> TopBarViewController::subModel (const char* name) const
{
    return getCurrentMainModelNode (name);
}

//==============================================================================
void TopBarViewController::registerActions()
{
    // Controls that share one action are told apart by their component name. An event without a
    // source gives an empty name, which matches no section in selectSection.
    const auto sourceName = [] (const ActionArguments& arguments) {
        return arguments.source != nullptr ? arguments.source->getName() : juce::String();
    };

    registerAction ("showUsbDeviceList", [this] (const ActionArguments&) { showUsbDeviceList(); });
    registerAction ("usbDeviceNameMouseEnter", [this] (const ActionArguments&) { setUsbDeviceEditImageVisible (true); });
    registerAction ("usbDeviceNameMouseExit", [this] (const ActionArguments&) { setUsbDeviceEditImageVisible (false); });
    // This action stores the name: its value is the text to use, and a blank one is replaced by
    // the device's own name before the rename.
    registerAction ("usbDeviceNameClicked", [this] (const ActionArguments& arguments) {
        renameCurrentDevice (getNameOrDeviceName (arguments.value.toString()));
    });
    registerAction ("usbDeviceNameFocusGained", [this] (const ActionArguments&) { usbDeviceNameFocusChanged (true, 0); });
    registerAction ("usbDeviceNameFocusLost", [this] (const ActionArguments& arguments) {
        // A value that holds no focus record is ignored, since without a cause it could not be
        // decided whether to rename.
        if (const auto* lost = MalvorNameTextEditor::FocusLostData::fromVar (arguments.value))
            usbDeviceNameFocusChanged (false, lost->cause);
    });
    // The pencil follows the text of the action, not the stored name, so it keeps its place behind
    // the text while that is still being edited.
    registerAction ("usbDeviceNameChanged", [this] (const ActionArguments& arguments) { placeUsbDeviceEditImage (arguments.value.toString()); });
    registerAction ("volumeChange", [this] (const ActionArguments& arguments) { volumeChanged (arguments.value); });
    // The controllers are fetched when the action runs, so the handler needs no pointer to this
    // controller.
    registerAction ("undo", [] (const ActionArguments&) {
        auto* main = getMainStateController();
        if (auto* undoRedo = main != nullptr ? main->getUndoRedoStateController() : nullptr)
            undoRedo->undo();
    });
    registerAction ("redo", [] (const ActionArguments&) {
        auto* main = getMainStateController();
        if (auto* undoRedo = main != nullptr ? main->getUndoRedoStateController() : nullptr)
            undoRedo->redo();
    });
    registerAction ("ioSettings", [this] (const ActionArguments&) { showIOSettings(); });
    registerAction ("volumeDragStart", [this] (const ActionArguments&) { volumeDragStart(); });
    registerAction ("volumeDragEnd", [this] (const ActionArguments&) { hideMasterVolumeLabel(); });
    registerAction ("resetHoverDevice", [this] (const ActionArguments&) { resetHoverDevice(); });
    registerAction ("showMainMenu", [this, sourceName] (const ActionArguments& arguments) { showMainMenu (sourceName (arguments)); });
    registerAction ("selectSection", [this, sourceName] (const ActionArguments& arguments) { selectSection (sourceName (arguments)); });
}

// These notifications are observed from load to unload; changes of model properties are registered
// apart from them, in connectToModel.
void TopBarViewController::viewDidLoad()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "cloudUserProfileLoadedNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateUserAvatar(); }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "didAddConnectedDeviceNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& path) {
                                     connectedDeviceAdded (path.toString());
                                 }));
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "didRemoveDisconnectedDeviceNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& path) {
                                     disconnectedDeviceRemoved (path.toString());
                                 }));
}

void TopBarViewController::viewDidUnload() { removeAllNotificationObservers(); }

void TopBarViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    if (auto editor = find<MalvorNameTextEditor> ("usbDeviceNameEditor"))
    {
        // Escape puts the stored name back and ends the edit without a rename; the focus
        // loss reaches this controller only as the editor's record with its cause.
        editor->onEscapeKey = [this] {
            // The stored name goes back in before the focus is given away, so the abandoned text
            // is gone by the time the edit ends.
            updateUsbDeviceName();
            if (auto field = find<MalvorNameTextEditor> ("usbDeviceNameEditor"))
                field->giveAwayKeyboardFocus();
            // Called by hand to give the name its normal colour again. The cause is neither a
            // mouse click nor Tab, so the call does not rename the unit.
            usbDeviceNameFocusChanged (false, juce::Component::focusChangedDirectly);
        };
        editor->onFocusLost = [] {};
    }
    setVisible ("usbDeviceDrawableButton", true);
    // The pencil starts hidden; usbDeviceNameMouseEnter shows it and usbDeviceNameMouseExit hides
    // it again.
    setUsbDeviceEditImageVisible (false);
    updateUsbDeviceButton();
    updateUsbDeviceName();
    updateUndoRedoButtons();
    updateSectionButtons();
    updateMasterVolumeLabel();
    // Comes after updateUndoRedoButtons, so the row is laid out with the visibility the buttons
    // have now.
    relayoutRightSideButtons();
    updateUpdaterLed();
    updateKnobActive();
    // The avatar from the start: signed out, the picture the profile popup opens from, which
    // would otherwise wait for a sign-out; signed in, the account's picture as far as loaded.
    updateUserAvatar();
}

// The pencil's place is worked out from the editor's x, so it has to be found again once the
// layout has moved the editor.
void TopBarViewController::viewDidLayout() { updateUsbDeviceName(); }

void TopBarViewController::connectToModel()
{
    // A sub-model that does not exist is passed over without a message, and its part of the bar
    // then gets no updates from the model.
    const auto observe = [this] (const char* model, const juce::StringArray& names, std::function<void()> callback) {
        if (auto node = subModel (model))
            registerPropertyObserver (ModelObservation::ofProperties (*node, names, std::move (callback)));
    };

    observe ("main", { "applicationSuspended" }, [this] { applicationSuspendedChanged(); });
    observe ("main", { "selectedSection" }, [this] { updateSectionButtons(); });
    // Signing out changes the picture at once. Signing in just lays out the row here, because the
    // account's picture is set when cloudUserProfileLoadedNotification arrives.
    observe ("cloud", { "loggedIn" }, [this] {
        const auto cloud = subModel ("cloud");
        if (! readBool (cloud.get(), "loggedIn", false))
            updateUserAvatar();
        relayoutRightSideButtons();
    });
    // The LED depends on the updater's state as well as its status.
    observe ("updaterModel", { "updaterStatus", "updaterState" }, [this] { updateUpdaterLed(); });
    observe ("undoRedo", { "undoFrames", "redoFrames" }, [this] { updateUndoRedoButtons(); });
    // The text is set before the label is shown, so it does not appear with the previous volume.
    observe ("masterVolume", { "masterVolume" }, [this] {
        updateMasterVolumeLabel();
        showMasterVolumeValueLabelFromDeviceMessage();
    });
    observe ("masterVolume", { "engaged" }, [this] { updateKnobActive(); });
    observe ("version", { "deviceCustomName" }, [this] { updateUsbDeviceName(); });
}

//==============================================================================
void TopBarViewController::updateUndoRedoButtons()
{
    // Buttons without a step to take are hidden, not greyed out, and the separator stays as long
    // as one of them is there. With undo alone, the undo button and the separator show. Without a
    // controller all three are hidden.
    auto* main = getMainStateController();
    auto* undoRedo = main != nullptr ? main->getUndoRedoStateController() : nullptr;
    const bool canUndo = undoRedo != nullptr && undoRedo->canUndo();
    const bool canRedo = undoRedo != nullptr && undoRedo->canRedo();
    setVisible ("undoButton", canUndo);
    setVisible ("redoButton", canRedo);
    setVisible ("undoRepoSeparatorView", canUndo || canRedo);
}

void TopBarViewController::updateSectionButtons()
{
    const auto main = subModel ("main");
    const auto value = main != nullptr ? main->get ("selectedSection") : juce::var();
    // An unset section counts as 0, the directory. A value outside 0 to 2 leaves all three buttons
    // off.
    const int section = value.isVoid() ? 0 : static_cast<int> (value);
    const std::pair<const char*, int> buttons[] { { "directoryButton", 0 }, { "gridButton", 1 }, { "cloudButton", 2 } };
    // The toggle state is set without a notification, so showing the section does not act like a
    // press of the button.
    for (const auto& [name, index] : buttons)
        if (auto button = find<juce::Button> (name))
            button->setToggleState (section == index, juce::dontSendNotification);
}

void TopBarViewController::updateMasterVolumeLabel()
{
    const auto volume = subModel ("masterVolume");
    const auto value = volume != nullptr ? volume->get ("masterVolume") : juce::var();
    // An unset volume is shown as "0".
    if (auto label = find<velmo::layout::TextLabel> ("masterVolumeLabel"))
        label->setText (masterVolumeText (value.isVoid() ? 0.0 : static_cast<double> (value)), juce::dontSendNotification);
}

bool TopBarViewController::isMasterVolumeLabelVisible() const
{
    auto label = find<juce::Component> ("masterVolumeLabel");
    return label != nullptr && label->isVisible();
}

void TopBarViewController::showMasterVolumeValueLabelFromDeviceMessage()
{
    // A label that is already up is left alone, which saves hiding the buttons and laying out the
    // row for each step of a moving volume.
    if (! isMasterVolumeLabelVisible())
        showMasterVolumeLabel();

    // Each change outdates the hide calls still pending. If changes 4 and 5 come shortly after
    // each other, the call of 4 finds the counter at 5 and does nothing, and the call of 5 hides
    // the label. It therefore stays up for the hold time after the last change.
    const int generation = ++masterVolumeLabelGeneration;
    safeCallAfterDelay (masterVolumeLabelHoldMs, [this, generation] {
        if (generation == masterVolumeLabelGeneration)
            hideMasterVolumeLabel();
    });
}

// The label and the undo and redo buttons take turns in the row: the buttons and their separator
// are hidden while it shows, and hideMasterVolumeLabel brings them back.
void TopBarViewController::showMasterVolumeLabel()
{
    setVisible ("masterVolumeLabel", true);
    setVisible ("undoButton", false);
    setVisible ("redoButton", false);
    setVisible ("undoRepoSeparatorView", false);
    relayoutRightSideButtons();
}

void TopBarViewController::hideMasterVolumeLabel()
{
    // Asks the undo controller again instead of just showing the buttons, so one that has nothing
    // to undo or redo stays hidden.
    updateUndoRedoButtons();
    relayoutRightSideButtons();
    setVisible ("masterVolumeLabel", false);
    // Laid out again after the label is hidden, so that the row reflects its absence too.
    relayoutRightSideButtons();
}

// Changing a child's visibility does not make JUCE call its parent's resized, so the container is
// told to place its children again.
void TopBarViewController::relayoutRightSideButtons()
{
    if (auto flex = find<velmo::layout::FlexContainer> ("rightSideTopBarButtonArray"))
        flex->resized();
}

// The knob is active when "engaged" is false, and also when the property or the whole sub-model is
// missing.
void TopBarViewController::updateKnobActive()
{
    const auto volume = subModel ("masterVolume");
    if (auto knob = find<layout::MasterVolumeKnob> ("masterVolumeKnob"))
        knob->setActive (! readBool (volume.get(), "engaged", false));
}

void TopBarViewController::updateUserAvatar()
{
    auto image = find<velmo::layout::Image> ("userAvatarImage");
    if (image == nullptr)
        return;
    auto* main = getMainStateController();
    auto* cloud = main != nullptr ? main->getCloudStateController() : nullptr;
    const bool loggedIn = readBool (subModel ("cloud").get(), "loggedIn", false);
    // The account's picture needs both the sign-in and the cloud controller; otherwise the
    // transparent avatar is used.
    image->setImage (loggedIn && cloud != nullptr ? cloud->getUserAvatarImage() : velmo::layout::getImage ("transparentAvatar.png"));
}

void TopBarViewController::updateUpdaterLed()
{
    auto led = find<velmo::layout::DrawableLed> ("updaterLed");
    if (led == nullptr)
        return;
    auto* main = getMainStateController();
    const auto* updater = main != nullptr ? main->getFirmwareUpdaterStateController() : nullptr;
    // Lit both for a version that is available and for one that is already downloaded; off without
    // an updater controller.
    led->setState (updater != nullptr && (updater->isNewVersionAvailable() || updater->isDownloaded()));
}

void TopBarViewController::showIOSettings()
{
    // The screen's definition file is named by the "io" model, not fixed here. An unset or empty
    // name is logged and opens nothing.
    const auto io = subModel ("io");
    const auto file = io != nullptr ? io->get ("ioSettingsViewControllerFile") : juce::var();
    const auto definition = file.isVoid() ? juce::String() : file.toString();
    if (definition.isEmpty())
    {
        VELMO_LOG_ERROR ("Top bar: the unit names no I/O settings screen");
        return;
    }
    getOrCreateChild (Options().attachedToRoot().withDefinition (definition).withName ("modalIOSettingsViewController").asModal());
}

void TopBarViewController::showMainMenu (const juce::String& source)
{
    auto button = find<velmo::layout::DrawableButton> (source.toRawUTF8());
    auto container = find<juce::Component> ("moreButtonContainer");
    if (button == nullptr || container == nullptr)
    {
        VELMO_LOG_ERROR ("Top bar: no menu button " << source << " in its container");
        return;
    }
    auto area = container->getScreenBounds();
    // Moves the area so that a menu starting at its left edge ends at the container's right edge.
    // With a container from 900 to 940 and a menu width of 240, x becomes 700; the area keeps its
    // width of 40.
    area.setX (area.getRight() - mainMenuWidth);
    // Found once as the menu opens and used for both the look and the action of the capture item,
    // so the two agree even if the room changes while the menu is up.
    const bool captureRoom = hasCaptureRoom();
    const auto options = getDefaultMenuOptions().withTargetComponent (button.get()).withTargetScreenArea (area);
    showToggleButtonMenu (
        *button, options, "malvorMenu", [this, captureRoom] (juce::PopupMenu& menu) { fillMainMenu (menu, captureRoom); }, [] (int) {});
}

// Answers false just when a known limit rejects one more item in the root folder. A missing
// controller or provider, a section without a maximum and a missing root folder all count as room.
bool TopBarViewController::hasCaptureRoom() const
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto* captures = directory != nullptr ? directory->getVCsInfoProvider() : nullptr;
    if (captures == nullptr)
        return true;
    // directory cannot be null here, since captures was reached through it.
    const auto& section = directory->getLimitsState().getSection (*captures);
    if (! section.getMaxItems().has_value())
        return true;
    const auto root = directory->getLocalVCsRootFolder();
    return root == nullptr || section.canFolderHold (root, 1);
}

std::shared_ptr<const velmo::layout::Style> TopBarViewController::menuItemStyle (const juce::String& name, bool platform) const
{
    return layout::findMalvorMenuItemStyle (getManager().getLayoutFactory(), name, platform);
}

// The type serves the check and the log message, while the definition is what gets opened, so a
// caller must pass a pair that belongs to the same window.
void TopBarViewController::openModalChild (const juce::String& type, const juce::String& definition, const juce::String& name)
{
    if (! shell::isRegistered (type))
    {
        VELMO_LOG_ERROR ("Top bar: the window " << type << " is not in this program yet");
        return;
    }
    getOrCreateChild (Options().attachedToRoot().withDefinition (definition).withName (name).asModal());
}

void TopBarViewController::newCaptureChosen (bool captureRoom)
{
    // Without room the choice is just announced by a notification, and neither the grid nor the
    // capture selection changes.
    if (! captureRoom)
    {
        postNotification ("createNewCaptureNoSpaceNotification");
        return;
    }
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    // The gig view is left before the capture is selected; its visibility on the device is passed
    // back as it stands.
    if (auto* grid = main->getGridStateController())
        grid->setGigviewSelected (false, grid->isGigviewVisibleOnDevice());
    main->setVelmoCaptureSelected (true, false);
}

void TopBarViewController::fillMainMenu (juce::PopupMenu& menu, bool captureRoom)
{
    using velmo::malvor::common::layout::addMalvorMenuItem;
    auto* main = getMainStateController();
    auto* undoRedo = main != nullptr ? main->getUndoRedoStateController() : nullptr;
    auto* updater = main != nullptr ? main->getFirmwareUpdaterStateController() : nullptr;
    // The items' callbacks hold this and run when an item is chosen, by which time the controller
    // may be gone. They test the weak pointer before using it; callbacks that need only the
    // application's state fetch that anew and do not capture this.
    const std::weak_ptr<velmo::mvc::ViewController> weak = weak_from_this();
    const auto alive = [weak] { return weak.lock() != nullptr; };

    addMalvorMenuItem (menu, menuItemStyle (captureRoom ? "mainCaptureMenuItem" : "mainCaptureMenuItemFull"), "New Velmo Capture", false, true,
                       [this, alive, captureRoom] {
                           if (alive())
                               newCaptureChosen (captureRoom);
                       });
    menu.addSeparator();
    // Whether the item is enabled is settled as the menu opens, but the controller is looked up
    // again when it is chosen. The redo item works the same way.
    addMalvorMenuItem (menu, menuItemStyle ("mainUndoMenuItem", true), "Undo", false, undoRedo != nullptr && undoRedo->canUndo(), [] {
        auto* state = getMainStateController();
        if (auto* u = state != nullptr ? state->getUndoRedoStateController() : nullptr)
            u->undo();
    });
    addMalvorMenuItem (menu, menuItemStyle ("mainRedoMenuItem", true), "Redo", false, undoRedo != nullptr && undoRedo->canRedo(), [] {
        auto* state = getMainStateController();
        if (auto* u = state != nullptr ? state->getUndoRedoStateController() : nullptr)
            u->redo();
    });
    menu.addSeparator();
    addMalvorMenuItem (menu, menuItemStyle ("mainSettingsMenuItem"), "Settings", false, true, [this, alive] {
        if (alive())
            openModalChild ("deviceSettingsViewController", "deviceSettingsViewController.xml", "modalSettingsViewController");
    });
    addMalvorMenuItem (menu, menuItemStyle ("mainIOSettingsMenuItem"), "I/O Settings", false, true, [this, alive] {
        if (alive())
            showIOSettings();
    });
    addMalvorMenuItem (menu, menuItemStyle ("mainModesMenuItem"), "Modes Configuration", false, true, [] {
        // The entry is a switch: choosing it again turns the modes configuration off.
        if (auto* state = getMainStateController())
            state->setModesConfigurationSelected (! state->isModesConfigurationSelected());
    });
    menu.addSeparator();
    addMalvorMenuItem (menu, menuItemStyle ("mainMenuItem"), "About Pentar Malvor Control", false, true, [this, alive] {
        if (alive())
            openModalChild ("aboutViewController", "aboutViewController.xml", "aboutViewController");
    });
    addMalvorMenuItem (menu, menuItemStyle ("mainMenuItem"), "Help", false, true, [this, alive] {
        if (alive())
            openModalChild ("helpViewController", "helpViewController.xml", "helpViewController");
    });

    // The update entry follows the updater's state as the menu opens.
    const bool available = updater != nullptr && updater->isNewVersionAvailable();
    // These states can hold together, and the first match below decides the text: available, then
    // downloaded, then rebooting. A version both available and downloaded is therefore offered as
    // available.
    const bool downloaded = updater != nullptr && updater->isDownloaded();
    const bool rebooting = updater != nullptr && updater->isRebooting();
    juce::String text = "Check for Updates", style = "mainMenuItem";
    if (available)
        text = "Brisko Update Available";
    else if (downloaded)
        text = "Install Brisko Update";
    else if (rebooting)
    {
        const auto version = subModel ("version");
        const auto deviceType = version != nullptr ? version->get ("deviceTypeName") : juce::var();
        // The placeholder becomes the unit's type name; without one it is removed and the text
        // ends after "your ".
        text = juce::String ("Restart your DEVICE_NAME").replace ("DEVICE_NAME", deviceType.isVoid() ? juce::String() : deviceType.toString());
    }
    if (available || downloaded || rebooting)
        style = "mainUpdateMenuItem";
    // A downloaded update can be chosen without internet, the other cases cannot. The disabled
    // style is set last and replaces the update style: offline, an available version keeps its
    // text but looks disabled.
    const bool enabled = readBool (subModel ("main").get(), "internetAvailable", false) || downloaded;
    if (! enabled)
        style = "disabledUpdateMenuItem";

    // The three states are captured by value, so the action does what the entry's text said when
    // the menu opened, even if the updater has moved on since.
    addMalvorMenuItem (menu, menuItemStyle (style), text, false, enabled, [rebooting, available, downloaded] {
        auto* state = getMainStateController();
        if (state == nullptr)
            return;
        // Same precedence as for the text: the unit is restarted just when the entry offered a
        // restart. The other entries share the path below.
        if (rebooting && ! available && ! downloaded)
        {
            GeneralSettingsMessageSender (state->getUsbController()).sendPowerOptionMessage (pb::PowerOptions::REBOOT);
            return;
        }
        // The flag that the user asked for this is set before checkForUpdate, so it is in the
        // model when the check begins.
        if (auto* model = state->getMainModel())
            if (auto updaterModel = model->getSubModel ("updaterModel"))
                updaterModel->set ("firmwareUpdateActionTriggeredByUser", true);
        if (auto* u = state->getFirmwareUpdaterStateController())
            u->checkForUpdate();
    });
}

// Sends the value straight to the unit and does not write it to the model. Without a USB
// controller the change is dropped.
void TopBarViewController::volumeChanged (const juce::var& value)
{
    auto* main = getMainStateController();
    auto* usb = main != nullptr ? main->getUsbController() : nullptr;
    if (usb != nullptr)
        MasterVolumeMessageSender (usb).updateVolume (static_cast<float> (static_cast<double> (value)));
}

void TopBarViewController::volumeDragStart()
{
    showMasterVolumeLabel();
    // Clearing "engaged" also makes the knob active, through the observer that calls
    // updateKnobActive.
    if (auto volume = subModel ("masterVolume"))
        volume->set ("engaged", false);
    postNotification ("masterVolumeDragStartNotification");
}

// The name of the pressed button chooses the section. An unknown name does nothing, and neither
// does the grid button while there is no grid controller.
void TopBarViewController::selectSection (const juce::String& source)
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    auto* grid = main->getGridStateController();

    if (source == "directoryButton" || source == "cloudButton")
    {
        // Auditioning is stopped before the view changes, for the directory and the cloud alike; a
        // missing grid controller does not keep the view from changing.
        if (grid != nullptr)
        {
            grid->disableCaptureAuditioning();
            grid->disableIrAuditioning();
        }
        if (source == "directoryButton")
            main->showDirectory();
        else
            main->showCloud();
    }
    else if (source == "gridButton" && grid != nullptr)
    {
        grid->showGrid();
    }
    else if (source == "avatarButton")
    {
        if (! shell::isRegistered ("userProfileViewController"))
        {
            VELMO_LOG_ERROR ("Top bar: the user profile window is not in this program yet (userProfileViewController)");
            return;
        }
        // Opened without asModal, unlike the windows of the main menu.
        getOrCreateChild (Options().attachedToRoot().withDefinition ("userProfileViewController.xml").withName ("userProfileWindow"));
    }
}

void TopBarViewController::resetHoverDevice()
{
    auto* main = getMainStateController();
    if (auto* grid = main != nullptr ? main->getGridStateController() : nullptr)
        grid->clearHover();
}

//==============================================================================
void TopBarViewController::updateUsbDeviceButton()
{
    auto button = find<velmo::layout::DrawableButton> ("usbDeviceDrawableButton");
    if (button == nullptr)
        return;

    const auto version = subModel ("version");
    const auto iconValue = version != nullptr ? version->get ("deviceTopBarIconName") : juce::var();
    const auto name = iconValue.isVoid() ? juce::String() : iconValue.toString();
    // The hover picture is found by its file name: "unit.svg" gives "unitOver.svg". A name without
    // ".svg" stays as it is, so both pictures are the same.
    const auto overName = name.replace (".svg", "Over.svg");
    auto* units = connection();
    // With exactly one unit there is no list to choose from, so the button shows no hover picture
    // and no hand cursor, in step with showUsbDeviceList, which then opens nothing. No connection
    // state or no units at all does not count as single.
    const bool single = units != nullptr && units->getNumDevices() == 1;

    button->setNormalImage (velmo::layout::getDrawable (name));
    button->setOverImage (velmo::layout::getDrawable (single ? name : overName));
    button->setDownImage (velmo::layout::getDrawable (single ? name : overName));
    button->setMouseCursor (single ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
}

void TopBarViewController::showUsbDeviceList()
{
    auto* units = connection();
    if (units != nullptr && units->getNumDevices() == 1)
        return;
    auto list = std::dynamic_pointer_cast<ConnectionStateListViewController> (getOrCreateChild (
        Options().attachedToRoot().withType ("connectionStateListViewController").withDefinition ("connectionStateListViewController.xml")));
    // The list is made closable after it is created or found, so this also applies to one that
    // already exists.
    if (list != nullptr)
        list->setClosable (true);
}

void TopBarViewController::updateUsbDeviceName()
{
    auto* units = connection();
    const auto unit = units != nullptr ? units->getCurrentDevice() : nullptr;
    if (unit == nullptr)
        return;
    const auto name = unit->getDeviceCustomName();
    // The text is set without reporting a change, so the pencil has to be moved by the call below.
    if (auto editor = find<MalvorNameTextEditor> ("usbDeviceNameEditor"))
        editor->setText (name, false);
    placeUsbDeviceEditImage (name);
}

void TopBarViewController::placeUsbDeviceEditImage (const juce::String& text)
{
    auto editor = find<velmo::layout::TextEditor> ("usbDeviceNameEditor");
    auto pencil = find<juce::Component> ("usbDeviceEditImage");
    if (editor == nullptr || pencil == nullptr)
        return;
    juce::GlyphArrangement glyphs;  // one line in the editor's font
    glyphs.addLineOfText (editor->getFont(), text, 0.0f, 0.0f);
    // Measures from the first glyph to the last, with whitespace included, so a trailing space
    // pushes the pencil on as well.
    const float width = glyphs.getBoundingBox (0, -1, true).getWidth();
    // The pencil sits 3 px behind the text: an editor at 100 and a text 57.6 wide give 160.6, cut
    // to 160. Its y stays as the layout set it.
    pencil->setTopLeftPosition (static_cast<int> ((float) editor->getX() + width + 3.0f), pencil->getY());
}

void TopBarViewController::setUsbDeviceEditImageVisible (bool visible) { setVisible ("usbDeviceEditImage", visible); }

juce::String TopBarViewController::getNameOrDeviceName (const juce::String& text) const
{
    // Trimming is just for the test; a name with other characters is returned with its spaces. A
    // text of blanks alone gives the device's own name, or an empty string if the model has none.
    if (text.trim().isNotEmpty())
        return text;
    const auto version = subModel ("version");
    const auto name = version != nullptr ? version->get ("deviceName") : juce::var();
    return name.isVoid() ? juce::String() : name.toString();
}

// Colours the name for both directions and, on a loss, lets the cause decide about the rename.
// Clicking elsewhere or leaving with Tab accepts the text as it stands in the editor.
void TopBarViewController::usbDeviceNameFocusChanged (bool gained, int cause)
{
    auto editor = find<MalvorNameTextEditor> ("usbDeviceNameEditor");
    if (editor == nullptr)
        return;
    // The caret takes the name's colour: green while the name is edited, white otherwise.
    const auto colourName = [&editor] (juce::Colour colour) {
        editor->setTextColour ("normalTextColour", colour);
        editor->setColour (juce::CaretComponent::caretColourId, colour);
    };
    if (gained)
    {
        colourName (getColour ("success"));
        setUsbDeviceEditImageVisible (false);
        return;
    }
    colourName (getColour ("N100"));
    // Return and Escape take the focus away directly: Return has renamed already, Escape
    // must not.
    if (cause == juce::Component::focusChangedByMouseClick || cause == juce::Component::focusChangedByTabKey)
        renameCurrentDevice (editor->getCleanText());
}

void TopBarViewController::renameCurrentDevice (const juce::String& name)
{
    auto* units = connection();
    const auto unit = units != nullptr ? units->getCurrentDevice() : nullptr;
    // A name that setDeviceCustomName turns down ends here, without a toast.
    if (unit == nullptr || ! unit->setDeviceCustomName (name))
        return;
    // The editor is still blank when a blank entry was replaced by the device's own name, so the
    // name actually stored is filled in. A text the user typed is left alone.
    if (auto editor = find<MalvorNameTextEditor> ("usbDeviceNameEditor"); editor != nullptr && editor->getCleanText().isEmpty())
    {
        editor->setText (name, false);
        placeUsbDeviceEditImage (name);
    }
    showDeviceRenamedToast (*unit, name);
}

void TopBarViewController::showDeviceRenamedToast (const IDeviceStateController& unit, const juce::String& name)
{
    const auto deviceName = unit.getDeviceName();
    // The custom name is put in last, so a user's name that contains one of the other placeholder
    // words stays as typed. An empty custom name is shown as the device name.
    postToast (juce::String (deviceRenamedToastText)
                   .replace ("DEVICE_NAME", deviceName)
                   .replace ("SERIAL_NUMBER", unit.getDeviceSerialNumber())
                   .replace ("CUSTOM_NAME", name.isEmpty() ? deviceName : name));
}

void TopBarViewController::postToast (const juce::String& message)
{
    velmo::mvc::ToastMessageBuilder builder;
    // Toasts from this controller share one title, toastIdentifier, whatever their message is.
    builder.withTitle (toastIdentifier).withMessage (message);
    showToast (builder);
}

void TopBarViewController::applicationSuspendedChanged()
{
    // The observer runs for both directions of the change; just going into suspension ends an
    // edit.
    if (! readBool (subModel ("main").get(), "applicationSuspended", false))
        return;
    // JUCE reports focus given away like this as a direct change, which is not a cause for a
    // rename in usbDeviceNameFocusChanged.
    if (auto editor = find<MalvorNameTextEditor> ("usbDeviceNameEditor"); editor != nullptr && editor->hasKeyboardFocus (true))
        editor->giveAwayKeyboardFocus();
}

//==============================================================================
void TopBarViewController::connectedDeviceAdded (const juce::String& path)
{
    if (auto main = subModel ("main"))
    {
        auto list = main->get ("newConnectedDevices");
        // The list is copied, extended and set as a new value instead of being changed inside the
        // model. ["a"] and the path "b" give ["a", "b"]; a missing list starts empty, and a path
        // already in it is added again.
        juce::Array<juce::var> entries;
        if (const auto* existing = list.getArray())
            entries = *existing;
        entries.add (path);
        main->set ("newConnectedDevices", entries);
    }
    // The toast and the dot do not depend on the model, so they appear even when "main" is
    // missing.
    postToast (newDeviceToastText);
    setVisible ("newDeviceAddedDot", true);
    // The number of units may have gone from one to two, which brings the hover picture and the
    // hand cursor back.
    updateUsbDeviceButton();
}

void TopBarViewController::disconnectedDeviceRemoved (const juce::String& path)
{
    auto main = subModel ("main");
    const auto list = main != nullptr ? main->get ("newConnectedDevices") : juce::var();
    const auto* existing = list.getArray();
    // No list and an empty one are treated alike: nothing new is left to point out, so the dot
    // goes off.
    if (existing == nullptr || existing->isEmpty())
    {
        setVisible ("newDeviceAddedDot", false);
        return;
    }
    juce::Array<juce::var> entries;
    // Empty entries are dropped, so they cannot keep the dot lit. Removing "a" from ["a", "", "b"]
    // leaves ["b"] and the dot on; removing "b" after that turns it off.
    for (const auto& entry : *existing)
        if (entry.toString().isNotEmpty())
            entries.add (entry);
    const int index = entries.indexOf (juce::var (path));
    // The path was not among the new units, so the stored list and the dot stay as they are.
    if (index < 0)
        return;
    entries.remove (index);
    // main cannot be null here, since the entries came from it. One occurrence of the path is
    // removed per call.
    main->set ("newConnectedDevices", entries);
    setVisible ("newDeviceAddedDot", ! entries.isEmpty());
    updateUsbDeviceButton();
}
} // namespace velmo::malvor::common
