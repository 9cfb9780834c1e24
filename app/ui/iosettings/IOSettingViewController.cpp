/*
 * Drives one cell of the I/O settings: it binds a property to the controls of one widget type and
 * keeps captions, tooltip and enabled look in step with the model. setupFromDefinition resolves
 * the property paths, copies the options and builds the controls; connectToModel and viewDidLoad
 * read those fields, so it has to come before them. The observers registered in connectToModel
 * call the same update methods that viewDidLoad uses for the first state. The "dryWet" value of
 * the USB settings is shared input: it decides the routing labels, the USB output names and the
 * dynamic tooltip.
 */
#include "app/ui/iosettings/IOSettingViewController.h"

#include "app/ui/iosettings/PaletteTextItem.h"
#include "app/ui/settings/DeviceSettingsNode.h"
#include "app/ui/shell/ModelObservation.h"
#include "velmo_layout/Meters.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc/mvc/properties/PropertyDefinition.h"
#include "velmo_mvc/mvc/properties/PropertyTypeBase.h"
#include "velmo_mvc/mvc/transactions/ModelTransaction.h"
#include "velmo_mvc_controllers/controls/ControlDefinition.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

namespace velmo::malvor::common
{
namespace
{
// Pairs a widget type with the view component that holds its controls. viewDidLoad shows the
// container of the matching type and hides the others, so a new widget type needs an entry here as
// well as a branch in buildSettingControls.
constexpr const char* containers[][2] = { { "knob", "settingKnobContainer" },           { "switch", "settingSwitchContainer" },
                                          { "comboBox", "settingComboBoxContainer" },   { "button", "settingButtonContainer" },
                                          { "meter", "settingMeterContainer" },         { "dualMeter", "settingDualMeterContainer" } };

// Gives an empty string for a property that did not resolve or has no type, so callers can compare
// type names without null checks of their own.
juce::String typeOf (const IOSettingViewController::ResolvedProperty& property)
{
    return property.has_value() && property->definition != nullptr && property->definition->type != nullptr
               ? property->definition->type->getTypeIdentifier().toString()
               : juce::String();
}

// Looks the settings up afresh on each call and gives null when there are no current device
// settings, which callers have to expect.
std::shared_ptr<velmo::mvc::ModelNode> usbSettings (const velmo::mvc::ViewController&)
{
    const auto settings = currentDeviceSettings();
    return settings != nullptr ? settings->getSubModel ("usbSettings") : nullptr;
}
} // namespace

IOSettingViewController::~IOSettingViewController()
{
    // Undoes the addListener of viewDidLoad. The editor is asked for only when the view was
    // loaded; otherwise the cast gets null and nothing is removed.
    if (auto editor = std::dynamic_pointer_cast<juce::TextEditor> (isViewLoaded() ? getComponent ("settingKnobValueEditor") : nullptr))
        editor->removeListener (this);
}

void IOSettingViewController::setupFromDefinition (const IOSettingViewControllerDefinition& definition)
{
    auto* model = getAttachedModel().get();
    // The result is an optional that can also carry a null node, so later uses test both before
    // they touch the model.
    property = velmo::mvc::ModelNode::resolvePropertyPath (model, definition.property);
    widgetType = definition.widgetType;
    settingName = definition.settingName;
    hasSeparator = definition.hasSeparator;
    leftSeparator = definition.leftSeparator;
    valueReadonly = definition.valueReadonly;
    valuePostfix = definition.valuePostfix;
    invertMeterRange = definition.invertMeterRange;
    tooltip = definition.tooltip;
    enabledProperty = velmo::mvc::ModelNode::resolvePropertyPath (model, definition.enabledProperty);
    enabledPropertyValues = definition.enabledPropertyValues;
    interactionDisabled = definition.interactionDisabled;
    knobOffAtMin = definition.knobOffAtMin;
    // Comes last because the builder reads property, widgetType, valueReadonly and
    // invertMeterRange from the members set above, not from the definition.
    buildSettingControls (definition);
}

void IOSettingViewController::buildSettingControls (const IOSettingViewControllerDefinition& definition)
{
    auto* factory = velmo::mvc::ControlFactory::getInstance();
    // One control of the framework, read from the attributes as a definition document gives
    // them; the adjustment sets what attributes cannot say (a typed radio value).
    const auto add = [&] (const char* type, const char* widget, const juce::String& bound, bool postAction,
                          std::initializer_list<std::pair<const char*, juce::var>> attributes,
                          std::function<void (velmo::mvc::ControlDefinition&)> adjust = {}) {
        juce::ValueTree element (type);
        element.setProperty ("widget", widget, nullptr);
        element.setProperty ("property", bound, nullptr);
        if (postAction)
        {
            // The update action runs on the screen at screenPath after an edit. Meters and their
            // value labels pass false, since they only display.
            element.setProperty ("postAction", definition.updateActionName, nullptr);
            element.setProperty ("postActionTarget", screenPath, nullptr);
        }
        for (const auto& [name, value] : attributes)
            element.setProperty (name, value, nullptr);
        auto parsed = factory->parseDefinition (element, {});
        // A definition the factory cannot parse leaves out that one control; the rest of the cell
        // is still built.
        if (parsed == nullptr)
            return;
        // Has to happen between parsing and creating, so that the control is made from the
        // adjusted definition.
        if (adjust)
            adjust (*parsed);
        addControl (factory->createControl (parsed, *this));
    };

    const auto& bound = definition.property;
    if (widgetType == "knob")
    {
        // Slider, value label and text editor are bound to the same property, so an edit in one
        // shows in the others through the model. Label and editor share one place in the cell:
        // setKnobEditorVisible swaps them.
        add ("sliderControl", "settingKnob", bound, true, { { "dragOverridesModel", true } });
        // Text item 0 takes the number with two decimals; item 1 is the postfix that viewDidLoad
        // puts beside it.
        add ("multiTextLabelControl", "settingKnobValue", bound, true, { { "textItemIndex", 0 }, { "numDecimals", 2 } });
        add ("textEditorControl", "settingKnobValueEditor", bound, true, { { "numDecimals", 2 }, { "readonly", valueReadonly } });
    }
    else if (widgetType == "switch")
    {
        // Captions are settled in three steps, the later winning: these defaults, then the display
        // texts of an enum, then switchTextOn and switchTextOff of the definition.
        valueTextOn = "On";
        valueTextOff = "Off";
        // The radio values must have the property's own type: integers 1 and 0 by default, true
        // and false for a bool, the enum's own values for an enum.
        juce::var radioOn = 1, radioOff = 0;
        juce::StringArray onWhen, offWhen;
        const auto kind = typeOf (property);
        if (kind == "boolProperty")
        {
            radioOn = true;
            radioOff = false;
        }
        else if (kind == "enumProperty")
        {
            const auto values = velmo::mvc::getEnumValues (property->definition);
            // The second enum value counts as on and the first as off. With values "a" and "b" the
            // on button writes "b" and the off button "a". An enum with fewer than two values
            // keeps 1, 0 and the default captions.
            if (values.size() >= 2)
            {
                radioOn = values[1].value;
                radioOff = values[0].value;
                // A value without display text is captioned with the value itself.
                valueTextOn = values[1].displayText.isNotEmpty() ? values[1].displayText : values[1].value.toString();
                valueTextOff = values[0].displayText.isNotEmpty() ? values[0].displayText : values[0].value.toString();
            }
            onWhen = definition.switchValuesWhenOn;
            offWhen = definition.switchValuesWhenOff;
        }
        add ("switchControl", "settingSwitch", bound, true, {}, [&] (velmo::mvc::ControlDefinition& made) {
            // Only an enum needs its on and off values spelled out; for other types the switch
            // keeps what the parsed definition gave it.
            if (auto* control = dynamic_cast<velmo::mvc::SwitchControlDefinition*> (&made); control != nullptr && kind == "enumProperty")
            {
                control->valuesWhenOn = definition.switchValuesWhenOn;
                control->valueOn = definition.switchValueOn;
                control->valueOff = definition.switchValueOff;
            }
        });
        // Makes one of the two caption buttons. Value and list go in through the adjustment
        // because a juce::var keeps its type there, where an attribute of a definition document
        // would be text.
        const auto radio = [&] (const char* widget, juce::var value, juce::StringArray when) {
            add ("buttonRadioControl", widget, bound, true, {}, [value, when] (velmo::mvc::ControlDefinition& made) {
                if (auto* control = dynamic_cast<velmo::mvc::ButtonRadioControlDefinition*> (&made))
                {
                    control->radioValue = value;
                    control->valuesWhenOn = when;
                }
            });
        };
        radio ("settingValueOn", radioOn, onWhen);
        radio ("settingValueOff", radioOff, offWhen);
    }
    else if (widgetType == "meter")
    {
        add ("meterControl", "settingMeter", bound, false, { { "invertRange", invertMeterRange }, { "repaintOnValueChange", true } });
        add ("multiTextLabelControl", "settingMeterValue", bound, false, { { "textItemIndex", 0 }, { "numDecimals", 2 } });
    }
    else if (widgetType == "dualMeter")
    {
        // Each bar has its own property, but the number beneath follows the first one alone.
        add ("meterControl", "settingMeter0", bound, false, { { "invertRange", invertMeterRange }, { "repaintOnValueChange", true } });
        add ("meterControl", "settingMeter1", definition.property2, false, { { "invertRange", invertMeterRange }, { "repaintOnValueChange", true } });
        add ("multiTextLabelControl", "settingDualMeterValue", bound, false, { { "textItemIndex", 0 }, { "numDecimals", 2 } });
    }
    else if (widgetType == "button")
        add ("buttonOnOffControl", "settingButton", bound, true, {});
    else if (widgetType == "comboBox")
        add ("comboBoxControl", "settingComboBox", bound, true, {});

    // The on text decides for both: once it is given, the off text is taken too, even when that is
    // empty.
    if (definition.switchTextOn.isNotEmpty())
    {
        valueTextOn = definition.switchTextOn;
        valueTextOff = definition.switchTextOff;
    }
}

void IOSettingViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("showKnobEditor", [this] (const ActionArguments&) {
        // A read-only value ignores the request, so its label stays in place of the editor.
        if (! valueReadonly)
            setKnobEditorVisible (true);
    });
}

