#pragma once

#include "app/ui/iosettings/IOSettingViewControllerDefinition.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmo::malvor::common
{
/** One row of the I/O settings window: a caption and a widget over one property of the port
    model it is attached to. Made from its own definition class, it takes the row's settings
    from it before the definition's bindings are applied; made otherwise it keeps its
    defaults. Message thread. */
class IOSettingViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>, public juce::TextEditor::Listener
{
public:
    using ResolvedProperty = std::optional<velmo::mvc::ModelNode::PropertyData>;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~IOSettingViewController() override;

    static constexpr const char* defaultChildType = "ioSettingViewController";
    /** Where every row's edits go. */
    static constexpr const char* screenPath = "/modalIOSettingsViewController";

    /** Copies the row's settings from the definition, resolving its property and enabling
        property on the attached model, then builds the controls of its widget. */
    void setupFromDefinition (const IOSettingViewControllerDefinition& definition);

    void registerActions() override;
    void connectToModel() override;
    void viewDidLoad() override;
    void viewDidAppear() override;

    void textEditorReturnKeyPressed (juce::TextEditor&) override { setKnobEditorVisible (false); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { setKnobEditorVisible (false); }
    void textEditorFocusLost (juce::TextEditor&) override { setKnobEditorVisible (false); }

    /** The caption and the button's text from the setting name (after the window renames it). */
    void updateSettingNameTexts();
    void setSettingName (const juce::String& name) { settingName = name; }
    /** The container of the row's widget once the view is loaded; null before or for an unknown widget. */
    juce::Component* getActiveContainer() const noexcept { return settingWidget; }
    bool isKnobEditorShown() const noexcept { return knobValueEditorShown; }
    void setKnobEditorVisible (bool visible);
    /** The routing tooltip of a USB output meter, for the current DRY - WET routing. */
    juce::String getDynamicUsbTooltipText() const;

    const ResolvedProperty& getProperty() const noexcept { return property; }
    const ResolvedProperty& getEnabledProperty() const noexcept { return enabledProperty; }
    const juce::String& getWidgetType() const noexcept { return widgetType; }
    const juce::String& getSettingName() const noexcept { return settingName; }
    bool getHasSeparator() const noexcept { return hasSeparator; }
    bool getLeftSeparator() const noexcept { return leftSeparator; }
    bool isValueReadonly() const noexcept { return valueReadonly; }
    const juce::String& getValuePostfix() const noexcept { return valuePostfix; }
    bool isMeterRangeInverted() const noexcept { return invertMeterRange; }
    const juce::String& getValueTextOn() const noexcept { return valueTextOn; }
    const juce::String& getValueTextOff() const noexcept { return valueTextOff; }
    const juce::String& getTooltip() const noexcept { return tooltip; }
    const juce::StringArray& getEnabledPropertyValues() const noexcept { return enabledPropertyValues; }
    bool isInteractionDisabled() const noexcept { return interactionDisabled; }
    bool isKnobOffAtMin() const noexcept { return knobOffAtMin; }

private:
    void buildSettingControls (const IOSettingViewControllerDefinition& definition);
    void updateKnobValueLabels();
    void updateEnabledState();
    void updateDryWetLabels();
    void updateUsbOutputNames();
    void updateDynamicUsbTooltip();
    juce::String dryWet() const;

    ResolvedProperty property;
    juce::String widgetType;
    juce::String settingName;
    bool hasSeparator = true;
    bool leftSeparator = false;
    bool valueReadonly = false;
    juce::String valuePostfix;
    bool invertMeterRange = false;
    juce::String valueTextOn;
    juce::String valueTextOff;
    juce::String tooltip;
    ResolvedProperty enabledProperty;
    juce::StringArray enabledPropertyValues;
    bool interactionDisabled = false;
    bool knobOffAtMin = false;
    /** The widget that shows the setting, once the view is loaded; not owned. */
    juce::Component* settingWidget = nullptr;
    bool knobValueEditorShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOSettingViewController)
};
} // namespace velmo::malvor::common
