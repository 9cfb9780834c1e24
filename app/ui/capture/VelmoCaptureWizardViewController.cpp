/*
 * Drives the capture wizard's screens from one capture model. Button actions write model
 * properties or send commands to the unit over USB, and the property observers then redraw the
 * views, so a view is mostly changed by what the model says and not by the click itself. Appearing
 * and laying out pull the whole state again, without slides for the cabinet panels. A ticking
 * driver swaps the A/B comparison while an alternation time is set. Saving opens a separate view
 * and sets a capture number, from which the next naming step proposes a name. Helpers tolerate a
 * null model, a missing unit and components the view does not have.
 */
#include "app/ui/capture/VelmoCaptureWizardViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Repository.h"
#include "app/state/MainStateController.h"
#include "app/ui/capture/CaptureErrorMessageViewController.h"
#include "app/ui/capture/VelmoCapturePickIrViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/layout/MalvorNameTextEditor.h"
#include "app/ui/shell/MainViewController.h"
#include "app/ui/shell/ShellChildren.h"
#include "app/usb/UsbController.h"
#include "app/usb/senders/CloudLoginMessageSender.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/AnimationLayer.h"
#include "velmo_layout/AnimationManager.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/LayoutImages.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/Sliders.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controllers/GenericDialogViewController.h"
#include "velmo_mvc_controllers/controllers/ModalWrapperController.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
using Options = velmo::mvc::ModalWrapperControllerOptions;

// Palette indices that setLabelColours passes to paletteColour: the first for the lit label of an
// on/off pair, the second for the dimmed one.
constexpr int white = 14;
constexpr int grey = 10;
// updateCabsimIrBounds adds these two to know when a slide is over: 200 + 500 = 700 ms after the
// cabinet simulation was switched.
constexpr int slideDelayMs = 200;
constexpr int slideDurationMs = 500;
constexpr int instrumentMoveMs = 200;
constexpr int typeStripMoveMs = 500;
// The selected instrument button grows by 76 - 32 = 44. Moving the buttons up to it left by 24 and
// the later ones right by 24 opens 48, so the grown button fits and the gap on its right ends 4
// wider than before. Change the three values together.
constexpr int instrumentSelectedWidth = 76;
constexpr int instrumentWidth = 32;
constexpr int instrumentShift = 24;
// Half a turn in radians, the full sweep of the phase icon in animatePhaseIcon.
constexpr float phaseTurn = 3.1415927f;
constexpr int saveMarkFadeDelayMs = 1000;
constexpr int saveMarkFadeMs = 300;
constexpr int editorFocusDelayMs = 100;

/** Where the panels stand with the cabinet simulation on and off. */
struct PanelPlace
{
    const char* name;
    // Y positions within the parent. The x position, width and height stay as the layout set them.
    int yOn, yOff;
};
// Switching on lifts the parameter and compare panels by 200 (246 to 46, 320 to 120) to make room,
// while the general info moves up by its whole 320, from 0 to -320.
constexpr PanelPlace panelPlaces[] { { "generalInfoView", -320, 0 }, { "captureParametersView", 46, 246 }, { "captureCompareView", 120, 320 } };
// Kept out of the array above because this panel is also shown and hidden, and it fades in when
// the simulation goes on, whereas generalInfoView fades out.
constexpr PanelPlace cabsimPanelPlace { "cabsimPanelView", 372, 564 };

/** The four places that show the capture: icon, name label and type label. */
struct CaptureRow
{
    const char* icon;
    const char* name;
    const char* type;
};
// These names must match the components of the view. updateCaptureQueueViews skips a component it
// can't find, so a misspelt name shows up as a row that is never filled.
constexpr CaptureRow captureRows[] { { "captureTypeIcon", "captureNameLabel", "captureTypeNameLabel" },
                                     { "recordingIcon", "recordingCaptureNameLabel", "recordingCaptureTypeNameLabel" },
                                     { "queueIcon", "queueCaptureNameLabel", "queueCaptureTypeNameLabel" },
                                     { "capturingIcon", "capturingCaptureNameLabel", "capturingCaptureTypeNameLabel" } };

// Interpolates position and size separately: p = 0 gives from and p = 1 gives to. A y going from
// 46 to 246 stands at 146 when p is 0.5.
juce::Rectangle<int> lerp (juce::Rectangle<int> from, juce::Rectangle<int> to, float p)
{
    const auto mix = [p] (int a, int b) { return juce::roundToInt (a + (b - a) * p); };
    return { mix (from.getX(), to.getX()), mix (from.getY(), to.getY()), mix (from.getWidth(), to.getWidth()),
             mix (from.getHeight(), to.getHeight()) };
}
} // namespace

//==============================================================================
const std::vector<VelmoCaptureWizardViewController::CabsimTypeItem>& VelmoCaptureWizardViewController::getCabsimTypeItems()
{
    // The IR loaders by the repository's ids: the single loaders 29001 and 29002, the dual
    // ones 29003 and 29004, and their light forms 29005 to 29008.
    static const std::vector<CabsimTypeItem> items { { "CAB", 0 },
                                                     { "G Cab (M)", 12027 },
                                                     { "G Cab (ST)", 32027 },
                                                     { "B Cab (M)", 21005 },
                                                     { "B Cab (ST)", 33005 },
                                                     { "IR LOADER", 0 },
                                                     { "Single (M)", 29001 },
                                                     { "Single (M) Lite", 29005 },
                                                     { "Single (ST)", 29002 },
                                                     { "Single (ST) Lite", 29006 },
                                                     { "Dual (M)", 29003 },
                                                     { "Dual (M) Lite", 29007 },
                                                     { "Dual (ST)", 29004 },
                                                     { "Dual (ST) Lite", 29008 } };
    return items;
}

// Builds the text that the type box shows for the loaded model. A loader keeps its own name; a
// cabinet is described by its subcategory alone, and the results are spelt like the entries of
// getCabsimTypeItems so that the box can match them.
juce::String VelmoCaptureWizardViewController::getCabsimTypeText (int subCategoryId, bool isIrLoader, const juce::String& irLoaderName)
{
    if (isIrLoader)
        return irLoaderName;
    // 33 is in both tests: it gives "B Cab (ST)", 21 gives "B Cab (M)" and 32 "G Cab (ST)". Any
    // other id, including the 0 passed for a model without a subcategory, ends as "G Cab (M)".
    const bool bass = subCategoryId == 21 || subCategoryId == 33;
    const bool stereo = subCategoryId == 32 || subCategoryId == 33;
    return juce::String (bass ? "B Cab " : "G Cab ") + (stereo ? "(ST)" : "(M)");
}

