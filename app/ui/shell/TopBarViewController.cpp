#include "app/ui/shell/TopBarViewController.h"

#include "app/core/StateProvider.h"
#include "app/state/GridStateController.h"
#include "app/state/IConnectionStateController.h"
#include "app/state/IDeviceStateController.h"
#include "app/state/IUndoRedoStateController.h"
#include "app/state/MainStateController.h"
#include "app/ui/shell/ConnectionStateListViewController.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/FlexContainer.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;

IConnectionStateController* connection()
{
    auto* provider = StateProvider::getInstanceWithoutCreating();
    return provider != nullptr && provider->isStarted() ? &provider->getConnectionStateController() : nullptr;
}

bool readBool (const velmo::mvc::ModelNode* node, const char* property, bool whenMissing)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return value.isVoid() ? whenMissing : static_cast<bool> (value);
}
} // namespace

TopBarViewController::~TopBarViewController() = default;

juce::String TopBarViewController::masterVolumeText (double volume)
{
    // Halves go to the even neighbour, as the unit's own display rounds.
    return juce::String (static_cast<int> (std::nearbyint (volume * 100.0)));
}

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
    auto* main = getMainStateController();
    auto* model = main != nullptr ? main->getMainModel() : nullptr;
    if (model == nullptr)
        return nullptr;
    if (juce::String (name) == "main")
        return model->shared_from_this();
    return model->getSubModel (name);
}

//==============================================================================
void TopBarViewController::registerActions()
{
    const auto sourceName = [] (const ActionArguments& arguments) {
        return arguments.source != nullptr ? arguments.source->getName() : juce::String();
    };

    registerAction ("showUsbDeviceList", [this] (const ActionArguments&) { showUsbDeviceList(); });
    registerAction ("usbDeviceNameMouseEnter", [this] (const ActionArguments&) { setUsbDeviceEditImageVisible (true); });
    registerAction ("usbDeviceNameMouseExit", [this] (const ActionArguments&) { setUsbDeviceEditImageVisible (false); });
    registerAction ("usbDeviceNameClicked", [this] (const ActionArguments& arguments) {
        renameCurrentDevice (getNameOrDeviceName (arguments.value.toString()));
    });
    registerAction ("usbDeviceNameFocusGained", [this] (const ActionArguments&) { setUsbDeviceEditImageVisible (false); });
    registerAction ("usbDeviceNameFocusLost", [] (const ActionArguments&) {});
    registerAction ("usbDeviceNameChanged", [this] (const ActionArguments& arguments) { placeUsbDeviceEditImage (arguments.value.toString()); });
    registerAction ("volumeChange", [this] (const ActionArguments& arguments) { volumeChanged (arguments.value); });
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
    registerAction ("ioSettings", [] (const ActionArguments&) {});
    registerAction ("volumeDragStart", [this] (const ActionArguments&) { volumeDragStart(); });
    registerAction ("volumeDragEnd", [this] (const ActionArguments&) { hideMasterVolumeLabel(); });
    registerAction ("resetHoverDevice", [this] (const ActionArguments&) { resetHoverDevice(); });
    registerAction ("showMainMenu", [] (const ActionArguments&) {});
    registerAction ("selectSection", [this, sourceName] (const ActionArguments& arguments) { selectSection (sourceName (arguments)); });
}

void TopBarViewController::viewDidLoad()
{
    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "didAddConnectedDeviceNotification", "didRemoveDisconnectedDeviceNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var&) { updateUsbDeviceButton(); }));
}

void TopBarViewController::viewDidUnload() { removeAllNotificationObservers(); }

void TopBarViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    setVisible ("usbDeviceDrawableButton", true);
    setUsbDeviceEditImageVisible (false);
    updateUsbDeviceButton();
    updateUsbDeviceName();
    updateUndoRedoButtons();
    updateSectionButtons();
    updateMasterVolumeLabel();
    relayoutRightSideButtons();
}

