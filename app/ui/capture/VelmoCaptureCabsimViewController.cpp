/*
 * Shows and edits the cabinet step of a capture: two channels, each with a bypass, an impulse
 * response (IR), a microphone and knobs, beside shared filters drawn as a response curve. The
 * capture model holds one element per parameter index, and a channel's constant is the offset of
 * its block, so channel + 1 is its IR. Bypass, phase, IR and cabinet choices only go to the
 * UsbController, while microphone and graph drags write their elements before sending. Observers
 * registered in connectToModel carry element changes back into the views. A new cabsimUUID
 * replaces cabModel first, since the knobs, the cabinet list and the IR choices are all built from
 * it.
 */
#include "app/ui/capture/VelmoCaptureCabsimViewController.h"

#include "app/modelRepo/Model.h"
#include "app/modelRepo/Parameter.h"
#include "app/modelRepo/Repository.h"
#include "app/state/DirectoryStateController.h"
#include "app/state/MainStateController.h"
#include "app/state/SpecialPresetController.h"
#include "app/ui/capture/CapturePresetOverlay.h"
#include "app/ui/capture/CaptureSpecialPresets.h"
#include "app/ui/capture/VelmoCaptureCabsimParameterViewController.h"
#include "app/ui/capture/VelmoCaptureWizardViewController.h"
#include "app/ui/layout/ApplicationColours.h"
#include "app/ui/panels/IrUtils.h"
#include "app/ui/shell/SpecialPresetWindow.h"
#include "app/ui/layout/MicSlider.h"
#include "app/usb/UsbController.h"
#include "velmo_core/logmessage/Logger.h"
#include "velmo_layout/ComboBox.h"
#include "velmo_layout/DrawableButton.h"
#include "velmo_layout/Images.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/Tree.h"
#include "velmo_mvc/mvc/collections/ArrayModelNode.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc_controllers/controllers/View.h"

#include <cmath>

namespace velmo::malvor::common
{
namespace
{
// Frequency and gain limits of the graph area given to the calculator in setGraphSize. A filter
// dragged on the graph is also held to its parameter's own range, in setFilterFromGraph.
constexpr float graphLowestFrequency = 20.0f, graphHighestFrequency = 20000.0f;
constexpr float graphLowestGain = -12.0f, graphHighestGain = 12.0f;
constexpr float filterQ = 0.1f;
/** Palette colours of the knobs: the left channel's, the right's, the shared ones'. */
constexpr int leftKnobColour = 21, rightKnobColour = 28, sharedKnobColour = 14;

/** The channel of a left/right action: the right one when the firing component's name says so. */
int channelOf (const velmo::mvc::ViewController::ActionArguments& arguments)
{
    // The match is case-sensitive: "rightMicPhaseButton" gives the right channel, while a name
    // without lower-case "right", or an action with no source, counts as left. Renaming a
    // component in the layout can therefore move its action to the other channel.
    return arguments.source != nullptr && arguments.source->getName().contains ("right") ? VelmoCaptureCabsimViewController::rightChannel
                                                                                        : VelmoCaptureCabsimViewController::leftChannel;
}

/** The state a press asks for: the other one than the button shows, which is the unit's. */
bool requestedState (const velmo::mvc::ViewController::ActionArguments& arguments)
{
    // The inversion relies on the button still showing the old state when the action fires. A
    // source that is not a button has no state to invert, so the action's own value is taken as
    // the request.
    auto* button = dynamic_cast<juce::Button*> (arguments.source);
    return button != nullptr ? ! button->getToggleState() : static_cast<bool> (arguments.value);
}

// Null when there is no main state controller, so callers test the result before sending.
UsbController* usbController()
{
    auto* main = getMainStateController();
    return main != nullptr ? main->getUsbController() : nullptr;
}
} // namespace

VelmoCaptureCabsimViewController::VelmoCaptureCabsimViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile)
    : VelmoCaptureCabsimViewController (manager, parent, identifier, viewFile, nullptr)
{
}

VelmoCaptureCabsimViewController::VelmoCaptureCabsimViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                    const juce::Identifier& identifier, const juce::String& viewFile,
                                                                    std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)),
      captureModel (std::dynamic_pointer_cast<velmo::mvc::ArrayModelNode> (getCurrentMainModelNode ("velmoCapture"))),
      eqCalculator (std::make_unique<EqResponseCalculator> (0, 2))
{
    // Runs in the body because it reads captureModel, which the initialiser list sets. Without a
    // capture model the lookup is made with id 0.
    cabModel = lookUpModel (captureModel != nullptr ? captureModel->get<int> ("cabsimUUID") : 0);
}

VelmoCaptureCabsimViewController::~VelmoCaptureCabsimViewController() = default;