//==============================================================================
VelmoCaptureWizardViewController::VelmoCaptureWizardViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : MalvorDialogViewController (manager, parent, identifier, viewFile)
{
    initialise();
}

VelmoCaptureWizardViewController::VelmoCaptureWizardViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : MalvorDialogViewController (manager, parent, identifier, viewFile, std::move (definition))
{
    initialise();
}

VelmoCaptureWizardViewController::~VelmoCaptureWizardViewController()
{
    // The driver goes first because its callback captures this and must not tick into a
    // half-destroyed wizard.
    alternationTimer.reset();
    removeAllNotificationObservers();
}

// Shared by both constructors. It runs before a view is loaded, so it may touch models, the timer
// and the unit, but no components.
void VelmoCaptureWizardViewController::initialise()
{
    // Both nodes belong to the unit that is current at construction. Either may be null, which is
    // why the property helpers below check captureModel on each access.
    gridModel = getCurrentMainModelNode ("grid");
    captureModel = getCurrentMainModelNode ("velmoCapture");
    tickCounter = 0;
    // The first capture has number 1, and updateMetaDataEditorVisibility proposes names from
    // number 2 on, so a first capture is not given a made-up name.
    captureNumber = 1;

    // The alternation ticks on the interface's clock, so that tests step it.
    alternationTimer = getShellClock().createTickDriver ([this] { timerCallback(); });
    // The driver ticks from construction on, whether or not alternation is wanted; timerCallback
    // returns early while it is off.
    alternationTimer->startTicking (alternationTickMs);

    auto* main = getMainStateController();
    // Without a main state controller or a USB controller the login state is simply not requested.
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        CloudLoginMessageSender (usb).readLoginState();
}

//==============================================================================
int VelmoCaptureWizardViewController::intOf (const char* property) const
{
    // A null model and an unset property both read as 0. Callers rely on that as "none" or "off",
    // for example for preferredInstrument and alternateTime.
    const auto value = captureModel != nullptr ? captureModel->get (property) : juce::var();
    return value.isVoid() ? 0 : static_cast<int> (value);
}

bool VelmoCaptureWizardViewController::boolOf (const char* property) const
{
    const auto value = captureModel != nullptr ? captureModel->get (property) : juce::var();
    return ! value.isVoid() && static_cast<bool> (value);
}

juce::String VelmoCaptureWizardViewController::textOf (const char* property) const
{
    return captureModel != nullptr ? captureModel->get (property).toString() : juce::String();
}

void VelmoCaptureWizardViewController::setProperty (const char* property, const juce::var& value)
{
    // With a null model the write is dropped silently. Otherwise the observers registered in
    // connectToModel bring the views into line, so callers need not redraw them.
    if (captureModel != nullptr)
        captureModel->set (property, value);
}

// Runs the given command at once on the USB controller, so callers may capture locals. Nothing is
// queued: without a controller the command is lost and the caller is not told.
void VelmoCaptureWizardViewController::sendToUnit (const std::function<void (UsbController&)>& send) const
{
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        send (*usb);
}

// Lights one label of a pair and dims the other, so that the two can't both look active. Labels
// the view lacks are skipped.
void VelmoCaptureWizardViewController::setLabelColours (const char* onLabel, const char* offLabel, bool on) const
{
    const auto colour = [] (bool lit) { return layout::paletteColour (lit ? white : grey); };
    for (const auto& [name, lit] : { std::pair { onLabel, on }, std::pair { offLabel, ! on } })
        if (auto label = findInView<velmo::layout::TextLabel> (name))
        {
            // The colour is changed in the component's style, which does not by itself redraw the
            // label, hence the repaint that follows.
            if (auto* style = label->getComponentStyle())
                style->setColour ("normalTextColour", colour (lit));
            label->repaint();
        }
}

// Slides a component to target and fades it to alpha. The target is fixed by the caller when it
// calls, but the starting bounds and alpha are read when the slide begins, so a component moved
// during the delay starts from where it then stands.
void VelmoCaptureWizardViewController::moveComponent (const juce::String& name, juce::Rectangle<int> target, float alpha, int delayMs,
                                                      int durationMs)
{
    auto component = findInView (name);
    if (component == nullptr)
        return;
    // Without a duration the bounds are set at once, and both the delay and alpha are ignored. A
    // caller that needs the alpha as well has to set it itself, as updateCabsimIrBounds does for
    // the cabinet panel.
    if (durationMs <= 0)
    {
        component->setBounds (target);
        return;
    }

    // Captures the name and not the component, and looks it up again, because the view may have
    // dropped or replaced the component by the time the delay is over.
    const auto start = [this, name, target, alpha, durationMs] {
        auto moved = findInView (name);
        if (moved == nullptr)
            return;
        const auto from = moved->getBounds();
        const auto fromAlpha = moved->getAlpha();
        auto animation = unitAnimation ("captureWizardMove" + name, durationMs, velmo::layout::Animation::linear);
        // The animation holds the component weakly, so a slide in progress neither keeps a removed
        // component alive nor writes to a deleted one.
        std::weak_ptr<juce::Component> weak = moved;
        animation.onValue = [weak, from, target, fromAlpha, alpha] (float p) {
            if (auto c = weak.lock())
            {
                c->setBounds (lerp (from, target, p));
                c->setAlpha (fromAlpha + (alpha - fromAlpha) * p);
            }
        };
        // Sets the exact end values, so the component rests on its target whatever value the last
        // animation step had.
        animation.onFinished = [weak, target, alpha] {
            if (auto c = weak.lock())
            {
                c->setBounds (target);
                c->setAlpha (alpha);
            }
        };
        animateView (animation);
    };

    if (delayMs > 0)
        safeCallAfterDelay (delayMs, start);
    else
        start();
}