void IOSettingViewController::connectToModel()
{
    BaseMalvorViewController::connectToModel();
    if (enabledProperty.has_value() && enabledProperty->node != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*enabledProperty->node, { enabledProperty->name }, [this] { updateEnabledState(); }));
    // The value label is bound to the property already; this observer is for the swap between the
    // number and the OFF caption, which depends on the value as well.
    if (knobOffAtMin && property.has_value() && property->node != nullptr)
        registerPropertyObserver (ModelObservation::ofProperties (*property->node, { property->name }, [this] { updateKnobValueLabels(); }));
    const auto usb = usbSettings (*this);
    if (usb != nullptr && tooltip == "dynamic_usb_tooltip")
        registerPropertyObserver (ModelObservation::ofProperties (*usb, { "dryWet" }, [this] { updateDynamicUsbTooltip(); }));
    // Only the row named "DRY - WET" renames the USB outputs, so one change of the routing is
    // written once and not by each row.
    if (usb != nullptr && settingName == "DRY - WET")
        registerPropertyObserver (ModelObservation::ofProperties (*usb, { "dryWet" }, [this] {
            updateUsbOutputNames();
            updateDryWetLabels();
        }));
}

void IOSettingViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto editor = findInView<juce::TextEditor> ("settingKnobValueEditor"))
    {
        editor->addListener (this);
        editor->setVisible (false);
    }
    knobValueEditorShown = false;

    // Cleared first, so that a type without a container in the view leaves null, which
    // updateEnabledState tests for.
    settingWidget = nullptr;
    for (const auto& [type, name] : containers)
        if (auto container = findInView<juce::Component> (name))
        {
            container->setVisible (widgetType == type);
            if (widgetType == type)
                settingWidget = container.get();
        }
    setComponentVisible ("settingSeparator", hasSeparator);
    setComponentVisible ("leftSettingSeparator", leftSeparator);
    updateSettingNameTexts();
    if (auto on = findInView<juce::Button> ("settingValueOn"))
        on->setButtonText (valueTextOn);
    if (auto off = findInView<juce::Button> ("settingValueOff"))
        off->setButtonText (valueTextOff);
    // Item 0 starts empty and is filled by the bound text control (textItemIndex 0); the order of
    // the two items must therefore stay as it is.
    for (const auto* name : { "settingKnobValue", "settingMeterValue", "settingDualMeterValue" })
        if (auto label = findInView<velmo::layout::MultiTextLabel> (name))
            label->setTextItems ({ paletteTextItem ({}, 14), paletteTextItem (valuePostfix, 9) });
    // Needs settingWidget, so it follows the container loop.
    updateEnabledState();
    setComponentVisible ("interactionDisabledOverlay", interactionDisabled);
    updateKnobValueLabels();
    // The marker text "dynamic_usb_tooltip" is never shown itself; it asks for a text built from
    // the row's name and the routing.
    if (tooltip == "dynamic_usb_tooltip")
        updateDynamicUsbTooltip();
    else if (tooltip.isNotEmpty())
        if (auto icon = findInView<juce::Component> ("parameterTooltip"))
        {
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (icon.get()))
                client->setTooltip (tooltip);
            icon->setVisible (true);
        }
    updateDryWetLabels();
}