void TopBarViewController::viewDidLayout() { updateUsbDeviceName(); }

void TopBarViewController::connectToModel()
{
    const auto observe = [this] (const char* model, const juce::StringArray& names, std::function<void()> callback) {
        if (auto node = subModel (model))
            registerPropertyObserver (ModelObservation::ofProperties (*node, names, std::move (callback)));
    };

    observe ("main", { "selectedSection" }, [this] { updateSectionButtons(); });
    observe ("undoRedo", { "undoFrames", "redoFrames" }, [this] { updateUndoRedoButtons(); });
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
    const int section = value.isVoid() ? 0 : static_cast<int> (value);
    const std::pair<const char*, int> buttons[] { { "directoryButton", 0 }, { "gridButton", 1 }, { "cloudButton", 2 } };
    for (const auto& [name, index] : buttons)
        if (auto button = find<juce::Button> (name))
            button->setToggleState (section == index, juce::dontSendNotification);
}

void TopBarViewController::updateMasterVolumeLabel()
{
    const auto volume = subModel ("masterVolume");
    const auto value = volume != nullptr ? volume->get ("masterVolume") : juce::var();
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
    if (! isMasterVolumeLabelVisible())
        showMasterVolumeLabel();

    const int generation = ++masterVolumeLabelGeneration;
    safeCallAfterDelay (masterVolumeLabelHoldMs, [this, generation] {
        if (generation == masterVolumeLabelGeneration)
            hideMasterVolumeLabel();
    });
}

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
    updateUndoRedoButtons();
    relayoutRightSideButtons();
    setVisible ("masterVolumeLabel", false);
    relayoutRightSideButtons();
}

void TopBarViewController::relayoutRightSideButtons()
{
    if (auto flex = find<velmo::layout::FlexContainer> ("rightSideTopBarButtonArray"))
        flex->resized();
}

void TopBarViewController::updateKnobActive()
{
    // The knob's active look joins with the knob widget.
}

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
    if (auto volume = subModel ("masterVolume"))
        volume->set ("engaged", false);
    postNotification ("masterVolumeDragStartNotification");
}

void TopBarViewController::selectSection (const juce::String& source)
{
    auto* main = getMainStateController();
    if (main == nullptr)
        return;
    auto* grid = main->getGridStateController();

    if (source == "directoryButton" || source == "cloudButton")
    {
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
    const auto overName = name.replace (".svg", "Over.svg");
    auto* units = connection();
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
    if (auto editor = find<velmo::layout::TextEditor> ("usbDeviceNameEditor"))
        editor->setText (name, false);
    placeUsbDeviceEditImage (name);
}

void TopBarViewController::placeUsbDeviceEditImage (const juce::String& text)
{
    auto editor = find<velmo::layout::TextEditor> ("usbDeviceNameEditor");
    auto pencil = find<juce::Component> ("usbDeviceEditImage");
    if (editor == nullptr || pencil == nullptr)
        return;
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (editor->getFont(), text, 0.0f, 0.0f);
    const float width = glyphs.getBoundingBox (0, -1, true).getWidth();
    pencil->setTopLeftPosition (static_cast<int> ((float) editor->getX() + width + 3.0f), pencil->getY());
}

void TopBarViewController::setUsbDeviceEditImageVisible (bool visible) { setVisible ("usbDeviceEditImage", visible); }

juce::String TopBarViewController::getNameOrDeviceName (const juce::String& text) const
{
    if (text.trim().isNotEmpty())
        return text;
    const auto version = subModel ("version");
    const auto name = version != nullptr ? version->get ("deviceName") : juce::var();
    return name.isVoid() ? juce::String() : name.toString();
}

void TopBarViewController::renameCurrentDevice (const juce::String& name)
{
    auto* units = connection();
    const auto unit = units != nullptr ? units->getCurrentDevice() : nullptr;
    if (unit != nullptr)
        unit->setDeviceCustomName (name);
}
} // namespace velmo::malvor::common
