#pragma once

#include "app/ui/iosettings/GlobalEQSettingViewControllerDefinition.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmo::malvor::common
{
/** One row of the global EQ panel: a knob (with its value label and a typed value editor)
    or a text button that toggles an output assignment, over one property of the global EQ
    model. Every user change is written by a control of the framework, which then runs the
    row's update action on the global EQ panel; the row sends nothing itself. Made from its
    own definition class, it takes the row's settings from it and builds its controls before
    the definition's bindings are applied; made otherwise it keeps its defaults. Message
    thread. */
class GlobalEQSettingViewController final : public BaseMalvorViewController<velmo::mvc::ViewController>, public juce::TextEditor::Listener
{
public:
    using ResolvedProperty = std::optional<velmo::mvc::ModelNode::PropertyData>;

    using BaseMalvorViewController::BaseMalvorViewController;
    ~GlobalEQSettingViewController() override;

    /** Copies the row's settings from the definition, resolving its property on the
        attached model. */
    void setupFromDefinition (const GlobalEQSettingViewControllerDefinition& definition);

    static constexpr const char* defaultChildType = "globalEQSettingViewController";
    /** Where every row's edits go. */
    static constexpr const char* panelPath = "/modalIOSettingsViewController/globalEQViewController";

    void registerActions() override;
    void viewDidLoad() override;

    void textEditorReturnKeyPressed (juce::TextEditor&) override { setKnobEditorVisible (false); }
    void textEditorEscapeKeyPressed (juce::TextEditor&) override { setKnobEditorVisible (false); }
    void textEditorFocusLost (juce::TextEditor&) override { setKnobEditorVisible (false); }

    /** The caption from the setting name; the panel calls it after renaming the row. */
    void updateSettingNameText();
    void setSettingName (const juce::String& name) { settingName = name; }
    /** Shows the value editor over the value label (which hides) or hides it again; nothing
        before the view is loaded. */
    void setKnobEditorVisible (bool visible);
    bool isKnobEditorShown() const noexcept { return knobValueEditorShown; }
    /** The row's knob once the view is loaded; null before or for a text button's row. */
    std::shared_ptr<juce::Slider> getKnob() const { return findInView<juce::Slider> ("settingKnob"); }

    const ResolvedProperty& getProperty() const noexcept { return property; }
    const juce::String& getWidgetType() const noexcept { return widgetType; }
    const juce::String& getSettingName() const noexcept { return settingName; }
    int getNumDecimals() const noexcept { return numDecimals; }
    bool getHasSeparator() const noexcept { return hasSeparator; }
    const juce::String& getValuePostfix() const noexcept { return valuePostfix; }
    const juce::String& getTooltip() const noexcept { return tooltip; }

private:
    void buildSettingControls (const GlobalEQSettingViewControllerDefinition& definition);
    /** The text button's toggle from the boolean of the row's model, without a notification. */
    void readAssignment (const char* name);

    ResolvedProperty property;
    juce::String widgetType;
    juce::String settingName;
    int numDecimals = 2;
    bool hasSeparator = true;
    juce::String valuePostfix;
    juce::String tooltip;
    bool knobValueEditorShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalEQSettingViewController)
};
} // namespace velmo::malvor::common
