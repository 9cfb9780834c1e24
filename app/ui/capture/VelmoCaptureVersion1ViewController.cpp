/*
 * Runs a capture whose steps are decided by the unit: navigation sends a step request and leaves
 * "uiState" alone, and updateUiState() redraws buttons, overlay and progress from the value that
 * property then holds. Naming is a side path, in which editName() opens the name field and
 * captureNamed() either raises the name alert or moves on to the compare view. Both paths meet in
 * nameValid and isCaptureReady(), which together release the next button. resetCaptureViews()
 * undoes the compare layout when a new capture begins.
 */
#include "app/ui/capture/VelmoCaptureVersion1ViewController.h"

#include "app/state/DirectoryStateController.h"
#include "app/state/DirectoryTraverser.h"
#include "app/state/MainStateController.h"
#include "app/ui/capture/CaptureErrorMessageViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/layout/StatedProgressBar.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/VelmoCaptureMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/notifications/ToastMessageBuilder.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;

constexpr int green = 16;
constexpr int yellow = 28;
constexpr int escapeKey = 27;

/** One row of the progress table: whether the bar and text show, the four bars (-1 keeps
    one as it is) and the text (null keeps it). */
struct ProgressRow
{
    // When false, the container and the label are hidden, but bar states and text are still
    // applied, ready for the next time they show.
    bool shown;
    int calibration, recording, training, ready;
    const char* text;
};
} // namespace

VelmoCaptureVersion1ViewController::~VelmoCaptureVersion1ViewController()
{
    removeAllNotificationObservers();
}

//==============================================================================
void VelmoCaptureVersion1ViewController::registerActions()
{
    registerAction ("restartCapture", [this] (const ActionArguments&) {
        // Clears the compare position before asking for step 1; restartCapture() asks for step 0
        // and leaves the position alone.
        setProperty ("alternateTime", 0);
        requestState (1);
    });
    registerAction ("nextClickedWhenInProgress", [this] (const ActionArguments&) { updateProgressTextAnimation(); });
    registerAction ("editName", [this] (const ActionArguments& arguments) { editName (arguments.source); });
    registerAction ("captureNamed", [this] (const ActionArguments& arguments) { captureNamed (arguments.source); });
    VelmoCaptureWizardViewController::registerActions();
}

void VelmoCaptureVersion1ViewController::viewDidLayout()
{
    VelmoCaptureWizardViewController::viewDidLayout();
    // Comes after the base's layout because updateNextButton() sets the button's x and width by
    // hand according to the capture state, and a layout pass could overwrite them.
    updateNextButton();
}

void VelmoCaptureVersion1ViewController::requestState (int state) const
{
    // The unit's steps start at 0: a step before the first asks for the first.
    const auto asked = juce::jmax (0, state);
    // The step is copied into the lambda. Going back from uiState 1 gives 1 - 2 = -1, which is
    // sent as 0.
    sendToUnit ([asked] (UsbController& usb) { VelmoCaptureMessageSender (&usb).updateState (asked); });
}

//==============================================================================
void VelmoCaptureVersion1ViewController::selectSection (int section)
{
    requestState (section);
}

void VelmoCaptureVersion1ViewController::goToFirstSection()
{
    requestState (0);
}

void VelmoCaptureVersion1ViewController::goToNextSection()
{
    // Requests count one lower than uiState, so the uiState number itself already means the
    // following step: at 3 this asks for 3. The cap keeps navigation from asking for 7, which
    // startCapture() uses.
    requestState (juce::jmin (intOf ("uiState"), 6));
}

void VelmoCaptureVersion1ViewController::goToPreviousSection()
{
    // Two less for the same reason: at uiState 3 the current step counts as 2, so the one before
    // it is 1.
    requestState (intOf ("uiState") - 2);
}

void VelmoCaptureVersion1ViewController::skipDiagram()
{
    requestState (5);
}

void VelmoCaptureVersion1ViewController::startCapture()
{
    requestState (7);
}

void VelmoCaptureVersion1ViewController::restartCapture()
{
    requestState (0);
}

bool VelmoCaptureVersion1ViewController::isMetaDataEditorVisible()
{
    // True for every step from 7 up, the error step 16 included.
    return intOf ("uiState") >= 7;
}

bool VelmoCaptureVersion1ViewController::isCaptureReady() const
{
    // Only 13 and 15 count as ready. Step 14 does not, and the progress table has no row for it
    // either.
    const auto u = intOf ("uiState");
    return u == 13 || u == 15;
}