//==============================================================================
void VelmoCaptureWizardViewController::registerActions()
{
    // Reads what a switch shows now; a switch that isn't in the view counts as off. The toggle
    // actions send the opposite of this to the unit.
    const auto switchState = [this] (const char* name) {
        auto control = findInView<velmo::layout::Switch> (name);
        return control != nullptr && control->getState();
    };

    registerAction ("nextSection", [this] (const ActionArguments&) { goToNextSection(); });
    registerAction ("prevSection", [this] (const ActionArguments&) { goToPreviousSection(); });
    registerAction ("firstSection", [this] (const ActionArguments&) { goToFirstSection(); });
    registerAction ("skipDiagram", [this] (const ActionArguments&) { skipDiagram(); });
    registerAction ("loadIr", [this] (const ActionArguments& arguments) {
        // A load button without a tag names no capture parameter.
        if (const auto tag = getSourceTag (arguments); tag >= 0)
            openPickIrController (static_cast<unsigned long> (tag));
        else
            VELMO_LOG_WARN ("Capture wizard: the IR load button has no parameter tag; no IR picker opened");
    });
    registerAction ("startCapture", [this] (const ActionArguments&) { startCapture(); });
    registerAction ("saveCapture", [this] (const ActionArguments&) { saveCapture(); });
    registerAction ("createAnotherCapture", [this] (const ActionArguments&) {
        saveViewShown = false;
        createAnotherCapture();
    });
    // The tag of the clicked button is the capture type itself. The button is lit here too, so
    // that clicking the type already chosen does not depend on a model change to stay lit.
    registerAction ("setCaptureType", [this] (const ActionArguments& arguments) {
        setProperty ("captureType", getSourceTag (arguments));
        if (auto* button = dynamic_cast<juce::Button*> (arguments.source))
            button->setToggleState (true, juce::dontSendNotification);
    });
    // Moves the choice along the order of the type table, one row at a time and without wrapping:
    // a step before the first or past the last row does nothing.
    const auto stepType = [this] (int step) {
        const auto& types = getCaptureTypes();
        const auto* current = getCurrentCaptureType();
        if (current == nullptr)
            return;
        // The index comes from pointer arithmetic, which holds only while getCaptureTypes returns
        // a reference to the same stored table on each call. Returning a temporary would leave
        // current dangling.
        const auto next = (current - types.data()) + step;
        if (next >= 0 && next < static_cast<std::ptrdiff_t> (types.size()))
            setProperty ("captureType", types[(size_t) next].type);
    };
    registerAction ("previousCaptureType", [stepType] (const ActionArguments&) { stepType (-1); });
    registerAction ("nextCaptureType", [stepType] (const ActionArguments&) { stepType (1); });
    registerAction ("setPreferredInstrument", [this] (const ActionArguments& arguments) {
        const auto tag = getSourceTag (arguments);
        // Clicking the chosen instrument again clears the choice: with 2 stored, tag 2 writes 0
        // while tag 3 writes 3.
        setProperty ("preferredInstrument", tag == intOf ("preferredInstrument") ? 0 : tag);
    });
    registerAction ("checkCaptureName", [this] (const ActionArguments& arguments) {
        // The editor is found by the name of the component that raised the action, with
        // nameCaptureEditor as the fallback when there is no source.
        auto editor = findInView<layout::MalvorNameTextEditor> (arguments.source != nullptr ? arguments.source->getName() : juce::String ("nameCaptureEditor"));
        checkCaptureName (editor);
        updateNameThisCaptureLabel();
    });
    registerAction ("toggleAB", [this, switchState] (const ActionArguments&) {
        // The switch is not moved here. It follows in updateCompareViews once compareABDevices
        // changes in the model.
        const auto on = ! switchState ("compareSwitch");
        sendToUnit ([on] (UsbController& usb) { usb.toggleCaptureABModels (on); });
    });
    registerAction ("setComparePM", [this] (const ActionArguments&) { sendToUnit ([] (UsbController& usb) { usb.toggleCaptureABModels (true); }); });
    registerAction ("setCompareReference",
                    [this] (const ActionArguments&) { sendToUnit ([] (UsbController& usb) { usb.toggleCaptureABModels (false); }); });
    registerAction ("toggleAlternate", [this] (const ActionArguments& arguments) {
        // The value arrives as a floating-point number and is truncated to a whole choice; the
        // slider moves in steps of 1, so 2.0 becomes 2.
        setProperty ("alternateTime", static_cast<int> (static_cast<double> (arguments.value)));
    });
    registerAction ("setAlternateSeconds", [this] (const ActionArguments& arguments) {
        if (auto* button = dynamic_cast<juce::Button*> (arguments.source))
            button->setToggleState (true, juce::dontSendNotification);
        setProperty ("alternateTime", getSourceTag (arguments));
    });
    registerAction ("toggleCabsim", [this, switchState] (const ActionArguments&) {
        const auto on = ! switchState ("cabsimSwitch");
        sendToUnit ([on] (UsbController& usb) { usb.toggleCaptureCabsim (on); });
    });
    registerAction ("setCabsimOn", [this] (const ActionArguments&) { sendToUnit ([] (UsbController& usb) { usb.toggleCaptureCabsim (true); }); });
    registerAction ("setCabsimOff", [this] (const ActionArguments&) { sendToUnit ([] (UsbController& usb) { usb.toggleCaptureCabsim (false); }); });
    registerAction ("setCabsimType", [this] (const ActionArguments& arguments) {
        // The box reports its item's position; the item id is the model to load.
        auto* box = dynamic_cast<juce::ComboBox*> (arguments.source);
        // When the source is not a combo box, the action's value is taken as the id itself. An id
        // of 0, meaning no selection or no value, is not sent.
        const auto id = box != nullptr ? box->getSelectedId() : (arguments.value.isVoid() ? 0 : static_cast<int> (arguments.value));
        if (id > 0)
            sendToUnit ([id] (UsbController& usb) { usb.updateCaptureCabsimModel (id); });
    });
    registerAction ("toggleCabBypass", [this] (const ActionArguments&) { sendToUnit ([] (UsbController& usb) { usb.toggleCaptureCabsim (false); }); });
}

// Ties each capture property to the method that redraws what depends on it. The callbacks take no
// value: they read the property again from the model, so they show its state at the time they run.
void VelmoCaptureWizardViewController::connectToModel()
{
    if (captureModel != nullptr)
    {
        const auto observe = [this] (const char* property, std::function<void()> callback) {
            registerPropertyObserver (ModelObservation::ofProperties (*captureModel, { property }, std::move (callback)));
        };
        observe ("uiState", [this] { updateUiState(); });
        observe ("errorMessage", [this] { showErrorMessageIfNeeded(); });
        observe ("alternateTime", [this] { updateAlternateViews(); });
        // A change of this property is the one case where the panels slide. The other callers of
        // updateCabsimIrBounds place them directly.
        observe ("cabsimActive", [this] {
            updateCabsimSwitchViews();
            updateCabsimIrBounds (true);
        });
        observe ("cabsimUUID", [this] {
            updateCabsimIrBounds (false);
            cabsimTypeUpdate.trigger (*this);
        });
        observe ("captureType", [this] { updateCaptureTypeViews(); });
        observe ("preferredInstrument", [this] { updatePreferredInstrumentButtons(); });
        observe ("compareABDevices", [this] { updateCompareViews(); });
        // Reacts to true alone, so clearing the flag later does not open the save view again.
        observe ("captureSavedFromPM", [this] {
            if (boolOf ("captureSavedFromPM"))
                switchToVelmoCaptureWizardSaveView();
        });
    }

    addNotificationObserver (velmo::mvc::NotificationObserver (this)
                                 .forNotifications ({ "selectCaptureWizardSectionNotification" })
                                 .setCallback ([this] (const velmo::mvc::NotificationManager&, const juce::var& section) {
                                     // A notification sent without a section selects section 0.
                                     selectSection (section.isVoid() ? 0 : static_cast<int> (section));
                                 }));
}

