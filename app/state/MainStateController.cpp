/*
 * Builds the group of state controllers that serve one unit, wires them to the application's
 * services and takes them apart again. The constructor makes the USB controller first and hands it
 * to the others as they need it, then connects undo replies, shortcuts and settings; the
 * destructor saves and detaches those before it releases the members. Navigation flags are not
 * kept as fields: readMain and writeMain go to the shared main model, and the tuner, tempo and
 * capture setters can follow a write with a message to the unit. The free functions at the end
 * reach the current unit's instance or its model from anywhere in the application.
 */
#include "app/state/MainStateController.h"

#include "app/core/SystemSettings.h"
#include "app/modelRepo/Repository.h"
#include "app/state/ApplicationStateController.h"
#include "app/state/AuditionStateController.h"
#include "app/state/Capture2StateController.h"
#include "app/state/CloudStateController.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/FirmwareUpdaterStateController.h"
#include "app/state/GigViewModeStateController.h"
#include "app/state/GlobalSpinnerStateController.h"
#include "app/state/GridStateController.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/state/StateServices.h"
#include "app/state/TempoStateController.h"
#include "app/state/UndoRedoReplyReceiver.h"
#include "app/state/UndoRedoStateController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/GlobalTempoMessageSender.h"
#include "app/usb/senders/ShowTunerMessageSender.h"
#include "app/usb/senders/TunerMessageSender.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

namespace velmo::malvor::common
{
namespace
{
    MainStateController::LifecycleListener& lifecycleListener()
    {
        // A function-local static is created on first use, so it is ready whichever source file
        // calls first. One listener serves every instance in the process.
        static MainStateController::LifecycleListener listener;
        return listener;
    }

    void tell (const char* event, const char* name)
    {
        // An empty std::function tests false, so without a listener no event string is built.
        if (auto& listener = lifecycleListener())
            listener (juce::String (event) + " " + name);
    }

    // Forwards the arguments unchanged, so a reference such as the USB controller reaches the
    // constructor as a reference and not as a copy. The event is told only once the constructor
    // has returned; if it throws, no "made" event appears.
    template <typename T, typename... Args>
    std::shared_ptr<T> make (const char* name, Args&&... args)
    {
        auto made = std::make_shared<T> (std::forward<Args> (args)...);
        tell ("made", name);
        return made;
    }

