/*
 * Connects the input and output settings of the capture wizard to the unit in both directions.
 * Controls only send: their actions read the knob, text or switch and pass a command to the
 * UsbController, without writing the model. The display is driven from the other side, by
 * observers on the "velmoCapture" model that update editors, switches, overlays and meters. Levels
 * are held as a proportion from 0 to 1 and shown in decibels through levelRange, which
 * viewDidAppear builds before anything that reads it. The "velmoCaptureDialog" list decides which
 * controls are visible and where they lie.
 */
#include "app/ui/capture/VelmoCaptureIOPanelViewController.h"

#include "app/state/MainStateController.h"
#include "app/usb/UsbController.h"
#include "velmo_layout/BaseSwitch.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/Style.h"
#include "velmo_layout/TextButton.h"
#include "velmo_layout/TextEditor.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/collections/ListModelNode.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace velmo::malvor::common
{
namespace
{
/** Input or output 1 for tag 1, else 2. */
int portOf (const velmo::mvc::ViewController::ActionArguments& arguments)
{
    return velmo::mvc::ViewController::getSourceTag (arguments) == 1 ? 1 : 2;
}

void withUsb (const std::function<void (UsbController&)>& send)
{
    // Without a main controller or a USB controller the command is dropped silently, and the
    // controls go on showing what the model holds. The callback runs before this returns.
    auto* main = getMainStateController();
    if (auto* usb = main != nullptr ? main->getUsbController() : nullptr)
        send (*usb);
}

/** The "min" and "max" of a property's definition as a range; 0 for a missing attribute. */
std::pair<float, float> limitsOf (const velmo::mvc::ModelNode* node, const char* property)
{
    // A missing definition gives the empty range 0 to 0, which levelForText refuses and
    // setupLevelKnobDefaults maps to 0.
    const auto definition = node != nullptr ? node->getPropertyDefinition (property) : nullptr;
    if (definition == nullptr)
        return { 0.0f, 0.0f };
    const auto read = [&definition] (const char* attribute) {
        const auto value = definition->getAttribute (attribute);
        return value.isVoid() ? 0.0f : static_cast<float> (static_cast<double> (value));
    };
    return { read ("min"), read ("max") };
}

// Suffixes put after "in1" or "in2" to name the model property; updateSwitch adds "Switch",
// "OnLabel" and "OffLabel" to find the components.
constexpr const char* inputProperties[] { "Ground", "Phantom", "Type" };
} // namespace

VelmoCaptureIOPanelViewController::VelmoCaptureIOPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile)
    : BaseMalvorViewController (manager, parent, identifier, viewFile),
      model (getCurrentMainModelNode ("velmoCapture"))
{
}

VelmoCaptureIOPanelViewController::VelmoCaptureIOPanelViewController (velmo::mvc::Manager& manager, velmo::mvc::ViewController* parent,
                                                                      const juce::Identifier& identifier, const juce::String& viewFile,
                                                                      std::shared_ptr<const velmo::mvc::ViewControllerDefinition> definition)
    : BaseMalvorViewController (manager, parent, identifier, viewFile, std::move (definition)),
      model (getCurrentMainModelNode ("velmoCapture"))
{
}

VelmoCaptureIOPanelViewController::~VelmoCaptureIOPanelViewController() = default;

//==============================================================================
std::optional<float> VelmoCaptureIOPanelViewController::levelForText (const juce::String& text, const juce::NormalisableRange<float>& range)
{
    // An empty range is refused here, as the division at the end would otherwise be by zero.
    const auto trimmed = text.trim();
    if (trimmed.isEmpty() || ! (range.end > range.start))
        return std::nullopt;
    char* end = nullptr;
    // The whole text has to be a number: parsing must stop at the terminating zero, so "-12 dB" is
    // refused at the space and "abc" at its first letter. The parser also accepts words such as
    // "inf" and "nan", which is why the result must be finite as well.
    const auto typed = std::strtod (trimmed.toRawUTF8(), &end);
    if (end == nullptr || *end != 0 || ! std::isfinite (typed))
        return std::nullopt;

    // The typed decibels are limited to the range, snapped to steps of 0.01 counted from its
    // start, then turned into a proportion. With a range of -40 to 0, "-10.004" lies 2999.6 steps
    // up, rounds to 3000, becomes -10 and returns 0.75. Snapping can land just beyond the end, so
    // the value is limited again.
    const auto clamped = juce::jlimit (range.start, range.end, static_cast<float> (typed));
    const auto steps = std::round ((clamped - range.start) / 0.01f);
    const auto snapped = juce::jlimit (range.start, range.end, range.start + steps * 0.01f);
    return juce::jlimit (0.0f, 1.0f, (snapped - range.start) / (range.end - range.start));
}

