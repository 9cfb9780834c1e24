/*
 * Builds and runs one row of the global EQ panel from its definition. The settings are copied
 * first, then the controls for the chosen widget are created on the row's property, and once the
 * view loads the matching container is shown and the texts are filled in. A user's edit goes from
 * a control into the model and on to the panel through the control's post action. The row itself
 * looks after the switch between value label and typed editor, and can reread an output assignment
 * into its button.
 */
#include "app/ui/iosettings/GlobalEQSettingViewController.h"

#include "app/ui/iosettings/PaletteTextItem.h"
#include "velmo_layout/MultiTextLabel.h"
#include "velmo_layout/TextLabel.h"
#include "velmo_mvc_controllers/controls/ControlDefinition.h"
#include "velmo_mvc_controllers/controls/ControlFactory.h"

namespace velmo::malvor::common
{
GlobalEQSettingViewController::~GlobalEQSettingViewController()
{
    // The view's editor is held by a shared pointer and may outlive this row, so it must not keep
    // a listener that is gone.
    if (auto editor = findInView<juce::TextEditor> ("settingKnobValueEditor"))
        editor->removeListener (this);
}

void GlobalEQSettingViewController::setupFromDefinition (const GlobalEQSettingViewControllerDefinition& definition)
{
    // An empty property leaves the row unresolved; readAssignment checks for that before it uses
    // the node.
    property = definition.property.isNotEmpty() ? velmo::mvc::ModelNode::resolvePropertyPath (getAttachedModel().get(), definition.property)
                                                : ResolvedProperty();
    widgetType = definition.widgetType;
    settingName = definition.settingName;
    numDecimals = definition.numDecimals;
    hasSeparator = definition.hasSeparator;
    valuePostfix = definition.valuePostfix;
    tooltip = definition.tooltip;
    // Comes last because the controls are built from widgetType and numDecimals, which are set
    // above.
    buildSettingControls (definition);
}

void GlobalEQSettingViewController::buildSettingControls (const GlobalEQSettingViewControllerDefinition& definition)
{
    if (definition.property.isEmpty())
        return;
    auto* factory = velmo::mvc::ControlFactory::getInstance();
    // One control of the framework, read from the attributes as a definition document gives them.
    const auto add = [&] (const char* type, const char* widget, bool postAction, std::initializer_list<std::pair<const char*, juce::var>> attributes) {
        juce::ValueTree element (type);
        element.setProperty ("widget", widget, nullptr);
        element.setProperty ("property", definition.property, nullptr);
        if (postAction)
        {
            element.setProperty ("postAction", definition.updateActionName, nullptr);
            element.setProperty ("postActionTarget", panelPath, nullptr);
        }
        for (const auto& [name, value] : attributes)
            element.setProperty (name, value, nullptr);
        if (auto parsed = factory->parseDefinition (element, {}))
            addControl (factory->createControl (parsed, *this));
    };

    // Three controls share one property, so knob, label and editor show the same value. An unknown
    // widget type matches neither branch and creates no controls.
    if (widgetType == "knob")
    {
        add ("sliderControl", "settingKnob", true, {});
        // Text item 0 is the number; viewDidLoad puts the unit in item 1, which this control does
        // not address.
        add ("multiTextLabelControl", "settingKnobValue", true, { { "textItemIndex", 0 }, { "numDecimals", numDecimals } });
        add ("textEditorControl", "settingKnobValueEditor", true, { { "numDecimals", numDecimals } });
    }
    else if (widgetType == "textButton")
    {
        add ("buttonOnOffControl", "textButton", true, {});
        // The text control's two texts are no attributes of its documents: it is made here.
        auto texts = std::make_shared<velmo::mvc::ButtonTextControlDefinition>();
        texts->typeName = "buttonTextControl";
        texts->widget = "textButton";
        texts->property = definition.property;
        texts->buttonOnTextValue = "ASSIGNED";
        texts->buttonOffTextValue = "ASSIGN";
        addControl (factory->createControl (texts, *this));
    }
}

void GlobalEQSettingViewController::registerActions()
{
    BaseMalvorViewController::registerActions();
    registerAction ("showKnobEditor", [this] (const ActionArguments&) { setKnobEditorVisible (true); });
    // These two only reread the model into the button. The panel has actions of the same names,
    // which send the value to the unit.
    registerAction ("assignOut12", [this] (const ActionArguments&) { readAssignment ("out12assigned"); });
    registerAction ("assignOut34", [this] (const ActionArguments&) { readAssignment ("out34assigned"); });
}

// The name is looked up on the node that owns the row's property; the property's own name plays no
// part.
void GlobalEQSettingViewController::readAssignment (const char* name)
{
    auto button = findInView<juce::Button> ("textButton");
    if (button != nullptr && property.has_value() && property->node != nullptr)
        button->setToggleState ((bool) property->node->get (name), juce::dontSendNotification);
}

void GlobalEQSettingViewController::viewDidLoad()
{
    BaseMalvorViewController::viewDidLoad();
    if (auto editor = findInView<juce::TextEditor> ("settingKnobValueEditor"))
    {
        // Return, Escape and loss of focus reach the row through this listener and close the
        // editor.
        editor->addListener (this);
        editor->setVisible (false);
    }
    knobValueEditorShown = false;
    // At most one of the two containers is visible, as both depend on the same widget type.
    setComponentVisible ("globalEQKnobContainer", widgetType == "knob");
    setComponentVisible ("settingSeparator", hasSeparator);
    setComponentVisible ("globalEQTextButtonContainer", widgetType == "textButton");
    updateSettingNameText();
    // The first item starts empty and receives its number from the label control; the second is
    // the fixed unit text.
    if (auto label = findInView<velmo::layout::MultiTextLabel> ("settingKnobValue"))
        label->setTextItems ({ paletteTextItem ({}, 14), paletteTextItem (valuePostfix, 9) });
    if (tooltip.isNotEmpty())
        if (auto icon = findInView<juce::Component> ("parameterTooltip"))
        {
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (icon.get()))
                client->setTooltip (tooltip);
            icon->setVisible (true);
        }
}

void GlobalEQSettingViewController::updateSettingNameText()
{
    if (auto label = findInView<velmo::layout::TextLabel> ("globalEQSettingNameLabel"))
        label->setText (settingName, juce::dontSendNotification);
}

// Editor and label are shown in turn, never together. Closing can be asked for more than once, for
// example by Return and then by the loss of focus, and repeating it changes nothing.
void GlobalEQSettingViewController::setKnobEditorVisible (bool visible)
{
    auto editor = findInView<juce::TextEditor> ("settingKnobValueEditor");
    if (editor == nullptr)
        return;
    editor->setVisible (visible);
    setComponentVisible ("settingKnobValue", ! visible);
    if (visible)
    {
        // The editor has to be visible before it can take the focus. Selecting all its text lets
        // the first key typed replace the old value.
        editor->grabKeyboardFocus();
        editor->setHighlightedRegion ({ 0, editor->getTotalNumChars() });
    }
    knobValueEditorShown = visible;
}
} // namespace velmo::malvor::common