    // Drops this object's share of the ownership. The controller is destroyed here only if no
    // other shared_ptr holds it, yet the "released" event is told either way, even for a member
    // that was already null.
    template <typename T>
    void release (std::shared_ptr<T>& member, const char* name)
    {
        member.reset();
        tell ("released", name);
    }
} // namespace

// Replaces the previous listener, and an empty function turns the events off. Set it before a
// unit's controllers are made to hear their "made" events.
void MainStateController::setLifecycleListener (LifecycleListener listener) { lifecycleListener() = std::move (listener); }

MainStateController::MainStateController (usb::IPluggedDevice& device, ReceiverLookup receiverLookup)
    : lookup (receiverLookup)
{
    // The member lookup took its own copy in the initialiser list, so moving the parameter away
    // here leaves that copy usable for connectUndoRedoReplies.
    usbController = make<UsbController> ("UsbController", juce::String (device.getDevicePath()), std::move (receiverLookup));
    auto& usb = *usbController;

    // At this point only the USB controller exists. The other controller members are still null,
    // so nothing started from here may use them straight away.
    observeNotifications();

    globalSpinnerStateController = make<GlobalSpinnerStateController> ("GlobalSpinnerStateController");
    undoRedoStateController = make<UndoRedoStateController> ("UndoRedoStateController", usb);
    tempoStateController = make<TempoStateController> ("TempoStateController", usb);
    gigViewModeStateController = make<GigViewModeStateController> ("GigViewModeStateController", usb);
    auditionStateController = make<AuditionStateController> ("AuditionStateController", usb);
    directoryStateController = make<DirectoryStateController> ("DirectoryStateController", device, usb);
    // Dereferences the audition controller, which must therefore be made earlier. The cloud
    // controller likewise has to come before the firmware updater and Capture2 controllers, which
    // both receive it.
    gridStateController = make<GridStateController> ("GridStateController", device, usb, *auditionStateController);
    cloudStateController = make<CloudStateController> ("CloudStateController", usb);
    specialPresetController = make<SpecialPresetController> ("SpecialPresetController", usb);
    firmwareUpdaterStateController = make<FirmwareUpdaterStateController> ("FirmwareUpdaterStateController", usb, *cloudStateController);
    capture2StateController = make<capture2::Capture2StateController> ("Capture2StateController", usb, *cloudStateController);

    // Must follow the making of the undo controller: the callback takes a weak pointer to it, and
    // one taken from a null member would ignore every reply.
    connectUndoRedoReplies (true);

    if (auto* system = services::systemSettings())
        system->startMicrophoneSettingsChecker();

    // The shortcut actions use the grid, audition and tempo controllers without null checks, so
    // they are registered only after those exist.
    registerShortcuts();
    registerUserSettings();
    // Loading comes after registerUserSettings because that call adds the loader which copies the
    // file's values into the main model.
    if (auto* settings = services::applicationSettings())
        settings->loadUserSettings (*this);
}

MainStateController::~MainStateController()
{
    if (auto* settings = services::applicationSettings())
    {
        // Saves while the saver is still registered; removing it first would leave this object's
        // two settings out of the save.
        settings->saveUserSettings (*this);
        settings->removeSaver (*this);
        settings->removeLoader (*this);
    }
    if (auto* shortcuts = services::shortcuts())
    {
        // The hooks and the shortcut actions capture this as a raw pointer, so they must be gone
        // before the object is, or a later key press would call into freed memory.
        shortcuts->clearShortcutHandledHook();
        shortcuts->clearShortcutBypassHook();
        shortcuts->unregisterShortcuts (*this);
    }
    if (auto* system = services::systemSettings())
        system->stopMicrophoneSettingsChecker();

    // The receiver is not owned here, so its callback is taken off before the undo controller is
    // released.
    connectUndoRedoReplies (false);

    // The sub-controllers hold the data sender by reference: they go first, the sender last.
    release (capture2StateController, "Capture2StateController");
    // Users go before what they use: this one and Capture2 were given the cloud controller, so
    // both are released ahead of it. A new controller that takes another by reference needs the
    // same care.
    release (firmwareUpdaterStateController, "FirmwareUpdaterStateController");
    release (cloudStateController, "CloudStateController");
    // Released before the audition controller, which the grid controller was given at
    // construction.
    release (gridStateController, "GridStateController");
    release (directoryStateController, "DirectoryStateController");
    release (gigViewModeStateController, "GigViewModeStateController");
    release (auditionStateController, "AuditionStateController");
    release (specialPresetController, "SpecialPresetController");
    release (tempoStateController, "TempoStateController");
    release (undoRedoStateController, "UndoRedoStateController");
    release (globalSpinnerStateController, "GlobalSpinnerStateController");
    release (usbController, "UsbController");
}

//==============================================================================
IGlobalSpinnerStateController* MainStateController::getGlobalSpinnerStateController() const noexcept { return globalSpinnerStateController.get(); }
IUndoRedoStateController* MainStateController::getUndoRedoStateController() const noexcept { return undoRedoStateController.get(); }
ITempoStateController* MainStateController::getTempoStateController() const noexcept { return tempoStateController.get(); }
IGigViewModeStateController* MainStateController::getGigViewModeStateController() const noexcept { return gigViewModeStateController.get(); }

mvc::ModelNode* MainStateController::getMainModel() const { return services::mainModel(); }

std::shared_ptr<const ModelParameterMap> MainStateController::getCatalogueIndex() const
{
    auto* main = getMainModel();
    const auto repository = main != nullptr ? std::dynamic_pointer_cast<modelRepo::Repository> (main->getSubModel ("modelRepoRepository")) : nullptr;
    // ValueTree's comparison asks whether both refer to the same underlying tree, not whether the
    // contents match. A rebuilt catalogue with identical contents therefore still gives null until
    // setCatalogueIndex is called for the new tree. The outdated map is not erased here, only
    // withheld.
    if (catalogueIndex == nullptr || repository == nullptr || ! repository->isBuilt() || repository->getCatalogue() != catalogueIndexSource)
        return nullptr;
    return catalogueIndex;
}

void MainStateController::setCatalogueIndex (std::shared_ptr<const ModelParameterMap> map, const juce::ValueTree& madeFrom)
{
    catalogueIndex = std::move (map);
    // Copying a ValueTree shares the underlying tree, which is what lets getCatalogueIndex
    // recognise the same catalogue later. A deep copy would never match.
    catalogueIndexSource = madeFrom;
}

IVCsQueries* MainStateController::getCaptureQueries() const
{
    return directoryStateController != nullptr ? directoryStateController->getVCsQueries() : nullptr;
}

bool MainStateController::readMain (const char* property) const
{
    // Without a main model the answer is false, so callers cannot tell a missing model from a flag
    // that is off.
    auto* main = getMainModel();
    return main != nullptr && main->get<bool> (property);
}

void MainStateController::writeMain (const char* property, const juce::var& value)
{
    // Without a main model the write is dropped silently, and a following readMain gives false
    // whatever was written.
    if (auto* main = getMainModel())
        main->set (property, value);
}

//==============================================================================
bool MainStateController::isApplicationSuspended() const { return readMain ("applicationSuspended"); }
bool MainStateController::isBulkOpRunning() const { return readMain ("isBulkOpRunning"); }

int MainStateController::getSelectedSection() const
{
    // The sections used in this code are 0 for the directory, 1 for the grid and 2 for the cloud.
    // The fallback 0 is thus the same value as a selected directory.
    auto* main = getMainModel();
    return main != nullptr ? main->get<int> ("selectedSection") : 0;
}

void MainStateController::selectSection (int section)
{
    gridStateController->cancelGridDragAndDrop();
    writeMain ("selectedSection", section);
}

bool MainStateController::isCloudSectionSelected() const { return getSelectedSection() == 2; }
void MainStateController::showCloud() { selectSection (2); }

void MainStateController::showDirectory (const std::optional<juce::String>& sidebarItem, const std::optional<juce::String>& item)
{
    // The section changes even when no sidebar item is given or the browser sub-model is absent.
    // An item passed without a sidebar item is ignored.
    selectSection (0);
    auto* main = getMainModel();
    const auto browser = main != nullptr ? main->getSubModel ("directoryBrowser") : nullptr;
    if (! sidebarItem.has_value() || browser == nullptr)
        return;

    browser->set ("selectedSidebarItem", *sidebarItem);
    if (! item.has_value())
        return;

    juce::String itemProperty;
    // Each sidebar entry may keep its selection in a different browser property. The entry's
    // definition names that property under "selectedItemProperty", so a new sidebar item needs no
    // new case here. If the entry is unknown or names no property, the sidebar selection stands
    // and the item is ignored.
    if (const auto entry = mvc::findEnumValue (browser->getPropertyDefinition ("selectedSidebarItem"), juce::var (*sidebarItem)))
        itemProperty = entry->properties["selectedItemProperty"].toString();
    if (itemProperty.isNotEmpty())
        browser->set (itemProperty, *item);
}

bool MainStateController::isTunerSelected() const { return readMain ("tunerSelected"); }

void MainStateController::setTunerSelected (bool selected)
{
    // The write has to come first, because updateTunerState reads the flag back from the model
    // instead of taking it as an argument.
    writeMain ("tunerSelected", selected);
    updateTunerState();
}

bool MainStateController::isLiveTunerVisible() const
{
    auto* main = getMainModel();
    const auto tuner = main != nullptr ? main->getSubModel ("tuner") : nullptr;
    return tuner != nullptr && tuner->get<bool> ("liveTunerVisible");
}

void MainStateController::toggleLiveTunerVisible()
{
    auto* main = getMainModel();
    if (const auto tuner = main != nullptr ? main->getSubModel ("tuner") : nullptr)
        tuner->set ("liveTunerVisible", ! tuner->get<bool> ("liveTunerVisible"));
    // Runs even without a tuner sub-model; the live tuner then counts as hidden, and the
    // tunerSelected flag alone decides what the unit is told.
    updateTunerState();
}

// Sends two separate states: the visibility follows tunerSelected alone, while the enabled state
// is on if either tuner view needs it. With tunerSelected false and the live tuner visible, the
// unit gets visibility false, enabled true and a read request. With both false it gets visibility
// false and enabled false, and no read follows.
void MainStateController::updateTunerState()
{
    const auto tunerSelected = isTunerSelected();
    ShowTunerMessageSender (usbController.get()).updateVisibility (tunerSelected);

    const TunerMessageSender tuner (usbController.get());
    if (tunerSelected || isLiveTunerVisible())
    {
        tuner.updateEnabledState (true);
        tuner.send (usb::MessageSender::SendOptions<malvor_protobuf_v2::TunerMessage> { usb::MessageAction::READ, {}, false, 0 });
    }
    else
    {
        tuner.updateEnabledState (false);
    }
}

bool MainStateController::isTempoSelected() const { return readMain ("tempoSelected"); }

void MainStateController::setTempoSelected (bool selected)
{
    writeMain ("tempoSelected", selected);
    if (selected)
        GlobalTempoMessageSender (usbController.get()).requestTempo();
}

bool MainStateController::isPresetMidiOutSelected() const { return readMain ("presetMidiOutSelected"); }
void MainStateController::setPresetMidiOutSelected (bool selected) { writeMain ("presetMidiOutSelected", selected); }

bool MainStateController::isVelmoCaptureSelected() const { return readMain ("velmoCaptureSelected"); }

void MainStateController::setVelmoCaptureSelected (bool selected, bool notifyUnit)
{
    writeMain ("velmoCaptureSelected", selected);
    if (notifyUnit)
        VelmoCaptureMessageSender (usbController.get()).showDialog (true, false);
}

bool MainStateController::isCpuLoadSelected() const { return readMain ("cpuLoadSelected"); }
void MainStateController::setCpuLoadSelected (bool selected) { writeMain ("cpuLoadSelected", selected); }
bool MainStateController::isModesConfigurationSelected() const { return readMain ("modesConfigurationSelected"); }
void MainStateController::setModesConfigurationSelected (bool selected) { writeMain ("modesConfigurationSelected", selected); }

//==============================================================================
void MainStateController::observeNotifications()
{
    observeCloudNotifications();
}

void MainStateController::connectUndoRedoReplies (bool connect)
{
    // The receiver is looked up anew on each call, not stored, because it can disappear between
    // connecting and disconnecting. An empty lookup, a null result or a receiver of another type
    // all end as null, and the method then does nothing.
    auto* receiver = lookup ? dynamic_cast<usb::UndoRedoReplyReceiver*> (lookup (usb::MalvorMessageType::UndoRedo)) : nullptr;
    if (receiver == nullptr)
        return;
    if (! connect)
    {
        receiver->onReply = nullptr;
        return;
    }
    // Captures a weak pointer so that the callback neither keeps the undo controller alive nor
    // touches it after its release. A reply arriving too late fails the lock and is dropped.
    receiver->onReply = [weak = std::weak_ptr<UndoRedoStateController> (undoRedoStateController)] (std::uint64_t requestId)
    {
        if (const auto undoRedo = weak.lock())
            undoRedo->replyReceived (requestId);
    };
}

void MainStateController::registerShortcuts()
{
    auto* shortcuts = services::shortcuts();
    if (shortcuts == nullptr)
        return;

    using Keys = juce::ModifierKeys;
    const std::vector<juce::String> sectionGroups { "global", "blockingModal", "allowShortcutInTextEditor" };
    const std::vector<juce::String> tunerGroups { "global", "blockingModal" };

    // JUCE's commandModifier is Command on macOS and Ctrl elsewhere. The key 't' appears twice and
    // is told apart only by its modifier: command shows the tuner, alt taps the tempo.
    std::vector<mvc::KeyboardShortcut> list;
    list.push_back (mvc::KeyboardShortcut ("showGrid")
                        .setDisplayName ("Show Grid")
                        .setKeyCode ('1')
                        .setModifiers (Keys::commandModifier)
                        .setGroups (sectionGroups)
                        .setAction ([this] {
                            // Does the same two steps as selectSection (1): the pending drag is
                            // cancelled before the section changes.
                            gridStateController->cancelGridDragAndDrop();
                            writeMain ("selectedSection", 1);
                            return true;
                        })
                        .setThrottleKey ("section"));
    list.push_back (mvc::KeyboardShortcut ("showDirectory")
                        .setDisplayName ("Show Directory")
                        .setKeyCode ('2')
                        .setModifiers (Keys::commandModifier)
                        .setGroups (sectionGroups)
                        .setAction ([this] {
                            // Both kinds of auditioning are switched off before the directory is
                            // shown; calling showDirectory directly, without the shortcut, does
                            // not do this.
                            auditionStateController->disableCaptureAuditioning();
                            auditionStateController->disableIrAuditioning();
                            showDirectory();
                            return true;
                        })
                        .setThrottleKey ("section"));
    list.push_back (mvc::KeyboardShortcut ("showTuner")
                        .setDisplayName ("Show Tuner")
                        .setKeyCode ('t')
                        .setModifiers (Keys::commandModifier)
                        .setGroups (tunerGroups)
                        .setAction ([this] {
                            writeMain ("tunerSelected", true);
                            return true;
                        })
                        .setThrottleKey ("section"));
    list.push_back (mvc::KeyboardShortcut ("tapTempo")
                        .setDisplayName ("Tap Tempo")
                        .setKeyCode ('t')
                        .setModifiers (Keys::altModifier)
                        .setGroups (tunerGroups)
                        .setAction ([this] {
                            // This shortcut sets no throttle key, unlike the three above that
                            // share "section", since quick repeated presses are its normal use.
                            tempoStateController->registerTap();
                            return true;
                        }));
    shortcuts->registerShortcuts (*this, list);

    // Both hooks read the main model each time they are called, so they follow its current flags
    // and need no new registration when those change.
    shortcuts->setShortcutHandledHook ([this] { return readMain ("dragAndDropActive"); });
    shortcuts->setShortcutBypassHook ([this] { return isVelmoCaptureSelected(); });
}

void MainStateController::registerUserSettings()
{
    auto* settings = services::applicationSettings();
    if (settings == nullptr)
        return;

    // A key missing from the file loads as false. The values go straight into the models, not
    // through toggleLiveTunerVisible, so this code sends the unit no tuner message while loading.
    settings->addLoader (*this, [this] (const juce::PropertySet& file)
    {
        writeMain ("gigviewLinkedOnDevice", file.getBoolValue (gigviewLinkSettingKey, false));
        auto* main = getMainModel();
        if (const auto tuner = main != nullptr ? main->getSubModel ("tuner") : nullptr)
            tuner->set ("liveTunerVisible", file.getBoolValue (liveTunerSettingKey, false));
    });
    // Writes under the same two keys that the loader reads; change a key in both places or the
    // stored value will not come back.
    settings->addSaver (*this, [this] (juce::PropertySet& file)
    {
        file.setValue (gigviewLinkSettingKey, readMain ("gigviewLinkedOnDevice"));
        file.setValue (liveTunerSettingKey, isLiveTunerVisible());
    });
}

//==============================================================================
MainStateController* getMainStateController()
{
    auto* application = ApplicationStateController::getCurrent();
    if (application == nullptr)
        return nullptr;
    // Follows the application's connection to its current device, so the result can change
    // whenever another unit becomes current. Either step may find nothing and gives null.
    const auto device = application->getConnectionStateController().getCurrentDevice();
    return device != nullptr ? device->getMainStateController() : nullptr;
}

std::shared_ptr<velmo::mvc::ModelNode> getCurrentMainModelNode (const char* name)
{
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    if (model == nullptr)
        return nullptr;
    // Wrapping the name in a juce::String compares the text; comparing the raw pointers would test
    // addresses. "main" stands for the root model itself, which is not looked up among its own
    // sub-models, and shared_from_this gives the caller a share in its ownership.
    if (juce::String (name) == "main")
        return model->shared_from_this();
    return model->getSubModel (name);
}
} // namespace velmo::malvor::common