//==============================================================================
std::shared_ptr<modelRepo::Model> VelmoCaptureCabsimViewController::lookUpModel (int id) const
{
    const auto main = getCurrentMainModelNode ("main");
    auto repository = main != nullptr ? main->getSubModel<modelRepo::Repository> ("modelRepoRepository") : nullptr;
    auto model = repository != nullptr ? repository->getModel (id) : nullptr;
    // One warning covers three cases: no main node, no repository, and an id the repository does
    // not know. Callers get null in each of them.
    if (model == nullptr)
        VELMO_LOG_WARN ("Capture cabinet: the repository has no model " << id);
    return model;
}

std::shared_ptr<velmo::mvc::ModelNode> VelmoCaptureCabsimViewController::element (int index) const
{
    // The bounds are tested here because the access below is unchecked. A capture with fewer
    // elements gives null instead of a read past the end.
    if (captureModel == nullptr || index < 0 || index >= captureModel->getNumItems())
        return nullptr;
    return captureModel->getItemUnchecked (index);
}

juce::var VelmoCaptureCabsimViewController::elementValue (int index) const
{
    // A missing element gives a void var, which converts to false, 0 or an empty string. The
    // update methods rely on this and read values without testing for the element first.
    const auto node = element (index);
    return node != nullptr ? node->get ("value") : juce::var();
}

modelRepo::Parameter* VelmoCaptureCabsimViewController::parameterOf (int index) const
{
    if (cabModel == nullptr)
        return nullptr;
    // Tries the position equal to the index first, and trusts it only if the parameter's own
    // "index" agrees. Otherwise the whole list is searched: if a cabinet leaves out one earlier
    // parameter, index 16 sits at position 15 and only the search finds it. The pointer returned
    // is not owning; the model keeps the parameter alive.
    if (index >= 0 && index < cabModel->getNumParameters())
        if (auto parameter = cabModel->getParameter (index); parameter != nullptr && parameter->get<int> ("index") == index)
            return parameter.get();
    for (int i = 0; i < cabModel->getNumParameters(); ++i)
        if (auto parameter = cabModel->getParameter (i); parameter != nullptr && parameter->get<int> ("index") == index)
            return parameter.get();
    return nullptr;
}

int VelmoCaptureCabsimViewController::subCategoryId() const
{
    // Yields 0 without a cabinet or subcategory, which categoryWord and viewDidLayout treat like
    // any id they do not list.
    const auto* subCategory = cabModel != nullptr ? cabModel->getSubCategory() : nullptr;
    return subCategory != nullptr ? subCategory->getId() : 0;
}

void VelmoCaptureCabsimViewController::sendCabParameter (unsigned long index, float value)
{
    // Leaves the capture element untouched. A caller that wants the model to change at once must
    // set the element itself, as setMicrophone and setFilterFromGraph do.
    if (auto* usb = usbController())
        usb->updateCaptureCabIRParameter (index, value);
}

juce::String VelmoCaptureCabsimViewController::irToken (const juce::String& irName, int index)
{
    // Splits at underscores, counting from 0: "A_CabX_Edge" has "CabX" as token 1 and "Edge" as
    // token 2. Here token 1 is used to match IRs to the cabinet and token 2 is the text shown. A
    // name with too few tokens gives an empty string.
    juce::StringArray tokens;
    tokens.addTokens (irName, "_", {});
    return index >= 0 && index < tokens.size() ? tokens[index] : juce::String();
}

juce::String VelmoCaptureCabsimViewController::categoryWord (int id)
{
    return id == 12 || id == 32 ? "G-Cab " : "B-Cab ";
}