void VelmoCaptureWizardViewController::disconnectFromModel()
{
    removeAllNotificationObservers();
}

//==============================================================================
void VelmoCaptureWizardViewController::lookUpCabsimModel()
{
    const auto main = getCurrentMainModelNode ("main");
    auto repository = main != nullptr ? main->getSubModel<velmo::malvor::modelRepo::Repository> ("modelRepoRepository") : nullptr;
    const auto id = intOf ("cabsimUUID");
    // Replaces the kept model even when nothing is found, so cabsimModel can become null with each
    // look-up and has to be checked before use.
    cabsimModel = repository != nullptr ? repository->getModel (id) : nullptr;
    if (cabsimModel == nullptr)
        VELMO_LOG_WARN ("Capture wizard: the repository has no cabinet or IR loader model " << id);
}

void VelmoCaptureWizardViewController::viewDidLoad()
{
    MalvorDialogViewController::viewDidLoad();
    lookUpCabsimModel();

    // The component name is built from the instrument name, as "preferred" + name + "Button".
    // Renaming an entry therefore changes both the tooltip and the button that is looked for.
    for (size_t i = 0; i < preferredInstrumentNames.size(); ++i)
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (findInView (juce::String ("preferred") + preferredInstrumentNames[i] + "Button").get()))
            client->setTooltip (preferredInstrumentNames[i]);

    if (auto box = findInView<juce::ComboBox> ("cabsimTypeComboBox"))
    {
        box->clear (juce::dontSendNotification);
        for (const auto& item : getCabsimTypeItems())
        {
            // Id 0 marks a heading. A combo box reserves 0 for "nothing selected", so an entry
            // with that id could not be added as a selectable item.
            if (item.id == 0)
                box->addSectionHeading (item.text);
            else
                box->addItem (item.text, item.id);
        }
    }

    updateCaptureTypeButtons();
    // Starts the comparison on the capture side until updateCompareViews sets it from the model.
    if (auto compare = findInView<velmo::layout::Switch> ("compareSwitch"))
        compare->setState (true);
    updateAlternateViews();
    // The dimmed look of a switched-off cabinet; updateCabsimSwitchViews raises it to full when
    // the simulation is active.
    if (auto image = findInView ("cabsimTypeImage"))
        image->setAlpha (0.5f);
    setComponentVisible ("progressBarContainer", false);
    // The range matches the four alternate buttons, 0 to 3, where 0 turns alternation off.
    if (auto slider = findInView<juce::Slider> ("alternateSlider"))
        slider->setRange (0.0, 3.0, 1.0);

    const auto version = getCurrentMainModelNode ("version");
    // These labels carry the device placeholder in their own layout text, so the text is read
    // back, filled in and written again. After the first pass there is no placeholder left to
    // replace.
    for (const auto* name : { "threeTextLabel", "PMLabel" })
        if (auto label = findInView<velmo::layout::TextLabel> (name))
            label->setText (replaceDeviceName (label->getText(), version.get()), juce::dontSendNotification);
    if (auto label = findInView<velmo::layout::MultiTextLabel> ("oneTextLabel"))
    {
        velmo::layout::MultiTextLabel::TextItem item;
        item.text = replaceDeviceName ("Please verify your DEVICE_NAME is properly connected to the target device.", version.get());
        item.colour = juce::Colour (0xffffffff);
        label->setTextItems ({ item });
    }
}

void VelmoCaptureWizardViewController::viewDidAppear()
{
    MalvorDialogViewController::viewDidAppear();
    if (auto* view = getView().get())
        for (const auto& row : getCaptureTypes())
            view->setNodeStyleName ("capture" + row.key + "Button", row.styleName);
    if (auto box = findInView<juce::ComboBox> ("cabsimTypeComboBox"))
        setWidgetMenuLookAndFeel ("malvorMenu", *box);

    // Observers report changes, so whatever the model already holds when the view appears has to
    // be read here once. An error message that is already set is shown last, after the views
    // behind it are up to date.
    updateCabsimSwitchViews();
    updateCabsimIrBounds (false);
    updateUiState();
    updateCabsimType();
    updateCaptureQueueViews();
    updatePreferredInstrumentButtons();
    showErrorMessageIfNeeded();
}

void VelmoCaptureWizardViewController::viewDidLayout()
{
    // A layout pass gives components their layout positions again, which undoes the offsets set in
    // code. The lines below put them back without animation, so that a resize does not set things
    // sliding.
    MalvorDialogViewController::viewDidLayout();
    layOutPreferredInstrumentButtons (false);
    if (auto strip = findInView ("captureTypeArray"))
        if (const auto* current = getCurrentCaptureType())
            strip->setBounds (strip->getBounds().withX (current->arrayOffset));
    // Has to come after the strip is placed, since the label takes its x from where the type
    // button stands at that moment.
    updateSelectedCaptureTypeLabel();
    updateCabsimIrBounds (false);
    updateCaptureQueueViews();
}

void VelmoCaptureWizardViewController::viewWillDisappear()
{
    MalvorDialogViewController::viewWillDisappear();
    if (auto alert = findChild (CaptureErrorMessageViewController::defaultChildType))
        removeChild (alert);
    // An error left in the model would open the alert again the next time the view appears. The
    // observer fired by this write finds an empty text and does nothing.
    setProperty ("errorMessage", juce::String());
}

void VelmoCaptureWizardViewController::viewDidDisappear()
{
    MalvorDialogViewController::viewDidDisappear();
    // This modal hangs on the root and not on the wizard, so it would otherwise stay open after
    // the wizard has gone.
    if (auto* root = getRoot())
        if (auto modal = root->findChild ("cantOpenOnPMModal"))
            modal->closeSelf (AllowClosing::AnyLevel);
    // Stops the A/B swapping, so a wizard out of sight no longer sends commands to the unit.
    if (alternationTimer != nullptr)
        alternationTimer->stopTicking();
}