void VelmoCaptureVersion1ViewController::saveCapture()
{
    const auto name = textOf ("captureName");
    const auto type = intOf ("captureType");
    const auto instrument = intOf ("preferredInstrument");
    // The three values are read beforehand and copied, so the lambda needs nothing from the wizard
    // when it runs.
    sendToUnit ([name, type, instrument] (UsbController& usb) { VelmoCaptureMessageSender (&usb).updateInfo (name, type, instrument); });
    updateProgressBar();
}

void VelmoCaptureVersion1ViewController::createAnotherCapture()
{
    // Closes the save view and drops the pointer, so that a later step 7 does not try to close it
    // a second time.
    if (saveViewChild != nullptr)
    {
        saveViewChild->closeSelf (AllowClosing::AnyLevel);
        saveViewChild = nullptr;
    }
    resetCaptureViews();
}

const std::vector<CaptureTypeInfo>& VelmoCaptureVersion1ViewController::getCaptureTypes() const
{
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    // The first number of a row is what captureNamed() compares with "captureType" and puts into
    // the image name, such as captureType3Image.
    static const std::vector<CaptureTypeInfo> types { { 0, "Default", "DEFAULT", 345, "captureTypeDefault" },
                                                      { 1, "Amp", "AMP", 45, "captureTypeAmp" },
                                                      { 2, "Combo", "COMBO", -310, "captureTypeCombo" },
                                                      { 3, "AmpCab", "AMP+CAB", -655, "captureTypeAmpCab" },
                                                      { 4, "Cab", "CAB", -965, "captureTypeCab" },
                                                      { 5, "Pedal", "PEDAL", -1281, "captureTypePedal" } };
    return types;
}

void VelmoCaptureVersion1ViewController::checkCaptureName (std::shared_ptr<layout::MalvorNameTextEditor> editor)
{
    // A missing editor counts as an invalid name. The result is kept because updateUiState() and
    // updateNextButton() use it later without reading the editor again.
    nameValid = editor != nullptr && editor->isNameLongEnough();
    const auto ready = isCaptureReady();
    if (auto next = findInView<juce::Button> ("nextABCompareButton"))
        next->setEnabled (nameValid && ready);
    // The exact opposite of the enabling condition above: the overlay covers the button whenever
    // name or capture is not ready.
    setComponentVisible ("nextButtonOverlay", ! ready || ! nameValid);
}

//==============================================================================
void VelmoCaptureVersion1ViewController::closeErrorMessageIfNeeded()
{
    // The alert goes only when the wizard is at step 6 or lower; from 7 on it stays until
    // something else closes it.
    if (intOf ("uiState") > 6)
        return;
    if (auto alert = findChild (CaptureErrorMessageViewController::defaultChildType))
        alert->closeSelf (AllowClosing::AnyLevel);
    else
        VELMO_LOG_ERROR ("CANNOT FIND CHILD VIEW CONTROLLER: " << CaptureErrorMessageViewController::defaultChildType);
}

void VelmoCaptureVersion1ViewController::updateUiState()
{
    closeErrorMessageIfNeeded();
    const auto u = intOf ("uiState");
    if (u == 13 || u == 15)
    {
        // Refreshes nameValid first, since the restart button, the next button and the overlay
        // below all depend on it.
        checkCaptureName (findInView<layout::MalvorNameTextEditor> ("nameCaptureEditor"));
    }
    else if (u == 7)
    {
        velmo::mvc::ToastMessageBuilder toast;
        toast.withTitle ("CaptureWizard").withMessage ("Velmo Capture in progress, you can fill in the metadata while you wait!");
        showToast (toast);
        // A save view still held at step 7 belongs to the previous capture. It is closed, and the
        // compare layout is reset for the capture now running.
        if (saveViewChild != nullptr)
        {
            saveViewChild->closeSelf (AllowClosing::AnyLevel);
            saveViewChild = nullptr;
            resetCaptureViews();
        }
        closeSpecialPresetWindow (*this);
    }
    else if (u == 1)
    {
        resetCaptureViews();
    }

    // The visibility lines from here on follow the resets above on purpose: at step 7
    // resetCaptureViews() hides nextABCompareButton, and the editing test below shows it again.
    const auto ready = isCaptureReady();
    if (auto save = findInView<juce::Button> ("saveCaptureButton"))
        save->setEnabled (ready);
    setComponentVisible ("restartCaptureV1Button", ready && nameValid);
    setComponentVisible ("alternateSlider", ready);
    updateNextButton();

    setComponentVisible ("startCaptureButton", u < 7);
    const auto editing = isMetaDataEditorVisible();
    setComponentVisible ("nextABCompareButton", editing);
    setComponentVisible ("diagramButton", u == 6);
    // A ready capture is covered only while its name is invalid; otherwise the overlay follows the
    // editor. Step 10 is covered, step 13 with a valid name is not, and neither is step 4.
    setComponentVisible ("nextButtonOverlay", ready && editing ? ! nameValid : editing);

    updateVolumeControlsVisibility();
    updateMetaDataEditorVisibility();
    updateProgressBar();
    velmo::mvc::ViewController::dismissAllMenus();
}