juce::String VelmoCaptureIOPanelViewController::meterText (float value)
{
    // Whatever comes in, the text stays between "-40.0" and "0.0": 0.5 reads "-20.0", and the -160
    // used for "no reading" ends at "-40.0". NaN is replaced first because limiting does not
    // remove it.
    const auto bounded = std::isnan (value) ? -160.0f : juce::jmax (value, -160.0f);
    return juce::String::formatted ("%.1f\ndB", -40.0 + 40.0 * juce::jlimit (0.0, 1.0, static_cast<double> (bounded)));
}

//==============================================================================
void VelmoCaptureIOPanelViewController::registerActions()
{
    registerAction ("setIOPage", [this] (const ActionArguments& arguments) { showParametersPage (velmo::mvc::ViewController::getSourceTag (arguments)); });
    registerAction ("setInLevelValue", [] (const ActionArguments& arguments) {
        // The slider's own value wins; the action's value is the fallback when the source is not a
        // slider. Either is sent as it is, without passing through levelRange.
        auto* knob = dynamic_cast<juce::Slider*> (arguments.source);
        const auto level = static_cast<float> (knob != nullptr ? knob->getValue() : static_cast<double> (arguments.value));
        const auto input = portOf (arguments);
        withUsb ([=] (UsbController& usb) { usb.setCaptureInputLevel (input, level); });
    });
    registerAction ("setInLevelValueFromText", [this] (const ActionArguments& arguments) {
        // Unlike the knob, typed text is in decibels and must go through levelForText, which
        // depends on the levelRange built in viewDidAppear. The editor is not rewritten after a
        // successful send; its text is refreshed when the level property changes.
        auto* editor = dynamic_cast<juce::TextEditor*> (arguments.source);
        const auto text = editor != nullptr ? editor->getText() : arguments.value.toString();
        const auto input = portOf (arguments);
        const auto level = levelForText (text, levelRange);
        if (! level.has_value())
        {
            // Nothing to send: the editor shows the level the unit has.
            updateLevelValueEditor (input == 1 ? "in1Level" : "in2Level");
            return;
        }
        withUsb ([input, value = *level] (UsbController& usb) { usb.setCaptureInputLevel (input, value); });
    });
    // Reads the switch by the name of the component that raised the action. No source, or no
    // switch of that name, counts as off, so the toggles for ground and phantom then ask for on.
    const auto switchOf = [this] (const ActionArguments& arguments) {
        auto control = arguments.source != nullptr ? findInView<velmo::layout::Switch> (arguments.source->getName()) : nullptr;
        return control != nullptr && control->getState();
    };
    registerAction ("toggleInType", [switchOf] (const ActionArguments& arguments) {
        const auto input = portOf (arguments);
        // Type 1 is the microphone and 0 the instrument, as in setInMic and setInInst below. The
        // switch is on for a type other than 0, so a switch that is on asks for the instrument and
        // one that is off for the microphone.
        const auto type = switchOf (arguments) ? 0 : 1;
        withUsb ([=] (UsbController& usb) { usb.setCaptureInputType (input, type); });
    });
    registerAction ("setInImpedance", [] (const ActionArguments& arguments) {
        auto* knob = dynamic_cast<juce::Slider*> (arguments.source);
        const auto position = static_cast<float> (knob != nullptr ? knob->getValue() : static_cast<double> (arguments.value));
        const auto input = portOf (arguments);
        withUsb ([=] (UsbController& usb) { usb.setCaptureInputImpedance (input, position); });
    });
    // These set a fixed type instead of flipping the current one. The type is copied into the
    // lambda under its own name because a structured binding cannot be captured directly in C++17.
    for (const auto& [name, type] : { std::pair { "setInMic", 1 }, std::pair { "setInInst", 0 } })
        registerAction (name, [type = type] (const ActionArguments& arguments) {
            const auto input = portOf (arguments);
            withUsb ([=] (UsbController& usb) { usb.setCaptureInputType (input, type); });
        });

    // The ground lifts go by port: inputs 3 and 8, outputs 10 and 11.
    const auto groundPort = [] (const ActionArguments& arguments, bool output) {
        const auto first = portOf (arguments) == 1;
        return output ? (first ? 10 : 11) : (first ? 3 : 8);
    };
    // Registers six actions, three for the inputs and the same three with "Out" in the name. For
    // example, setOutGroundOff from a source with tag 2 sends port 11 with false.
    for (const auto output : { false, true })
    {
        registerAction (output ? "toggleOutGround" : "toggleGround", [=] (const ActionArguments& arguments) {
            const auto port = groundPort (arguments, output);
            // The opposite of the displayed state is sent. The switch is not set here;
            // updateSwitch does that when the model's "Ground" property changes.
            const auto on = ! switchOf (arguments);
            withUsb ([=] (UsbController& usb) { usb.setCapturePortSwitch (port, on); });
        });
        for (const auto on : { true, false })
            registerAction (juce::String (output ? "setOutGround" : "setGround") + (on ? "On" : "Off"), [=] (const ActionArguments& arguments) {
                const auto port = groundPort (arguments, output);
                withUsb ([=] (UsbController& usb) { usb.setCapturePortSwitch (port, on); });
            });
    }

    registerAction ("togglePhantom", [switchOf] (const ActionArguments& arguments) {
        const auto input = portOf (arguments);
        const auto on = ! switchOf (arguments);
        withUsb ([=] (UsbController& usb) { usb.setCaptureInputPhantom (input, on); });
    });
    for (const auto on : { true, false })
        registerAction (on ? "setPhantomOn" : "setPhantomOff", [on] (const ActionArguments& arguments) {
            const auto input = portOf (arguments);
            withUsb ([=] (UsbController& usb) { usb.setCaptureInputPhantom (input, on); });
        });
}

