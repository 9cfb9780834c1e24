#pragma once

#include "app/ui/iosettings/GlobalEQSettingViewControllerDefinition.h"
#include "app/ui/shell/BaseMalvorViewController.h"
#include "velmo_mvc/mvc/model/ModelNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace velmo::malvor::common
{
/** One row of the global EQ panel: a knob or a text button over one property of the global
    EQ model. Made from its own definition class, it takes the row's settings from it before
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

    const ResolvedProperty& getProperty() const noexcept { return property; }
    const juce::String& getWidgetType() const noexcept { return widgetType; }
    const juce::String& getSettingName() const noexcept { return settingName; }
    int getNumDecimals() const noexcept { return numDecimals; }
    bool getHasSeparator() const noexcept { return hasSeparator; }
    const juce::String& getValuePostfix() const noexcept { return valuePostfix; }
    const juce::String& getTooltip() const noexcept { return tooltip; }

private:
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