void VelmoCaptureVersion1ViewController::updateNextButton()
{
    const auto ready = isCaptureReady();
    auto next = findInView<juce::Button> ("nextABCompareButton");
    if (next == nullptr)
        return;
    next->setEnabled (nameValid && ready);
    next->setButtonText (ready ? "NEXT" : "CAPTURE IN PROGRESS...");
    const auto bounds = next->getBounds();
    // Both widths share one centre: 472 + 120 / 2 and 446 + 172 / 2 are both 532, so the button
    // grows evenly for the longer text. Its y and height are kept.
    next->setBounds (ready ? 472 : 446, bounds.getY(), ready ? 120 : 172, bounds.getHeight());
}

void VelmoCaptureVersion1ViewController::resetCaptureViews()
{
    updateProgressBar();
    setProperty ("alternateTime", 0);
    // Reverses what captureNamed() showed and hid, and closes the name field as well.
    for (const auto* name : { "ioPanel", "generalInfoView" })
        setComponentVisible (name, true);
    for (const auto* name : { "nameCaptureContainer", "captureCompareView", "nextABCompareButton", "nextButtonOverlay", "editNameButton",
                              "saveCaptureButton", "restartCaptureV1Button" })
        setComponentVisible (name, false);
}

void VelmoCaptureVersion1ViewController::updateProgressBar()
{
    const auto u = intOf ("uiState");
    // A lambda, so the view is searched only at steps 13 and 15, and there only when
    // compareABDevices is set.
    const auto compareShown = [this] {
        auto compare = findInView ("captureCompareView");
        return compare != nullptr && compare->isVisible();
    };

    // Applies to steps without a case, such as 2 to 5: everything is hidden and the bars go back
    // to 0.
    ProgressRow row { false, 0, 0, 0, 0, "" };
    switch (u)
    {
        // In the running rows the current stage has state 1, finished stages 3 and later ones 0;
        // step 11, for example, gives 3, 3, 1, 0.
        case 1: row = { false, -1, -1, -1, -1, nullptr }; break;
        case 6: row = saveViewShown ? ProgressRow { true, 3, 3, 3, 3, "CAPTURE COMPLETED" } : ProgressRow { false, -1, -1, -1, -1, nullptr }; break;
        case 7: row = { true, 1, 0, 0, 0, "CALIBRATION" }; break;
        case 8:
        case 9: row = { true, 3, 1, 0, 0, "RECORDING SIGNALS" }; break;
        case 10: row = { true, 3, 1, 0, 0, "SANITY CHECK" }; break;
        case 11:
        case 12: row = { true, 3, 3, 1, 0, "TRAINING" }; break;
        case 13:
        case 15: row = { true, 3, 3, 3, 2, boolOf ("compareABDevices") && compareShown() ? "A/B TEST" : "VELMO CAPTURE READY" }; break;
        // Only the recording bar is emptied; the -1 entries leave the other three showing how far
        // the capture had come.
        case 16: row = { true, -1, 0, -1, -1, "SANITY CHECK ERROR" }; break;
        default: break;
    }

    setComponentVisible ("progressBarContainer", row.shown);
    setComponentVisible ("progressLabel", row.shown);
    const std::pair<const char*, int> bars[] { { "captureProgressBarCalibration", row.calibration },
                                               { "captureProgressBarRecording", row.recording },
                                               { "captureProgressBarTraining", row.training },
                                               { "captureProgressBarReady", row.ready } };
    for (const auto& [name, state] : bars)
        if (auto bar = findInView<layout::StatedProgressBar> (name); bar != nullptr && state >= 0)
            bar->setState (state);
    auto label = findInView<velmo::layout::TextLabel> ("progressLabel");
    if (label != nullptr && row.text != nullptr)
        label->setText (row.text, juce::dontSendNotification);

    // Set on every update, not just on an error, so that leaving step 16 brings the usual colour
    // back.
    const auto colour = layout::paletteColour (u == 16 ? yellow : green);
    if (auto bar = findInView<layout::StatedProgressBar> ("captureProgressBarCalibration"))
        if (auto* style = bar->getComponentStyle())
        {
            // The colour is written straight into the style, so the component has to be told to
            // repaint.
            style->setColour ("trackColour", colour);
            bar->repaint();
        }
    if (label != nullptr)
        if (auto* style = label->getComponentStyle())
        {
            style->setColour ("normalTextColour", colour);
            label->repaint();
        }
}