//==============================================================================
const CaptureTypeInfo* VelmoCaptureWizardViewController::getCurrentCaptureType() const
{
    // Returns a pointer into the type table, which callers compare with rows by address. It is
    // null for an empty table alone.
    const auto& types = getCaptureTypes();
    if (types.empty())
        return nullptr;
    const auto type = intOf ("captureType");
    for (const auto& row : types)
        if (row.type == type)
            return &row;
    // A stored type that matches no row, such as the 0 of an unset property, falls back to the
    // first row, so the views have something to show.
    return &types.front();
}

juce::String VelmoCaptureWizardViewController::getCaptureTypeIconSuffix() const
{
    // Goes between "Over" and ".svg" in the icon's file name. Empty here, so the icon of a type is
    // "capture" + key + "Over.svg".
    return {};
}

void VelmoCaptureWizardViewController::updateCaptureTypeButtons()
{
    const auto* current = getCurrentCaptureType();
    for (const auto& row : getCaptureTypes())
    {
        auto button = findInView<juce::Button> ("capture" + row.key + "Button");
        if (button == nullptr)
            continue;
        button->setVisible (true);
        // Compared by address, so one row at most is lit. The change is made without notification,
        // so lighting a button does not act like a click and write the type again.
        button->setToggleState (&row == current, juce::dontSendNotification);
        button->setTooltip (row.label);
    }
    if (current != nullptr)
        if (auto label = findInView<velmo::layout::TextLabel> ("selectedCaptureTypeLabel"))
            label->setText (current->label, juce::dontSendNotification);
    updateSelectedCaptureTypeLabel();
}

// Centres the label over the selected type's button. It does nothing until the label, its parent
// and the button exist, so it may be called before the view is complete.
void VelmoCaptureWizardViewController::updateSelectedCaptureTypeLabel()
{
    const auto* current = getCurrentCaptureType();
    auto label = findInView ("selectedCaptureTypeLabel");
    auto button = current != nullptr ? findInView ("capture" + current->key + "Button") : nullptr;
    if (label == nullptr || button == nullptr || label->getParentComponent() == nullptr)
        return;
    // The button's centre is converted into the coordinates of the label's parent, because the two
    // need not share a parent. Only x follows the button; y is fixed at 70.
    const auto centre = label->getParentComponent()->getLocalPoint (button.get(), button->getLocalBounds().getCentre());
    label->setCentrePosition (centre.x, 70);
}

void VelmoCaptureWizardViewController::updateCaptureTypeViews()
{
    updateCaptureTypeButtons();
    updateSelectedCaptureTypeLabel();
    const auto& types = getCaptureTypes();
    if (const auto* current = getCurrentCaptureType())
    {
        if (auto strip = findInView ("captureTypeArray"))
            moveComponent ("captureTypeArray", strip->getBounds().withX (current->arrayOffset), 1.0f, 0, typeStripMoveMs);
        // The arrows are hidden at the ends of the table, in line with the step actions, which do
        // not wrap. With a single type both are hidden.
        setComponentVisible ("leftCaptureTypeSwitch", current != &types.front());
        setComponentVisible ("rightCaptureTypeSwitch", current != &types.back());
    }
    // The type is one of the inputs to whether a capture can start, so listeners are asked to
    // check again after each change.
    postNotification ("checkCanStartCaptureNotification");
}

// Places the instrument buttons around the selected one. Positions are worked out from the fixed
// table preferredInstrumentX and not from the current bounds, so repeated calls do not add up
// their shifts.
void VelmoCaptureWizardViewController::layOutPreferredInstrumentButtons (bool animated)
{
    // The property counts from 1, with 0 for none, so none becomes -1 here and the shift is 0.
    const auto selected = intOf ("preferredInstrument") - 1;
    const auto shift = selected >= 0 ? instrumentShift : 0;
    for (int i = 0; i < (int) preferredInstrumentNames.size(); ++i)
    {
        const auto name = juce::String ("preferred") + preferredInstrumentNames[(size_t) i] + "Button";
        auto button = findInView<juce::Button> (name);
        if (button == nullptr)
            continue;
        // With property 2, selected is 1: buttons 0 and 1 move 24 to the left, later ones 24 to
        // the right, and button 1 is widened to 76.
        const auto x = preferredInstrumentX[(size_t) i] + (i <= selected ? -shift : shift);
        const auto target = button->getBounds().withX (x).withWidth (i == selected ? instrumentSelectedWidth : instrumentWidth);
        button->setToggleState (i == selected, juce::dontSendNotification);
        // A duration of 0 makes moveComponent set the bounds at once, which the layout pass needs.
        moveComponent (name, target, 1.0f, 0, animated ? instrumentMoveMs : 0);
    }
}

void VelmoCaptureWizardViewController::updatePreferredInstrumentButtons()
{
    layOutPreferredInstrumentButtons (true);
    postNotification ("checkCanStartCaptureNotification");
}

void VelmoCaptureWizardViewController::updateCabsimSwitchViews()
{
    const auto active = boolOf ("cabsimActive");
    if (auto control = findInView<velmo::layout::Switch> ("cabsimSwitch"))
        control->setState (active);
    if (auto image = findInView ("cabsimTypeImage"))
        image->setAlpha (active ? 1.0f : 0.5f);
    setLabelColours ("cabsimOnLabel", "cabsimOffLabel", active);
    setComponentVisible ("cabsimOffOverlay", ! active);
}

// Puts the panels where the cabinet simulation's state wants them, either sliding or at once. The
// state is read from the model, so a call without a change leaves them in place.
void VelmoCaptureWizardViewController::updateCabsimIrBounds (bool animated)
{
    const auto active = boolOf ("cabsimActive");
    for (const auto& place : panelPlaces)
    {
        auto view = findInView (place.name);
        if (view == nullptr)
            continue;
        const auto target = view->getBounds().withY (active ? place.yOn : place.yOff);
        // generalInfoView fades out as it leaves upwards; the other panels stay opaque and just
        // move.
        const auto alpha = juce::String (place.name) == "generalInfoView" ? (active ? 0.0f : 1.0f) : 1.0f;
        // A hidden view is placed directly, since nobody would see it slide, and it is in the
        // right spot when its section is shown.
        if (animated && view->isVisible())
            moveComponent (place.name, target, alpha, slideDelayMs, slideDurationMs);
        else
            view->setBounds (target);
    }

    auto panel = findInView (cabsimPanelPlace.name);
    if (panel == nullptr)
        return;
    const auto target = panel->getBounds().withY (active ? cabsimPanelPlace.yOn : cabsimPanelPlace.yOff);
    // The delayed step reads cabsimActive again when it runs instead of keeping today's value. If
    // the user switches on and off within the 700 ms, both delayed calls then agree with the
    // latest state.
    if (animated)
    {
        moveComponent (cabsimPanelPlace.name, target, active ? 1.0f : 0.0f, slideDelayMs, slideDurationMs);
        // Switching on shows the panel once its slide is over, switching off hides it after its fade.
        safeCallAfterDelay (slideDelayMs + slideDurationMs, [this] { setComponentVisible (cabsimPanelPlace.name, boolOf ("cabsimActive")); });
        return;
    }
    // Without a slide, visibility, alpha and bounds are all set here, because no animation will
    // finish the job.
    panel->setVisible (active);
    panel->setAlpha (active ? 1.0f : 0.0f);
    panel->setBounds (target);
}