void VelmoCaptureIOPanelViewController::connectToModel()
{
    // This check also covers connectToPortsModel, which dereferences the model without a test of
    // its own.
    if (model == nullptr)
        return;
    for (int i = 1; i <= 2; ++i)
    {
        const auto in = "in" + juce::String (i);
        const auto out = "out" + juce::String (i);
        // The callbacks run long after this loop has ended, so they hold their own copies of the
        // property prefix.
        const auto observe = [this] (const juce::String& property, std::function<void()> callback) {
            registerPropertyObserver (ModelObservation::ofProperties (*model, { property }, std::move (callback)));
        };
        observe (in + "Level", [this, in] { updateLevelValueEditor (in + "Level"); });
        // The type decides which overlay covers the input's controls, so a change of type has to
        // refresh both the switch and the overlays.
        observe (in + "Type", [this, in] {
            updateSwitch (in + "Type");
            updateOverlays();
        });
        observe (in + "Ground", [this, in] { updateSwitch (in + "Ground"); });
        observe (out + "Ground", [this, out] { updateSwitch (out + "Ground"); });
        observe (in + "Phantom", [this, in] { updateSwitch (in + "Phantom"); });
    }
    connectToPortsModel();
}

void VelmoCaptureIOPanelViewController::connectToPortsModel()
{
    for (int i = 0; i < 2; ++i)
    {
        // The binding has to be filled before setupMeterRanges runs, since that skips meters
        // without a model and would leave their scale unset.
        auto& meter = meters[(size_t) i];
        meter.model = model;
        meter.propertyName = "in" + juce::String (i + 1) + "Meter";
        meter.componentName = meter.propertyName;
        registerPropertyObserver (ModelObservation::ofProperties (*model, { meter.propertyName }, [this, i] { updateMeter (i); }));
    }
}

void VelmoCaptureIOPanelViewController::disconnectFromModel()
{
    // Clearing a binding makes updateMeter fall back to its lowest text and leave the bar alone.
    // The controller's own model pointer is kept, so connecting again can refill the bindings.
    for (auto& meter : meters)
        if (meter.model != nullptr)
            meter = MeterBinding();
}

void VelmoCaptureIOPanelViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    // The order counts. The level range comes first because the knob defaults and level editors
    // are worked out from it. The device layout sets visibility from its list, so the page choice
    // and the overlays come after it and have the last word on their own views. The loop shows the
    // values the model already holds, which the observers would not report until they change.
    rebuildLevelRange();
    setupMeterRanges();
    applyDeviceLayout();
    showParametersPage (1);
    setupLevelKnobDefaults();
    for (int i = 1; i <= 2; ++i)
    {
        const auto in = "in" + juce::String (i);
        for (const auto* property : inputProperties)
            updateSwitch (in + property);
        updateSwitch ("out" + juce::String (i) + "Ground");
        updateLevelValueEditor (in + "Level");
    }
    updateOverlays();
}