//==============================================================================
void VelmoCaptureCabsimViewController::registerActions()
{
    // The position is read from the slider itself, not from the action's value, so the source has
    // to be a MicSlider; anything else is logged and ignored.
    registerActionForNames ({ "setLeftMic", "setRightMic" }, [this] (const ActionArguments& arguments) {
        if (auto* slider = dynamic_cast<layout::MicSlider*> (arguments.source))
            setMicrophone (channelOf (arguments), slider->getPosition());
        else
            VELMO_LOG_WARN ("CANNOT CAST COMPONENT: " << (arguments.source != nullptr ? arguments.source->getName() : juce::String()));
    });
    // Only sends the request. The button and its LED follow when the channel + 6 element changes,
    // through updatePhaseViews.
    registerActionForNames ({ "toggleLeftMicPhase", "toggleRightMicPhase" }, [this] (const ActionArguments& arguments) {
        sendCabParameter ((unsigned long) (channelOf (arguments) + 6), requestedState (arguments) ? 1.0f : 0.0f);
    });
    registerActionForNames ({ "toggleLeftCabBypass", "toggleRightCabBypass" }, [this] (const ActionArguments& arguments) {
        sendCabParameter ((unsigned long) channelOf (arguments), requestedState (arguments) ? 1.0f : 0.0f);
    });
    // The value is expected as an array with the horizontal proportion first. A missing or empty
    // array counts as 0, the left end of the graph.
    registerAction ("setResponse", [this] (const ActionArguments& arguments) {
        const auto x = arguments.value.isArray() && arguments.value.size() > 0 ? static_cast<double> (arguments.value[0]) : 0.0;
        setFilterFromGraph (x);
    });
    registerAction ("toggleCabParamsPage", [this] (const ActionArguments& arguments) {
        if (captureModel != nullptr)
            captureModel->set ("cabParamsPage", velmo::mvc::ViewController::getSourceTag (arguments));
    });
    // A selected id of 0 is the combo box's way of saying that nothing is selected, so it is not
    // sent.
    registerAction ("setCabModel", [this] (const ActionArguments&) {
        auto box = findInView<juce::ComboBox> ("cabsimSelectionComboBox");
        if (auto* usb = usbController(); usb != nullptr && box != nullptr && box->getSelectedId() != 0)
            usb->updateCaptureCabsimModel (box->getSelectedId());
    });
    registerAction ("showSpecialPresetsWindow", [this] (const ActionArguments&) { openSpecialPresets(); });
    // Keeps an IR button and the caret nested in it, its second child, looking like one control.
    // If either is toggled on, both stay down whether the mouse enters or leaves; otherwise both
    // take the state passed in.
    const auto highlight = [] (const ActionArguments& arguments, juce::Button::ButtonState state) {
        auto* button = dynamic_cast<juce::Button*> (arguments.source);
        auto* caret = button != nullptr && button->getNumChildComponents() > 1 ? dynamic_cast<juce::Button*> (button->getChildComponent (1)) : nullptr;
        if (button == nullptr)
            return;
        const auto down = button->getToggleState() || (caret != nullptr && caret->getToggleState());
        button->setState (down ? juce::Button::buttonDown : state);
        if (caret != nullptr)
            caret->setState (down ? juce::Button::buttonDown : state);
    };
    registerAction ("highlightIrButtons", [highlight] (const ActionArguments& arguments) { highlight (arguments, juce::Button::buttonOver); });
    registerAction ("unhighlightIrButtons", [highlight] (const ActionArguments& arguments) { highlight (arguments, juce::Button::buttonNormal); });
    registerAction ("showIrMenu", [this] (const ActionArguments& arguments) {
        auto* button = dynamic_cast<juce::Button*> (arguments.source);
        if (button == nullptr)
            return;
        // The tag is the element index of the channel's IR. It selects the current value in
        // fillIrMenu and the parameter to send in takeIrMenuChoice, so the layout's tags must
        // match those indices.
        const auto tag = velmo::mvc::ViewController::getSourceTag (arguments);
        showToggleButtonMenu (*button, getDefaultMenuOptions().withTargetComponent (button), "malvorMenu",
                              [this, tag] (juce::PopupMenu& menu) { fillIrMenu (menu, tag); },
                              [weak = std::weak_ptr<bool> (aliveToken), this, tag] (int choice) {
                                  // The choice may arrive after this controller has been
                                  // destroyed. The weak token is tested before the captured this
                                  // is used.
                                  if (weak.lock() != nullptr)
                                      takeIrMenuChoice (tag, choice);
                              });
    });
    registerAction ("cabsimComboBoxHoverStart", [this] (const ActionArguments&) {
        presetHovered = true;
        updatePresetOverlay();
    });
    registerAction ("cabsimComboBoxHoverEnd", [this] (const ActionArguments&) {
        presetHovered = false;
        updatePresetOverlay();
    });
}