void VelmoCaptureWizardViewController::updateCabsimType()
{
    // The id may have changed since the last look-up, so the model is fetched anew before the
    // text, icon and step are derived from it.
    lookUpCabsimModel();
    if (cabsimModel != nullptr)
    {
        const auto irLoader = cabsimModel->isIrLoader();
        const auto* subCategory = cabsimModel->getSubCategory();
        const auto text = getCabsimTypeText (subCategory != nullptr ? subCategory->getId() : 0, irLoader, cabsimModel->get ("name").toString());
        // Setting a text equal to an item's also selects that item in a combo box, so "G Cab (M)"
        // selects id 12027. A text that matches no item is shown with no item selected.
        if (auto box = findInView<juce::ComboBox> ("cabsimTypeComboBox"))
            box->setText (text, juce::dontSendNotification);
        if (auto image = findInView<velmo::layout::DrawableImage> ("cabsimTypeImage"))
            if (auto drawable = velmo::layout::getDrawable (irLoader ? "capture_ir.svg" : "capture_cab.svg"))
                image->setDrawable (std::move (drawable));
    }
    setComponentVisible (cabsimPanelPlace.name, boolOf ("cabsimActive"));

    // The old step is removed before the new one is made. Otherwise hasChild below would still
    // find a step of the same name and no fresh one would be created for the new model.
    if (cabsimStepChild != nullptr)
    {
        removeChild (cabsimStepChild);
        cabsimStepChild = nullptr;
    }
    // A cabinet the repository does not know gets no step.
    if (cabsimModel == nullptr)
        return;
    // The name serves both as the child's name and, with ".xml" added, as its definition file, so
    // the two have to stay in step.
    const juce::String step = cabsimModel->isIrLoader() ? "velmoCaptureIRLoaderViewController" : "velmoCaptureCabsimViewController";
    // The step lives in the panel its definition names, not in a window of its own.
    if (! hasChild (step))
        cabsimStepChild = getOrCreateChild (shell::plainChildOptions().withDefinition (step + ".xml").withName (step));
}

void VelmoCaptureWizardViewController::updateCompareViews()
{
    const auto capture = boolOf ("compareABDevices");
    if (auto compare = findInView<velmo::layout::Switch> ("compareSwitch"))
        compare->setState (capture);
    // True lights PMLabel and false referenceLabel.
    setLabelColours ("PMLabel", "referenceLabel", capture);
}

void VelmoCaptureWizardViewController::updateAlternateViews()
{
    const auto time = intOf ("alternateTime");
    // timerCallback reads this flag on each tick. A time of 0 or less stops the swapping, but
    // tickCounter keeps its count.
    alternating = time > 0;
    if (auto slider = findInView<juce::Slider> ("alternateSlider"))
        slider->setValue (time, juce::dontSendNotification);
    // The buttons show the same property as the slider, so either control can change it and both
    // stay in agreement.
    for (int i = 0; i < 4; ++i)
        if (auto button = findInView<juce::Button> (juce::String::formatted ("alternate%dButton", i)))
            button->setToggleState (i == time, juce::dontSendNotification);
}

// Counts ticks and swaps the comparison each time the threshold of the chosen time is reached.
// With a threshold of 4 and a counter at 0, the first swap comes on the fifth tick; as the counter
// leaves a swap at 1, later swaps are exactly 4 ticks apart.
void VelmoCaptureWizardViewController::timerCallback()
{
    if (! alternating || ! canAlternateCompare())
        return;
    // The property comes from the model and could hold any number; clamping keeps it a valid index
    // into the four thresholds.
    const auto time = juce::jlimit (0, 3, intOf ("alternateTime"));
    if (tickCounter >= alternationThresholds[(size_t) time])
    {
        tickCounter = 0;
        auto compare = findInView<velmo::layout::Switch> ("compareSwitch");
        // Sends the opposite of what the switch shows. The switch turns when compareABDevices
        // changes in the model, so the next swap starts from the reported state and not from an
        // assumed one.
        const auto on = ! (compare != nullptr && compare->getState());
        sendToUnit ([on] (UsbController& usb) { usb.toggleCaptureABModels (on); });
    }
    ++tickCounter;
}

//==============================================================================
void VelmoCaptureWizardViewController::showErrorMessageIfNeeded()
{
    const auto message = textOf ("errorMessage");
    if (message.isEmpty())
        return;
    // The alert's callback can run after the wizard is gone. The weak token tells it so before it
    // touches this.
    auto alive = std::weak_ptr<bool> (aliveToken);
    CaptureErrorMessageViewController::showCustomAlert (*this, message, "Restart Capture", [this, alive] {
        if (alive.lock() == nullptr)
            return;
        restartCapture();
        setProperty ("errorMessage", juce::String());
    });
}

void VelmoCaptureWizardViewController::updateProgressTextAnimation()
{
    // A running animation is left alone. Starting another would take the label's displaced
    // position as its resting place, and the label would end up off its spot.
    if (progressTextAnimation != nullptr && ! progressTextAnimation->isFinished())
        return;
    auto label = findInView ("progressLabel");
    auto* factory = getManager().getLayoutFactory();
    if (label == nullptr || factory == nullptr)
        return;
    const auto bounds = label->getBounds();
    std::weak_ptr<juce::Component> weak = label;
    progressTextAnimation = std::make_shared<velmo::layout::WidgetAttentionAnimation> (
        "captureWizardAttentionAnimation",
        [weak, bounds] (float v) {
            // The offset scales with the label's own y: at y = 100 a value of 0.025 puts it at (1
            // - 0.5) * 100 = 50, and 0 leaves it at rest.
            if (auto c = weak.lock())
                c->setBounds (bounds.getX(), static_cast<int> ((1.0f - 20.0f * v) * (float) bounds.getY()), bounds.getWidth(), bounds.getHeight());
        },
        [weak, bounds] {
            if (auto c = weak.lock())
                c->setBounds (bounds);
        });
    factory->getAnimationManager().addAnimation (progressTextAnimation);
}

