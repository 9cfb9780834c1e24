/*
 * Runs the capture screen around its wizard: it picks the child controller to show, keeps the
 * volume knobs and their labels in step with the model, and closes the screen. The stored
 * "selectedCaptureVersion" drives the choice: a negative value means the version picker, 0 and 1
 * mean one of the two wizards. Observers set up in connectToModel call the update methods when the
 * model changes, and viewDidAppear runs the same methods for the values already there. Knob
 * actions go the other way, to the unit through the USB controller. Closing either deselects the
 * screen at once or first notifies the wizard and waits; when the view has gone, the capture
 * properties are reset.
 */
#include "app/ui/capture/VelmoCaptureViewController.h"

#include "app/state/MainStateController.h"
#include "app/ui/layout/MasterVolumeKnob.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/MasterVolumeMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Factory.h"
#include "velmo_layout/Skin.h"
#include "velmo_layout/SkinManager.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;

// A missing node and a property that was never set both read as false, so callers need no check of
// their own.
bool isTrue (const velmo::mvc::ModelNode* node, const char* property)
{
    const auto value = node != nullptr ? node->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

/** The colour of the skin's palette, white when there is none. */
juce::Colour paletteColourNamed (velmo::mvc::ViewController& controller, const juce::String& name)
{
    auto* factory = controller.getManager().getLayoutFactory();
    auto skin = factory != nullptr ? factory->getSkinManager().getSkin() : nullptr;
    return skin != nullptr ? skin->getColourPalette().getColour (name) : juce::Colours::white;
}

// The one value of "captureJobCanUse" that makes the observer in connectToModel choose the child
// and the version label again.
constexpr int captureJobCanUseUninitialized = -1;
} // namespace

VelmoCaptureViewController::~VelmoCaptureViewController() = default;

std::shared_ptr<velmo::mvc::ModelNode> VelmoCaptureViewController::getMainModelNode (const char* name)
{
    return getCurrentMainModelNode (name);
}

// Looked up afresh on each call; null when either the capture node or its sub-model is absent.
std::shared_ptr<velmo::mvc::ModelNode> VelmoCaptureViewController::capture2Model() const
{
    auto capture = subModel ("velmoCapture");
    return capture != nullptr ? capture->getSubModel ("capture2Model") : nullptr;
}

// Does nothing until the view is loaded or when it has no component of that name.
void VelmoCaptureViewController::setComponentVisible (const char* name, bool visible) const
{
    if (auto component = isViewLoaded() ? getComponent (name) : nullptr)
        component->setVisible (visible);
}

void VelmoCaptureViewController::setValueLabelVisible (const juce::Component* knob, bool visible) const
{
    if (knob == nullptr)
        return;
    // The label is found through the knob's name: "mainVolKnob" gives "mainVolValueLabel".
    // Renaming one in the view without the other leaves the label unswitched.
    if (auto label = findLabel (knob->getName().replace ("Knob", "ValueLabel").toRawUTF8()))
        label->setVisible (visible);
}

//==============================================================================
void VelmoCaptureViewController::registerActions()
{
    registerAction ("closeWizard", [this] (const ActionArguments&) { closeWizard(); });
    registerAction ("setTopBarHpValue", [this] (const ActionArguments& arguments) { setHeadphoneLevel (static_cast<double> (arguments.value)); });
    // The new volume goes to the unit only and is not written to the model here; the number on
    // screen is drawn from the "masterVolume" property. Without a USB controller the change is
    // dropped.
    registerAction ("setTopBarMainVolumeValue", [] (const ActionArguments& arguments) {
        auto* main = getMainStateController();
        if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
            MasterVolumeMessageSender (usb).updateVolume (static_cast<float> (static_cast<double> (arguments.value)));
    });
    registerAction ("setTopBarHpKnobOff", [this] (const ActionArguments& arguments) { setValueLabelVisible (arguments.source, false); });
    registerAction ("setTopBarMainVolumeKnobOff", [this] (const ActionArguments& arguments) {
        setValueLabelVisible (arguments.source, false);
        setComponentVisible ("closeButton", true);
    });
    registerAction ("setTopBarHpKnobOn", [this] (const ActionArguments& arguments) { setValueLabelVisible (arguments.source, true); });
    // While the main volume's value is shown the close button is hidden, and
    // setTopBarMainVolumeKnobOff brings it back. Clearing "engaged" makes updateMasterVolumeKnob
    // draw the knob as active; the Off action does not set it again.
    registerAction ("setTopBarMainVolumeKnobOn", [this] (const ActionArguments& arguments) {
        setValueLabelVisible (arguments.source, true);
        setComponentVisible ("closeButton", false);
        if (auto volume = subModel ("masterVolume"))
            volume->set ("engaged", false);
    });
    // Goes past the "uiState" check that closeWizard makes.
    registerAction ("closeWithoutConfirmation", [this] (const ActionArguments&) { closeWizardWithoutConfirmation(); });
}