//==============================================================================
void VelmoCaptureIOPanelViewController::rebuildLevelRange()
{
    // Both inputs share the limits of input 1; there is no separate range for input 2. The
    // interval is the same 0.01 step that levelForText snaps to.
    const auto input = getCurrentMainModelNode ("deviceSettings");
    const auto settings = input != nullptr ? input->getSubModel ("input1Settings") : nullptr;
    const auto [start, end] = limitsOf (settings.get(), "level");
    levelRange = juce::NormalisableRange<float> (start, end);
    levelRange.interval = 0.01f;
}

std::shared_ptr<velmo::mvc::ListModelNode> VelmoCaptureIOPanelViewController::deviceLayout() const
{
    // Null when either the main model or its dialog list is missing; updateOverlays and
    // applyDeviceLayout then leave the view as it is.
    const auto main = getCurrentMainModelNode ("main");
    return main != nullptr ? main->getSubModel<velmo::mvc::ListModelNode> ("velmoCaptureDialog") : nullptr;
}

void VelmoCaptureIOPanelViewController::showParametersPage (int page)
{
    // Exactly one page is shown for 1 or 2; with another number both pages, both tabs and both
    // lines are off.
    for (int k = 1; k <= 2; ++k)
    {
        if (auto view = findInView ("parametersPage" + juce::String (k)))
            view->setVisible (page == k);
        if (auto button = findInView<juce::Button> ("page" + juce::String (k)))
            button->setToggleState (page == k, juce::dontSendNotification);
        if (auto line = findInView (juce::String::formatted ("page%dBottomLine", k)))
            line->setVisible (page == k);
    }
}

void VelmoCaptureIOPanelViewController::updateLevelValueEditor (const juce::String& levelProperty)
{
    const auto value = model != nullptr ? model->get (levelProperty) : juce::var();
    // The reverse of levelForText: with a range of -40 to 0, a level of 0.75 shows "-10.0". A
    // missing level counts as 0 and shows the start of the range. The false argument sets the text
    // without announcing it as an edit, so showing a level does not send one.
    const auto level = value.isVoid() ? 0.0 : static_cast<double> (value);
    const auto decibels = levelRange.start + level * (levelRange.end - levelRange.start);
    if (auto editor = findInView<velmo::layout::TextEditor> (levelProperty + "ValueEditor"))
        editor->setText (juce::String (decibels, 1), false);
}

void VelmoCaptureIOPanelViewController::updateSwitch (const juce::String& property)
{
    // A missing value counts as off, and any number other than 0 as on.
    const auto value = model != nullptr ? model->get (property) : juce::var();
    const auto on = ! value.isVoid() && static_cast<int> (value) != 0;
    if (auto control = findInView<velmo::layout::Switch> (property + "Switch"))
        control->setState (on);
    // One of the two labels is lit and the other dimmed, according to the state. The colour is
    // changed in the style, so the label is repainted to show it.
    for (const auto& [suffix, lit] : { std::pair { "OnLabel", on }, std::pair { "OffLabel", ! on } })
        if (auto label = findInView<velmo::layout::TextLabel> (property + suffix))
            if (auto* style = label->getComponentStyle())
            {
                style->setColour ("normalTextColour", getColour (lit ? "N100" : "N80"));
                label->repaint();
            }
}

void VelmoCaptureIOPanelViewController::updateOverlays()
{
    const auto list = deviceLayout();
    if (list == nullptr)
        return;
    for (int i = 1; i <= 2; ++i)
    {
        const auto in = "in" + juce::String (i);
        const auto value = model != nullptr ? model->get (in + "Type") : juce::var();
        // Phantom power is covered for an instrument and impedance for a microphone, so at most
        // one of the two overlays shows for an input. With in1Type at 1, in1PhantomOverlay is
        // hidden and in1ImpedanceOverlay shows if its element has "overlayEnabled" set. A missing
        // type counts as an instrument. An overlay whose container is not in the list is not
        // touched.
        const auto instrument = value.isVoid() || static_cast<int> (value) == 0;
        for (const auto& element : list->getItems())
        {
            const auto name = element->get ("componentName").toString();
            const auto enabled = static_cast<bool> (element->get ("overlayEnabled"));
            if (name == in + "PhantomContainer")
            {
                if (auto overlay = findInView (in + "PhantomOverlay"))
                    overlay->setVisible (instrument && enabled);
            }
            else if (name == in + "ImpedanceContainer")
            {
                if (auto overlay = findInView (in + "ImpedanceOverlay"))
                    overlay->setVisible (! instrument && enabled);
            }
        }
    }
}