// Fills the rows of captureRows with the current name, type and icon. It is also run after a
// layout pass, which resets the y of the type labels.
void VelmoCaptureWizardViewController::updateCaptureQueueViews()
{
    const auto* current = getCurrentCaptureType();
    if (current == nullptr)
        return;
    const auto name = textOf ("captureName");
    const auto iconFile = "capture" + current->key + "Over" + getCaptureTypeIconSuffix() + ".svg";
    for (const auto& row : captureRows)
    {
        // The drawable is loaded again for each row because its ownership moves into the icon, so
        // one instance can't serve them all.
        if (auto icon = findInView<velmo::layout::DrawableImage> (row.icon))
            if (auto drawable = velmo::layout::getDrawable (iconFile))
                icon->setDrawable (std::move (drawable));
        auto nameLabel = findInView<velmo::layout::TextLabel> (row.name);
        if (nameLabel != nullptr)
        {
            nameLabel->setText (name, juce::dontSendNotification);
            nameLabel->setTooltip (name);
            // A label that ignores the mouse is not found under the pointer and would not show its
            // tooltip. Children of the label stay excluded.
            nameLabel->setInterceptsMouseClicks (true, false);
        }
        auto typeLabel = findInView<velmo::layout::TextLabel> (row.type);
        if (typeLabel == nullptr)
            continue;
        typeLabel->setText (current->label, juce::dontSendNotification);
        if (nameLabel != nullptr)
        {
            // The text's width plus the label's borders is what one line needs. With a label 120
            // wide, a need of 130 puts the type at y 15, while 120 or less leaves it at 22.
            const auto needed = nameLabel->getFont().getStringWidthFloat (name) + (float) nameLabel->getBorderSize().getLeftAndRight();
            // A name that wraps to a second line pushes the type up.
            typeLabel->setBounds (typeLabel->getBounds().withY ((float) nameLabel->getWidth() < needed ? 15 : 22));
        }
    }
}

void VelmoCaptureWizardViewController::updateVolumeControlsVisibility()
{
    // An open IR picker belongs to an earlier step, so it is closed when the controls are updated.
    // It may have been closed already, hence the check that its view is still attached.
    if (pickIrChild != nullptr && pickIrChild->isViewAttached())
        pickIrChild->closeSelf (AllowClosing::AnyLevel);
    pickIrChild = nullptr;

    // Step 5 still hides the section and the parent's volume controls; step 6 and above show them.
    const auto shown = intOf ("uiState") >= 6;
    setComponentVisible ("section5View", shown);
    // The volume controls are in the parent's view, which can exist as a controller before its
    // view is loaded; its components are asked for only after that.
    if (auto* host = getParent())
        if (auto controls = host->isViewLoaded() ? host->getComponent ("volumeControls") : nullptr)
            controls->setVisible (shown);
}

void VelmoCaptureWizardViewController::openPickIrController (unsigned long parameterIndex)
{
    // An existing picker is reused, so the parameter index is set after this on each opening and
    // not just when the picker is created.
    auto child = getOrCreateChild (Options().withDefinition ("velmoCapturePickIrViewController.xml").withName ("pickIrController").asModal());
    // Kept so that later steps can close the picker. It is null if the child is of another type,
    // and then no index is set.
    pickIrChild = std::dynamic_pointer_cast<VelmoCapturePickIrViewController> (child);
    if (pickIrChild != nullptr)
        pickIrChild->setCaptureParameterIndex (parameterIndex);
}

//==============================================================================
void VelmoCaptureWizardViewController::switchToVelmoCaptureWizardSaveView()
{
    // Set before updateUiState runs at the end, and cleared by the "createAnotherCapture" action.
    saveViewShown = true;
    const auto saved = textOf ("captureName").getTrailingIntValue();
    // The number the next capture would carry: "Amp 3" gives 4, while "Amp" (no number, so 0) and
    // "Amp 1" both give 2, as an unnumbered name counts as the first.
    captureNumber = (saved < 2 ? 1 : saved) + 1;
    // Turns the A/B alternation off through its observer, so the timer stops sending swaps while
    // the save view is open.
    setProperty ("alternateTime", 0);
    // Allows one new proposal the next time the name editor is shown.
    namePrefilled = false;

    saveViewChild = getOrCreateChild<velmo::mvc::GenericDialogViewController> (
        Options().withName ("modalView").withType ("genericDialogViewController").withView ("velmoCaptureWizardSaveView.xml").asModal());
    if (saveViewChild != nullptr && saveViewChild->isViewLoaded())
        showCaptureInSaveView (*saveViewChild);

    // The green mark fades after a second and uncovers the grey one.
    std::weak_ptr<velmo::mvc::ViewController> weakView = saveViewChild;
    // The view is held weakly, since the user may close it within the second before the fade
    // starts.
    safeCallAfterDelay (saveMarkFadeDelayMs, [this, weakView] {
        auto view = weakView.lock();
        auto mark = view != nullptr && view->isViewLoaded() ? std::dynamic_pointer_cast<velmo::layout::DrawableImage> (view->getComponent ("captureCompleteGreen"))
                                                           : nullptr;
        if (mark == nullptr)
            return;
        std::weak_ptr<juce::Component> weak = mark;
        // The fade starts from the alpha the mark has now, and scales it down to 0.
        const auto from = mark->getAlpha();
        auto animation = unitAnimation ("captureCompleteGreenFade", saveMarkFadeMs, velmo::layout::Animation::linear);
        animation.onValue = [weak, from] (float p) {
            if (auto c = weak.lock())
                c->setAlpha (from * (1.0f - p));
        };
        animation.onFinished = [weak] {
            if (auto c = weak.lock())
                c->setAlpha (0.0f);
        };
        animateView (animation);
    });

    updateUiState();
}