void VelmoCaptureViewController::connectToModel()
{
    // A node that is absent at this moment gets no observer, so its later changes go unseen until
    // connectToModel runs again.
    const auto observe = [this] (const std::shared_ptr<velmo::mvc::ModelNode>& node, const char* property, std::function<void()> callback) {
        if (node != nullptr)
            registerPropertyObserver (ModelObservation::ofProperties (*node, { property }, std::move (callback)));
    };

    const auto volume = subModel ("masterVolume");
    observe (volume, "masterVolume", [this] { updateMasterVolumeLabel(); });
    observe (volume, "engaged", [this] { updateMasterVolumeKnob(); });
    observe (subModel ("velmoCapture"), "selectedCaptureVersion", [this] {
        updateVisibleChild();
        updateVersionLabel();
    });
    observe (capture2Model(), "captureJobCanUse", [this] {
        const auto model = capture2Model();
        const auto value = model != nullptr ? model->get ("captureJobCanUse") : juce::var();
        if (! value.isVoid() && static_cast<int> (value) == captureJobCanUseUninitialized)
        {
            updateVisibleChild();
            updateVersionLabel();
        }
    });
}

void VelmoCaptureViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    updateMasterVolumeLabel();
    updateMasterVolumeKnob();
    updateVisibleChild();
    updateVersionLabel();
    updateKnobTooltips();
}

void VelmoCaptureViewController::viewDidDisappear()
{
    BaseMalvorViewController::viewDidDisappear();
    if (auto capture = subModel ("velmoCapture"))
        resetCaptureProperties (*capture);
    closeSpecialPresetWindow (*this);
}

// The writes are collected in one transaction and applied by perform(), so a property added here
// must be passed the transaction too. A "uiState" of -1 lies below the limit in closeWizard, so
// closing needs no confirmation after a reset. "selectedCaptureVersion" is left as it is.
void VelmoCaptureViewController::resetCaptureProperties (velmo::mvc::ModelNode& captureModel)
{
    velmo::mvc::ModelTransaction transaction;
    captureModel.set ("captureSavedFromPM", false, &transaction);
    captureModel.set ("uiState", -1, &transaction);
    captureModel.set ("preferredInstrument", 0, &transaction);
    captureModel.set ("captureType", 0, &transaction);
    captureModel.set ("captureName", juce::String(), &transaction);
    captureModel.set ("alternateTime", 0, &transaction);
    transaction.perform();
}

//==============================================================================
int VelmoCaptureViewController::getSelectedCaptureVersion() const
{
    const auto capture = subModel ("velmoCapture");
    const auto value = capture != nullptr ? capture->get ("selectedCaptureVersion") : juce::var();
    // An unset version counts as 0, the first wizard, and not as -1, which means that none is
    // chosen.
    return value.isVoid() ? 0 : static_cast<int> (value);
}

// Can be called repeatedly with the same version: a child that already fits is kept. Children that
// no longer fit are removed before the new one is created.
void VelmoCaptureViewController::updateVisibleChild()
{
    const auto version = getSelectedCaptureVersion();
    setComponentVisible ("volumeControls", version >= 0);

    const auto removeNamed = [this] (const char* name) {
        if (auto child = findChild (name))
            removeChild (child);
    };

    if (version < 0)
    {
        removeNamed ("version2Controller");
        removeNamed ("version1Controller");
        // The picker is created only while the capture screen is selected, so a version change
        // that arrives after closing does not bring it up.
        if (isTrue (subModel ("main").get(), "velmoCaptureSelected"))
            getOrCreateChild (Options().withDefinition ("captureVersionPickerViewController.xml").withName ("captureVersionPicker"));
        return;
    }

    removeNamed ("captureVersionPicker");
    if (version != 0 && version != 1)
        return;

    // Only one wizard at a time: the other version's wizard would keep its timers and
    // requests running behind this one.
    const char* name = version == 1 ? "version2Controller" : "version1Controller";
    removeNamed (version == 1 ? "version1Controller" : "version2Controller");
    // Keeps a wizard that is already open, so a repeated notification does not replace it in the
    // middle of a capture.
    if (hasChild (name))
        return;
    const char* definition = version == 1 ? "velmoCaptureVersion2ViewController.xml" : "velmoCaptureVersion1ViewController.xml";
    // Checked before creation, so an unregistered controller type ends in a log entry. The log
    // counts from one: a stored version of 1 is reported as 2.
    if (! shell::isRegistered (version == 1 ? "velmoCaptureVersion2ViewController" : "velmoCaptureVersion1ViewController"))
    {
        VELMO_LOG_ERROR ("Capture screen: the capture wizard of version " << (version + 1) << " is not in this program yet");
        return;
    }
    getOrCreateChild (Options().withDefinition (definition).withName (name));
}

// Null before the view is loaded or when there is no such label; callers must check.
std::shared_ptr<velmo::layout::TextLabel> VelmoCaptureViewController::findLabel (const char* name) const
{
    return isViewLoaded() ? getView()->getTree()->getComponent<velmo::layout::TextLabel> (name) : nullptr;
}