void VelmoCaptureIOPanelViewController::updateMeter (int index)
{
    // The index counts from 0 while names count from 1: index 0 is in1Meter.
    if (index < 0 || index > 1)
        throw std::out_of_range ("capture meter index " + std::to_string (index));
    const auto& binding = meters[(size_t) index];
    const auto name = "in" + juce::String (index + 1) + "Meter";
    // Two fallbacks apply: -160 when the meter has no binding, 0 when it is bound but the property
    // has no value. Both read "-40.0" in the label, but only the bound case moves the bar.
    auto value = -160.0f;
    if (binding.model != nullptr)
    {
        const auto read = binding.model->get (binding.propertyName);
        value = read.isVoid() ? 0.0f : static_cast<float> (static_cast<double> (read));
        // Meter readings can repeat, so the bar is set only when the value differs from the one it
        // has.
        if (auto meter = findInView<velmo::layout::BarMeter> (name))
            if (meter->getValue() != value)
                meter->setValue (value);
    }
    if (auto label = findInView<velmo::layout::TextLabel> (name + "Value"))
        label->setText (meterText (value), juce::dontSendNotification);
}

void VelmoCaptureIOPanelViewController::setupMeterRanges()
{
    for (const auto& binding : meters)
    {
        if (binding.model == nullptr)
            continue;
        // The scale comes from the "min" and "max" of the meter property's definition, not from
        // levelRange, which belongs to the level knobs.
        const auto [minimum, maximum] = limitsOf (binding.model.get(), binding.propertyName.toRawUTF8());
        auto meter = findInView<velmo::layout::BarMeter> (binding.componentName);
        if (meter == nullptr)
            continue;
        meter->minimum = minimum;
        meter->maximum = maximum;
        meter->repaint();
        // The bar starts at the lower end until the first reading arrives. Taking the smaller of
        // the two keeps that true for a scale defined the other way round.
        const auto lowest = juce::jmin (minimum, maximum);
        if (meter->getValue() != lowest)
            meter->setValue (lowest);
    }
}

void VelmoCaptureIOPanelViewController::applyDeviceLayout()
{
    const auto list = deviceLayout();
    if (list == nullptr || ! isViewLoaded())
        return;
    for (const auto& element : list->getItems())
    {
        const auto name = element->get ("componentName").toString();
        // Elements without a name, or naming a component this view does not have, are passed over,
        // so one list can describe more than is present.
        auto view = name.isNotEmpty() ? findInView (name) : nullptr;
        if (view == nullptr)
            continue;
        // An element with no "componentVisible" value reads as false and hides its component.
        // Empty bounds, in contrast, leave the position from the view file in place.
        view->setVisible (static_cast<bool> (element->get ("componentVisible")));
        const auto bounds = element->get ("componentBounds").toString();
        if (bounds.isNotEmpty())
            getView()->setNodeBounds (name, bounds);
    }
}

void VelmoCaptureIOPanelViewController::setupLevelKnobDefaults()
{
    const auto settings = getCurrentMainModelNode ("deviceSettings");
    const auto input = settings != nullptr ? settings->getSubModel ("input1Settings") : nullptr;
    const auto definition = input != nullptr ? input->getPropertyDefinition ("level") : nullptr;
    const auto fallback = definition != nullptr ? definition->getAttribute ("default") : juce::var();
    // The default is given in decibels but the knob works in proportions, so it is converted
    // through levelRange: a default of -10 in a range of -40 to 0 gives 0.75. A missing default
    // counts as 0 dB, and an empty range gives 0 instead of dividing by zero.
    const auto decibels = fallback.isVoid() ? 0.0f : static_cast<float> (static_cast<double> (fallback));
    const auto span = levelRange.end - levelRange.start;
    const auto proportion = span > 0.0f ? juce::jlimit (0.0f, 1.0f, (decibels - levelRange.start) / span) : 0.0f;
    // Both knobs return to the default of input 1, on a double click or on a single click with Alt
    // held.
    for (const auto* name : { "in1Knob", "in2Knob" })
        if (auto knob = findInView<juce::Slider> (name))
            knob->setDoubleClickReturnValue (true, proportion, juce::ModifierKeys::altModifier);
}
} // namespace velmo::malvor::common