void VelmoCaptureCabsimViewController::connectToModel()
{
    if (captureModel == nullptr)
        return;
    const auto observeElement = [this] (int index, std::function<void()> callback) {
        // An element the capture lacks gets no observer, so a shorter capture model is accepted
        // without further tests.
        if (auto node = element (index))
            registerPropertyObserver (ModelObservation::ofProperties (*node, { "value" }, std::move (callback)));
    };
    // Addresses the elements as highPassElement + band, while updateFilterBand picks them by name.
    // The two agree only while lowPassElement directly follows highPassElement.
    for (const auto band : { 1, 0 })
        observeElement (highPassElement + band, [this, band] {
            updateFilterBand (band);
            refreshGraph();
        });
    for (const auto channel : { leftChannel, rightChannel })
    {
        observeElement (channel, [this, channel] { updateBypassViews (channel); });
        observeElement (channel + 6, [this, channel] { updatePhaseViews (channel); });
        observeElement (channel + 1, [this, channel] { updateIrButton (channel); });
        // The slider's x runs against the stored position, so an element value of 0.25 puts it at
        // x = 0.75. Each of the two microphone observers replaces its own coordinate and keeps the
        // other as the slider shows it.
        observeElement (channel + 5, [this, channel] {
            if (auto slider = findInView<layout::MicSlider> (side (channel) + "CabsimMic"))
                slider->setPosition (1.0f - static_cast<float> (static_cast<double> (elementValue (channel + 5))), slider->getPosition().y);
        });
        observeElement (channel + 4, [this, channel] {
            if (auto slider = findInView<layout::MicSlider> (side (channel) + "CabsimMic"))
                slider->setPosition (slider->getPosition().x, static_cast<float> (static_cast<double> (elementValue (channel + 4))));
        });
    }
    const auto observe = [this] (velmo::mvc::ModelNode& node, const juce::StringArray& names, std::function<void()> callback) {
        registerPropertyObserver (ModelObservation::ofProperties (node, names, std::move (callback)));
    };
    observe (*captureModel, { "cabParamsPage" }, [this] { updatePageViews(); });
    observe (*captureModel, { "cabsimActive" }, [this] { updateModelBypassButton(); });
    observe (*captureModel, { "cabsimUUID" }, [this] {
        // Must come before the three calls below: the knobs and the IR list look their parameters
        // up in cabModel and would otherwise be built from the former cabinet.
        cabModel = lookUpModel (captureModel->get<int> ("cabsimUUID"));
        createKnobChildren();
        fillComboBox();
        collectCabIrs();
    });
    if (auto presets = getCurrentMainModelNode ("specialPresets"))
        observe (*presets, { "activeVelmoCapturePreset", "activeVelmoCapture2Preset" }, [this] { updatePresetOverlay(); });
}

void VelmoCaptureCabsimViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    createKnobChildren();
    collectCabIrs();
    updatePageViews();
    if (auto graph = findInView<layout::EqResponse> ("cabEqResponse"))
    {
        // Both sources are set before reloadBands, so that the reload already finds this
        // controller behind the graph.
        graph->setDataSource (static_cast<layout::EqResponse::DataSource*> (this));
        graph->setStateSource (this);
        graph->reloadBands();
    }
}

void VelmoCaptureCabsimViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    if (auto box = findInView<juce::ComboBox> ("cabsimSelectionComboBox"))
        setWidgetMenuLookAndFeel ("malvorMenu", *box);
    // Both bands are computed before refreshGraph below, so the first curve drawn already holds
    // the capture's filter settings.
    updateFilterBand (0);
    updateFilterBand (1);
    if (auto graph = findInView<layout::EqResponse> ("cabEqResponse"))
    {
        // The labels follow the band numbering of updateFilterBand: 0 is the high pass, 1 the low
        // pass.
        graph->setBandLabel (0, "H");
        graph->setBandLabel (1, "L");
    }
    refreshGraph();
    for (const auto channel : { leftChannel, rightChannel })
    {
        if (auto slider = findInView<layout::MicSlider> (side (channel) + "CabsimMic"))
            slider->setPosition (1.0f - static_cast<float> (static_cast<double> (elementValue (channel + 5))),
                                 static_cast<float> (static_cast<double> (elementValue (channel + 4))));
        updateIrButton (channel);
        // Set without notification: showing the step must not fire the bypass action and send a
        // change to the unit.
        if (auto button = findInView<juce::Button> (side (channel) + "BypassButton"))
            button->setToggleState (static_cast<bool> (elementValue (channel)), juce::dontSendNotification);
        // The phase as it stands, without turning the button.
        const auto phase = static_cast<bool> (elementValue (channel + 6));
        if (auto button = findInView<juce::Button> (side (channel) + "MicPhaseButton"))
            button->setToggleState (phase, juce::dontSendNotification);
        if (auto led = findInView<velmo::layout::DrawableLed> (side (channel) + "MicPhaseLed"))
            led->setState (phase);
    }
    updateModelBypassButton();
    fillComboBox();
    if (auto icon = findInView<velmo::layout::DrawableImage> ("cabsimPresetIcon"))
        if (auto* drawable = icon->getDrawable())
        {
            // Recolours the icon's drawable in place, which is why the component needs an explicit
            // repaint.
            drawable->replaceColour (getColour ("N80"), getColour ("cab"));
            icon->repaint();
        }
    // Paired with the unsubscribe in viewWillDisappear, so the subscription is held only while the
    // step is shown.
    if (auto* main = getMainStateController())
        if (auto* presets = main->getSpecialPresetController())
            presets->subscribeCapturePresets();
}