void IOSettingViewController::viewDidAppear()
{
    BaseMalvorViewController::viewDidAppear();
    if (! invertMeterRange)
        return;
    // Limiter meters read as gain reduction: full scale when nothing is taken off.
    juce::StringArray meters;
    if (widgetType == "meter")
        meters.add ("settingMeter");
    else if (widgetType == "dualMeter")
        meters.addArray ({ "settingMeter0", "settingMeter1" });
    for (const auto& name : meters)
        if (auto meter = findInView<velmo::layout::BarMeter> (name))
        {
            // Sets the bar directly, without writing to the bound property.
            meter->setValue (0.0f);
            meter->repaint();
        }
}

void IOSettingViewController::updateSettingNameTexts()
{
    // The label is changed without telling its listeners, since a caption is not an edit by the
    // user.
    if (auto label = findInView<velmo::layout::TextLabel> ("settingNameLabel"))
        label->setText (settingName, juce::dontSendNotification);
    if (auto button = findInView<juce::Button> ("settingButton"))
        button->setButtonText (settingName);
}

void IOSettingViewController::setKnobEditorVisible (bool visible)
{
    auto editor = findInView<juce::TextEditor> ("settingKnobValueEditor");
    if (editor == nullptr)
        return;
    // Precedes the focus request below, because a JUCE component that is not showing cannot take
    // the keyboard focus.
    editor->setVisible (visible);
    if (visible)
    {
        editor->grabKeyboardFocus();
        // Selects the whole text, so that typing replaces the old value.
        editor->setHighlightedRegion ({ 0, editor->getTotalNumChars() });
    }
    // Must be set before the labels are updated, as they hide while this flag is true.
    knobValueEditorShown = visible;
    updateKnobValueLabels();
}