// Fills the save view from the same properties as the rows in the wizard. The components are taken
// from the given view and not from the wizard's own, although some names are the same.
void VelmoCaptureWizardViewController::showCaptureInSaveView (velmo::mvc::ViewController& view)
{
    const auto name = textOf ("captureName");
    auto nameLabel = std::dynamic_pointer_cast<velmo::layout::TextLabel> (view.getComponent ("captureNameLabel"));
    if (nameLabel != nullptr)
    {
        nameLabel->setText (name, juce::dontSendNotification);
        nameLabel->setTooltip (name);
        nameLabel->setInterceptsMouseClicks (true, false);
    }
    const auto* current = getCurrentCaptureType();
    if (current == nullptr)
        return;
    if (auto typeLabel = std::dynamic_pointer_cast<velmo::layout::TextLabel> (view.getComponent ("captureTypeNameLabel")))
    {
        typeLabel->setText (current->label, juce::dontSendNotification);
        if (nameLabel != nullptr)
        {
            const auto needed = nameLabel->getFont().getStringWidthFloat (name) + (float) nameLabel->getBorderSize().getLeftAndRight();
            // Same rule as in updateCaptureQueueViews, with 16 instead of 15 for a wrapped name.
            typeLabel->setBounds (typeLabel->getBounds().withY ((float) nameLabel->getWidth() < needed ? 16 : 22));
        }
    }
    if (auto icon = std::dynamic_pointer_cast<velmo::layout::DrawableImage> (view.getComponent ("captureTypeIcon")))
        if (auto drawable = velmo::layout::getDrawable ("capture" + current->key + "Over" + getCaptureTypeIconSuffix() + ".svg"))
            icon->setDrawable (std::move (drawable));
}

// Gives the next name in a numbered series, or the name unchanged when it can't be numbered or
// would grow too long: "Amp" with 2 gives "Amp 2", "Amp 3" with 4 gives "Amp 4", and "Amp 9" with
// 10 gives "Amp 10".
juce::String VelmoCaptureWizardViewController::proposeNextName (const juce::String& name, int number)
{
    const auto digits = juce::String (number);
    // A name ending in a minus sign and digits ("X-1") reads as a negative number: it is kept.
    const auto trailingDigits = name.length() - name.trimCharactersAtEnd ("0123456789").length();
    // Has to come first: the trailing value of "X-1" is -1, which leads to number 2, and the next
    // rule would turn the name into "X-1 2".
    if (trailingDigits > 0 && name.dropLastCharacters (trailingDigits).endsWithChar ('-'))
        return name;
    // " \d+$": the name ends in a space and digits.
    const auto lastSpace = name.lastIndexOfChar (' ');
    const auto tail = lastSpace >= 0 ? name.substring (lastSpace + 1) : juce::String();
    const bool numbered = tail.isNotEmpty() && tail.containsOnly ("0123456789");
    // The 1 taken off the limit is for the space put between name and number. This rule is for
    // number 2 alone, so "Amp2" with number 3, which has no space before its digits, is returned
    // as it is.
    if (number == 2 && ! numbered && name.length() + digits.length() <= maxProposedNameLength - 1)
        return name + " " + digits;
    if (numbered)
    {
        // The digits to drop are counted from the parsed value, which has no leading zeros: "Amp
        // 03" loses just the 3 and becomes "Amp 04".
        const auto trailing = juce::String (name.getTrailingIntValue());
        const auto proposal = name.dropLastCharacters (trailing.length()) + digits;
        if (proposal.length() <= maxProposedNameLength)
            return proposal;
    }
    return name;
}

// Shows or hides the name editor for the current step and, on its first showing after a saved
// capture, fills in a proposed name.
void VelmoCaptureWizardViewController::updateMetaDataEditorVisibility()
{
    const auto visible = isMetaDataEditorVisible();
    auto editor = findInView<layout::MalvorNameTextEditor> ("nameCaptureEditor");
    if (visible)
    {
        if (pickIrChild != nullptr && pickIrChild->isViewAttached())
            pickIrChild->closeSelf (AllowClosing::AnyLevel);
        pickIrChild = nullptr;

        // namePrefilled limits this to once per capture. Without it, each later refresh of the
        // view would advance or replace the name the user may have edited.
        if (captureNumber >= 2 && ! namePrefilled)
        {
            const auto name = proposeNextName (textOf ("captureName"), captureNumber);
            namePrefilled = true;
            if (editor != nullptr)
            {
                editor->setText (name, juce::dontSendNotification);
                // The editor's cleaned text is stored and not the raw proposal, so the model holds
                // the name as the editor accepts it.
                setProperty ("captureName", editor->getCleanText());
            }
            else
            {
                setProperty ("captureName", name);
            }
        }
    }
    setComponentVisible ("nameCaptureContainer", visible);

    if (visible)
    {
        std::weak_ptr<juce::Component> weak = editor;
        // The container has only just been made visible, so focus is taken a little later. A
        // component can't take the keyboard unless it is showing or on the desktop, which is
        // checked again when the delay is over.
        safeCallAfterDelay (editorFocusDelayMs, [weak] {
            if (auto shown = weak.lock(); shown != nullptr && (shown->isShowing() || shown->isOnDesktop()))
                shown->grabKeyboardFocus();
        });
    }
    updateNameThisCaptureLabel();
}

void VelmoCaptureWizardViewController::updateNameThisCaptureLabel()
{
    auto editor = findInView<layout::MalvorNameTextEditor> ("nameCaptureEditor");
    // The hint stays while there is no name at all: text in the editor or a stored name hides it.
    // A missing editor counts as empty, which leaves the stored name to decide.
    setComponentVisible ("nameThisCaptureLabel", (editor == nullptr || editor->getText().isEmpty()) && textOf ("captureName").isEmpty());
}

//==============================================================================
void VelmoCaptureWizardViewController::animatePhaseIcon (velmo::layout::AnimationLayer& layer, std::shared_ptr<velmo::layout::DrawableButton> button,
                                                         bool on)
{
    if (button == nullptr)
        return;
    // The key contains the button's name, so several phase buttons can turn at the same time
    // without stopping each other.
    const juce::Identifier key (button->getName() + "MicPhaseRotateAnimation");
    // Ends a turn still running on this button, so that two animations don't set its rotation in
    // turns after a quick double click.
    layer.stopAnimation (key);
    // Set before the animation is committed, because each step reads the toggle state to choose
    // its direction.
    button->setToggleState (on, juce::dontSendNotification);
    std::weak_ptr<velmo::layout::DrawableButton> weak = button;
    auto animation = std::make_shared<velmo::layout::VariantAnimation<float>> (
        key, juce::Range<float> (0.0f, phaseTurn), 400.0, velmo::layout::Animation::easeInOutSine,
        [weak] (float v) {
            // v runs from 0 to half a turn. Switched on, the image goes from 0 to minus half a
            // turn; switched off, from minus half a turn back to 0, since v - phaseTurn ends at 0.
            // Each turn thus starts where the opposite one ends.
            if (auto shown = weak.lock())
                shown->setImageRotation (shown->getToggleState() ? -v : v - phaseTurn);
        },
        std::function<void()>());
    layer.commitAnimation (animation);
}
} // namespace velmo::malvor::common