void VelmoCaptureCabsimViewController::viewWillDisappear()
{
    if (auto* main = getMainStateController())
        if (auto* presets = main->getSpecialPresetController())
            presets->unsubscribeCapturePresets();
    BaseMalvorViewController::viewWillDisappear();
}

void VelmoCaptureCabsimViewController::viewDidLayout()
{
    BaseMalvorViewController::viewDidLayout();
    struct Offsets
    {
        const char* container;
        int nameX, valueX;
    };
    // Selects the wider spacing for the knobs in cabParameter3 and cabParameter11: with
    // subcategory 32 or 33 the name sits at x = 14 and the value at 70, otherwise at 26 and 55.
    const auto stereo = subCategoryId() == 32 || subCategoryId() == 33;
    const Offsets offsets[] = { { "cabParameter2", 23, 60 },  { "cabParameter10", 23, 60 },
                                { "cabParameter3", stereo ? 14 : 26, stereo ? 70 : 55 }, { "cabParameter11", stereo ? 14 : 26, stereo ? 70 : 55 },
                                { "cabParameter4", 12, 72 },  { "cabParameter12", 12, 72 }, { "cabParameter5", 12, 72 }, { "cabParameter13", 12, 72 },
                                { "parameter16", 28, 58 },    { "parameter17", 28, 58 },    { "parameter18", 32, 128 } };
    for (const auto& entry : offsets)
    {
        // Knobs are found by the identifier addTo gives them, the container's name plus
        // "ViewController". One that was not made, or whose view is not loaded yet, is skipped;
        // createKnobChildren runs this layout again after adding them.
        auto child = findChild (juce::String (entry.container) + "ViewController");
        if (child == nullptr || ! child->isViewLoaded())
            continue;
        const auto moveTo = [&child] (const char* name, int x) {
            if (auto component = child->getComponent (name))
                component->setTopLeftPosition (x, component->getY());
        };
        // Only x changes; y stays as the knob's layout file sets it. "knobValue" and "label" get
        // the same x so that they stay lined up.
        moveTo ("name", entry.nameX);
        moveTo ("knobValue", entry.valueX);
        moveTo ("label", entry.valueX);
    }
}

//==============================================================================
void VelmoCaptureCabsimViewController::createKnobChildren()
{
    // The old knobs go first: they hold plain pointers to the former cabinet's parameters, and the
    // new ones use the same identifiers, by which findChild looks them up.
    removeChildren();
    using Knob = VelmoCaptureCabsimParameterViewController;
    // A parameter the cabinet lacks, or a cabinet the repository lacks, gets no knob.
    const auto add = [this] (int index, int colour, const juce::String& container) {
        if (auto* parameter = parameterOf (index))
            Knob::addTo (*this, parameter, (int) layout::paletteColour (colour).getARGB(), container, Knob::cabinetKnobView);
    };
    // Each index names a left knob, and adding rightChannel gives its counterpart on the right.
    // The container name carries the same number, so index 5 goes into "cabParameter5", and
    // viewDidLayout pairs that with "cabParameter13".
    for (const auto index : { 5, 4, 2, 3 })
    {
        add (index, leftKnobColour, "cabParameter" + juce::String (index));
        add (index + rightChannel, rightKnobColour, "cabParameter" + juce::String (index + rightChannel));
    }
    for (const auto index : { lowPassElement, highPassElement, outputElement })
        add (index, sharedKnobColour, "parameter" + juce::String (index));
    // The new knobs come with the positions of their layout file, so the offsets for this cabinet
    // have to be applied again.
    viewDidLayout();
}

void VelmoCaptureCabsimViewController::collectCabIrs()
{
    // Cleared before any early return, so a missing folder or parameter leaves an empty list and
    // not the former cabinet's IRs.
    cabIrs.clear();
    const auto* irParameter = parameterOf (1);
    auto* main = getMainStateController();
    auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
    const auto folder = directory != nullptr ? directory->getImpulseResponsesFolder() : nullptr;
    if (irParameter == nullptr || folder == nullptr)
        return;
    // The cabinet's name is taken from the default IR of parameter 1. With the default
    // "A_CabX_Edge", an item "B_CabX_Cone" is kept and "A_CabY_Edge" is not. The resulting list
    // serves both channels.
    const auto cabinet = irToken (irParameter->get ("defaultValue").toString(), 1);
    // An empty token would match every item whose name has no second token, so the search stops
    // here.
    if (cabinet.isEmpty())
        return;
    for (const auto& item : folder->getItems())
        if (item != nullptr && irToken (item->get ("name").toString(), 1) == cabinet)
            cabIrs.push_back (item);
}