//==============================================================================
void VelmoCaptureVersion1ViewController::editName (juce::Component* source)
{
    if (source != nullptr)
        source->setVisible (false);
    // Swaps the save and restart buttons for the name field. The clicked source was hidden above;
    // captureNamed() shows editNameButton again once a name is accepted.
    setComponentVisible ("nameCaptureContainer", true);
    for (const auto* name : { "startCaptureButton", "saveCaptureButton", "restartCaptureV1Button" })
        setComponentVisible (name, false);
    setComponentVisible ("nextABCompareButton", true);
    setComponentVisible ("nextButtonOverlay", false);
    setComponentVisible ("diagramButton", true);
    updateProgressBar();
}

bool VelmoCaptureVersion1ViewController::captureNameExists (const juce::String& name) const
{
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    auto root = directory != nullptr ? directory->getLocalVCsRootFolder() : nullptr;
    // Without a local library folder no name counts as taken, so naming goes ahead.
    if (root == nullptr)
        return false;
    bool found = false;
    DirectoryTraverser::traverseItems (root, [&] (std::shared_ptr<velmo::mvc::ModelNode> item) {
        // Case counts: "plexi" is another name than "Plexi".
        if (item != nullptr && item->get ("name").toString() == name)
        {
            found = true;
            // One match is enough to end the walk. The result travels through found, which the
            // lambda holds by reference.
            return DirectoryTraverser::Stop;
        }
        return DirectoryTraverser::NoMatch;
    });
    return found;
}

void VelmoCaptureVersion1ViewController::showNameExistsAlert (const juce::String& name)
{
    // Lets go of an earlier alert first, closing it only if its view is still attached, so at most
    // one is held.
    if (secondModalChild != nullptr)
    {
        if (secondModalChild->isViewAttached())
            secondModalChild->closeSelf (AllowClosing::AnyLevel);
        secondModalChild = nullptr;
    }
    auto alert = getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        Options().withName ("modalView").withType ("genericDialogViewController").withView ("velmoCaptureAlreadyExistsAlert.xml").asModal());
    secondModalChild = alert;
    if (alert == nullptr)
        return;
    // The labels can only be filled once the view is loaded, hence the callback. The name is
    // copied because the callback runs after this method's argument may be gone.
    alert->setAppearCallback ([name] (velmo::mvc::ViewController& shown) {
        if (! shown.isViewLoaded())
            return;
        if (auto title = std::dynamic_pointer_cast<velmo::layout::TextLabel> (shown.getComponent ("titleLabel")))
            title->setText ("Name already exists", juce::dontSendNotification);
        if (auto message = std::dynamic_pointer_cast<velmo::layout::TextLabel> (shown.getComponent ("messageLabel")))
            message->setText ("'" + name + "' already exists. Please choose a different name.", juce::dontSendNotification);
    });
    // One action shared by the OK button and the escape key.
    const auto close = [] (velmo::mvc::ViewController& shown) { shown.closeSelf (AllowClosing::TopLevelOnly); };
    alert->setButtonAction ("okButton", close);
    alert->addKeyPressAction (velmo::mvc::GenericDialogViewController::KeyPressSpec { escapeKey, 0 }, close);
}

void VelmoCaptureVersion1ViewController::captureNamed (juce::Component* source)
{
    auto editor = findInView<layout::MalvorNameTextEditor> ("nameCaptureEditor");
    const auto name = editor != nullptr ? editor->getCleanText() : textOf ("captureName");
    // Tested before anything is changed: on a refusal the name field stays open and "captureName"
    // keeps its old value.
    if (captureNameExists (name))
    {
        showNameExistsAlert (name);
        return;
    }

    setComponentVisible ("nameCaptureContainer", false);
    setProperty ("captureName", name);
    const auto type = intOf ("captureType");
    updateCaptureQueueViews();
    if (source != nullptr)
        source->setVisible (false);
    setComponentVisible ("editNameButton", true);
    setComponentVisible ("ioPanel", false);
    setComponentVisible ("captureCompareView", true);
    // Goes through all types so that the image of an earlier choice is hidden too; a type outside
    // the table shows none.
    for (const auto& row : getCaptureTypes())
        setComponentVisible (juce::String::formatted ("captureType%dImage", row.type), row.type == type);
    setComponentVisible ("saveCaptureButton", true);
    setComponentVisible ("restartCaptureV1Button", true);
    for (const auto* name : { "restartCaptureV2Button", "generalInfoView", "diagramButton" })
        setComponentVisible (name, false);
    // Has to follow the showing of captureCompareView, because the choice between "A/B TEST" and
    // "VELMO CAPTURE READY" looks at whether that view is visible.
    updateProgressBar();
}
} // namespace velmo::malvor::common