void VelmoCaptureViewController::updateVersionLabel()
{
    auto label = findLabel ("versionLabel");
    if (label == nullptr)
        return;
    const auto version = getSelectedCaptureVersion();
    label->setVisible (version != -1);
    // The stored version counts from zero, the text from one: 0 reads "VERSION 1" and 1 reads
    // "VERSION 2".
    label->setText (version == 0 ? "VERSION 1" : "VERSION 2", juce::sendNotification);
    if (auto* style = label->getComponentStyle())
        style->setColour ("normalTextColour", paletteColourNamed (*this, version == 0 ? "filter" : "pitch"));
    label->repaint();
}

void VelmoCaptureViewController::updateMasterVolumeLabel()
{
    auto label = findLabel ("mainVolValueLabel");
    if (label == nullptr)
        return;
    const auto volume = subModel ("masterVolume");
    label->setText (getMasterVolumeText (volume != nullptr ? volume->get ("masterVolume") : juce::var()), juce::dontSendNotification);
}

juce::String VelmoCaptureViewController::getMasterVolumeText (const juce::var& volume)
{
    // Turns a fraction into a whole percentage: 0.42 gives "42". In the default rounding mode
    // halves go to the even number, so 0.125 (12.5) gives "12". An unset volume shows "0".
    return volume.isVoid() ? juce::String ("0") : juce::String (static_cast<int> (std::nearbyint (static_cast<double> (volume) * 100.0)));
}

void VelmoCaptureViewController::updateMasterVolumeKnob()
{
    if (! isViewLoaded())
        return;
    if (auto knob = getView()->getTree()->getComponent<layout::MasterVolumeKnob> ("mainVolKnob"))
    {
        // The knob is active whenever "engaged" is false or unset.
        knob->setActive (! isTrue (subModel ("masterVolume").get(), "engaged"));
        knob->repaint();
    }
}

void VelmoCaptureViewController::updateKnobTooltips()
{
    if (! isViewLoaded())
        return;
    const auto version = subModel ("version");
    for (const auto* name : { "hpKnob", "mainVolKnob" })
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (getComponent (name).get()))
            client->setTooltip (replaceDeviceName (client->getTooltip(), version.get()));
}

//==============================================================================
float VelmoCaptureViewController::normaliseHeadphoneLevel (double decibels)
{
    // A skew of 1.0 makes the mapping linear over 52 dB: -14 dB gives 26 / 52 = 0.5 and 0 dB about
    // 0.77. The input is limited first, so 20 dB counts as 12 dB and gives 1.0. The step of 0.01
    // does not round the result, as convertTo0to1 does not snap.
    const juce::NormalisableRange<double> range (-40.0, 12.0, 0.01, 1.0, false);
    return static_cast<float> (juce::jlimit (0.0, 1.0, range.convertTo0to1 (juce::jlimit (-40.0, 12.0, decibels))));
}

void VelmoCaptureViewController::setHeadphoneLevel (double decibels)
{
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        usb->setCaptureHeadphoneLevel (normaliseHeadphoneLevel (decibels));
}

void VelmoCaptureViewController::closeWizard()
{
    const auto capture = subModel ("velmoCapture");
    const auto state = capture != nullptr ? capture->get ("uiState") : juce::var();
    // Up to step 6, or with no step set, the wizard closes without asking; from 7 on the user must
    // confirm.
    if (state.isVoid() || static_cast<int> (state) < 7)
    {
        closeWizardWithoutConfirmation();
        return;
    }

    exitConfirmation = getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        Options().withName ("captureExitConfirmationView").withType ("genericDialogViewController").withView ("velmoCaptureWizardCloseConfirmation.xml").asModal());
    // Cancelling closes just the dialog and leaves the wizard and its step untouched.
    if (exitConfirmation != nullptr)
        exitConfirmation->setButtonAction ("cancelButton", [] (velmo::mvc::ViewController& dialog) { dialog.closeSelf (AllowClosing::TopLevelOnly); });
}

void VelmoCaptureViewController::closeWizardWithoutConfirmation()
{
    auto* main = getMainStateController();
    // With no version chosen there is no wizard to notify, so the screen is deselected at once.
    if (getSelectedCaptureVersion() == -1)
    {
        if (main != nullptr)
            main->setVelmoCaptureSelected (false, false);
        return;
    }

    postNotification ("controlInitiatedCaptureCloseNotification");
    // The notification is posted first and the screen deselected after closeDelayMs, which leaves
    // its receivers time to react while the screen is still selected.
    safeCallAfterDelay (closeDelayMs, [this] {
        // Controller and selection are read again after the delay, since either may have changed
        // meanwhile; a screen already deselected is not deselected twice.
        auto* state = getMainStateController();
        if (state != nullptr && isTrue (subModel ("main").get(), "velmoCaptureSelected"))
            state->setVelmoCaptureSelected (false, false);
    });
}
} // namespace velmo::malvor::common