void VelmoCaptureCabsimViewController::updateIrButton (int channel)
{
    const auto name = side (channel);
    // Hidden first and shown again only when a user IR cannot be found, so the icon goes away once
    // another IR is chosen.
    setComponentVisible (name + "MissingIrIcon", false);
    const auto value = elementValue (channel + 1).toString();
    const auto bypassed = static_cast<bool> (elementValue (channel));
    // A user IR is stored as a key and needs a lookup among the local IRs to get its name. Any
    // other value is itself a name, whose token 2 is the button's text.
    const auto user = IrUtils::isUserIrKey (value);
    juce::String text;
    if (user)
    {
        auto* main = getMainStateController();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        const auto found = directory != nullptr ? directory->findLocalIR (value) : nullptr;
        text = found != nullptr ? found->get ("name").toString() : juce::String (missingIrText);
        if (found == nullptr)
            setComponentVisible (name + "MissingIrIcon", true);
    }
    else
    {
        text = irToken (value, 2);
    }
    if (auto button = findInView<juce::Button> (name + "IrButton"))
        button->setButtonText (text);
    // Uses the same condition as updateBypassViews. Either element can change on its own, so both
    // methods read both values and arrive at the same mask.
    setComponentVisible (name + "CabsimMicDisabledMask", user || bypassed);
    // These two knobs set the microphone's position and distance. Their own masks depend on the
    // user IR alone; a bypass is shown by the mask over the channel.
    for (const auto offset : { 5, 4 })
        if (auto knob = findChild ("cabParameter" + juce::String (channel + offset) + "ViewController"); knob != nullptr && knob->isViewLoaded())
            if (auto mask = knob->getComponent ("disabledMask"))
                mask->setVisible (user);
}

void VelmoCaptureCabsimViewController::updateBypassViews (int channel)
{
    const auto name = side (channel);
    const auto bypassed = static_cast<bool> (elementValue (channel));
    const auto user = IrUtils::isUserIrKey (elementValue (channel + 1).toString());
    if (auto button = findInView<juce::Button> (name + "BypassButton"))
        button->setToggleState (bypassed, juce::dontSendNotification);
    setComponentVisible (name + "CabsimChannelDisabledMask", bypassed);
    setComponentVisible (name + "CabsimMicDisabledMask", user || bypassed);
}

void VelmoCaptureCabsimViewController::updatePhaseViews (int channel)
{
    const auto name = side (channel);
    const auto on = static_cast<bool> (elementValue (channel + 6));
    // With an animation layer the button's turn is animated. Without one the toggle state is set
    // directly, and without notification, so that showing the unit's state does not send it back.
    if (auto* layer = getAnimationLayer())
        VelmoCaptureWizardViewController::animatePhaseIcon (*layer, findInView<velmo::layout::DrawableButton> (name + "MicPhaseButton"), on);
    else if (auto button = findInView<juce::Button> (name + "MicPhaseButton"))
        button->setToggleState (on, juce::dontSendNotification);
    if (auto led = findInView<velmo::layout::DrawableLed> (name + "MicPhaseLed"))
        led->setState (on);
}

void VelmoCaptureCabsimViewController::updateFilterBand (int band)
{
    const auto index = band == 0 ? highPassElement : lowPassElement;
    const auto* parameter = parameterOf (index);
    // Without the parameter the value cannot be converted to a frequency, so the band keeps its
    // former settings.
    if (parameter == nullptr)
        return;
    const auto frequency = static_cast<double> (parameter->convertFrom0to1 (elementValue (index)));
    // The parameter's own text decides whether the filter is on: a value it displays as "OFF", in
    // upper or lower case, disables the band. The graph is not redrawn here; callers follow with
    // refreshGraph.
    const auto text = parameter->getText (frequency, true).first;
    eqCalculator->setBand ((std::size_t) band, ! text.equalsIgnoreCase ("OFF"), band == 0 ? eqFilterTypes::highPass : eqFilterTypes::lowPass, 0.0f,
                           (float) frequency, filterQ);
}

void VelmoCaptureCabsimViewController::refreshGraph()
{
    if (auto graph = findInView<layout::EqResponse> ("cabEqResponse"))
        graph->refreshBandStates();
}

void VelmoCaptureCabsimViewController::updateModelBypassButton()
{
    // Pressed (the cabinet bypassed) unless the capture says the cabinet is on.
    const auto active = captureModel != nullptr && captureModel->getPropertyInfo ("cabsimActive") != nullptr
                        && static_cast<bool> (captureModel->get ("cabsimActive"));
    if (auto button = findInView<juce::Button> ("modelBypassButton"))
        button->setToggleState (! active, juce::dontSendNotification);
}