void IOSettingViewController::updateKnobValueLabels()
{
    bool atMin = false;
    // The OFF caption needs the option, a resolved property and a declared minimum; if one is
    // lacking, the number is shown at every value.
    const bool offCaption = knobOffAtMin && property.has_value() && property->node != nullptr && property->definition != nullptr
                            && property->definition->hasAttribute (velmo::mvc::PropertyAttributes::min);
    // An exact comparison: with a minimum of -60, the value -60 shows OFF and -59.9 shows the
    // number.
    if (offCaption)
        atMin = (double) property->node->get (property->name) == (double) property->definition->getAttribute (velmo::mvc::PropertyAttributes::min);
    // At most one of caption and number is visible. At the minimum it is OFF, elsewhere the
    // number, and neither while the editor is open.
    setComponentVisible ("settingKnobValueOFF", offCaption && atMin && ! knobValueEditorShown);
    setComponentVisible ("settingKnobValue", ! (offCaption && atMin) && ! knobValueEditorShown);
}

void IOSettingViewController::updateEnabledState()
{
    auto overlay = findInView<juce::Component> ("disabledOverlay");
    // Without an enabling property or an overlay the widget keeps the enabled state it has.
    if (! enabledProperty.has_value() || enabledProperty->node == nullptr || overlay == nullptr)
        return;
    auto value = enabledProperty->node->get (enabledProperty->name);
    // Enum values are turned into integers before they are compared as text: the string "2"
    // becomes 2 and matches the entry "2". An entry has to be written as a plain integer to match,
    // so "02" would not.
    if (typeOf (enabledProperty) == "enumProperty")
        value = juce::var (velmo::mvc::indexOfEnumValue (enabledProperty->definition, value) >= 0 && value.isString()
                               ? value.toString().getIntValue()
                               : (int) value);
    bool enabled = false;
    // With no list the value itself decides, as true or false; otherwise one matching entry is
    // enough.
    if (enabledPropertyValues.isEmpty())
        enabled = (bool) value;
    else
        for (const auto& text : enabledPropertyValues)
            if (value.toString() == text)
            {
                enabled = true;
                break;
            }
    overlay->setVisible (! enabled);
    if (settingWidget != nullptr)
        settingWidget->setEnabled (enabled);
}

// Empty when there are no USB settings. Callers compare with "3412", so that case counts as not
// swapped.
juce::String IOSettingViewController::dryWet() const
{
    const auto usb = usbSettings (*this);
    return usb != nullptr ? usb->get ("dryWet").toString() : juce::String();
}