void VelmoCaptureCabsimViewController::updatePageViews()
{
    // Pages count from 1. Any other value, such as the 0 used without a capture model, leaves both
    // buttons up and hides the lines and the page 2 parameters.
    const auto page = captureModel != nullptr ? captureModel->get<int> ("cabParamsPage") : 0;
    for (const auto number : { 1, 2 })
        if (auto button = findInView<juce::Button> ("cabPage" + juce::String (number) + "Button"))
            button->setToggleState (page == number, juce::dontSendNotification);
    setComponentVisible ("cabPage1TopLine", page == 1);
    setComponentVisible ("cabPage2TopLine", page == 2);
    setComponentVisible ("cabPage2Params", page == 2);
}

//==============================================================================
juce::Point<float> VelmoCaptureCabsimViewController::getBandPoint (int band)
{
    return eqCalculator->getBandPoint ((std::size_t) band);
}

std::vector<juce::Point<float>> VelmoCaptureCabsimViewController::getResponseData()
{
    return eqCalculator->getResponsePoints();
}

void VelmoCaptureCabsimViewController::setGraphSize (int width, int height)
{
    // The calculator works in the graph's own pixels, so a new size moves its points and the graph
    // has to be refreshed.
    eqCalculator->setGraphArea ((float) width, (float) height, graphLowestFrequency, graphHighestFrequency, graphLowestGain, graphHighestGain);
    refreshGraph();
}

void VelmoCaptureCabsimViewController::setSelectedBand (int band, bool)
{
    // Kept in the model because setFilterFromGraph reads it to decide which filter a drag moves.
    if (captureModel != nullptr)
        captureModel->set ("cabResponseSelectedBand", band);
}

//==============================================================================
void VelmoCaptureCabsimViewController::setMicrophone (int channel, juce::Point<float> sliderPosition)
{
    // Undoes the reversal used when the slider is placed: x = 0.75 is stored and sent as 0.25. The
    // vertical coordinate is the distance as it stands.
    const auto position = 1.0 - (double) sliderPosition.x;
    const auto distance = (double) sliderPosition.y;
    if (auto node = element (channel + 5))
        node->set ("value", position);
    if (auto node = element (channel + 4))
        node->set ("value", distance);
    sendCabParameter ((unsigned long) (channel + 5), (float) position);
    sendCabParameter ((unsigned long) (channel + 4), (float) distance);
}

void VelmoCaptureCabsimViewController::setFilterFromGraph (double x)
{
    const auto points = eqCalculator->getNumPoints();
    // Besides having nothing to pick from, zero points would make the unsigned points - 1 below
    // wrap to a huge number.
    if (points == 0 || captureModel == nullptr)
        return;
    // A drag that leaves the graph still names one of its frequencies.
    const auto proportion = std::isfinite (x) ? juce::jlimit (0.0, 1.0, x) : 0.0;
    // Turns the proportion into a grid point, rounding down: with 101 points, 0.5 gives point 50
    // and 1.0 gives point 100, the last.
    const auto gridIndex = juce::jmin (points - 1, (std::size_t) std::trunc (proportion * (double) (points - 1)));
    const auto target = captureModel->get<int> ("cabResponseSelectedBand") != 0 ? lowPassElement : highPassElement;
    const auto* parameter = parameterOf (target);
    auto node = element (target);
    if (parameter == nullptr || node == nullptr)
        return;
    const auto range = parameter->getRange();
    // The upper limit is never below the lower one, which jlimit requires, even if the range's end
    // lies before its start.
    const auto frequency = juce::jlimit ((double) range.getStart(), (double) juce::jmax (range.getStart(), range.getEnd()),
                                         (double) eqCalculator->getFrequencyAt (gridIndex));
    const auto value = static_cast<double> (parameter->convertTo0to1 (frequency));
    // The element holds the normalised value, not the frequency. Setting it also triggers the
    // band's observer, which recomputes the curve.
    node->set ("value", value);
    sendCabParameter ((unsigned long) target, (float) value);
}

//==============================================================================
void VelmoCaptureCabsimViewController::fillComboBox()
{
    if (captureModel != nullptr)
        cabModel = lookUpModel (captureModel->get<int> ("cabsimUUID"));
    auto box = findInView<juce::ComboBox> ("cabsimSelectionComboBox");
    const auto* subCategory = cabModel != nullptr ? cabModel->getSubCategory() : nullptr;
    if (cabModel == nullptr || box == nullptr)
        return;
    // Rebuilding the list and selecting the current cabinet both happen without notification;
    // otherwise refreshing the box would act like a user's choice and send the cabinet to the
    // unit.
    box->clear (juce::dontSendNotification);
    box->addSectionHeading (categoryWord (subCategoryId()));
    // Lists the models of the current cabinet's subcategory only. Id 0 is skipped because a combo
    // box reserves it for no selection.
    if (subCategory != nullptr)
        if (auto models = subCategory->getModels())
            for (const auto& item : models->getItems())
                if (item != nullptr && item->get<int> ("id") != 0)
                    box->addItem (item->get ("name").toString(), item->get<int> ("id"));
    box->setSelectedId (captureModel->get<int> ("cabsimUUID"), juce::dontSendNotification);
    updatePresetOverlay();
}

void VelmoCaptureCabsimViewController::updatePresetOverlay()
{
    if (cabModel == nullptr)
        return;
    const CapturePresetOverlay overlay { "cabsimActivePresetOverlay", "cabsimPresetCategoryLabel", "cabsimPresetIcon", "cabsimActivePresetLabel",
                                         categoryWord (subCategoryId()), true };
    overlay.update (*this, *cabModel, presetHovered);
}

//==============================================================================
void VelmoCaptureCabsimViewController::fillIrMenu (juce::PopupMenu& menu, int tag) const
{
    const auto current = elementValue (tag).toString();
    int number = 1;
    // The list is shown backwards with numbers from 1: of three IRs, number 1 is cabIrs[2] and
    // number 3 is cabIrs[0]. takeIrMenuChoice reverses this with size - choice, so both must
    // change together.
    for (auto it = cabIrs.rbegin(); it != cabIrs.rend(); ++it, ++number)
    {
        const auto name = (*it)->get ("name").toString();
        // The entry shows token 2, but the tick compares the full name, which is what the element
        // stores.
        menu.addItem (number, irToken (name, 2), true, name == current);
    }
    menu.addSeparator();
    juce::String userText (loadCustomIrText);
    // The last entry carries the current user IR's name. If that IR is not found or has no name,
    // the general text stays.
    if (IrUtils::isUserIrKey (current))
    {
        auto* main = getMainStateController();
        auto* directory = main != nullptr ? main->getDirectoryStateController() : nullptr;
        if (const auto found = directory != nullptr ? directory->findLocalIR (current) : nullptr)
            if (const auto name = found->get ("name").toString(); name.isNotEmpty())
                userText = name;
    }
    juce::PopupMenu::Item custom (userText);
    custom.setTicked (IrUtils::isUserIrKey (current));
    // This entry brings its own action, which hands the tag to the parent wizard. The parent is a
    // plain pointer taken when the menu is built, so the token is tested before it is used.
    custom.setAction ([weak = std::weak_ptr<bool> (aliveToken), parent = getParent(), tag] {
        if (weak.lock() == nullptr)
            return;
        if (auto* wizard = dynamic_cast<VelmoCaptureWizardViewController*> (parent))
            wizard->openPickIrController (tag);
    });
    menu.addItem (std::move (custom));
}

void VelmoCaptureCabsimViewController::takeIrMenuChoice (int tag, int choice)
{
    // Accepts only the numbers fillIrMenu gave to listed IRs; a dismissed menu reports 0 and sends
    // nothing. The full name is sent, not the shortened text of the entry.
    if (choice > 0 && choice <= (int) cabIrs.size())
        if (auto* usb = usbController())
            usb->updateCaptureIRParameter ((unsigned long) tag, cabIrs[cabIrs.size() - (size_t) choice]->get ("name").toString());
    // Runs for any outcome, including a dismissed menu; otherwise the caret would stay toggled and
    // the highlight actions would keep the IR button down.
    if (auto caret = findInView<juce::Button> (tag == 1 ? "leftIrMenuButton" : "rightIrMenuButton"))
        caret->setToggleState (false, juce::dontSendNotification);
}

void VelmoCaptureCabsimViewController::openSpecialPresets()
{
    auto box = findInView<juce::ComboBox> ("cabsimSelectionComboBox");
    // Goes by the entry selected in the box and not by cabModel. A missing box or an unknown id
    // opens no window.
    const auto model = box != nullptr ? lookUpModel (box->getSelectedId()) : nullptr;
    if (model == nullptr)
        return;
    // The browser is filled for this model before the window opens below.
    fillCaptureSpecialPresetsBrowser (*model);
    const auto* subCategory = model->getSubCategory();
    const auto id = subCategory != nullptr ? subCategory->getId() : 0;
    // Four subcategories have a text of their own from the wizard. Any other uses the
    // subcategory's stored name, and a model without one leaves the category empty.
    const auto category = id == 12 || id == 21 || id == 32 || id == 33 ? VelmoCaptureWizardViewController::getCabsimTypeText (id, false, {})
                          : subCategory != nullptr                     ? subCategory->get ("name").toString()
                                                                       : juce::String();
    openSpecialPresetWindow (*this, category, " " + model->get ("name").toString(), layout::paletteColour (leftKnobColour), {});
}
} // namespace velmo::malvor::common