void IOSettingViewController::updateDryWetLabels()
{
    // This row shows two routing labels in place of the on and off buttons; any other row does the
    // reverse and needs no texts.
    const bool isDryWet = settingName == "DRY - WET";
    setComponentVisible ("settingValueOn", ! isDryWet);
    setComponentVisible ("settingValueOff", ! isDryWet);
    setComponentVisible ("settingValueLabelOn", isDryWet);
    setComponentVisible ("settingValueLabelOff", isDryWet);
    if (! isDryWet)
        return;
    const bool swapped = dryWet() == "3412";
    // Builds a label of four items and gives the lit one 14 for the channels and 16 for the
    // letters, the other one 9 throughout.
    const auto fill = [this] (const char* name, const char* first, const char* second, bool lit) {
        if (auto label = findInView<velmo::layout::MultiTextLabel> (name))
            label->setTextItems ({ paletteTextItem (first, lit ? 14 : 9), paletteTextItem ("D", lit ? 16 : 9), paletteTextItem (second, lit ? 14 : 9),
                                   paletteTextItem ("W", lit ? 16 : 9) });
    };
    // Not swapped, the off label "1/2 D - 3/4 W" is lit; with "3412" the on label "3/4 D - 1/2 W"
    // is lit instead.
    fill ("settingValueLabelOff", "1/2 ", " - 3/4 ", ! swapped);
    fill ("settingValueLabelOn", "3/4 ", " - 1/2 ", swapped);
}

void IOSettingViewController::updateUsbOutputNames()
{
    const auto io = getCurrentMainModelNode ("io");
    const auto outputs = io != nullptr ? io->getSubModel<velmo::mvc::ArrayModelNode> ("outputs") : nullptr;
    // Without a main model or its outputs there is nothing to rename.
    if (outputs == nullptr)
        return;
    // The USB outputs 3 and 4 carry what the host records as its inputs 1/2 when the routing swaps.
    const bool swapped = dryWet() == "3412";
    // In the order of the elements below: swapped, element 20 becomes "USB Output 1" and element
    // 22 "USB Output 1/2"; otherwise they read 3 and 3/4.
    const char* const numbers[] = { swapped ? "1" : "3", swapped ? "2" : "4", swapped ? "1/2" : "3/4" };
    // The outputs USB 3, USB 4 and USB 3/4 by port number.
    const int elements[] = { 20, 21, 22 };
    velmo::mvc::ModelTransaction transaction;
    // The bounds test has to come before getItemUnchecked. An output the list does not have is
    // skipped and the others are still renamed.
    for (int i = 0; i < 3; ++i)
        if (auto element = juce::isPositiveAndBelow (elements[i], outputs->getNumItems()) ? outputs->getItemUnchecked (elements[i]) : nullptr)
        {
            element->set ("longName", juce::String ("USB Output ") + numbers[i], &transaction);
            element->set ("shortName", juce::String ("USB ") + numbers[i], &transaction);
        }
    // Performed once after the loop, so the long and short names of the three outputs go through
    // as one transaction.
    transaction.perform();
}

juce::String IOSettingViewController::getDynamicUsbTooltipText() const
{
    const bool swapped = dryWet() == "3412";
    // The DI text belongs to OUT 1/2 in the normal routing and moves to OUT 3/4 when the routing
    // is swapped. The other row, or a row of any other name, gets the manual route text. The %1 is
    // left for the caller to fill.
    if ((settingName == "OUT 1/2" && ! swapped) || (settingName == "OUT 3/4" && swapped))
        return "DI signal from analog Inputs 1/2 to Host (non-selectable on grid). Select Input %1 on your host to record DI tracks with your PM.";
    return "Manual route from the host to grid selectable lane output. Select Input %1 on your Host to route signal from the grid Output.";
}

void IOSettingViewController::updateDynamicUsbTooltip()
{
    auto icon = findInView<juce::Component> ("parameterTooltip");
    if (icon == nullptr)
        return;
    // The number follows the row's name and not the routing: OUT 1/2 reads "Input 1/2" in both
    // states, and every other name reads 3/4.
    const auto text = getDynamicUsbTooltipText().replace ("%1", settingName == "OUT 1/2" ? "1/2" : "3/4");
    // An icon that cannot carry a tooltip is still made visible, just without the text.
    if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (icon.get()))
        client->setTooltip (text);
    icon->setVisible (true);
}
} // namespace velmo::malvor::common
